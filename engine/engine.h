#pragma once

#include "engine/module_procs.h"
#include "media/image_numbers.h"
#include "media/media_host.h"
#include "media/transition.h"
#include "platform/clock.h"
#include "platform/messages.h"

#include <array>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

class CResMgr;
class CStageDib;
class CTwoStateButton;
class CZebStatic;
class CPaletteItem;
class CSpriteCache;
class CStaticList;
class CAnimList;
class CText;
class CTextList;
class CMovieList;
class CMovieWindow;
class CSpotList;
class CIdleList;
class CDragMgr;
class CRectList;
class CPrefs;
class PrefsHost;
class CSoundMgr;
class EngineSoundHost;
class CScanList;
class CDibG;
struct Rect16;
namespace printing {
enum class PrintError : int;
struct StagePicture;
} // namespace printing
namespace platform {
class DeviceContext;
class PrinterDC;
struct CursorPicture;
struct DrawRect;
struct Point;
struct Rect;
} // namespace platform

// The window messages a pump pass handles at once, in this order: close, focus and activation.
inline constexpr std::uint32_t kPumpMessages[] = {platform::WM_CLOSE, platform::WM_SETFOCUS,
                                                  platform::WM_KILLFOCUS,
                                                  platform::WM_ACTIVATEAPP};

// The framework's single controller. It owns the stage (two off-screen surfaces), the ten
// resource-file readers, the object lists of the current module, the sound manager, the
// preferences of the current user, switch scanning and the corner buttons. The game derives
// its title class from it and answers the engine's questions through the virtual operations.
//
// Exactly one engine exists for the whole run; its constructor stores its address in
// theEngine. The view hands it its events: the initial update calls Startup, the first paint
// Begin, every window timer tick Idle, window destruction Shutdown. Each entry point runs
// inside a handler that calls ReportException.
//
// Lifecycle: constructed (busy, not running) -> Startup (busy 0) -> Begin (running, a module
// is entered) -> Shutdown (not running, busy). All of it runs on the user-interface thread.
class CZebEngine {
public:
    // Number of resource readers (one per module).
    static constexpr int kModuleCount = 10;

    CZebEngine();
    CZebEngine(const CZebEngine&) = delete;
    CZebEngine& operator=(const CZebEngine&) = delete;
    // Runs Shutdown (which does nothing when the engine is not running).
    virtual ~CZebEngine();

    // ---- Virtual operations, in slot order ----

    // Product short name: stem of the .res, .PRF and help file names (at most 7 characters).
    virtual const char* GetShortName() = 0;
    // Product title: message-box caption, registry key part, ini section.
    virtual const char* GetTitle() = 0;
    // Version text: last part of the product's registry key.
    virtual const char* GetVersionString() = 0;
    // Called once by Begin before the engine runs.
    virtual void OnBegin() = 0;
    // Called by Shutdown after the module was left.
    virtual void OnShutdown() = 0;
    // Callback record of a module, null when there is none.
    virtual ModuleProcs* GetModuleProcs(std::int32_t module) = 0;
    // End the program in an orderly way (the game posts a close request to its window).
    virtual void Quit() = 0;
    // Modal adult options: 0 go to the home module, 1 re-enter the interrupted module, 2 quit.
    virtual std::int16_t RunAdultOptions() = 0;
    // Module entered by Begin. Base: 1.
    virtual std::int32_t GetHomeModule();
    // Called by Begin after the running flag is set. Base: nothing.
    virtual void OnRunning();
    // The game's own block stored after the preferences in the .PRF file, and its length in
    // bytes. Base: null and 0.
    virtual std::uint8_t* GetGameBlock(std::int16_t* length);
    // Set the game's block to its defaults. Base: nothing.
    virtual void ResetGameBlock();
    // Background colour of dialogs as 0x00BBGGRR. Base: the system's button-face colour.
    virtual std::uint32_t GetDialogColor();
    // How often the entry sound is queued when the home module is entered. Base: 1.
    virtual std::int16_t GetEntrySoundRepeats();
    // Mixer sample rate in Hz. Base: 11025.
    virtual std::int16_t GetSampleRate();
    // Mixer buffer size on the 16-bit Windows line. Base: 1750.
    virtual std::int32_t GetAudioBufferSize();
    // Reader of the file holding a mapped resource id. Base: reader id / 1000, null when
    // that is outside 0..9.
    virtual CResMgr* GetResMgr(std::int32_t id);
    // Gamma applied to a palette item when it is loaded, 1.0 = unchanged. Base: 1.8.
    virtual double GetPaletteGamma(std::int32_t paletteId);
    // Stage size in pixels.
    virtual void GetScreenSize(std::int32_t* width, std::int32_t* height) = 0;
    // Enter module 1..9. normal = 0 skips the Notify(1) and AfterStart calls.
    virtual void EnterModule(std::int32_t module, std::int32_t normal);
    // Leave the current module. normal = 1 asks BeforeExit first.
    virtual void LeaveModule(std::int32_t normal);

