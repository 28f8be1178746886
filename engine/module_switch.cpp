// Entering and leaving modules, the return to the previous module and the adult options.
#include "engine/engine.h"
#include "engine/idle.h"
#include "engine/prefs.h"
#include "engine/scoped_value.h"
#include "resources/res_mgr.h"
#include "engine/scan_list.h"
#include "engine/spot_list.h"
#include "engine/movie_list.h"
#include "engine/text_list.h"
#include "engine/two_state_button.h"
#include "media/anim.h"
#include "media/palette.h"
#include "media/sound_mgr.h"
#include "media/sprite_cache.h"
#include "media/stage_dib.h"
#include "media/static.h"
#include "platform/little_endian.h"
#include "platform/messages.h"
#include "platform/process.h"

namespace {

// Picture area used when a module has no origin item: 512 x 342 unless its size item says
// otherwise.
constexpr std::int16_t kDefaultAreaWidth = 512;
constexpr std::int16_t kDefaultAreaHeight = 342;

// This and kEntrySound are offsets within a module's own id range; EnterModule adds module *
// kIdSplit.
constexpr std::int32_t kOpeningSound = 991;
constexpr std::int32_t kEntrySound = 990;
constexpr std::int32_t kFadeTicks = 20;
// Frame delay of new animations at every module entry, in ticks.
constexpr std::int32_t kDefaultFrameDelay = 2;

// Modules have one resource reader each; a number without one names no module.
bool IsModuleNumber(std::int32_t module) {
    return module >= 0 && module < CZebEngine::kModuleCount;
}

// Reads the first two signed 16-bit values of item (PNT, id). False when it is missing.
bool ReadPair(CResMgr& reader, std::int32_t id, std::int16_t& first, std::int16_t& second) {
    ResEntry* entry = reader.Find(kResTypePNT, id);
    if (entry == nullptr) {
        return false;
    }
    std::uint8_t bytes[4] = {};
    // The entry belongs to the reader and can carry the position of an earlier read, so it is set
    // back to the start for the next module entry to get the same four bytes.
    entry->readPos = 0;
    if (reader.Read(bytes, entry, sizeof bytes) == 0) {
        // Both failure exits leave first and second untouched. PlaceStageOrigin relies on this to
        // keep its default size.
        return false;
    }
    // Low byte first: 00 02 56 01 reads as 512 and 342.
    first = platform::ReadLeI16(bytes);
    second = platform::ReadLeI16(bytes + 2);
    return true;
}

} // namespace

