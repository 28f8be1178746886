#include "shell/game_title.h"

#include "kit/random.h"
#include "media/ticks.h"
#include "platform/messages.h"
#include "shell/brel_app.h"
#include "shell/module_records.h"

void CGameTitle::OnBegin() {
    // The kit's shift register orders equal keys of its ranked trees; it starts from the clock
    // once per run, here, rather than from a fixed value.
    SeedRandomBit(TicksNow());
    m_prefs->m_colorPrinting = 1;
    if (m_prefs->m_savingAllowed != 0) {
        m_prefs->Save();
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
    return 1;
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

void CGameTitle::GetScreenSize(std::int32_t* width, std::int32_t* height) {
    *width = 640;
    *height = 480;
}