    // ---- The current user's game block, kept where the game keeps it ----

    // Reads the current user's stored block into GetGameBlock's block; a user the game keeps
    // nothing for leaves the block as it is. Base: nothing.
    virtual void LoadUserGame();
    // Writes GetGameBlock's block back to where LoadUserGame reads it. Base: nothing.
    virtual void SaveUserGame();

    // ---- Start-up, running and shutdown ----

    // Reads where the resources are, finds module 0's file, loads the preferences, opens
    // sound and builds the stage. Ends early through Quit (leaving the engine busy) when the
    // network copy fails or the user cancels the disc prompt.
    void Startup();
    // Enters the home module; called by the first paint when not running and not busy.
    void Begin();
    // Leaves the module and frees the stage; does nothing when not running, so a second call
    // is harmless.
    void Shutdown();
    // The failure handler of every engine entry point: sets busy, shows message 40001 (out
    // of memory, std::bad_alloc) or 40011 (anything else) and throws CZebExceptionExit.
    [[noreturn]] void ReportException(std::exception_ptr caught);

    // Whether the host is the 16-bit Windows line with its 32-bit extension, or the
    // Windows 95 line; taken from the version value read at construction.
    bool IsWin32s() const;
    bool IsWin95() const;

    // Caption of the engine's message boxes: the title kept at start-up (GetTitle before it).
    std::string Caption();
    // The short name kept at start-up (GetShortName before it).
    std::string ShortName();
    // The game's block for the preferences; while the engine is destroyed only the length kept
    // at start-up, with no block.
    std::uint8_t* GameBlockForPrefs(std::int16_t* length);

    // ---- Module switching ----

    // In the home module Quit; otherwise leave and go back to the previous module.
    void ReturnOrQuit();
    // Adult-options sequence started by the hot key: black screen, leave, run the options,
    // then go home, re-enter or quit as they answer.
    void RunAdultOptionsSequence();
    // Make palette item id the current palette; rebuild = 1 re-creates both surfaces with it.
    // Answers 1, or 0 when the item cannot be loaded (the previous palette stays).
    std::int32_t SetPalette(std::int32_t id, std::int32_t rebuild);
    // Make picture id the background static and draw it over the whole background surface.
    void DrawBackground(std::int32_t id);
    // Wait cursor nesting: raise shows the wait cursor; lower drops pending input and shows
    // the arrow at 0. The count never goes below 0.
    void BeginWaitCursor();
    void EndWaitCursor();
    // Show the custom cursor when there is one, else the system's.
    void SetArrowCursor();
    void SetWaitCursor();
    // Builds (from CUR items) or removes (id 0) the custom arrow and wait cursors.
    void SetCustomCursors(std::int16_t arrowId, std::int16_t waitId);

    // ---- Idle pump ----

    // One pass of the pump (the view's timer and every wait call it). Does nothing unless
    // running. Runs the module's Idle at most once per tick and never inside itself.
    void Idle();
    // Whether a pump pass does anything: running, and no shutdown waits for the running
    // entries to return.
    bool IsPumping() const { return m_running && !m_shutdownPending; }
    // Step every animation at the current tick, then redraw the dirty areas now.
    void StepAnimations();
    // The module's share of a pump pass: its Idle callback when a new tick has come (never
    // inside itself) and the scan step while scanning is on. Nothing runs while no module is
    // entered, inside its Init, while it is being left or changed, or in the adult options;
    // answers whether the module's share ran.
    bool StepModule();
    // Takes a waiting message of this kind (of any window), offers it to the application's
    // pre-translation and dispatches it when that does not take it. Answers whether one waited.
    bool HandleWaitingMessage(std::uint32_t kind);

