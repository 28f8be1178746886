// The program's message queue: posting, peeking with a kind filter, blocking get and dispatch.
//
// Messages and their numbers follow the Windows conventions the game code was written for, so a
// reader can map `WM_TIMER` or a peek for all mouse messages straight to the calls below. The
// queue belongs to the user-interface thread; every call here must be made on that thread.
#pragma once

#include <cstdint>

namespace platform {

// Identifies one of our windows. The null handle (value 0) means "no window" or, as a filter,
// "any window of the program".
struct WindowHandle {
    std::uint32_t value{0};

    explicit operator bool() const { return value != 0; }
    friend bool operator==(WindowHandle, WindowHandle) = default;
};

inline constexpr WindowHandle kNoWindow{};

// Message numbers, as Windows numbers them.
inline constexpr std::uint32_t WM_NULL = 0x0000;
inline constexpr std::uint32_t WM_CREATE = 0x0001;
inline constexpr std::uint32_t WM_DESTROY = 0x0002;
inline constexpr std::uint32_t WM_SIZE = 0x0005;
inline constexpr std::uint32_t WM_ACTIVATE = 0x0006;
inline constexpr std::uint32_t WM_SETFOCUS = 0x0007;
inline constexpr std::uint32_t WM_KILLFOCUS = 0x0008;
inline constexpr std::uint32_t WM_PAINT = 0x000F;
inline constexpr std::uint32_t WM_CLOSE = 0x0010;
inline constexpr std::uint32_t WM_QUIT = 0x0012;
inline constexpr std::uint32_t WM_ERASEBKGND = 0x0014;
inline constexpr std::uint32_t WM_ENDSESSION = 0x0016;
inline constexpr std::uint32_t WM_SHOWWINDOW = 0x0018;
inline constexpr std::uint32_t WM_ACTIVATEAPP = 0x001C;
inline constexpr std::uint32_t WM_SETCURSOR = 0x0020;
inline constexpr std::uint32_t WM_KEYDOWN = 0x0100;
inline constexpr std::uint32_t WM_KEYUP = 0x0101;
inline constexpr std::uint32_t WM_CHAR = 0x0102;
inline constexpr std::uint32_t WM_SYSKEYDOWN = 0x0104;
inline constexpr std::uint32_t WM_SYSKEYUP = 0x0105;
inline constexpr std::uint32_t WM_KEYFIRST = 0x0100; // first of the key messages
inline constexpr std::uint32_t WM_KEYLAST = 0x0108;  // last of the key messages
inline constexpr std::uint32_t WM_COMMAND = 0x0111;
inline constexpr std::uint32_t WM_SYSCOMMAND = 0x0112;
inline constexpr std::uint32_t WM_TIMER = 0x0113;
inline constexpr std::uint32_t WM_MOUSEMOVE = 0x0200;
inline constexpr std::uint32_t WM_LBUTTONDOWN = 0x0201;
inline constexpr std::uint32_t WM_LBUTTONUP = 0x0202;
inline constexpr std::uint32_t WM_LBUTTONDBLCLK = 0x0203;
inline constexpr std::uint32_t WM_RBUTTONDOWN = 0x0204;
inline constexpr std::uint32_t WM_RBUTTONUP = 0x0205;
inline constexpr std::uint32_t WM_RBUTTONDBLCLK = 0x0206;
inline constexpr std::uint32_t WM_MBUTTONDOWN = 0x0207;
inline constexpr std::uint32_t WM_MBUTTONUP = 0x0208;
inline constexpr std::uint32_t WM_MBUTTONDBLCLK = 0x0209;
inline constexpr std::uint32_t WM_MOUSEFIRST = 0x0200; // first of the mouse messages
inline constexpr std::uint32_t WM_MOUSELAST = 0x0209;  // last of the mouse messages
inline constexpr std::uint32_t WM_USER = 0x0400;       // first number free for the program

// Bit 24 of a key message's lParam: the key is one Windows marks as extended.
inline constexpr std::int64_t kKeyExtendedBit = std::int64_t{1} << 24;

// Key-state flags carried in wParam of mouse messages.
inline constexpr std::uint64_t MK_LBUTTON = 0x0001;
inline constexpr std::uint64_t MK_RBUTTON = 0x0002;
inline constexpr std::uint64_t MK_SHIFT = 0x0004;
inline constexpr std::uint64_t MK_CONTROL = 0x0008;
inline constexpr std::uint64_t MK_MBUTTON = 0x0010;

// One message. `time` is the millisecond clock when the message was posted or made.
struct Message {
    WindowHandle window;
    std::uint32_t message{WM_NULL};
    std::uint64_t wParam{0};
    std::int64_t lParam{0};
    std::uint32_t time{0};
};

// Packs a client point into lParam as mouse messages carry it: x in the low 16 bits, y in the
// next 16, both signed. Coordinates outside -32768..32767 are cut to 16 bits.
constexpr std::int64_t MakePointParam(int x, int y) {
    return static_cast<std::int64_t>(
        (static_cast<std::uint32_t>(static_cast<std::uint16_t>(y)) << 16) |
        static_cast<std::uint16_t>(x));
}
constexpr int PointParamX(std::int64_t lParam) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(lParam & 0xFFFF));
}
constexpr int PointParamY(std::int64_t lParam) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>((lParam >> 16) & 0xFFFF));
}

