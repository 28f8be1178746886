// Our windows: top-level and child windows with titles, client sizes, visibility, focus, mouse
// capture, invalid areas that become paint requests, and the live state of keys and mouse.
//
// A window is an entry in the program's window table with a handler that receives its messages.
// Top-level windows are shown by the back end (a desktop window, or nothing in tests); a child
// window is an area of its parent's client area. Positions of top-level windows are screen
// coordinates; positions of child windows are client coordinates of their parent. All calls run
// on the user-interface thread.
#pragma once

#include "platform/messages.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct Point {
    std::int32_t x{0};
    std::int32_t y{0};
    friend bool operator==(Point, Point) = default;
};

// A rectangle that holds left..right-1 and top..bottom-1, as Windows rectangles do.
struct Rect {
    std::int32_t left{0};
    std::int32_t top{0};
    std::int32_t right{0};
    std::int32_t bottom{0};

    std::int32_t width() const { return right - left; }
    std::int32_t height() const { return bottom - top; }
    bool isEmpty() const { return right <= left || bottom <= top; }
    bool contains(Point p) const {
        return p.x >= left && p.x < right && p.y >= top && p.y < bottom;
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

// The smallest rectangle holding both; an empty one adds nothing.
Rect UnionRect(const Rect& a, const Rect& b);
// The common part; empty (all zero) when they do not meet.
Rect IntersectRect(const Rect& a, const Rect& b);

// A window's handler: gets each message sent or dispatched to the window and gives a result.
using WindowProc = std::function<std::int64_t(const Message&)>;

enum class Visibility { Hidden, Shown };
// Whether other programs may find the top-level window by its title (see FindWindow).
enum class Reachable { No, ByTitle };

struct WindowParams {
    std::string title;
    WindowHandle parent;   // null for a top-level window
    Point position;        // screen position (top level) or parent client position (child)
    std::int32_t width{0}; // client size in pixels, 0 or more
    std::int32_t height{0};
    Visibility visibility{Visibility::Hidden};
    Reachable reachable{Reachable::No};
    // A top-level window that the desktop shows over the whole screen, its client area scaled
    // to fit keeping proportions (black around it).
    bool fullScreen{false};
    WindowProc proc; // may be empty: DefWindowProc handles everything
};

// Makes a window and sends it WM_CREATE. Gives the null handle when the parent does not exist.
// Negative sizes are taken as 0.
WindowHandle CreateWindow(const WindowParams& params);

// Sends WM_DESTROY to the window and then to its children, and forgets them with their timers,
// pending messages, focus and capture. Gives false when the window does not exist or is already
// being destroyed (a WM_DESTROY handler may call it again safely).
bool DestroyWindow(WindowHandle window);

bool IsWindow(WindowHandle window);
WindowHandle GetParent(WindowHandle window);

// Shows or hides the window (WM_SHOWWINDOW is sent). Gives whether it was visible before.
bool ShowWindow(WindowHandle window, Visibility visibility);
// True when the window and all its parents are shown.
bool IsWindowVisible(WindowHandle window);

bool SetWindowText(WindowHandle window, std::string_view title);
std::string GetWindowText(WindowHandle window);

// The client area in client coordinates: (0, 0, width, height). Empty for a missing window.
Rect GetClientRect(WindowHandle window);
// Moves the window and sets its client size; WM_SIZE is sent when the size changes.
bool MoveWindow(WindowHandle window, Point position, std::int32_t width, std::int32_t height);

Point ClientToScreen(WindowHandle window, Point client);
Point ScreenToClient(WindowHandle window, Point screen);

// The default handling: WM_CLOSE destroys the window, WM_PAINT validates the whole client area,
// WM_ERASEBKGND gives 1; everything else gives 0.
std::int64_t DefWindowProc(const Message& message);

// Screen metrics: the size of the screen in pixels.
inline constexpr int SM_CXSCREEN = 0;
inline constexpr int SM_CYSCREEN = 1;
// The asked metric; 0 for an index this platform does not know.
std::int32_t GetSystemMetrics(int index);

// Keyboard focus. SetFocus sends WM_KILLFOCUS to the window losing it and WM_SETFOCUS to the one
// getting it, and gives the previous focus. A missing window clears the focus.
WindowHandle SetFocus(WindowHandle window);
WindowHandle GetFocus();
// The top-level window the user last activated (or the program made foreground).
WindowHandle GetActiveWindow();

// Brings a window to the front and makes it active. For a window of another program (from
// FindWindow) the request goes through its mailbox. Gives false when the window is unknown.
bool SetForegroundWindow(WindowHandle window);

// Finds a top-level window by exact title: first the program's own, then one that another
// program made reachable by title (see mailbox.h). Gives the null handle when there is none.
WindowHandle FindWindow(std::string_view title);

// Mouse capture: while set, every mouse message goes to this window whatever the position.
WindowHandle SetCapture(WindowHandle window);
bool ReleaseCapture();
WindowHandle GetCapture();

// Paint requests. A null rectangle means the whole client area; the invalid area is kept as one
// bounding rectangle. A window with an invalid area gets WM_PAINT when the queue has nothing else
// for it. `erase` is recorded for BeginPaint. Give false for a missing window.
bool InvalidateRect(WindowHandle window, const Rect* area, bool erase);
bool ValidateRect(WindowHandle window, const Rect* area);
// The invalid area, empty when there is none.
Rect GetUpdateRect(WindowHandle window);
// Starts painting: sends WM_ERASEBKGND when an erase was asked for, validates the window and
// gives the area that was invalid. EndPaint is not needed.
Rect BeginPaint(WindowHandle window);
// Sends WM_PAINT at once when the window has an invalid area.
bool UpdateWindow(WindowHandle window);

// Windows virtual-key codes.
inline constexpr std::uint32_t VK_LBUTTON = 0x01;
inline constexpr std::uint32_t VK_RBUTTON = 0x02;
inline constexpr std::uint32_t VK_MBUTTON = 0x04;
inline constexpr std::uint32_t VK_BACK = 0x08;
inline constexpr std::uint32_t VK_TAB = 0x09;
inline constexpr std::uint32_t VK_CLEAR = 0x0C; // the keypad's 5 with NumLock off
inline constexpr std::uint32_t VK_RETURN = 0x0D;
inline constexpr std::uint32_t VK_SHIFT = 0x10;
inline constexpr std::uint32_t VK_CONTROL = 0x11;
inline constexpr std::uint32_t VK_MENU = 0x12; // Alt
inline constexpr std::uint32_t VK_PAUSE = 0x13;
inline constexpr std::uint32_t VK_CAPITAL = 0x14;
inline constexpr std::uint32_t VK_ESCAPE = 0x1B;
inline constexpr std::uint32_t VK_SPACE = 0x20;
inline constexpr std::uint32_t VK_PRIOR = 0x21;
inline constexpr std::uint32_t VK_NEXT = 0x22;
inline constexpr std::uint32_t VK_END = 0x23;
inline constexpr std::uint32_t VK_HOME = 0x24;
inline constexpr std::uint32_t VK_LEFT = 0x25;
inline constexpr std::uint32_t VK_UP = 0x26;
inline constexpr std::uint32_t VK_RIGHT = 0x27;
inline constexpr std::uint32_t VK_DOWN = 0x28;
inline constexpr std::uint32_t VK_INSERT = 0x2D;
inline constexpr std::uint32_t VK_DELETE = 0x2E;
// '0'..'9' are 0x30..0x39 and 'A'..'Z' are 0x41..0x5A, the characters themselves.
inline constexpr std::uint32_t VK_NUMPAD0 = 0x60; // VK_NUMPAD0..VK_NUMPAD9 follow in order
inline constexpr std::uint32_t VK_MULTIPLY = 0x6A;
inline constexpr std::uint32_t VK_ADD = 0x6B;
inline constexpr std::uint32_t VK_SUBTRACT = 0x6D;
inline constexpr std::uint32_t VK_DECIMAL = 0x6E;
inline constexpr std::uint32_t VK_DIVIDE = 0x6F;
inline constexpr std::uint32_t VK_F1 = 0x70; // VK_F1..VK_F12 follow in order
inline constexpr std::uint32_t VK_F10 = 0x79;
inline constexpr std::uint32_t VK_F12 = 0x7B;
inline constexpr std::uint32_t VK_NUMLOCK = 0x90;
// The punctuation keys of the main keyboard, named by their unshifted characters on a US layout.
inline constexpr std::uint32_t VK_OEM_1 = 0xBA;      // ';'
inline constexpr std::uint32_t VK_OEM_PLUS = 0xBB;   // '=' (shifted '+')
inline constexpr std::uint32_t VK_OEM_COMMA = 0xBC;  // ','
inline constexpr std::uint32_t VK_OEM_MINUS = 0xBD;  // '-'
inline constexpr std::uint32_t VK_OEM_PERIOD = 0xBE; // '.'
inline constexpr std::uint32_t VK_OEM_2 = 0xBF;      // '/'
inline constexpr std::uint32_t VK_OEM_3 = 0xC0;      // '`'
inline constexpr std::uint32_t VK_OEM_4 = 0xDB;      // '['
inline constexpr std::uint32_t VK_OEM_5 = 0xDC;      // '\\'
inline constexpr std::uint32_t VK_OEM_6 = 0xDD;      // ']'
inline constexpr std::uint32_t VK_OEM_7 = 0xDE;      // '\''

// The character a key types without Shift on a US layout (MapVirtualKey's mapping 2): capital
// letters, digits, the punctuation keys, space, the keypad's digits and operators, and the
// control characters of Backspace, Tab, Enter and Escape; 0 for other keys.
char UnshiftedCharacter(std::uint32_t virtualKey);

// Live key state: bit 15 set while the key is down, bit 0 toggled at each press. Codes above
// 255 give 0.
std::int16_t GetKeyState(std::uint32_t virtualKey);
// Bit 15 set while the key is down now; bit 0 set when it was pressed since the last call for
// that key (the call clears that memory). For VK_LBUTTON this is "down now or pressed since".
std::int16_t GetAsyncKeyState(std::uint32_t virtualKey);

// The mouse position last reported by the host, in screen coordinates.
Point GetCursorPos();
// Moves the pointer to a screen point: GetCursorPos reports it from now on, and over one of our
// shown top-level windows the desktop's pointer goes there too.
void SetCursorPos(Point screen);

// Whether the mouse buttons are swapped now (the right one is the primary): asked of the desktop
// at each call. GetKeyState and GetAsyncKeyState give the physical buttons, so the primary
// button's state is VK_RBUTTON's while they are swapped.
bool MouseButtonsSwapped();
// The virtual key of the primary mouse button now: VK_RBUTTON while the buttons are swapped.
std::uint32_t PrimaryButtonKey();
// Whether GetKeyState reports the key down.
bool IsKeyDown(std::uint32_t virtualKey);

// The live state of keys and mouse buttons (indexed by virtual-key code) and the cursor position,
// kept up to date as the host reports input.
class InputState {
public:
    void setKey(std::uint32_t virtualKey, bool down);
    // Sets the toggle bit, as the keyboard's lock lights report it (CapsLock, NumLock).
    void setToggled(std::uint32_t virtualKey, bool on);
    bool isDown(std::uint32_t virtualKey) const;
    std::int16_t keyState(std::uint32_t virtualKey) const;
    std::int16_t asyncKeyState(std::uint32_t virtualKey);

    Point cursor() const { return m_cursor; }
    void setCursor(Point screen) { m_cursor = screen; }

private:
    static constexpr std::uint8_t kDown = 1;
    static constexpr std::uint8_t kToggled = 2;
    static constexpr std::uint8_t kPressedSinceQuery = 4;
    std::uint8_t m_keys[256]{};
    Point m_cursor;
};

} // namespace platform