    // ---- Keys, clicks and switch presses (engine/input.cpp) ----
    // Input is dropped while the wait count is above 0. Modifier keys are read as they are when
    // the key is handled.

    // A key press: the engine's own keys (adult options, quit, scanning and its rate), then the
    // module's Key callback, whose answer it gives (0 without one).
    std::int16_t OnKeyDown(std::uint32_t virtualKey);
    // A press of the primary button at a client point of the view: refused with a beep outside
    // the click rectangle, a switch press while scanning, else offered to the corner buttons, the
    // module, the animations, the statics and the hot spots in turn until one takes it.
    void OnMouseDown(platform::Point client);
    // A press of the switch (a click on the frame outside the view): selects the scan target.
    void OnSwitchPress();
    // What lies under the mouse (or under the scan target while scanning): flags 1 hot spots,
    // 2 statics, 4 animations; kind 1, 2 or 4 and item the spot id, the static's slot or the
    // animation object, 0 and 0 for nothing. Answers 1 when the primary button is down (never
    // while scanning).
    std::int32_t HitTestAtMouse(std::int32_t flags, std::int32_t* kind, std::intptr_t* item);
    // The last accepted click or switch selection, in client coordinates.
    void GetLastClick(std::int16_t* x, std::int16_t* y) const;
    // Clicks outside this client rectangle only beep; null allows clicks anywhere.
    void SetClickRect(const Rect16* rect);

    // ---- Resource files and ids (engine/module_files.cpp) ----

    // Open module n's resource file on reader n; prompt = 1 asks to retry on failure.
    // Answers 1 or 0.
    std::int32_t OpenModule(std::int32_t module, std::int32_t prompt);
    void CloseModule(std::int32_t module);
    // Map a game resource id: 1000 or more is absolute (its module's file is opened on
    // demand); below that it is relative to the current module, keeping the sign.
    std::int16_t MapResId(std::int16_t id);
    // Disc prompt: 0 = try again, 1 = give up. Cancel ends the program.
    std::int32_t PromptInsertDisc();
    // 1 = the resource drive is there, go on; 0 = give up.
    std::int32_t CheckDisc();
    // Network installation: copy module n's file from the network folder. Answers 1 or 0.
    std::int32_t DownloadModule(std::int32_t module, std::int32_t verbose);
    // Delete the local copy of module n's file. Answers 1 or 0.
    std::int32_t DeleteModuleCopy(std::int32_t module);

    // ---- Redraw (engine/redraw.cpp) ----

    // Adds the stage rectangle to the dirty list; null means the whole stage.
    void Invalidate(const platform::Rect* area);
    // Shows the dirty rectangles now, without transition (the argument is not used).
    void Update(std::int32_t unused);
    // Composes the dirty rectangles into the stage surface without showing them.
    void RedrawOffscreen();
    // The redraw itself: composes the dirty rectangles into the stage surface (background,
    // animations, corner buttons, drag layer, scanning highlight) and shows them in dc through
    // transition kind (0 at once; 5 composes only, dc may then be null). list is the dirty
    // list, another list whose rectangles replace it, or null for the whole stage. Draws
    // nothing while busy or in the adult options; begins the engine when it is not running.
    void Redraw(platform::DeviceContext* dc, const CRectList* list, std::int32_t unused,
                std::int16_t kind);
    // Shows the whole stage in dc through transition kind; 1 when it showed it (or kind 5).
    std::int32_t Transition(platform::DeviceContext& dc, CDibG& stage, std::int16_t kind);
    // The view that shows the stage: Update and RedrawOffscreen draw into its client area. The
    // view sets itself when it is made and clears it (null handle) when it goes; without a view
    // they draw nothing (the dirty rectangles are still used up).
    void SetStageView(platform::WindowHandle view);
    platform::WindowHandle StageView() const { return m_stageView; }
    // The clock transitions run on: the platform's millisecond clock by default, yielding 1 ms
    // while a step is not due.
    void SetTransitionClock(TransitionClock clock);

    // ---- Text items ----

    // Makes a text item on the stage at a stage point, in a font of the font file and palette
    // index ink (drawn at the next redraw of its area); the engine keeps it until the module is
    // left. Null while the engine has no stage. Nothing in the game makes one.
    CText* AddText(std::string_view text, std::int32_t font, platform::Point position,
                   std::uint8_t ink);

