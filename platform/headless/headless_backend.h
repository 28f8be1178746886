// The back end for tests: no display, no sound card, no user.
//
// Time is a fake millisecond clock that the test advances and that moves on by one millisecond
// at each look that finds the queue without a matching message, so the program's busy waits end
// and every time-based behaviour is repeatable. Tests inject keys, clicks and window events, read
// every frame the program presented (8-bit indices with the palette in force), script the answers
// of message boxes and read back what the boxes said, and count beeps.
#pragma once

#include "platform/backend.h"
#include "platform/headless/headless_audio.h"
#include "platform/headless/headless_printers.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace platform::headless {

// Atomic, because the sound devices read it from the timer thread too.
class FakeClock : public Clock {
public:
    std::uint32_t milliseconds() override { return m_now; }
    // The system started systemStart ms before the program (0 unless a test says otherwise).
    std::uint32_t systemMilliseconds() override { return m_systemStart + m_now; }
    void sleep(std::uint32_t ms) override { m_now += ms; }
    void advance(std::uint32_t ms) { m_now += ms; }
    void set(std::uint32_t now) { m_now = now; }
    void setSystemStart(std::uint32_t ms) { m_systemStart = ms; }

private:
    std::atomic<std::uint32_t> m_now{0};
    std::atomic<std::uint32_t> m_systemStart{0};
};

// One presented image, copied: `pixels` holds width x height indices, rows packed, top first.
struct CapturedFrame {
    WindowHandle window; // the top-level window shown in
    Point offset;        // where the image's top-left corner went in its client area
    std::int32_t width{0};
    std::int32_t height{0};
    std::vector<std::uint8_t> pixels;
    std::array<Rgb, 256> palette{};
    std::uint32_t time{0}; // the fake clock when it was presented

    std::uint8_t indexAt(std::int32_t x, std::int32_t y) const {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)];
    }
    Rgb colourAt(std::int32_t x, std::int32_t y) const { return palette[indexAt(x, y)]; }
};

// One answer of the file dialog: the full paths the user confirms in turn, each put to the name
// check until one is accepted; none accepted (or none given) cancels the dialog. A filter of 0
// keeps the one the request selected.
struct ScriptedFileChoice {
    std::vector<std::string> paths;
    int selectedFilter{0};
};

// A file dialog as the program asked for it, the names tried and whether each was accepted,
// and how it closed.
struct RecordedFileChoice {
    FileChooserRequest request;
    std::vector<std::string> tried;
    std::vector<bool> accepted;
    FileChooserAnswer answer;
};

struct RecordedBox {
    MessageBoxRequest request;
    int answer{0};
};