// The previous module must already have been left, since LeaveModule works on m_currentModule,
// which changes here. With normal 0 the module's Init still runs, but Notify and AfterStart do
// not.
void CZebEngine::EnterModule(std::int32_t module, std::int32_t normal) {
    if (!IsModuleNumber(module)) {
        return;
    }
    // Entering the current module again keeps m_previousModule, so ReturnOrQuit never gets the
    // module itself as its target: 2 to 5 stores 2, and 5 to 5 leaves it at 2.
    if (module != m_currentModule) {
        m_previousModule = m_currentModule;
        m_currentModule = module;
    }
    m_waitCount = 0;
    m_anims->SetDefaultFrameDelay(kDefaultFrameDelay);

    // Drops clicks and keys meant for the module just left; otherwise WaitForEntrySound would find
    // them and cut the new sound short.
    platform::DiscardInputMessages();
    BeginWaitCursor();

    const std::int32_t home = GetHomeModule();
    if (module == home) {
        ReloadGameBlock();
    }

    // LeaveModule took the highlight away, so every entry sets it again.
    m_scanList->SetHighlight(m_spriteCache->Get(1, true), 0, 0);
    if (m_prefs) {
        m_scanList->ApplyPrefs(*m_prefs);
    }

    // The copy has to be in place before OpenModule looks for the file. A module already marked as
    // copied answers 1 at once. After a failure the entry is abandoned and the program quits.
    if (m_networkInstall && DownloadModule(module, 0) == 0) {
        Quit();
        SetArrowCursor();
        return;
    }
    // The result needs no test: with prompting on and a valid number, this returns only when the
    // file is open.
    OpenModule(module, 1);

    const std::int32_t base = module * kIdSplit;
    // "/LM" anywhere in the command line skips both the opening and the entry sound.
    if (platform::GetCommandLine().find("/LM") == std::string::npos) {
        m_soundMgr->Play(base + kOpeningSound, -1);
        SoundWait opening(*m_soundMgr, -1);
        // The opening sound plays to its end before anything else loads. Only the sound manager is
        // served here, so a click cannot shorten it.
        while (opening.StillPlaying()) {
            m_soundMgr->Pump();
        }
        if (!IsWin32s() && PrefsEntrySound()) {
            m_soundMgr->StopAll();
            m_soundMgr->Preload(base + kEntrySound);
            const std::int32_t repeats = module == home ? GetEntrySoundRepeats() : 1;
            for (std::int32_t i = 0; i < repeats; ++i) {
                // Started now and not waited for, so that it plays while the screen is built;
                // WaitForEntrySound waits for the remainder.
                m_soundMgr->Play(base + kEntrySound, 1);
            }
        }
    }

    // Busy until the palette has faded out, then not busy whatever it was before: a first entry
    // runs inside the redraw's own busy time (Begin from the first paint) and must draw.
    m_busy = true;
    // A module without its own palette uses palette 0. This has to precede DrawBackground and
    // SetUpCornerButtons, because it recreates the surfaces and sets the palette the buttons are
    // remapped to.
    if (SetPalette(base, 1) == 0) {
        SetPalette(0, 1);
    }
    m_paletteIdToShow = m_paletteId;

    // Needed before Init, since AddStatic shifts the positions it is given by this origin.
    PlaceStageOrigin(module);

    DrawBackground(base);

    SetUpCornerButtons(module);

    m_spots->LoadList(base);
    m_spriteCache->ApplyHotspots(base);
    m_buttons[0]->SetState(0);

    // Null since LeaveModule, so no callback of the new module can be reached until its
    // background, buttons and spots exist.
    m_moduleProcs = GetModuleProcs(module);
    if (m_moduleProcs != nullptr && m_moduleProcs->Init != nullptr) {
        // The scope clears the flag on every way out, including a CZebExceptionExit thrown when
        // Init maps an id whose file will not open.
        const ScopedValue<bool> inInit(m_inInit, true);
        m_moduleProcs->Init();
    }
    if (normal != 0 && m_moduleProcs != nullptr && m_moduleProcs->Notify != nullptr) {
        m_moduleProcs->Notify(kNotifyEntered);
    }

    // The first frame is stepped and drawn between the two fades, so the half-built screen is not
    // seen. Update must come after m_busy is cleared.
    m_currentPalette->FadeOut(kFadeTicks, 0);
    m_busy = false;
    m_anims->StepAll();
    Update(0);
    m_currentPalette->FadeIn(kFadeTicks, 0, -1, 0);

    WaitForEntrySound();

    if (normal != 0 && m_moduleProcs != nullptr && m_moduleProcs->AfterStart != nullptr) {
        m_moduleProcs->AfterStart();
    }
    EndWaitCursor();
}

// The module's first item gives the origin directly. Failing that, the picture area is centred: a
// 640 x 480 stage with the default area gives (640 - 512) / 2 = 64 and (480 - 342) / 2 = 69.
void CZebEngine::PlaceStageOrigin(std::int32_t module) {
    CResMgr& reader = *m_resMgr[static_cast<std::size_t>(module)];
    const std::int32_t base = module * kIdSplit;
    std::int16_t x = 0;
    std::int16_t y = 0;
    if (ReadPair(reader, base, x, y)) {
        m_originX = x;
        m_originY = y;
        return;
    }
    std::int16_t width = kDefaultAreaWidth;
    std::int16_t height = kDefaultAreaHeight;
    // The result is ignored on purpose: a missing size item leaves the defaults in place.
    ReadPair(reader, base + 1, width, height);
    m_originX = static_cast<std::int16_t>((m_stageWidth - width) / 2);
    m_originY = static_cast<std::int16_t>((m_stageHeight - height) / 2);
}

