// Reads arbitrary bytes as a preferences file, as the current user and as another user.
#include "engine/prefs.h"
#include "fuzz_home.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

class FuzzHost : public PrefsHost {
public:
    explicit FuzzHost(std::string folder) : m_folder(std::move(folder)) {}
    // The pointer leads into this host's own 32-byte block, so it is good only while the host
    // lives.
    std::uint8_t* GetGameBlock(std::int16_t* length) override {
        *length = static_cast<std::int16_t>(block.size());
        return block.data();
    }
    // The non-zero fill tells a reset block from the zeroed one a new host starts with.
    void ResetGameBlock() override { block.fill(0xD0); }
    bool IsNetworkInstall() override { return false; }
    bool IsLauncherActive() override { return false; }
    bool GetLauncherUserFolder(std::string*) override { return false; }
    std::string GetProgramFolder() override { return m_folder; }
    std::string GetShortName() override { return "Brel"; }
    std::string GetTitle() override { return "Brel"; }
    std::array<std::uint8_t, 32> block{};

private:
    std::string m_folder;
};

// Traps when all N chars hold no NUL, since reading such a name as a C string would run past the
// array.
template <std::size_t N> void CheckTerminated(const std::array<char, N>& name) {
    if (std::memchr(name.data(), '\0', N) == nullptr) {
        __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const brel_fuzz::FuzzHome home;
    home.Clear();
    brel_fuzz::FuzzHome::Write(home.Drive() / "Brel.PRF",
                               std::string_view(reinterpret_cast<const char*>(data), size));
    FuzzHost host("N:\\");
    CPrefs prefs(host);
    prefs.Load();
    CheckTerminated(prefs.m_printerDriver);
    CheckTerminated(prefs.m_printerDevice);
    CheckTerminated(prefs.m_printerPort);

    // The record survives a trip through the image unchanged.
    CPrefs::Image first{};
    CPrefs::Image second{};
    // The images compared are both taken after Load, so input bytes that Load itself changes or
    // refuses do not count as a difference.
    prefs.CopyTo(first.data());
    prefs.CopyFrom(first.data());
    prefs.CopyTo(second.data());
    if (first != second) {
        __builtin_trap();
    }

    CPrefs::Image other{};
    // 40 bytes, against the 32 the host reports, so the two lengths differ in this read.
    std::array<std::uint8_t, 40> block{};
    prefs.Read("N:\\", other.data());
    // The folder comes without its trailing backslash here and with it in the call above; neither
    // result is checked.
    prefs.ReadGameBlock("N:", block.data(), static_cast<std::int16_t>(block.size()));
    return 0;
}
