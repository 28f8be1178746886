// The back end installed at start-up: the platform's one global.
//
// A back end gives the host services (clock, the host side of windows, boxes) through the
// abstract interfaces below and inherits the platform state that both back ends share: the
// message queue, the window table, timers, key and mouse state, cursor, process facts, random
// numbers, the runtime folder, the emulated system palette, the display set-up and the windows'
// 8-bit client pixels.
// The free, Windows-shaped calls (PostMessage, timeGetTime, MessageBox ...) forward to the
// installed back end. The desktop program installs the Qt back end in main; tests install a
// headless one through a fixture.
#pragma once

#include "platform/clock.h"
#include "platform/cursor.h"
#include "platform/device_mode.h"
#include "platform/display.h"
#include "platform/display_setup.h"
#include "platform/display_window.h"
#include "platform/file_chooser.h"
#include "platform/font_resources.h"
#include "platform/message_box.h"
#include "platform/message_queue.h"
#include "platform/messages.h"
#include "platform/printer.h"
#include "platform/process.h"
#include "platform/random.h"
#include "platform/timers.h"
#include "platform/wave_out.h"
#include "platform/window.h"
#include "platform/window_table.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace platform {

struct Rgb {
    std::uint8_t red{0};
    std::uint8_t green{0};
    std::uint8_t blue{0};
    friend bool operator==(Rgb, Rgb) = default;
};

// 8-bit client pixels and the 256 colours they index, as handed to the back end to show.
// `pixels` holds `height` rows of `pitch` bytes, top row first; each row's first `width` bytes
// are shown. The image is borrowed for the call only. A null palette keeps the colours shown
// before; null pixels, or a pitch below the width, show no pixels.
struct IndexedImage {
    std::int32_t width{0};
    std::int32_t height{0};
    std::int32_t pitch{0};
    const std::uint8_t* pixels{nullptr};
    const std::array<Rgb, 256>* palette{nullptr};
};

// What a top-level window looks like to the back end.
struct TopLevelState {
    std::string title;
    std::int32_t width{0}; // client size, in our pixels
    std::int32_t height{0};
    bool visible{false};
    bool fullScreen{false}; // shown over the whole screen, scaled keeping proportions
};

struct ScreenSize {
    std::int32_t width{640};
    std::int32_t height{480};
};

inline constexpr std::uint32_t kWaitForever = 0xFFFFFFFF;

// The host side of windows and input.
class WindowHost {
public:
    virtual ~WindowHost() = default;

    // A top-level window was made or changed (title, size, visibility). Child windows never reach
    // the back end: they are areas of their top-level window.
    virtual void topLevelChanged(WindowHandle window, const TopLevelState& state) = 0;
    virtual void topLevelDestroyed(WindowHandle window) = 0;
    // Brings the top-level window to the front.
    virtual void raise(WindowHandle window) = 0;
    // The size of the (primary) screen in pixels.
    virtual ScreenSize screenSize() { return {}; }

    // THE PLACE WHERE PIXELS ARE SHOWN. Shows `image` in the client area of top-level window
    // `window` with its top-left corner at `offset` (client coordinates; a child window's pixels
    // come with the child's position). The back end converts the indices through the palette
    // (the headless one captures a frame; the Qt one shows that area again from the windows'
    // client pixels, children over their parent, scaled to the window keeping proportions).
    // Parts outside the client area are cut off. Drawing happens outside paint handling, so the
    // image shows at once.
    virtual void present(WindowHandle window, Point offset, const IndexedImage& image) = 0;

    // The cursor to show over our windows and whether it is visible.
    virtual void showCursor(CursorShape shape, bool visible) = 0;
    // Whether the user has swapped the mouse buttons (the right one is the primary), as the
    // desktop says now. The host reports buttons as the primary (Left) and the secondary (Right).
    virtual bool mouseButtonsSwapped() { return false; }
    // Puts the desktop's pointer over `client` (client coordinates of top-level `window`).
    virtual void moveCursor(WindowHandle window, Point client) {
        (void)window;
        (void)client;
    }

    // Takes in host events without waiting (called at each look that finds the queue without a
    // matching message).
    virtual void pumpEvents() = 0;
    // Waits for host events for at most `timeoutMs` (kWaitForever: no limit), called by
    // GetMessage when nothing matches. May return early.
    virtual void waitForEvents(std::uint32_t timeoutMs) = 0;
    // A descriptor whose readability should end waitForEvents (a window mailbox). Optional.
    virtual void watchDescriptor(int fd) { (void)fd; }
    virtual void unwatchDescriptor(int fd) { (void)fd; }
};

