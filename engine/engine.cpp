/*
 * Runs the engine from construction to shutdown: start-up finds the resources and builds the
 * stage, the idle pump drives the current module, and shutdown gives it all back. Entry points
 * hold an EntryScope, which counts the entries on the stack. Requests to leave, change module or
 * stop are only noted in flags while that count is above 0, and the outermost scope carries them
 * out through RunDeferredWork. Startup must come before Begin, because it creates the lists,
 * sprite cache and palettes that a running module and the pump use without null checks. m_running
 * and m_busy gate the work: the pump needs the first set, redraws need the second clear.
 */
#include "engine/engine.h"

#include "engine/exceptions.h"
#include "engine/idle.h"
#include "engine/launcher_user.h"
#include "engine/module_files.h"
#include "engine/scoped_value.h"
#include "engine/movie_list.h"
#include "engine/prefs.h"
#include "resources/res_mgr.h"
#include "engine/scan_list.h"
#include "engine/spot_list.h"
#include "engine/text_list.h"
#include "media/ticks.h"
#include "engine/two_state_button.h"
#include "media/anim.h"
#include "media/drag_mgr.h"
#include "media/palette.h"
#include "media/rect_list.h"
#include "engine/engine_sound_host.h"
#include "media/sound_mgr.h"
#include "media/sprite_cache.h"
#include "media/stage_dib.h"
#include "media/static.h"
#include "platform/clock.h"
#include "platform/cursor.h"
#include "platform/font_resources.h"
#include "platform/home.h"
#include "platform/message_box.h"
#include "platform/messages.h"
#include "platform/process.h"
#include "platform/profile.h"
#include "platform/random.h"
#include "platform/registry.h"

#include <climits>
#include <new>
#include <optional>

namespace {

constexpr const char* kOutOfMemoryText =
    "Out of Memory Error.\nPlease quit other applications or \nincrease virtual memory setting.";
constexpr const char* kUnhandledText = "UNHANDELED EXCEPTION IN TARVIX!";
// The raster font file in the resource path, added for the run.
constexpr const char* kFontFileName = "VRNLFNT1.FON";

} // namespace

CZebEngine::CZebEngine() {
    for (auto& reader : m_resMgr) {
        reader = std::make_unique<CResMgr>();
    }
    m_stageDib = std::make_unique<CStageDib>();
    m_backDib = std::make_unique<CStageDib>();
    for (auto& button : m_buttons) {
        button = std::make_unique<CTwoStateButton>();
    }
    m_background = std::make_unique<CZebStatic>();
    m_dragMgr = std::make_unique<CDragMgr>();
    CreatePrefs();
    InstallMediaHost();
    // The sound manager is built on a reference to the host, so the host has to exist first.
    m_soundHost = std::make_unique<EngineSoundHost>(*this);
    m_soundMgr = std::make_unique<CSoundMgr>(*m_soundHost);
    m_systemVersion = platform::GetVersion();
    theEngine = this;
}

CZebEngine::~CZebEngine() {
    // The derived title class is already gone here. This flag keeps Caption and ShortName from
    // calling its pure virtual functions and makes ShutdownNow skip OnShutdown.
    m_destroying = true;
    m_entryDepth = 0;
    m_shutdownPending = false;
    ShutdownNow();
    RemoveMediaHost();
    if (theEngine == this) {
        theEngine = nullptr;
    }
}

// ---- Base bodies of the virtual operations ----

std::int32_t CZebEngine::GetHomeModule() {
    return 1;
}

void CZebEngine::OnRunning() {}

std::uint8_t* CZebEngine::GetGameBlock(std::int16_t* length) {
    if (length != nullptr) {
        *length = 0;
    }
    return nullptr;
}

void CZebEngine::ResetGameBlock() {}

void CZebEngine::LoadUserGame() {}

void CZebEngine::SaveUserGame() {}

std::uint32_t CZebEngine::GetDialogColor() {
    return 0x00C0C0C0u;
}

std::int16_t CZebEngine::GetEntrySoundRepeats() {
    return 1;
}

