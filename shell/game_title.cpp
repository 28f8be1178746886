#include "shell/game_title.h"

#include "engine/game_calls.h"
#include "engine/launcher_user.h"
#include "kit/random.h"
#include "media/ticks.h"
#include "platform/cursor.h"
#include "platform/messages.h"
#include "platform/window.h"
#include "shell/adult_sheet.h"
#include "shell/brel_app.h"
#include "shell/hub.h"
#include "shell/module_records.h"

namespace {

constexpr std::int16_t kShapesLab = 3;

bool OwnVolume(const CPrefs::Image& image) {
    PrefsRecord record;
    record.Load(image);
    return record.Fields().m_ownVolume != 0;
}

} // namespace

CGameTitle::CGameTitle() : m_replacedUserFiles(SetUserFilesHost(&m_userFiles)) {}

CGameTitle::~CGameTitle() {
    if (GetUserFilesHost() == &m_userFiles) {
        SetUserFilesHost(m_replacedUserFiles);
    }
}

void CGameTitle::OnBegin() {
    // The kit's shift register orders equal keys of its ranked trees; it starts from the
    // system's clock once per run, here, rather than from a fixed value (the program's own clock
    // reads nearly alike here every run).
    SeedRandomBit(TicksFromMilliseconds(platform::SystemMilliseconds()));
    HubStartOfRun();
    Prefs()->m_colorPrinting = 1;
    if (Prefs()->m_savingAllowed != 0) {
        Prefs()->Save();
    }
}

ModuleProcs* CGameTitle::GetModuleProcs(std::int32_t module) {
    return ModuleRecord(module);
}

void CGameTitle::Quit() {
    const platform::WindowHandle main = CBrelApp::GetMainWindow();
    if (main != platform::kNoWindow) {
        platform::PostMessage(main, platform::WM_CLOSE, 0, 0);
    }
}

std::int16_t CGameTitle::RunAdultOptions() {
    std::int16_t result = 1;
    // The cursor shows with a count of exactly 0 while the sheet is open.
    const int savedCount = platform::ShowCursor(true) - 1;
    int shown = savedCount + 1;
    while (shown > 0) {
        shown = platform::ShowCursor(false);
    }
    while (shown < 0) {
        shown = platform::ShowCursor(true);
    }

    CopyPrefsTo(m_adultCopy.data());
    const bool wasOwnVolume = OwnVolume(m_adultCopy);
    const bool launcher = IsLauncherActive(kEitherLauncher) != 0;
    const int answer =
        RunAdultSheet(m_adultCopy, m_gameBlock.data(), launcher, IsLauncherActive(kChildDesktopLauncher) != 0);
    if (answer == CAdultSheet::kPlay || answer == CAdultSheet::kQuit) {
        CopyPrefsFrom(m_adultCopy.data());
        if (wasOwnVolume && !OwnVolume(m_adultCopy)) {
            UseSystemVolume();
        }
        SaveUserPrefs();
        if (answer == CAdultSheet::kQuit) {
            result = 2;
        }
    }
    if (answer == CAdultSheet::kPlay) {
        CBrelApp::RefreshMainWindow();
    }
    PrefsRecord copy;
    copy.Load(m_adultCopy);
    // The shapes lab has no switch-scanning targets: with scanning on it cannot be played.
    if (!launcher && GetPreviousModule() == kShapesLab && copy.Fields().m_scanningOn != 0) {
        result = 0;
    }
    EnableQuitKey(copy.Fields().m_exitAllowed != 0 ? 1 : 0);
    // The pointer comes back in the middle of the stage.
    platform::SetCursorPos({320, 240});

    int count = platform::ShowCursor(true);
    while (count > savedCount) {
        count = platform::ShowCursor(false);
    }
    while (count < savedCount) {
        count = platform::ShowCursor(true);
    }
    return result;
}

std::uint8_t* CGameTitle::GetGameBlock(std::int16_t* length) {
    if (length != nullptr) {
        *length = static_cast<std::int16_t>(m_gameBlock.size());
    }
    return m_gameBlock.data();
}

void CGameTitle::ResetGameBlock() {
    GameBlock{}.ToBytes(m_gameBlock.data());
}

void CGameTitle::LoadUserGame() {
    ReadUserGame(CBrelApp::GetSettings().Loaded().CurrentUser());
}

void CGameTitle::SaveUserGame() {
    WriteUserGame(CBrelApp::GetSettings().Loaded().CurrentUser());
}

void CGameTitle::GetScreenSize(std::int32_t* width, std::int32_t* height) {
    *width = 640;
    *height = 480;
}