class HeadlessBackend : public Backend,
                        private WindowHost,
                        private MessageBoxHost,
                        private FileChooserHost,
                        private FontHost {
public:
    Clock& clock() override { return m_clock; }
    WindowHost& windowHost() override { return *this; }
    MessageBoxHost& messageBoxHost() override { return *this; }
    FileChooserHost& fileChooserHost() override { return *this; }
    FontHost& fontHost() override { return *this; }
    AudioHost& audioHost() override { return m_audio; }
    PrinterHost& printerHost() override {
        return m_printerHost != nullptr ? *m_printerHost : m_printers;
    }

    FakeClock& fakeClock() { return m_clock; }
    // The sound devices and multimedia timer, with what they played.
    HeadlessAudio& audio() { return m_audio; }
    void advance(std::uint32_t ms) { m_clock.advance(ms); }
    // The printers the test sets up, and what was printed on them.
    HeadlessPrinters& printers() { return m_printers; }
    // Prints through another host (a PDF-writing one) instead; null goes back to printers().
    void usePrinterHost(PrinterHost* host) { m_printerHost = host; }

    // Input, in client coordinates of `window` (a top-level or child window).
    void mouseMove(WindowHandle window, Point client);
    void mouseDown(WindowHandle window, Point client, MouseButton button = MouseButton::Left);
    void mouseUp(WindowHandle window, Point client, MouseButton button = MouseButton::Left);
    void doubleClick(WindowHandle window, Point client, MouseButton button = MouseButton::Left);
    // A press and a release at the same point.
    void click(WindowHandle window, Point client, MouseButton button = MouseButton::Left);
    // `extended` marks the key message as Windows marks the navigation block's keys.
    void keyDown(std::uint32_t virtualKey, bool extended = false) {
        hostKey(virtualKey, KeyAction::Down, extended);
    }
    void keyUp(std::uint32_t virtualKey, bool extended = false) {
        hostKey(virtualKey, KeyAction::Up, extended);
    }
    void pressKey(std::uint32_t virtualKey, bool extended = false);
    // The keyboard's lock lights, as the desktop back end reads them before each key.
    void setLockStates(bool capsLock, bool numLock) { hostLockStates(capsLock, numLock); }
    void requestClose(WindowHandle topLevel) { hostCloseRequest(topLevel); }
    void activate(WindowHandle topLevel, bool active) { hostActivation(topLevel, active); }

    // Called when GetMessage finds nothing and no timer runs, so the test can inject what the
    // program waits for. Without one, such a wait throws std::runtime_error instead of hanging.
    void setWaitHook(std::function<void()> hook) { m_waitHook = std::move(hook); }
    // Called at every look that finds the queue empty (after the clock moved on), so a test
    // can act in the middle of a long wait inside the program; null removes it.
    void setLookHook(std::function<void()> hook) { m_lookHook = std::move(hook); }

    // Every presented frame, oldest first.
    const std::vector<CapturedFrame>& frames() const { return m_frames; }
    void clearFrames() { m_frames.clear(); }

    // Answers for the next boxes, used in order. A box with no scripted answer left gets its
    // first button (IDOK, IDYES or IDABORT).
    void scriptAnswers(std::initializer_list<int> answers);
    // Called as each box shows, before it is answered: what the user does while it is up
    // (inserting a disc, say).
    void setBoxHook(std::function<void(const MessageBoxRequest&)> hook) {
        m_boxHook = std::move(hook);
    }
    const std::vector<RecordedBox>& boxes() const { return m_boxes; }
    // Answers for the next file dialogs, used in order; a dialog with no scripted answer left is
    // cancelled.
    void scriptFileChoices(std::initializer_list<ScriptedFileChoice> choices);
    const std::vector<RecordedFileChoice>& fileChoices() const { return m_fileChoices; }
    // Beep kinds, in the order played.
    const std::vector<std::uint32_t>& beeps() const { return m_beeps; }

    // Native paths of the font files added and removed, in call order. Adding answers one face
    // for an existing file, 0 otherwise; removing answers whether an add of the file is
    // outstanding.
    const std::vector<std::filesystem::path>& addedFonts() const { return m_addedFonts; }
    const std::vector<std::filesystem::path>& removedFonts() const { return m_removedFonts; }

    // What the desktop says of swapped mouse buttons; the injected Left is then the primary
    // button, the physical right one.
    void setMouseButtonsSwapped(bool swapped) { m_buttonsSwapped = swapped; }

    CursorShape shownCursor() const { return m_cursorShape; }
    // The picture of the cursor shown, while that is a picture cursor.
    const CursorPicture* shownPicture() const { return m_cursorPicture.get(); }
    bool cursorVisible() const { return m_cursorVisible; }
    struct CursorMove {
        WindowHandle window;
        Point client;
    };
    // Where SetCursorPos put the pointer over our windows, in order.
    const std::vector<CursorMove>& cursorMoves() const { return m_cursorMoves; }
    // Top-level windows as the back end was told of them.
    const std::map<std::uint32_t, TopLevelState>& topLevelStates() const { return m_topLevels; }
    // The screen size GetSystemMetrics reports; 640 x 480 unless set.
    void setScreenSize(ScreenSize size) { m_screen = size; }
    // Windows raised by SetForegroundWindow or another program's request, in order.
    const std::vector<WindowHandle>& raised() const { return m_raised; }

private:
    void topLevelChanged(WindowHandle window, const TopLevelState& state) override;
    void topLevelDestroyed(WindowHandle window) override;
    void raise(WindowHandle window) override { m_raised.push_back(window); }
    ScreenSize screenSize() override { return m_screen; }
    void present(WindowHandle window, Point offset, const IndexedImage& image) override;
    void showCursor(CursorShape shape, bool visible) override;
    bool mouseButtonsSwapped() override { return m_buttonsSwapped; }
    void moveCursor(WindowHandle window, Point client) override {
        m_cursorMoves.push_back({window, client});
    }
    void pumpEvents() override;
    void waitForEvents(std::uint32_t timeoutMs) override;

    int show(const MessageBoxRequest& request) override;
    void beep(std::uint32_t kind) override { m_beeps.push_back(kind); }
    FileChooserAnswer choose(const FileChooserRequest& request,
                             const FileNameCheck& check) override;

    std::int32_t addFontFile(const std::filesystem::path& file) override;
    bool removeFontFile(const std::filesystem::path& file) override;
    // Every character is the face's width; a character other than a blank draws as a box as
    // tall as the face and one pixel narrower than its width.
    std::int32_t measureText(const FontRequest& font, std::string_view text) override;
    TextLine renderText(const FontRequest& font, std::string_view text) override;

    // The top-level window of `window` and the point in its client area.
    std::pair<WindowHandle, Point> toTopLevel(WindowHandle window, Point client);

    FakeClock m_clock;
    HeadlessAudio m_audio{m_clock};
    HeadlessPrinters m_printers;
    PrinterHost* m_printerHost{nullptr};
    std::function<void()> m_waitHook;
    std::function<void()> m_lookHook;
    std::function<void(const MessageBoxRequest&)> m_boxHook;
    std::vector<CapturedFrame> m_frames;
    std::array<Rgb, 256> m_palette{}; // the colours last presented
    std::deque<int> m_answers;
    std::vector<RecordedBox> m_boxes;
    std::deque<ScriptedFileChoice> m_fileScript;
    std::vector<RecordedFileChoice> m_fileChoices;
    std::vector<std::uint32_t> m_beeps;
    CursorShape m_cursorShape{CursorShape::Arrow};
    std::shared_ptr<const CursorPicture> m_cursorPicture;
    bool m_cursorVisible{true};
    std::vector<CursorMove> m_cursorMoves;
    bool m_buttonsSwapped{false};
    std::map<std::uint32_t, TopLevelState> m_topLevels;
    std::vector<WindowHandle> m_raised;
    ScreenSize m_screen;
    std::vector<std::filesystem::path> m_addedFonts;
    std::vector<std::filesystem::path> m_removedFonts;
    std::multiset<std::filesystem::path> m_outstandingFonts;
};

// A headless back end installed for the life of the object, with a private runtime folder that is
// removed afterwards. The fixture tests use.
class HeadlessPlatform {
public:
    HeadlessPlatform();
    ~HeadlessPlatform();
    HeadlessPlatform(const HeadlessPlatform&) = delete;
    HeadlessPlatform& operator=(const HeadlessPlatform&) = delete;

    HeadlessBackend& backend() { return m_backend; }
    HeadlessBackend* operator->() { return &m_backend; }
    const std::string& runtimeFolder() const { return m_backend.runtimeFolder(); }

private:
    HeadlessBackend m_backend;
    ScopedBackend m_installed{m_backend};
};

} // namespace platform::headless