std::int16_t CZebEngine::GetSampleRate() {
    return 11025;
}

std::int32_t CZebEngine::GetAudioBufferSize() {
    return 1750;
}

CResMgr* CZebEngine::GetResMgr(std::int32_t id) {
    // Division drops the remainder toward zero: 3005 gives reader 3, -5 gives reader 0, and -3005
    // gives -3 and so null.
    const std::int32_t module = id / kIdSplit;
    if (module < 0 || module >= kModuleCount) {
        return nullptr;
    }
    return m_resMgr[static_cast<std::size_t>(module)].get();
}

double CZebEngine::GetPaletteGamma(std::int32_t) {
    return 1.8;
}

std::string CZebEngine::Caption() {
    // Before Startup has kept the title this asks the game. During destruction it returns whatever
    // was kept, even an empty string.
    return m_title.empty() && !m_destroying ? std::string(GetTitle()) : m_title;
}

std::string CZebEngine::ShortName() {
    return m_shortName.empty() && !m_destroying ? std::string(GetShortName()) : m_shortName;
}

bool CZebEngine::IsWin32s() const {
    // The high bit marks the non-NT line and the low byte is the major version. 0x80000003 answers
    // true here, 0x80000004 answers true in IsWin95, and 0x00000004 in neither.
    return (m_systemVersion & 0x80000000u) != 0 && (m_systemVersion & 0xFFu) < 4;
}

bool CZebEngine::IsWin95() const {
    return (m_systemVersion & 0x80000000u) != 0 && (m_systemVersion & 0xFFu) >= 4;
}

// ---- Begin, Shutdown, failures ----

void CZebEngine::Begin() {
    // A module change or shutdown asked for by OnRunning or while the home module is entered waits
    // until this scope closes, after EnterModule has returned. A shutdown asked for inside OnBegin
    // is dropped, as m_running is not yet set.
    EntryScope entry(*this);
    OnBegin();
    m_running = true;
    OnRunning();
    EnterModule(GetHomeModule(), 1);
}

void CZebEngine::Shutdown() {
    // Some entry is still on the stack, perhaps a module callback whose objects the shutdown would
    // free. The request is left for the outermost EntryScope.
    if (m_entryDepth > 0) {
        if (m_running) {
            m_shutdownPending = true;
        }
        return;
    }
    ShutdownNow();
}

void CZebEngine::ShutdownNow() {
    // Also makes a second call harmless, since m_running is cleared below and the lists are gone
    // after the first.
    if (!m_running) {
        return;
    }
    // The adult-options sequence has already left the module before the options run, so it must
    // not be left twice.
    if (!m_inAdultOptions) {
        LeaveModule(0);
    }
    // Cleared only after LeaveModule, which therefore still sees a running engine. From here on
    // the pump does nothing, and the busy flag keeps redraws off the surfaces being freed.
    m_running = false;
    m_busy = true;
    if (m_scanList) {
        m_scanList->SetOn(0);
    }
    if (!m_destroying) {
        OnShutdown();
    }

    // The device belongs to the back end, which does not outlive the engine object.
    m_soundMgr->Close();
    if (m_statics) {
        m_statics->Clear();
    }
    if (m_spriteCache) {
        m_spriteCache->RemoveSprites(INT32_MIN, INT32_MAX);
    }
    CloseModule(0);

    // Reader 0 was closed just above, so its file is no longer in use when the local copy is
    // deleted.
    if (m_networkInstall) {
        if (m_copiedModule != -1) {
            DeleteModuleCopy(m_copiedModule);
        }
        if (m_homeCopied) {
            DeleteModuleCopy(m_homeModule);
        }
        DeleteModuleCopy(0);
    }

    m_stageDib->Free();
    m_backDib->Free();
    SavePrefs();

    m_dirtyList.reset();
    m_currentPalette.reset();
    m_basePalette.reset();
    (void)platform::RemoveFontResource(m_resourcePath + kFontFileName);
    m_scanList.reset();
    m_statics.reset();
    m_texts.reset();
    m_idles.reset();
    m_anims.reset();
    m_spots.reset();
    m_movies.reset();
    m_spriteCache.reset();

    std::set_new_handler(m_previousNewHandler);
}