    // Adds a movie window over the stage: its rectangle is left out when the stage is shown,
    // and it is hidden while the adult options are open. Nothing in the game opens one.
    void AddMovie(std::unique_ptr<CMovieWindow> movie);

    // ---- Printing (engine/printing.cpp) ----

    // How colours become ink: 0 automatic (a colouring book on a printer of two colours or
    // fewer), 1 colour, 2 colouring book; any other value sets 0.
    void SetPrintMode(std::int32_t mode);
    // Prints the stage under hot spot id (a game id), scaled to fill the page, on the saved
    // printer or else the default one. Failures are told in a message box and leave nothing
    // printed.
    void PrintPicture(std::int16_t spotId);

    // ---- Statics (engine/module_switch.cpp) ----

    // Stamp picture id (a game id) at game point (x, y) into the background surface and keep
    // it in the statics list. Answers slot + 1, 0 when the list is full.
    std::int16_t AddStatic(std::int16_t id, std::int16_t x, std::int16_t y, std::int16_t mode);

    // ---- What the engine's calls, the kit and the shell reach ----

    // The parts of the stage the engine owns. The surfaces, the corner buttons and the sound
    // manager exist from construction; the rest is made by Startup and null before.
    CSpriteCache* SpriteCache() const { return m_spriteCache.get(); }
    CAnimList* Animations() const { return m_anims.get(); }
    CSpotList* Spots() const { return m_spots.get(); }
    CScanList* Scanning() const { return m_scanList.get(); }
    CStaticList* Statics() const { return m_statics.get(); }
    CIdleList* Idles() const { return m_idles.get(); }
    CRectList* DirtyList() const { return m_dirtyList.get(); }
    CStageDib* StageSurface() const { return m_stageDib.get(); }
    CStageDib* BackSurface() const { return m_backDib.get(); }
    CPaletteItem* StagePalette() const { return m_currentPalette.get(); }
    CDragMgr* DragManager() const { return m_dragMgr.get(); }
    CSoundMgr* Sound() const { return m_soundMgr.get(); }
    // Corner button 0 (left), 1 (middle) or 2 (right).
    CTwoStateButton& CornerButton(int which) const { return *m_buttons.at(which); }
    // The preferences of the current user; null before Startup.
    CPrefs* Prefs() const { return m_prefs.get(); }
    // Callback record of the module now entered; null while none is.
    ModuleProcs* CurrentModuleProcs() const { return m_moduleProcs; }

    // Set by Begin, cleared by Shutdown.
    bool IsRunning() const { return m_running; }
    // While busy, redraw requests draw nothing (from construction to the end of Startup, and
    // while a module is left or entered).
    bool IsBusy() const { return m_busy; }
    // Holds the redraws back (a drag draws for itself meanwhile) or lets them run again; gives
    // whether they were held. Once the engine has stopped pumping they stay held.
    bool HoldRedraws(bool hold);
    // Input is dropped while the wait cursor is raised.
    bool IsInputHeld() const { return m_waitCount > 0; }
    std::int32_t CurrentModule() const { return m_currentModule; }
    std::int32_t PreviousModule() const { return m_previousModule; }
    // The stage's rectangle (0, 0, width, height) and the top-left corner of the module's
    // picture area in it; game coordinates are relative to that corner.
    RECT StageRect() const { return RECT{0, 0, m_stageWidth, m_stageHeight}; }
    POINT StageOrigin() const { return POINT{m_originX, m_originY}; }
    // Index of the darkest colour of the palette loaded last.
    std::uint8_t DarkestEntry() const { return m_darkestEntry; }
    // Folder of the running program and of the resource files, each with its final backslash.
    const std::string& ProgramFolder() const { return m_programFolder; }
    const std::string& ResourcePath() const { return m_resourcePath; }
    // Resource files are copied from a network folder before use.
    bool InstalledOnNetwork() const { return m_networkInstall; }

