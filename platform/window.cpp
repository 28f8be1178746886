/*
 * Implements the window calls on the current back end's window table, host and input state. A call
 * finds the record by its handle, changes it, tells the host when a top-level window looks
 * different, and then sends the message. Handlers run inside SendMessage and may change or destroy
 * windows, so a record pointer obtained before a message is not used after it. Painting works
 * through one invalid rectangle per window, which grows on invalidation and is emptied by
 * BeginPaint or a covering validation.
 */
#include "platform/window.h"

#include "platform/backend.h"
#include "platform/paths.h"

#include <algorithm>
#include <cstdio>

namespace platform {

namespace {

WindowTable& table() {
    return CurrentBackend().windows();
}

// Tells the back end how a top-level window looks now; child windows are not its business.
void reportTopLevel(const WindowRecord& record) {
    if (record.parent) {
        return;
    }
    CurrentBackend().windowHost().topLevelChanged(
        record.handle, TopLevelState{record.title, record.width, record.height, record.visible,
                                     record.fullScreen});
}

// A window reachable by title listens while it has a title; a failure to listen leaves it
// unreachable and is reported on standard error.
void updateMailbox(WindowRecord& record) {
    Backend& backend = CurrentBackend();
    // The old mailbox goes first, and its descriptor is unwatched while the mailbox still exists
    // to name it. The host would otherwise keep watching a descriptor that is no longer this
    // window's.
    if (record.mailbox) {
        backend.windowHost().unwatchDescriptor(record.mailbox->descriptor());
        record.mailbox.reset();
    }
    if (record.parent || record.reachable != Reachable::ByTitle || record.title.empty()) {
        return;
    }
    std::string error;
    record.mailbox = WindowMailbox::open(backend.runtimeFolder(), record.title, error);
    if (record.mailbox) {
        backend.windowHost().watchDescriptor(record.mailbox->descriptor());
    } else {
        std::fprintf(stderr, "platform: window \"%s\" cannot be reached by title: %s\n",
                     record.title.c_str(), error.c_str());
    }
}

// Destroys a window and everything below it. The parent gets WM_DESTROY before its children do,
// but its record is removed after theirs, so a child's handler can still find its parent.
void destroyTree(WindowHandle window) {
    Backend& backend = CurrentBackend();
    WindowRecord* dying = backend.windows().find(window);
    if (dying == nullptr || dying->destroying) {
        return;
    }
    // Set before the message, so a WM_DESTROY handler that calls DestroyWindow on the same window
    // gets false instead of starting a second teardown.
    dying->destroying = true;
    SendMessage(window, WM_DESTROY, 0, 0);
    for (WindowHandle child : backend.windows().childrenOf(window)) {
        destroyTree(child);
    }
    // Looked up again because the handlers of this window and its children have run since the
    // first lookup.
    WindowRecord* record = backend.windows().find(window);
    if (record == nullptr) {
        return;
    }
    // Read now, since the record is gone by the time the host is told.
    const bool topLevel = !record->parent;
    if (record->mailbox) {
        backend.windowHost().unwatchDescriptor(record->mailbox->descriptor());
    }
    // Timers and queued messages name the window by handle, so they are cleared along with it and
    // none is left for a window that no longer exists.
    backend.timers().killAllOf(window);
    backend.queue().removeIf([window](const Message& m) { return m.window == window; });
    backend.windows().remove(window);
    if (topLevel) {
        backend.windowHost().topLevelDestroyed(window);
    }
}

} // namespace

// Gives the smallest rectangle around both, which may include area in neither: {0,0,10,10} and
// {20,5,30,15} give {0,0,30,15}. Empty rectangles are left out, so their coordinates cannot
// stretch the result.
Rect UnionRect(const Rect& a, const Rect& b) {
    if (a.isEmpty()) {
        return b.isEmpty() ? Rect{} : b;
    }
    if (b.isEmpty()) {
        return a;
    }
    return Rect{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                std::max(a.bottom, b.bottom)};
}

Rect IntersectRect(const Rect& a, const Rect& b) {
    const Rect common{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                      std::min(a.bottom, b.bottom)};
    // Rectangles that lie apart produce crossed edges, such as left 20 and right 10. An empty
    // result becomes a plain Rect{}, so empty areas compare equal.
    return common.isEmpty() ? Rect{} : common;
}

// Adds the record, announces it to the host, marks a visible window for painting, and sends
// WM_CREATE last, when the handle already works in every other call. The handler's result is not
// looked at. Gives kNoWindow when a parent is named that does not exist.
WindowHandle CreateWindow(const WindowParams& params) {
    WindowTable& windows = table();
    if (params.parent && windows.find(params.parent) == nullptr) {
        return kNoWindow;
    }
    WindowRecord record;
    record.parent = params.parent;
    record.title = params.title;
    record.position = params.position;
    record.width = std::max(params.width, 0);
    record.height = std::max(params.height, 0);
    record.visible = params.visibility == Visibility::Shown;
    record.reachable = params.reachable;
    record.fullScreen = params.fullScreen;
    record.proc = params.proc;
    const WindowHandle handle = windows.add(std::move(record));
    WindowRecord& added = *windows.find(handle);
    updateMailbox(added);
    reportTopLevel(added);
    if (added.visible) {
        added.invalid = Rect{0, 0, added.width, added.height};
        added.erase = true;
        // A new window becomes active only when no other is; showing a hidden one through
        // ShowWindow takes over in any case.
        if (!added.parent && !windows.active) {
            windows.active = handle;
        }
    }
    SendMessage(handle, WM_CREATE, 0, 0);
    return handle;
}

// Only the two screen sizes are answered; other indexes give 0.
std::int32_t GetSystemMetrics(int index) {
    const ScreenSize screen = CurrentBackend().windowHost().screenSize();
    switch (index) {
    case SM_CXSCREEN:
        return screen.width;
    case SM_CYSCREEN:
        return screen.height;
    default:
        return 0;
    }
}

bool DestroyWindow(WindowHandle window) {
    const WindowRecord* record = table().find(window);
    if (record == nullptr || record->destroying) {
        return false;
    }
    destroyTree(window);
    return true;
}

bool IsWindow(WindowHandle window) {
    return table().find(window) != nullptr;
}

WindowHandle GetParent(WindowHandle window) {
    const WindowRecord* record = table().find(window);
    return record == nullptr ? kNoWindow : record->parent;
}

// Gives the visibility from before the call, so false means either that the window was hidden or
// that it does not exist. Asking for the state it already has sends no message and causes no
// repaint.
bool ShowWindow(WindowHandle window, Visibility visibility) {
    WindowRecord* record = table().find(window);
    if (record == nullptr) {
        return false;
    }
    const bool before = record->visible;
    const bool show = visibility == Visibility::Shown;
    if (before == show) {
        return before;
    }
    record->visible = show;
    if (show) {
        // Whatever was shown before is taken as lost, so the whole client area needs painting
        // again.
        record->invalid = Rect{0, 0, record->width, record->height};
        record->erase = true;
        if (!record->parent) {
            table().active = window;
        }
    }
    reportTopLevel(*record);
    SendMessage(window, WM_SHOWWINDOW, show ? 1 : 0, 0);
    return before;
}

bool IsWindowVisible(WindowHandle window) {
    return table().isShown(window);
}

bool SetWindowText(WindowHandle window, std::string_view title) {
    WindowRecord* record = table().find(window);
    if (record == nullptr) {
        return false;
    }
    record->title = std::string(title);
    // The mailbox is opened under the title, so a new title needs a new mailbox, and an empty one
    // leaves the window without any.
    updateMailbox(*record);
    reportTopLevel(*record);
    return true;
}

std::string GetWindowText(WindowHandle window) {
    const WindowRecord* record = table().find(window);
    return record == nullptr ? std::string() : record->title;
}

Rect GetClientRect(WindowHandle window) {
    const WindowRecord* record = table().find(window);
    return record == nullptr ? Rect{} : Rect{0, 0, record->width, record->height};
}

// Stores the new place and size, with negative sizes taken as 0. Only a change of size invalidates
// the window, informs the host and sends WM_SIZE; the state reported to the host has no position
// in it.
bool MoveWindow(WindowHandle window, Point position, std::int32_t width, std::int32_t height) {
    WindowRecord* record = table().find(window);
    if (record == nullptr) {
        return false;
    }
    width = std::max(width, 0);
    height = std::max(height, 0);
    const bool resized = width != record->width || height != record->height;
    record->position = position;
    record->width = width;
    record->height = height;
    if (!resized) {
        return true;
    }
    record->invalid = Rect{0, 0, width, height};
    record->erase = true;
    reportTopLevel(*record);
    SendMessage(window, WM_SIZE, 0, MakePointParam(width, height));
    return true;
}

// Adds the window's offset inside its top-level window to that window's position: client {3,4} in
// a child at offset {10,20} of a window at {100,50} gives {113,74}. Without a top-level record the
// point comes back unchanged.
Point ClientToScreen(WindowHandle window, Point client) {
    WindowTable& windows = table();
    const WindowHandle top = windows.topLevelOf(window);
    const WindowRecord* record = windows.find(top);
    if (record == nullptr) {
        return client;
    }
    const Point offset = windows.offsetInTopLevel(window);
    return {client.x + offset.x + record->position.x, client.y + offset.y + record->position.y};
}

Point ScreenToClient(WindowHandle window, Point screen) {
    // Finding where the client origin lies on screen and subtracting it keeps this the exact
    // inverse of ClientToScreen: with the origin at {110,70}, {113,74} gives {3,4}.
    const Point origin = ClientToScreen(window, {0, 0});
    return {screen.x - origin.x, screen.y - origin.y};
}

std::int64_t DefWindowProc(const Message& message) {
    switch (message.message) {
    case WM_CLOSE:
        DestroyWindow(message.window);
        return 0;
    case WM_PAINT:
        // A window that does not paint itself would otherwise keep its invalid area.
        ValidateRect(message.window, nullptr);
        return 0;
    case WM_ERASEBKGND:
        return 1;
    default:
        return 0;
    }
}

// Moves the focus and gives the previous holder. A handle that is not in the table clears the
// focus.
WindowHandle SetFocus(WindowHandle window) {
    WindowTable& windows = table();
    const WindowHandle previous = windows.focus;
    const WindowHandle next = windows.find(window) != nullptr ? window : kNoWindow;
    if (previous == next) {
        return previous;
    }
    // Stored before either message, so a handler that calls GetFocus sees the new state. Each
    // message carries the other window's handle in wParam.
    windows.focus = next;
    if (previous) {
        SendMessage(previous, WM_KILLFOCUS, next.value, 0);
    }
    if (next) {
        SendMessage(next, WM_SETFOCUS, previous.value, 0);
    }
    return previous;
}

WindowHandle GetFocus() {
    return table().focus;
}

WindowHandle GetActiveWindow() {
    return table().active;
}

bool SetForegroundWindow(WindowHandle window) {
    Backend& backend = CurrentBackend();
    // A handle that stands for another program's window has no record here; it is known by title,
    // and the request to raise it goes to that title's mailbox.
    if (const auto title = backend.remoteWindows().titleOf(window)) {
        return SendToMailbox(backend.runtimeFolder(), *title,
                             MailboxRequest{kRaiseWindowRequest, 0, 0});
    }
    // A child cannot be raised by itself, so its top-level window is activated.
    const WindowHandle top = backend.windows().topLevelOf(window);
    if (!top) {
        return false;
    }
    backend.windows().active = top;
    backend.windowHost().raise(top);
    return true;
}

// Looks through this program's top-level windows first, ignoring ASCII case, and then for a
// mailbox listening under the title. A window found the second way gets a handle that
// SetForegroundWindow can turn back into its title.
WindowHandle FindWindow(std::string_view title) {
    Backend& backend = CurrentBackend();
    for (WindowHandle window : backend.windows().topLevels()) {
        if (equalsNoCase(backend.windows().find(window)->title, title)) {
            return window;
        }
    }
    if (MailboxListening(backend.runtimeFolder(), title)) {
        return backend.remoteWindows().handleFor(std::string(title));
    }
    return kNoWindow;
}

WindowHandle SetCapture(WindowHandle window) {
    WindowTable& windows = table();
    const WindowHandle previous = windows.capture;
    // An unknown handle ends the capture, like ReleaseCapture.
    windows.capture = windows.find(window) != nullptr ? window : kNoWindow;
    return previous;
}

bool ReleaseCapture() {
    table().capture = kNoWindow;
    return true;
}

WindowHandle GetCapture() {
    return table().capture;
}

bool InvalidateRect(WindowHandle window, const Rect* area, bool erase) {
    WindowRecord* record = table().find(window);
    if (record == nullptr) {
        return false;
    }
    const Rect client{0, 0, record->width, record->height};
    // Clipped to the client area, so the invalid rectangle never reaches outside the window; a
    // null area means all of it.
    const Rect added = area == nullptr ? client : IntersectRect(*area, client);
    record->invalid = UnionRect(record->invalid, added);
    // Once requested, erasing stays requested until the area is painted or validated, even if
    // later calls pass false.
    record->erase = record->erase || erase;
    return true;
}

// With {0,0,10,10} invalid, validating {0,0,10,5} changes nothing, while {0,0,20,20} clears it
// all. A null area clears it in any case.
bool ValidateRect(WindowHandle window, const Rect* area) {
    WindowRecord* record = table().find(window);
    if (record == nullptr) {
        return false;
    }
    // The invalid area is one rectangle, so only a validation that covers it clears it.
    if (area == nullptr || IntersectRect(*area, record->invalid) == record->invalid) {
        record->invalid = Rect{};
        record->erase = false;
    }
    return true;
}

Rect GetUpdateRect(WindowHandle window) {
    const WindowRecord* record = table().find(window);
    return record == nullptr ? Rect{} : record->invalid;
}

Rect BeginPaint(WindowHandle window) {
    WindowRecord* record = table().find(window);
    if (record == nullptr) {
        return Rect{};
    }
    // The area is copied and cleared before WM_ERASEBKGND goes out, so anything the handler
    // invalidates is kept for the next paint instead of being wiped here.
    const Rect area = record->invalid;
    const bool erase = record->erase;
    record->invalid = Rect{};
    record->erase = false;
    if (erase) {
        SendMessage(window, WM_ERASEBKGND, 0, 0);
    }
    return area;
}

bool UpdateWindow(WindowHandle window) {
    const WindowRecord* record = table().find(window);
    if (record == nullptr) {
        return false;
    }
    // Sends WM_PAINT directly instead of waiting for the message loop, and only when there is
    // something to paint.
    if (!record->invalid.isEmpty()) {
        SendMessage(window, WM_PAINT, 0, 0);
    }
    return true;
}

std::int16_t GetKeyState(std::uint32_t virtualKey) {
    return CurrentBackend().input().keyState(virtualKey);
}

std::int16_t GetAsyncKeyState(std::uint32_t virtualKey) {
    return CurrentBackend().input().asyncKeyState(virtualKey);
}

Point GetCursorPos() {
    return CurrentBackend().input().cursor();
}

// Records the position, then moves the host's cursor through the first visible top-level window
// that contains the point. Outside all of them only the recorded position changes.
void SetCursorPos(Point screen) {
    Backend& backend = CurrentBackend();
    backend.input().setCursor(screen);
    WindowTable& windows = backend.windows();
    for (const WindowHandle top : windows.topLevels()) {
        const WindowRecord* record = windows.find(top);
        const Point client{screen.x - record->position.x, screen.y - record->position.y};
        // The right and bottom edges are outside: a width of 200 accepts x from 0 to 199.
        if (record->visible && client.x >= 0 && client.y >= 0 && client.x < record->width &&
            client.y < record->height) {
            backend.windowHost().moveCursor(top, client);
            return;
        }
    }
}

bool MouseButtonsSwapped() {
    return CurrentBackend().windowHost().mouseButtonsSwapped();
}

std::uint32_t PrimaryButtonKey() {
    return MouseButtonsSwapped() ? VK_RBUTTON : VK_LBUTTON;
}

// The down state is the top bit of the 16-bit key state; the cast avoids testing a sign-extended
// negative number.
bool IsKeyDown(std::uint32_t virtualKey) {
    return (static_cast<std::uint16_t>(GetKeyState(virtualKey)) & 0x8000u) != 0;
}

void InputState::setKey(std::uint32_t virtualKey, bool down) {
    if (virtualKey > 255) {
        return;
    }
    std::uint8_t& flags = m_keys[virtualKey];
    // Only the change from up to down flips the toggle, so key repeat leaves it alone: down, down,
    // up, down gives on, on, on, off.
    if (down && (flags & kDown) == 0) {
        flags ^= kToggled;
        flags |= kPressedSinceQuery;
    }
    flags = down ? (flags | kDown) : (flags & ~kDown);
}

// Sets the toggle alone, without counting as a press or changing whether the key is down.
void InputState::setToggled(std::uint32_t virtualKey, bool on) {
    if (virtualKey > 255) {
        return;
    }
    std::uint8_t& flags = m_keys[virtualKey];
    flags = on ? (flags | kToggled) : (flags & ~kToggled);
}

bool InputState::isDown(std::uint32_t virtualKey) const {
    return virtualKey <= 255 && (m_keys[virtualKey] & kDown) != 0;
}

std::int16_t InputState::keyState(std::uint32_t virtualKey) const {
    if (virtualKey > 255) {
        return 0;
    }
    const std::uint8_t flags = m_keys[virtualKey];
    // Bit 15 is down and bit 0 is toggled, so a key that is held and toggled gives 0x8001, which
    // is -32767 as a signed value.
    return static_cast<std::int16_t>(((flags & kDown) ? 0x8000 : 0) | ((flags & kToggled) ? 1 : 0));
}

// Here bit 0 means pressed since the last query, not toggled. Asking clears it, so a key pressed
// and released between two calls gives 1 once and then 0, and a second caller misses the press.
std::int16_t InputState::asyncKeyState(std::uint32_t virtualKey) {
    if (virtualKey > 255) {
        return 0;
    }
    std::uint8_t& flags = m_keys[virtualKey];
    const int state = ((flags & kDown) ? 0x8000 : 0) | ((flags & kPressedSinceQuery) ? 1 : 0);
    flags &= ~kPressedSinceQuery;
    return static_cast<std::int16_t>(state);
}

} // namespace platform