void CZebEngine::ReportException(std::exception_ptr caught) {
    const char* text = kUnhandledText;
    try {
        // Rethrowing is the way to sort a stored exception by type. One derived from
        // CZebExceptionBase passes straight through, so nested handlers do not show a second box.
        std::rethrow_exception(caught);
    } catch (const CZebExceptionBase&) {
        // Already reported: let it travel on to the run loop.
        throw;
    } catch (const std::bad_alloc&) {
        text = kOutOfMemoryText;
    } catch (...) {
    }
    // Raised before the box opens, so redraw requests that arrive while it is showing draw
    // nothing.
    m_busy = true;
    platform::MessageBox(platform::kNoWindow, text, Caption(), platform::MB_OK);
    throw CZebExceptionExit();
}

// ---- Entries and deferred work ----

CZebEngine::EntryScope::EntryScope(CZebEngine& engine)
    : m_engine(engine), m_uncaught(std::uncaught_exceptions()) {
    ++m_engine.m_entryDepth;
}

// NOLINTNEXTLINE(bugprone-exception-escape): deferred work reports its failure by throwing on.
CZebEngine::EntryScope::~EntryScope() noexcept(false) {
    --m_engine.m_entryDepth;
    // Comparing with the count taken at entry, not with 0, lets a scope opened inside a destructor
    // during unwinding still do its work: 1 at entry and 1 at exit is a normal return, while 0
    // then 1 means this scope is being unwound. In that case the flags stay set for a later
    // outermost entry.
    if (m_engine.m_entryDepth == 0 && std::uncaught_exceptions() == m_uncaught) {
        // The deferred work may run after the entry's own failure handler has been left, so
        // its failures are reported here, as every other failure is.
        try {
            m_engine.RunDeferredWork();
        } catch (...) {
            m_engine.ReportException(std::current_exception());
        }
    }
}

void CZebEngine::RunDeferredWork() {
    while (HasDeferredWork()) {
        // A shutdown overrides the other requests, which are dropped so that no module is entered
        // just to be left again.
        if (m_shutdownPending) {
            m_shutdownPending = false;
            m_pendingChange = PendingChange::None;
            m_adultOptionsPending = false;
            ShutdownNow();
            return;
        }
        // Taken and cleared before the switch runs, so a new request from its callbacks is not
        // wiped out. The scope below raises the depth to 1; when it closes, the depth is 0 again
        // and a nested call of this method carries out such requests before the loop tests its
        // condition.
        const PendingChange change = m_pendingChange;
        m_pendingChange = PendingChange::None;
        // The switch runs module callbacks of its own; what they ask for waits for it.
        EntryScope entry(*this);
        if (change == PendingChange::ReturnOrQuit) {
            ReturnOrQuit();
        } else if (change == PendingChange::GoToModule) {
            LeaveModule(1);
            EnterModule(m_pendingModule, 1);
        } else {
            m_adultOptionsPending = false;
            RunAdultOptionsSequence();
        }
    }
}

// ---- Idle pump ----

void CZebEngine::Idle() {
    // Startup has made the lists used below by the time m_running is set, so this test also guards
    // them.
    if (!IsPumping()) {
        return;
    }
    EntryScope entry(*this);

    // Takes at most one message of each kind per pass. A close message may stop the engine or ask
    // it to stop, and then nothing further in the pass may run.
    for (std::uint32_t kind : kPumpMessages) {
        if (HandleWaitingMessage(kind) && (!m_running || m_shutdownPending)) {
            return;
        }
    }

    if (StepModule()) {
        m_idles->Run();
    }

    if (m_leaveRequest) {
        m_leaveRequest = false;
        // A change already waiting wins: if a callback asked for both GoToModule and RequestLeave,
        // the module change is the one carried out. The early return skips sound and animations
        // and lets the scope act on the request, or leaves it to an outer entry.
        if (m_pendingChange == PendingChange::None) {
            m_pendingChange = PendingChange::ReturnOrQuit;
        }
        return;
    }

    m_soundMgr->Pump();
    StepAnimations();
}