    // Sound plays only while the application is active.
    void SetSoundActive(bool active);
    // The game's switches for the engine's own keys: Ctrl+Alt/Shift+A opens the adult options,
    // Ctrl+Q quits.
    void AllowAdultHotKey(bool on) { m_adultHotKeyEnabled = on; }
    void AllowQuitKey(bool on) { m_quitKeyEnabled = on; }
    bool AdultHotKeyAllowed() const { return m_adultHotKeyEnabled; }
    bool QuitKeyAllowed() const { return m_quitKeyEnabled; }
    // The game's scanning calls hold the scan while they run; answers whether it was held.
    bool IsScanSuspended() const { return m_scanSuspended; }
    void SuspendScan(bool suspended) { m_scanSuspended = suspended; }
    // Keeps a click (or a switch selection) at a client point as the last one accepted.
    void RecordClick(POINT client) {
        m_lastClickX = client.x;
        m_lastClickY = client.y;
    }
    // A palette item was loaded; darkest is its darkest colour's index.
    void NotePaletteLoaded(std::uint8_t darkest) { m_darkestEntry = darkest; }
    // Leave the module at the next idle pass (ReturnOrQuit).
    void LeaveAtNextIdle() { m_leaveRequest = true; }
    // Lets the animations run to rest and shows what changed through transition kind (a kind
    // outside 0..10, or 6, shows at once). Does nothing while a module is left.
    void ShowChanges(std::int16_t kind);

    // The application's message pre-translation, offered each message the pump takes before it
    // is dispatched; true = consumed. Empty = nothing is consumed.
    void SetMessageFilter(std::function<bool(const platform::Message&)> filter) {
        m_preTranslateMessage = std::move(filter);
    }
    bool FilterMessage(const platform::Message& message) const {
        return m_preTranslateMessage && m_preTranslateMessage(message);
    }

    // What the launcher calls need: the child desktop is active, its swap file, the user comes
    // from the network launcher, the resource path came from the ini file.
    bool ChildDesktopActive() const { return m_launcherActive; }
    const std::string& LauncherSwapFile() const { return m_launcherSwapFile; }
    bool IsNetworkLauncher() const { return m_networkLauncher; }
    bool IsPathFromIni() const { return m_pathFromIni; }
    // Marks one engine entry point (timer tick, paint, key, click, switch press, the pump
    // pass) for as long as it runs. Module switches, the adult options and a shutdown asked
    // for while an entry is running (from inside a module callback, or by a key that a drag or
    // a held press handed on) are carried out when the outermost entry returns, so no
    // callback goes on running on objects its module has freed. Nothing is carried out while
    // an exception unwinds.
    class EntryScope {
    public:
        explicit EntryScope(CZebEngine& engine);
        // Deferred work reports its failure by throwing on, as every engine entry does.
        ~EntryScope() noexcept(false); // NOLINT(bugprone-exception-escape)
        EntryScope(const EntryScope&) = delete;
        EntryScope& operator=(const EntryScope&) = delete;

    private:
        CZebEngine& m_engine;
        int m_uncaught;
    };

    // Whether a leave, module change, the adult options or a shutdown waits for the outermost
    // entry to return.
    bool HasDeferredWork() const {
        return m_pendingChange != PendingChange::None || m_adultOptionsPending ||
               m_shutdownPending;
    }
    // Leave the current module and enter another one now, or once the running entries have
    // returned (GoToModule forwards here).
    void GoToModule(std::int32_t module);

private:
    friend struct EngineTestAccess;

    // The application's message pre-translation, offered each message the pump takes before
    // it is dispatched; true = consumed. Empty = nothing is consumed.
    std::function<bool(const platform::Message&)> m_preTranslateMessage;

    // ---- State ----