// Maps a virtual key to the character it gives without Shift, or 0 when it has none. Punctuation
// follows the US layout.
char platform::UnshiftedCharacter(std::uint32_t virtualKey) {
    if ((virtualKey >= '0' && virtualKey <= '9') || (virtualKey >= 'A' && virtualKey <= 'Z')) {
        // These key codes equal their ASCII characters, so letters come back in upper case.
        return static_cast<char>(virtualKey);
    }
    if (virtualKey >= VK_NUMPAD0 && virtualKey <= VK_NUMPAD0 + 9) {
        // The keypad digits are consecutive codes: VK_NUMPAD0 + 7 gives '7', the same character as
        // the main key.
        return static_cast<char>('0' + (virtualKey - VK_NUMPAD0));
    }
    switch (virtualKey) {
    case VK_BACK:
        return '\b';
    case VK_TAB:
        return '\t';
    case VK_RETURN:
        return '\r';
    case VK_ESCAPE:
        return '\x1b';
    case VK_SPACE:
        return ' ';
    case VK_MULTIPLY:
        return '*';
    case VK_ADD:
        return '+';
    case VK_SUBTRACT:
        return '-';
    case VK_DECIMAL:
        return '.';
    case VK_DIVIDE:
        return '/';
    case VK_OEM_1:
        return ';';
    case VK_OEM_PLUS:
        return '=';
    case VK_OEM_COMMA:
        return ',';
    case VK_OEM_MINUS:
        return '-';
    case VK_OEM_PERIOD:
        return '.';
    case VK_OEM_2:
        return '/';
    case VK_OEM_3:
        return '`';
    case VK_OEM_4:
        return '[';
    case VK_OEM_5:
        return '\\';
    case VK_OEM_6:
        return ']';
    case VK_OEM_7:
        return '\'';
    default:
        return 0;
    }
}