bool CZebEngine::StepModule() {
    if (m_moduleProcs == nullptr || m_leaving || m_leaveRequest || m_inInit ||
        m_inAdultOptions || m_pendingChange != PendingChange::None || m_adultOptionsPending) {
        return false;
    }
    const std::uint32_t now = TicksNow();
    // Ticks only move forward, so any other tick is a later one, also across the wrap and after
    // however long a time without a pass.
    if (!m_inModuleIdle && now != m_lastTick) {
        m_lastTick = now;
        // A callback that waits by pumping re-enters this method. The flag makes the inner pass
        // skip the callback, while scanning still steps and the pass still answers true.
        const ScopedValue<bool> inModuleIdle(m_inModuleIdle, true);
        if (m_moduleProcs->Idle != nullptr) {
            m_moduleProcs->Idle();
        }
    }
    // Outside the tick test, so the scan is stepped on every pass that gets here, even several
    // times within one tick.
    if (m_scanList->IsOn() != 0) {
        m_scanList->Step();
    }
    return true;
}

bool CZebEngine::HandleWaitingMessage(std::uint32_t kind) {
    platform::Message message;
    // The same kind as lower and upper bound limits the search to that one message; others stay
    // queued. The answer is true even when the filter consumed it.
    if (!platform::PeekMessage(message, platform::kNoWindow, kind, kind, platform::Peek::Remove)) {
        return false;
    }
    if (!m_preTranslateMessage || !m_preTranslateMessage(message)) {
        platform::TranslateMessage(message);
        platform::DispatchMessage(message);
    }
    return true;
}

void CZebEngine::StepAnimations() {
    // The animations move first, then Update shows the resulting dirty areas in one go.
    m_anims->StepAll();
    Update(0);
}

// ---- Wait cursor ----

void CZebEngine::SetSoundActive(bool active) {
    if (m_soundMgr) {
        m_soundMgr->SetActive(active ? 1 : 0);
    }
}

void CZebEngine::BeginWaitCursor() {
    ++m_waitCount;
    if (m_waitCount != 0) {
        SetWaitCursor();
    }
}

void CZebEngine::EndWaitCursor() {
    // A surplus call leaves the count at 0, so a later BeginWaitCursor still raises it to 1.
    if (m_waitCount > 0) {
        --m_waitCount;
    }
    // Runs at every level, before the arrow returns, so that clicks and keys queued during the
    // wait do not reach the module once input is accepted again.
    platform::DiscardInputMessages();
    if (m_waitCount == 0) {
        SetArrowCursor();
    }
}

void CZebEngine::SetArrowCursor() {
    if (m_customArrowCursor) {
        platform::SetCursor(m_customArrowCursor);
    } else {
        platform::SetCursor(platform::CursorShape::Arrow);
    }
}

void CZebEngine::SetWaitCursor() {
    if (m_customWaitCursor) {
        platform::SetCursor(m_customWaitCursor);
    } else {
        platform::SetCursor(platform::CursorShape::Wait);
    }
}

// ---- Flat calls ----

void GoToModule(std::int16_t module) {
    theEngine->GoToModule(module);
}

void RequestLeave() {
    // Only sets a flag, so it can be called from inside a module callback; Idle turns it into a
    // pending change.
    theEngine->LeaveAtNextIdle();
    platform::DiscardInputMessages();
}

// ---- Start-up ----

namespace {

std::string Upper(std::string text) {
    // Changes only the ASCII letters a to z; other characters stay as they are.
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return text;
}

std::string ProductKey(const char* title, const char* version) {
    return std::string("Software\\Vornel\\") + title + "\\" + version;
}

// A value as the fixed-size reads of the registry give it: nothing when it does not fit.
std::optional<std::string> QueryLimited(const platform::RegistryKey& key, const char* name,
                                        std::size_t bufferSize) {
    auto value = key.queryString(name);
    // The extra 1 counts the closing null, so a buffer size of 10 admits at most 9 characters. A
    // longer value is treated as absent, not cut.
    if (!value || value->size() + 1 > bufferSize) {
        return std::nullopt;
    }
    return value;
}

} // namespace