    // Custom cursors made by the game's cursor calls; null = use the system's.
    std::shared_ptr<const platform::CursorPicture> m_customArrowCursor;
    std::shared_ptr<const platform::CursorPicture> m_customWaitCursor;
    // Folder of the running program, with the final backslash.
    std::string m_programFolder;
    // GetShortName, GetTitle, GetHomeModule and the game block's length, kept at start-up.
    std::string m_shortName;
    std::string m_title;
    std::int32_t m_homeModule{1};
    std::int16_t m_gameBlockLength{0};
    // Folder of the resource files, ending with a backslash when not empty.
    std::string m_resourcePath;
    // Module now entered (0 before the first entry) and the one before the last change.
    std::int32_t m_currentModule{0};
    std::int32_t m_previousModule{0};
    // One reader per module number 0..9.
    std::array<std::unique_ptr<CResMgr>, kModuleCount> m_resMgr;
    // Composed picture of the stage, and the background with the statics drawn into it.
    std::unique_ptr<CStageDib> m_stageDib;
    std::unique_ptr<CStageDib> m_backDib;
    // Corner buttons: left (back or exit), middle, right (print).
    std::array<std::unique_ptr<CTwoStateButton>, 3> m_buttons;
    // Resource id of the module's background picture (module x 1000).
    std::int32_t m_backgroundId{0};
    // The static picture that fills the background surface.
    std::unique_ptr<CZebStatic> m_background;
    // Palette item 0, loaded at start-up and kept; the corner buttons are drawn in it.
    std::unique_ptr<CPaletteItem> m_basePalette;
    // The stage palette.
    std::unique_ptr<CPaletteItem> m_currentPalette;
    // Index of the darkest colour of the current palette (set by the palette loader).
    std::uint8_t m_darkestEntry{0};
    std::unique_ptr<CSpriteCache> m_spriteCache;
    std::unique_ptr<CStaticList> m_statics;
    // Set by RequestLeave; the idle pump leaves the module at its next pass.
    bool m_leaveRequest{false};
    // Top-left corner of the module's picture area inside the stage; game coordinates are
    // relative to it.
    std::int16_t m_originX{0};
    std::int16_t m_originY{0};
    // Animation objects in drawing order.
    std::unique_ptr<CAnimList> m_anims;
    // Text items and movie windows; nothing in this program adds to them.
    std::unique_ptr<CTextList> m_texts;
    std::unique_ptr<CMovieList> m_movies;
    std::unique_ptr<CSpotList> m_spots;
    // Timed calls; nothing in this program adds one.
    std::unique_ptr<CIdleList> m_idles;
    std::unique_ptr<CDragMgr> m_dragMgr;
    // Stage size from GetScreenSize.
    std::int32_t m_stageWidth{0};
    std::int32_t m_stageHeight{0};
    // Callback record of the current module; null while no module is entered.
    ModuleProcs* m_moduleProcs{nullptr};
    // Always 1000 and 0.
    std::int32_t m_idSplit{kIdSplit};
    std::int32_t m_sharedIdBase{0};
    // Rectangles still to be redrawn.
    std::unique_ptr<CRectList> m_dirtyList;
    // Client position of the last accepted mouse click.
    std::int32_t m_lastClickX{0};
    std::int32_t m_lastClickY{0};
    // Tick at which the module's Idle callback last ran.
    std::uint32_t m_lastTick{0};
    // Set by Begin, cleared by Shutdown.
    bool m_running{false};
    // Set while the module's Init callback runs.
    bool m_inInit{false};
    // Set while the adult options run (and after their Quit answer).
    bool m_inAdultOptions{false};
    // Set while LeaveModule runs.
    bool m_leaving{false};
    // First palette entry the game may remap.
    std::int32_t m_colorBase{10};
    // What the preferences record asks of the engine, and the preferences of the current user.
    std::unique_ptr<PrefsHost> m_prefsHost;
    std::unique_ptr<CPrefs> m_prefs;
    // Nesting count of the wait cursor; keys, clicks and switch presses are ignored while it
    // is above 0. Never below 0.
    std::int32_t m_waitCount{0};
    std::unique_ptr<EngineSoundHost> m_soundHost;
    std::unique_ptr<CSoundMgr> m_soundMgr;
    // The child-desktop launcher is active, and the path of its swap file.
    bool m_launcherActive{false};
    std::string m_launcherSwapFile;
    std::unique_ptr<CScanList> m_scanList;
    // The resource path came from VORNEL.INI, not from the registry.
    bool m_pathFromIni{false};
    // Version value of the host taken at construction (high bit set = not the NT line;
    // low byte = major version).
    std::uint32_t m_systemVersion{0};
    // Memory-failure handler in force before Startup; restored by Shutdown.
    std::new_handler m_previousNewHandler{nullptr};
    // While set, redraw requests draw nothing.
    bool m_busy{true};
    // Set while the module's Idle callback runs (re-entry guard).
    bool m_inModuleIdle{false};
    // Id of the palette item loaded last, and the one the redraw loads first when different.
    std::int32_t m_paletteId{0};
    std::int32_t m_paletteIdToShow{0};
    // Set while a picture is printed.
    bool m_printing{false};
    // Set by the game's scanning calls.
    bool m_scanSuspended{false};
    // Clicks outside this rectangle (stage coordinates, right and bottom outside) are refused
    // with a beep; empty = anywhere.
    std::int32_t m_clickLeft{0};
    std::int32_t m_clickTop{0};
    std::int32_t m_clickRight{0};
    std::int32_t m_clickBottom{0};
    // Ctrl+Alt/Shift+A opens the adult options; Ctrl+Q quits.
    bool m_adultHotKeyEnabled{true};
    bool m_quitKeyEnabled{true};
    // Resource files are copied from a network folder before use.
    bool m_networkInstall{false};
    // The user comes from the network launcher.
    bool m_networkLauncher{false};
    // Resource path + short name + backslash: where the network copies come from.
    std::string m_networkFolder;
    // The home module's file has been copied locally.
    bool m_homeCopied{false};
    // The one other module whose file is copied locally, -1 = none.
    std::int16_t m_copiedModule{-1};
    // Reader-side marks: module 0's file has been found (cleared while Startup searches, so
    // no disc prompt is shown meanwhile), and the user cancelled the disc prompt.
    bool m_resourcesFound{false};
    bool m_exitPending{false};