// The positions hang on the bottom edge, the middle and right ones also on the right edge: on a
// 640 x 480 stage they are (6, 441), (528, 441) and (602, 441).
void CZebEngine::SetUpCornerButtons(std::int32_t module) {
    const std::int32_t w = m_stageWidth;
    const std::int32_t h = m_stageHeight;
    CTwoStateButton& left = *m_buttons[0];
    CTwoStateButton& middle = *m_buttons[1];
    CTwoStateButton& right = *m_buttons[2];
    // In the home module the left button leads out of the program and obeys the exit preference;
    // elsewhere it has other pictures and is always enabled.
    if (module == GetHomeModule()) {
        left.Setup(6, h - 39, 0, 100, 101, PrefsAllowExit() ? 1 : 0);
    } else {
        left.Setup(6, h - 39, 0, 102, 103, 1);
    }
    if (PrefsMiddleButton()) {
        middle.Setup(w - 112, h - 39, 0, 104, 105, 0);
    }
    if (PrefsAllowPrint()) {
        right.Setup(w - 38, h - 39, 0, 106, 107, 0);
    }
    for (auto& button : m_buttons) {
        // A button whose preference is off was not set up above and has no pictures to remap.
        // LeaveModule tests the same flag, so each remapping is undone exactly once.
        if (button->m_setUp) {
            button->RemapPictures(*m_basePalette, *m_currentPalette);
        }
    }
}

void CZebEngine::WaitForEntrySound() {
    SoundWait entry(*m_soundMgr, -1);
    while (entry.StillPlaying()) {
        // Keeps animations and the module's Idle callback running while the sound plays.
        Idle();
        platform::Message message;
        const bool pressed =
            platform::PeekMessage(message, platform::kNoWindow, platform::WM_LBUTTONDOWN,
                                  platform::WM_LBUTTONDOWN, platform::Peek::Keep) ||
            platform::PeekMessage(message, platform::kNoWindow, platform::WM_RBUTTONDOWN,
                                  platform::WM_RBUTTONDOWN, platform::Peek::Keep) ||
            platform::PeekMessage(message, platform::kNoWindow, platform::WM_KEYDOWN,
                                  platform::WM_KEYDOWN, platform::Peek::Keep);
        // The press is only looked at, not removed from the queue, so it still reaches the module
        // as ordinary input after ending the sound.
        if (pressed) {
            m_soundMgr->StopAll();
            break;
        }
    }
}

// Must run while m_currentModule still names the module being left, as the sprite range and the
// file to close come from it. With normal 0 BeforeExit is skipped, but Exit is still called.
void CZebEngine::LeaveModule(std::int32_t normal) {
    const ScopedValue<bool> leaving(m_leaving, true);
    if (normal != 0 && m_moduleProcs != nullptr && m_moduleProcs->BeforeExit != nullptr &&
        m_moduleProcs->BeforeExit() != 0) {
        m_anims->RunToRest([this] { Update(0); });
    }

    // The highlight is a sprite from the cache, and module 0's range removed below includes it, so
    // the scan list must let go of it first.
    m_scanList->SetHighlight(nullptr, 0, 0);
    if (m_moduleProcs != nullptr && m_moduleProcs->Exit != nullptr) {
        m_moduleProcs->Exit();
    }
    // Cleared only after Exit has run; from here on the teardown cannot call back into the module.
    m_moduleProcs = nullptr;
    m_scanList->RemoveAll();

    m_soundMgr->StopAll();

    for (auto& button : m_buttons) {
        if (button->m_setUp) {
            // The reverse of the mapping in SetUpCornerButtons. It has to happen before the next
            // SetPalette replaces m_currentPalette, or the way back to the base colours is lost.
            button->RemapPictures(*m_currentPalette, *m_basePalette);
            button->m_setUp = false;
        }
        button->Hide();
    }

    m_statics->Clear();
    m_texts->RemoveAll();
    m_idles->RemoveAll();
    m_anims->DeleteAll();

    const std::int32_t base = m_currentModule * kIdSplit;
    // Both ends are included, hence the - 1: the next module's first id stays out. The objects
    // that show these sprites have been removed above.
    m_spriteCache->RemoveSprites(base, base + kIdSplit - 1);

    m_spots->RemoveAll();
    m_soundMgr->StopAll();
    m_soundMgr->FreeAll();

    CloseModule(m_currentModule);
    *m_background = CZebStatic();

    m_customArrowCursor = nullptr;
    m_customWaitCursor = nullptr;
}

void CZebEngine::ReturnOrQuit() {
    if (m_currentModule == GetHomeModule()) {
        Quit();
        return;
    }
    LeaveModule(1);
    // The argument is passed by value before EnterModule overwrites the member, so the two modules
    // swap: leaving 5 for 2 makes 5 the previous one.
    EnterModule(m_previousModule, 1);
}