void CZebEngine::Startup() {
    SetWaitCursor();
    // With no handler installed a failed new throws std::bad_alloc at once, which ReportException
    // turns into the out-of-memory text. The old handler is put back by ShutdownNow.
    m_previousNewHandler = std::set_new_handler(nullptr);

    // Kept for every later path, shutdown included: the destructor runs it when the game's
    // own object is already gone.
    m_shortName = GetShortName();
    m_title = GetTitle();
    m_homeModule = GetHomeModule();
    {
        std::int16_t length = 0;
        (void)GetGameBlock(&length);
        m_gameBlockLength = length;
    }

    FindLauncher();

    m_idSplit = kIdSplit;
    m_sharedIdBase = 0;
    m_colorBase = 10;
    m_running = false;
    // Stays set until the last lines of this method. The early returns below leave it set, which
    // keeps Begin from being called and redraws from drawing on surfaces not yet made.
    m_busy = true;
    m_leaveRequest = false;
    SetDefaultPrefs();
    m_currentModule = 0;
    m_pathFromIni = false;
    m_customArrowCursor = nullptr;
    m_customWaitCursor = nullptr;

    m_scanList = std::make_unique<CScanList>();
    m_statics = std::make_unique<CStaticList>();
    m_texts = std::make_unique<CTextList>();
    m_idles = std::make_unique<CIdleList>();
    m_anims = std::make_unique<CAnimList>();
    m_spots = std::make_unique<CSpotList>();
    m_movies = std::make_unique<CMovieList>();
    m_spriteCache = std::make_unique<CSpriteCache>();

    // From the system's clock: the program's own starts at 0 and would seed nearly alike every run.
    platform::SeedRandom(platform::SystemMilliseconds() & 0xFFFFu);

    m_programFolder = platform::programFolder();

    ReadResourceLocation();

    if (m_networkInstall) {
        m_networkFolder = m_resourcePath + m_shortName + "\\";
        m_homeCopied = false;
        m_copiedModule = -1;
        // The copy of module 0's file has to be in place before FindModuleZero tries to open it.
        if (DownloadModule(0, 0) == 0) {
            Quit();
            SetArrowCursor();
            return;
        }
    }

    if (!FindModuleZero()) {
        Quit();
        SetArrowCursor();
        return;
    }

    m_dirtyList = std::make_unique<CRectList>();
    LoadPrefs();

    m_soundMgr->Open();

    GetScreenSize(&m_stageWidth, &m_stageHeight);
    // Item 0 is loaded twice because SetPalette may replace the stage palette, while the base
    // palette must stay for the corner buttons.
    m_currentPalette = std::make_unique<CPaletteItem>(0);
    m_currentPalette->Load();
    m_basePalette = std::make_unique<CPaletteItem>(0);
    m_basePalette->Load();
    // Both surfaces need the stage size and the loaded palette, which is why they are created
    // after those.
    m_stageDib->Create(m_stageWidth, m_stageHeight, &m_currentPalette->GetPalId());
    m_backDib->Create(m_stageWidth, m_stageHeight, &m_currentPalette->GetPalId());

    m_spriteCache->InitBuckets(100);

    // Without the font file the program runs on without its fonts.
    (void)platform::AddFontResource(m_resourcePath + kFontFileName);

    m_dirtyList->RemoveAll();
    m_lastClickX = 0;
    m_lastClickY = 0;
    m_scanList->SetHighlight(m_spriteCache->Get(1, true), 0, 0);

    // Everything a redraw or Begin needs now exists, so busy may be cleared.
    m_busy = false;
    SetArrowCursor();
}