    enum class PendingChange { None, ReturnOrQuit, GoToModule };

    void ReadResourceLocation();
    bool FindModuleZero();
    void WriteBackResourceRoot();
    void PlaceStageOrigin(std::int32_t module);
    void SetUpCornerButtons(std::int32_t module);
    void WaitForEntrySound();
    void PaintStageBlack();

    // Printing (engine/printing.cpp). StartPrinting opens the printer and starts the document
    // and page (null after a reported failure), from the saved printer or the default one.
    // PrintSpot fits the spot to the page; PrintStage composes the stage and copies the spot's
    // pixels, which PrintStageColouringBook prints as outlines and PrintStageColour as they
    // are. EndPrinting ends the page and document unless a failure came first, tells the
    // failure and lets the printer and the "Printing..." note go.
    std::unique_ptr<platform::PrinterDC> StartPrinting();
    std::unique_ptr<platform::PrinterDC> OpenPrinter();
    std::optional<printing::PrintError> PrintSpot(platform::PrinterDC& dc, std::int16_t spotId);
    std::optional<printing::PrintError> PrintStage(platform::PrinterDC& dc, const RECT& source,
                                                   const platform::DrawRect& page);
    std::optional<printing::PrintError> PrintStageColouringBook(
        platform::PrinterDC& dc, const printing::StagePicture& picture,
        const platform::DrawRect& page);
    std::optional<printing::PrintError> PrintStageColour(platform::PrinterDC& dc,
                                                         printing::StagePicture picture,
                                                         const platform::DrawRect& page);
    void EndPrinting(std::unique_ptr<platform::PrinterDC> dc,
                     std::optional<printing::PrintError> failure);
    void ReportPrintError(printing::PrintError error);
    void ClosePrintingDialog();

    // The current user's preferences and the launcher (engine/engine_user.cpp).
    void FindLauncher();
    void CreatePrefs();
    void SetDefaultPrefs();
    void LoadPrefs();
    void SavePrefs();
    void ReloadGameBlock();
    bool PrefsAllowExit() const;
    bool PrefsAllowPrint() const;
    bool PrefsMiddleButton() const;
    bool PrefsEntrySound() const;
    void ShutdownNow();
    void RunDeferredWork();
    void InstallMediaHost();
    void RemoveMediaHost();


    // What the media ask of the engine (engine/engine_media_host.cpp); installed while the engine
    // lives.
    std::unique_ptr<MediaHost> m_mediaHost;
    platform::WindowHandle m_stageView;
    TransitionClock m_transitionClock{[] { return platform::timeGetTime(); },
                                      [] { platform::Sleep(1); }};
    // Number of engine entries now running on the stack.
    int m_entryDepth{0};
    PendingChange m_pendingChange{PendingChange::None};
    std::int32_t m_pendingModule{0};
    // The adult hot key was pressed: the sequence runs once the running entries have returned.
    bool m_adultOptionsPending{false};
    bool m_shutdownPending{false};
    // Set while the base destructor runs: the game's overrides are gone by then.
    bool m_destroying{false};
    // SetPrintMode's mode, and whether the "Printing..." note is showing.
    std::int32_t m_printMode{0};
    bool m_printingDialogOpen{false};
};

// The one engine, valid from static construction to program exit; null before.
extern CZebEngine* theEngine;

// Game-facing: leave the current module and enter another one, inside the caller's callback.
void GoToModule(std::int16_t module);
// Game-facing: leave the module at the next idle pass (ReturnOrQuit) and drop pending input.
void RequestLeave();
