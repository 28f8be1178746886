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

DisplaySetup& TheDisplaySetup() {
    static DisplaySetup setup;
    return setup;
}

void InitDisplayCaps(const char* profileMessage, bool noWinG, std::int32_t forcedRowOrder) {
    DisplaySetup& setup = TheDisplaySetup();
    setup.m_winGInUse = false;
    setup.m_winGLoaded = false;
    setup.m_sharedRgb.header = platform::BitmapInfoHeader{};
    setup.m_sharedIndex.header = platform::BitmapInfoHeader{};
    setup.m_rowOrder = RowOrder::BottomUp;

    if (noWinG) {
        setup.m_winGLoadAttempted = true;
    } else {
        LoadWinG(profileMessage);
    }
    // A forced row order applies only to WinG bitmaps; without WinG the rows stay bottom-up.
    (void)forcedRowOrder;

    const bool paletteDisplay =
        platform::TheSystemPalette().GetDeviceCaps(platform::DeviceCap::RasterCaps) &
        platform::RC_PALETTE;
    setup.m_colorUsage =
        paletteDisplay ? platform::ColorUsage::PaletteIndices : platform::ColorUsage::RgbColors;
}

bool LoadWinG(const char* profileMessage) {
    DisplaySetup& setup = TheDisplaySetup();
    if (setup.m_winGLoadAttempted) {
        return setup.m_winGLoaded;
    }
    setup.m_winGLoadAttempted = true;
    if (profileMessage != nullptr) {
        platform::WritePrivateProfileString(kWinGSection, kProfileMessageKey, profileMessage,
                                            kSystemProfile);
    }
    setup.m_winGLoaded = OpenWinGLibrary();
    // The message is only for WinG to show while it profiles; it is taken back whether the
    // load worked or not, so a failed load leaves no stale text in the system profile.
    if (profileMessage != nullptr) {
        platform::WritePrivateProfileString(kWinGSection, kProfileMessageKey, "", kSystemProfile);
    }
    return setup.m_winGLoaded;
}

void UnloadWinG() {
    DisplaySetup& setup = TheDisplaySetup();
    setup.m_winGInUse = false;
    setup.m_winGLoaded = false;
}

void SetSharedColorTables(const CPalId& palette) {
    DisplaySetup& setup = TheDisplaySetup();
    palette.GetColorTable(setup.SharedRgbInfo().colors);
    auto& indices = setup.SharedIndexInfo().indices;
    for (std::size_t i = 0; i < indices.size(); ++i) {
        indices[i] = static_cast<std::uint16_t>(i);
    }
}
