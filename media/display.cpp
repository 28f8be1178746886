#include "media/display.h"

#include "media/palette.h"
#include "platform/display.h"
#include "platform/profile.h"

namespace {

constexpr const char* kSystemProfile = "WIN.INI";
constexpr const char* kWinGSection = "WinG";
constexpr const char* kProfileMessageKey = "ProfileMessage";

// Looks for the WinG library and its ten entry points. WinG does not exist on this host.
bool OpenWinGLibrary() {
    return false;
}

} // namespace

void InitDisplayCaps(const char* profileMessage, bool noWinG, std::int32_t forcedRowOrder) {
    platform::DisplaySetup& setup = platform::TheDisplaySetup();
    setup.Reset();

    if (noWinG) {
        setup.RecordWinGLoad(false);
    } else {
        LoadWinG(profileMessage);
    }
    // A forced row order applies only to WinG bitmaps; without WinG the rows stay bottom-up.
    (void)forcedRowOrder;

    const bool paletteDisplay =
        platform::TheSystemPalette().GetDeviceCaps(platform::DeviceCap::RasterCaps) &
        platform::RC_PALETTE;
    setup.SetColorUsage(paletteDisplay ? platform::ColorUsage::PaletteIndices
                                       : platform::ColorUsage::RgbColors);
}

bool LoadWinG(const char* profileMessage) {
    platform::DisplaySetup& setup = platform::TheDisplaySetup();
    if (setup.WinGLoadAttempted()) {
        return setup.WinGLoaded();
    }
    if (profileMessage != nullptr) {
        platform::WritePrivateProfileString(kWinGSection, kProfileMessageKey, profileMessage,
                                            kSystemProfile);
    }
    setup.RecordWinGLoad(OpenWinGLibrary());
    // The message is only for WinG to show while it profiles; it is taken back whether the
    // load worked or not, so a failed load leaves no stale text in the system profile.
    if (profileMessage != nullptr) {
        platform::WritePrivateProfileString(kWinGSection, kProfileMessageKey, "", kSystemProfile);
    }
    return setup.WinGLoaded();
}

void UnloadWinG() {
    platform::TheDisplaySetup().EndWinG();
}

void SetSharedColorTables(const CPalId& palette) {
    platform::DisplaySetup& setup = platform::TheDisplaySetup();
    palette.GetColorTable(setup.SharedRgbInfo().colors);
    auto& indices = setup.SharedIndexInfo().indices;
    for (std::size_t i = 0; i < indices.size(); ++i) {
        indices[i] = static_cast<std::uint16_t>(i);
    }
}