enum class Peek { Keep, Remove };

// Posts a message to the end of the queue. A null window posts a message for the program itself
// (it is returned by peeks with no window filter, and dispatching it does nothing). Gives false
// when the window does not exist or, as on Windows, when 10,000 messages already wait. A window reached through FindWindow in another program gets the
// message through its mailbox (see mailbox.h).
bool PostMessage(WindowHandle window, std::uint32_t message, std::uint64_t wParam,
                 std::int64_t lParam);

// Calls the window's handler at once and gives its result; 0 when the window does not exist.
std::int64_t SendMessage(WindowHandle window, std::uint32_t message, std::uint64_t wParam,
                         std::int64_t lParam);

// Looks for the first message whose window is `window` (or one of its children; any window when
// null) and whose number lies in first..last (both 0: any number). Messages that do not match stay
// queued in their order. Posted and input messages come first, in the order they arrived; then
// the quit request; then a paint request for a window with an invalid area; then a due timer.
// Paint and timer messages are made only when no posted message matches, as on Windows.
// Gives false when nothing matches; a look that finds nothing lets the back end take in host
// events (and lets the test clock move on by one millisecond).
bool PeekMessage(Message& out, WindowHandle window, std::uint32_t first, std::uint32_t last,
                 Peek mode);

// Waits until a matching message is there and removes it. Gives false when it is WM_QUIT.
bool GetMessage(Message& out, WindowHandle window, std::uint32_t first, std::uint32_t last);

// Hands the message to its window's handler and gives the handler's result; a message for no
// window or for a destroyed window is dropped and gives 0.
std::int64_t DispatchMessage(const Message& message);

// The message DispatchMessage or SendMessage is handing to a handler now (the innermost when
// handlers dispatch in turn); a WM_NULL message when none is.
Message CurrentMessage();

// Character translation is left to the host's text widgets, so this only tells whether the
// message is a key message (true) as Windows does for the messages it would translate.
bool TranslateMessage(const Message& message);

// Asks the run loop to end: GetMessage gives WM_QUIT with wParam = exitCode once no posted
// message is left before it.
void PostQuitMessage(int exitCode);

// Lets the back end take in host events (the mouse and keys) without looking at the queue, as a
// look that finds nothing does: loops that poll the mouse state call it on every pass. The test
// clock moves on by one millisecond.
void TakeHostEvents();

// Whether the message closes or destroys window `a` or `b`, or ends the session for it (close,
// destroy or end-session). The nested mouse loops end on these.
bool IsWindowEnding(const Message& message, WindowHandle a, WindowHandle b);

// Removes every pending mouse message (WM_MOUSEFIRST..WM_MOUSELAST) and key message
// (WM_KEYFIRST..WM_KEYLAST) of every window, keeping the others in order.
void DiscardInputMessages();

} // namespace platform