void CZebEngine::GoToModule(std::int32_t module) {
    if (!IsModuleNumber(module)) {
        return;
    }
    // A request made during a change is only stored, since acting on it would tear down a module
    // whose callback may still be running. A later request replaces an earlier one.
    if (m_entryDepth > 0) {
        m_pendingChange = PendingChange::GoToModule;
        m_pendingModule = module;
        return;
    }
    EntryScope entry(*this);
    LeaveModule(1);
    EnterModule(module, 1);
}

void CZebEngine::RunAdultOptionsSequence() {
    m_currentPalette->FadeOut(kFadeTicks, 0);
    PaintStageBlack();
    m_currentPalette->FadeIn(0, 0, -1, 0);

    // Both numbers are saved because the options run with module 0 as the current one, which makes
    // MapResId resolve small ids there. LeaveModule has to come before that switch.
    const std::int32_t module = m_currentModule;
    const std::int32_t previous = m_previousModule;
    LeaveModule(0);

    m_currentModule = 0;
    m_previousModule = module;
    m_inAdultOptions = true;
    if (m_movies) {
        m_movies->ShowAll(false);
    }
    const std::int16_t answer = RunAdultOptions();
    if (m_movies) {
        m_movies->ShowAll(true);
    }
    m_inAdultOptions = false;
    // Restored before the switch so that EnterModule compares against the real module and not
    // against 0.
    m_currentModule = module;
    m_previousModule = previous;

    switch (answer) {
    case 0:
        EnterModule(GetHomeModule(), 1);
        // EnterModule has just stored the interrupted module as the previous one; this puts back
        // the value from before the options.
        m_previousModule = previous;
        break;
    case 1:
        EnterModule(module, 1);
        m_previousModule = previous;
        break;
    case 2:
        // Set again so that the engine still counts as being in the options while it quits.
        m_inAdultOptions = true;
        Quit();
        break;
    default:
        break;
    }
}

std::int32_t CZebEngine::SetPalette(std::int32_t id, std::int32_t rebuild) {
    auto item = std::make_unique<CPaletteItem>(id);
    // A failed load changes nothing: the old palette and both surfaces stay in use, which lets
    // EnterModule try another id.
    if (item->Load() == 0) {
        return 0;
    }
    m_paletteId = id;
    // This destroys the old item while the surfaces still point into it, so the loop below must
    // give them the new palette before anything draws.
    m_currentPalette = std::move(item);
    CPalId* palette = &m_currentPalette->GetPalId();
    for (CStageDib* surface : {m_stageDib.get(), m_backDib.get()}) {
        // Rebuilding discards the pixels of both surfaces, so the background has to be drawn again
        // afterwards.
        if (rebuild != 0) {
            surface->Free();
            surface->Create(m_stageWidth, m_stageHeight, palette);
        } else if (surface->IsValid()) {
            // The old palette object is gone with its item.
            surface->SetPalette(palette);
        }
    }
    return 1;
}

void CZebEngine::DrawBackground(std::int32_t id) {
    m_backgroundId = id;
    // Anchored at the stage corner without m_originX and m_originY, unlike the pictures placed by
    // AddStatic.
    m_background->Set(POINT{0, 0}, id, 0);
    m_background->Draw(*m_backDib, RECT{0, 0, m_stageWidth, m_stageHeight});
    Invalidate(nullptr);
}

void CZebEngine::PaintStageBlack() {
    // Only the visible surface is filled; m_backDib keeps its picture.
    if (m_stageDib->IsValid()) {
        m_stageDib->Fill(0);
    }
}

std::int16_t CZebEngine::AddStatic(std::int16_t id, std::int16_t x, std::int16_t y,
                                   std::int16_t mode) {
    if (!m_statics || !m_backDib) {
        return 0;
    }
    // Positions are relative to the module's origin: with an origin of (64, 69), the point (10,
    // 20) lands at (74, 89).
    const POINT anchor{x + m_originX, y + m_originY};
    // One is added to the list's answer so that 0 can mean nothing was added; index 0 is reported
    // as 1.
    return static_cast<std::int16_t>(m_statics->Add(*m_backDib, anchor, MapResId(id), mode, true) +
                                     1);
}