void CZebEngine::ReadResourceLocation() {
    const std::string commandLine = platform::GetCommandLine();
    m_resourcePath.clear();
    if (auto key = platform::RegistryKey::open(platform::RegRoot::LocalMachine,
                                               ProductKey(GetTitle(), GetVersionString()))) {
        if (auto path = QueryLimited(*key, "Resource Path", 260)) {
            m_resourcePath = *path;
        }
        auto network = QueryLimited(*key, "Network Installation", 10);
        if (network && Upper(*network) == "TRUE") {
            m_networkInstall = true;
            if (LauncherUser::DetectNetworkLauncher(commandLine,
                                                    NetworkLauncherSource::Registry) != 0) {
                m_networkLauncher = true;
            }
        }
    }

    // The ini file is the fallback whenever the registry gave no usable path, even if its key
    // exists. A network installation already noted from the registry stays noted, as the ini value
    // can only set the flag.
    if (m_resourcePath.empty()) {
        const char* title = GetTitle();
        m_resourcePath =
            platform::profileString(title, "Resource Path", m_programFolder, "VORNEL.INI");
        // A missing entry yields the program folder as default and does not count as coming from
        // the ini file; neither does an entry that names that same folder.
        if (m_resourcePath != m_programFolder) {
            m_pathFromIni = true;
        }
        if (Upper(platform::profileString(title, "Network Installation", "False", "VORNEL.INI")) ==
            "TRUE") {
            m_networkInstall = true;
        }
        if (LauncherUser::DetectNetworkLauncher(commandLine, NetworkLauncherSource::Ini) != 0) {
            m_networkLauncher = true;
        }
    }

    // Later code appends file and folder names directly, so the path must end in a backslash.
    if (!m_resourcePath.empty() && m_resourcePath.back() != '\\') {
        m_resourcePath += '\\';
    }
}

bool CZebEngine::FindModuleZero() {
    // While this is false, the attempts below do not raise the disc prompt on their own; this
    // method shows its own once every place has failed.
    m_resourcesFound = false;
    const std::string kept = m_resourcePath;
    m_resourcePath = m_programFolder;
    bool onDrive = false;
    if (OpenModule(0, 0) == 0) {
        m_resourcePath = kept;
        int nextDrive = 0;
        for (;;) {
            if (OpenModule(0, 0) != 0) {
                break;
            }
            m_resourcePath += m_shortName + "\\";
            if (OpenModule(0, 0) != 0) {
                break;
            }
            // nextDrive runs from 0 for A to 25 for Z and keeps its place between turns, so each
            // drive is tried once before the user is asked.
            while (nextDrive < 26 && GetDriveKind(nextDrive) != kDriveCdRom) {
                ++nextDrive;
            }
            if (nextDrive < 26) {
                m_resourcePath = std::string(1, static_cast<char>('A' + nextDrive)) + ":\\";
                ++nextDrive;
                onDrive = true;
                continue;
            }
            const int answer =
                platform::MessageBox(platform::kNoWindow, kInsertCdMessage, Caption(),
                                     platform::MB_OKCANCEL | platform::MB_ICONSTOP);
            if (answer == platform::IDCANCEL) {
                return false;
            }
            // The path now ends in the last folder tried. Without this reset the next round would
            // append the short name to it again.
            m_resourcePath = kept;
            nextDrive = 0;
            onDrive = false;
        }
    }
    m_resourcesFound = true;
    // Only a folder found on a CD-ROM drive is written back; the configured path needs no change
    // when it worked.
    if (onDrive) {
        WriteBackResourceRoot();
    }
    return true;
}

void CZebEngine::WriteBackResourceRoot() {
    const std::string root = m_resourcePath.substr(0, 3);
    // The value goes back to where it was read, since a registry path would take precedence over
    // the ini file at the next start.
    if (m_pathFromIni) {
        platform::WritePrivateProfileString(GetTitle(), "Resource Path", root.c_str(),
                                            "VORNEL.INI");
        return;
    }
    if (auto key = platform::RegistryKey::open(platform::RegRoot::LocalMachine,
                                               ProductKey(GetTitle(), GetVersionString()))) {
        key->setString("Resource Path", root);
    }
}
