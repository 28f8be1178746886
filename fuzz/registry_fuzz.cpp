// Reads arbitrary bytes as the registry file, sets one value and reads it back: a corrupt
// file is left as it is, the value reads back, and nothing else reads differently.
#include "fuzz_home.h"
#include "platform/paths.h"
#include "platform/registry.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using platform::RegRoot;
using platform::RegValue;

constexpr RegRoot kRoots[] = {RegRoot::LocalMachine, RegRoot::CurrentUser, RegRoot::ClassesRoot};
constexpr int kMaxDepth = 6;

struct Seen {
    RegRoot root;
    std::string key;
    std::string name;
    std::optional<RegValue> value;
};

void collect(const platform::Registry& registry, RegRoot root, const std::string& key, int depth,
             std::vector<Seen>& out) {
    for (const std::string& name : registry.valueNames(root, key)) {
        out.push_back({root, key, name, registry.value(root, key, name)});
    }
    if (depth == kMaxDepth) {
        return;
    }
    for (const std::string& sub : registry.subKeys(root, key)) {
        collect(registry, root, key.empty() ? sub : key + "\\" + sub, depth + 1, out);
    }
}

std::vector<Seen> everything(const platform::Registry& registry) {
    std::vector<Seen> seen;
    for (RegRoot root : kRoots) {
        collect(registry, root, "", 0, seen);
    }
    return seen;
}

std::string contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A private folder for the registry file, on a memory file system when there is one since
// every write flushes the file; removed when the process ends.
class ScratchFolder {
public:
    ScratchFolder() {
        std::error_code ec;
        const fs::path base =
            fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
        std::string pattern = (base / "brel-registry-fuzz-XXXXXX").string();
        m_folder = ::mkdtemp(pattern.data());
    }
    ~ScratchFolder() {
        std::error_code ec;
        fs::remove_all(m_folder, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    fs::path file() const { return m_folder / "registry.txt"; }

private:
    fs::path m_folder;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const ScratchFolder scratch;
    const fs::path file = scratch.file();
    FuzzedDataProvider input(data, size);
    const std::string name = input.ConsumeRandomLengthString(24);
    const std::string text = input.ConsumeRandomLengthString(48);
    const std::uint32_t number = input.ConsumeIntegral<std::uint32_t>();
    const bool asNumber = input.ConsumeBool();
    const std::string bytes = input.ConsumeRemainingBytesAsString();
    brel_fuzz::FuzzHome::Write(file, bytes);

    platform::Registry registry(file);
    const std::vector<Seen> before = everything(registry);
    const RegValue written = asNumber ? RegValue(number) : RegValue(text);
    const std::string key = "Software\\Fuzz";
    const auto created = registry.createKey(RegRoot::LocalMachine, key);
    if (created == platform::RegStatus::Corrupt) {
        if (contents(file) != bytes || !before.empty()) {
            __builtin_trap(); // a corrupt file was read or written over
        }
        return 0;
    }
    if (created != platform::RegStatus::Ok ||
        registry.setValue(RegRoot::LocalMachine, key, name, written) != platform::RegStatus::Ok) {
        __builtin_trap(); // a file that reads cannot take a value
    }
    if (registry.value(RegRoot::LocalMachine, key, name) != written) {
        __builtin_trap(); // the value did not read back
    }
    for (const Seen& seen : before) {
        const bool same = seen.root == RegRoot::LocalMachine && platform::equalsNoCase(seen.key, key) &&
                          platform::equalsNoCase(seen.name, name);
        if (!same && registry.value(seen.root, seen.key, seen.name) != seen.value) {
            __builtin_trap(); // the write changed another value
        }
    }
    return 0;
}