enum class MouseButton { Left, Right, Middle };
enum class ButtonAction { Down, Up, DoubleClick };
enum class KeyAction { Down, Up };

class Backend {
public:
    Backend();
    virtual ~Backend();
    Backend(const Backend&) = delete;
    Backend& operator=(const Backend&) = delete;

    virtual Clock& clock() = 0;
    virtual WindowHost& windowHost() = 0;
    virtual MessageBoxHost& messageBoxHost() = 0;
    virtual FileChooserHost& fileChooserHost() = 0;
    virtual FontHost& fontHost() = 0;
    virtual AudioHost& audioHost() = 0;
    virtual PrinterHost& printerHost() = 0;

    // Shared platform state.
    MessageQueue& queue() { return m_queue; }
    WindowTable& windows() { return m_windows; }
    TimerTable& timers() { return m_timers; }
    InputState& input() { return m_input; }
    RemoteWindows& remoteWindows() { return m_remote; }
    CursorState& cursor() { return m_cursor; }
    ProcessInfo& process() { return m_process; }
    Random15& random() { return m_random; }
    SystemPalette& systemPalette() { return m_systemPalette; }
    // How surfaces are kept and drawn (media's InitDisplayCaps fills it in).
    DisplaySetup& displaySetup() { return m_displaySetup; }
    // The application's own printer settings (SetApplicationDeviceMode); none at start.
    std::optional<DeviceMode>& applicationDeviceMode() { return m_applicationDeviceMode; }
    // Client pixels by window handle value.
    std::map<std::uint32_t, ClientPixels>& clientPixels() { return m_clientPixels; }

    // Where instance locks and window mailboxes live (DefaultRuntimeFolder() unless set).
    const std::string& runtimeFolder() const { return m_runtimeFolder; }
    void setRuntimeFolder(std::string folder) { m_runtimeFolder = std::move(folder); }

    // Host events, called by the back ends (the Qt widgets, or tests through the headless back
    // end). Points are client coordinates of the top-level window. Mouse messages go to the
    // capture window, else to the deepest shown window under the point; key messages go to the
    // focus window, else to the active top-level window.
    void hostMouseMove(WindowHandle topLevel, Point client);
    void hostMouseButton(WindowHandle topLevel, Point client, MouseButton button,
                         ButtonAction action);
    // `extended` marks the keys Windows marks as extended (bit 24 of lParam): the navigation
    // block's keys, the keypad's Enter and '/', the right Ctrl and Alt.
    void hostKey(std::uint32_t virtualKey, KeyAction action, bool extended = false);
    // The keyboard's CapsLock and NumLock as its lights show them now: the toggle bits that
    // GetKeyState reports for VK_CAPITAL and VK_NUMLOCK.
    void hostLockStates(bool capsLock, bool numLock);
    // The user asked to close the window (posts WM_CLOSE).
    void hostCloseRequest(WindowHandle topLevel);
    // The program became active or inactive with this top-level window (posts WM_ACTIVATEAPP to
    // every top-level window, then WM_SETFOCUS or WM_KILLFOCUS to the focus window).
    void hostActivation(WindowHandle topLevel, bool active);

private:
    MessageQueue m_queue;
    WindowTable m_windows;
    TimerTable m_timers;
    InputState m_input;
    RemoteWindows m_remote;
    CursorState m_cursor;
    ProcessInfo m_process;
    Random15 m_random;
    std::string m_runtimeFolder;
    SystemPalette m_systemPalette;
    DisplaySetup m_displaySetup;
    std::optional<DeviceMode> m_applicationDeviceMode;
    std::map<std::uint32_t, ClientPixels> m_clientPixels;
};

// The installed back end. Calling a platform function with none installed is a programming
// error and aborts with a message.
Backend& CurrentBackend();
bool HasBackend();

// Installs a back end for the life of this object and puts back the one before on destruction.
class ScopedBackend {
public:
    explicit ScopedBackend(Backend& backend);
    ~ScopedBackend();
    ScopedBackend(const ScopedBackend&) = delete;
    ScopedBackend& operator=(const ScopedBackend&) = delete;

private:
    Backend* m_previous{nullptr};
};

// Shows a window's 8-bit client pixels through a palette: forwards to the installed back end's
// WindowHost::present for the window's top-level window, at the window's offset inside it plus
// `at` (where the image lies in the window's client area, for part of it).
// Gives false for a missing window.
bool PresentIndexedPixels(WindowHandle window, const IndexedImage& image, Point at = {});

} // namespace platform
