// Maps arbitrary text as a path on a drive whose folder holds links that lead inside and
// outside it: a mapped drive path always stays under the drive's root once links are resolved.
#include "fuzz_home.h"
#include "platform/paths.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

class LinkedDrive {
public:
    LinkedDrive() {
        std::error_code ec;
        const fs::path root = home.Drive();
        fs::create_directories(root / "Kids" / "Kid001", ec);
        brel_fuzz::FuzzHome::Write(root / "Kids" / "Kid001" / "Brel.PRF", "x");
        fs::create_directories(root.parent_path() / "outside", ec);
        fs::create_symlink(root.parent_path() / "outside", root / "Out", ec);
        fs::create_symlink("../..", root / "Kids" / "Up", ec);
        fs::create_symlink("Kid001", root / "Kids" / "Same", ec);
        fs::create_symlink("/", root / "Top", ec);
        realRoot = fs::canonical(root, ec);
    }
    brel_fuzz::FuzzHome home;
    fs::path realRoot;
};

bool isInside(const fs::path& inner, const fs::path& outer) {
    auto [outerEnd, innerEnd] =
        std::mismatch(outer.begin(), outer.end(), inner.begin(), inner.end());
    return outerEnd == outer.end();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const LinkedDrive drive;
    const std::string text(reinterpret_cast<const char*>(data), size);
    // The drive table names N: the current drive, so "N:..." and "\..." are both on it.
    const bool onDrive = (text.size() >= 2 && (text[0] == 'N' || text[0] == 'n') && text[1] == ':') ||
                         (!text.empty() && text[0] == '\\' && (text.size() < 2 || text[1] != '\\'));
    const auto mapped = platform::mapPath(text);
    if (!mapped || !onDrive) {
        return 0;
    }
    std::error_code ec;
    const fs::path real = fs::weakly_canonical(*mapped, ec);
    if (!ec && !isInside(real, drive.realRoot)) {
        __builtin_trap(); // a drive path led out of its drive
    }
    return 0;
}
