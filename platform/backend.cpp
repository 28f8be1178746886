/*
 * Turns host mouse, key, close and activation events into Windows-shaped messages on the shared
 * queue, and keeps the pointer through which platform calls reach the installed back end. A mouse
 * event first updates the recorded cursor and button state, then picks a target window, and only
 * then builds its message from that state, so flags and coordinates match the event. Key events
 * record their state first too, but go by focus instead of position. Pixels travel the other way,
 * from a window to the host of its top-level window.
 */
#include "platform/backend.h"

#include "platform/instance.h"

#include <cstdio>
#include <cstdlib>

namespace platform {

namespace {

// Borrowed, not owned: whoever installs a back end must keep it alive for as long as it stays
// here.
Backend* g_installed = nullptr;

// The key state of mouse buttons is kept by physical button, as Windows keeps it, while
// messages and their flags name the primary button left and the secondary right.
std::uint32_t primaryKey(bool swapped) {
    return swapped ? VK_RBUTTON : VK_LBUTTON;
}

std::uint32_t secondaryKey(bool swapped) {
    return swapped ? VK_LBUTTON : VK_RBUTTON;
}

// Reads the key state as it stands, so a caller handling a button event must record that event
// first. With the buttons swapped, a held VK_RBUTTON gives MK_LBUTTON.
std::uint64_t mouseKeyFlags(const InputState& input, bool swapped) {
    std::uint64_t flags = 0;
    if (input.isDown(primaryKey(swapped))) {
        flags |= MK_LBUTTON;
    }
    if (input.isDown(secondaryKey(swapped))) {
        flags |= MK_RBUTTON;
    }
    if (input.isDown(VK_MBUTTON)) {
        flags |= MK_MBUTTON;
    }
    if (input.isDown(VK_SHIFT)) {
        flags |= MK_SHIFT;
    }
    if (input.isDown(VK_CONTROL)) {
        flags |= MK_CONTROL;
    }
    return flags;
}

// Windows numbers each button's messages in a row as down, up, double-click: WM_RBUTTONDOWN is
// 0x0204, so its up is 0x0205 and its double-click 0x0206.
std::uint32_t buttonMessage(MouseButton button, ButtonAction action) {
    const std::uint32_t base = button == MouseButton::Left    ? WM_LBUTTONDOWN
                               : button == MouseButton::Right ? WM_RBUTTONDOWN
                                                              : WM_MBUTTONDOWN;
    switch (action) {
    case ButtonAction::Down:
        return base;
    case ButtonAction::Up:
        return base + 1;
    case ButtonAction::DoubleClick:
        return base + 2;
    }
    return base;
}

std::uint32_t buttonKey(MouseButton button, bool swapped) {
    switch (button) {
    case MouseButton::Left:
        return primaryKey(swapped);
    case MouseButton::Right:
        return secondaryKey(swapped);
    case MouseButton::Middle:
        return VK_MBUTTON;
    }
    return VK_LBUTTON;
}

} // namespace

Backend::Backend() : m_runtimeFolder(DefaultRuntimeFolder()) {}

Backend::~Backend() = default;

Backend& CurrentBackend() {
    if (g_installed == nullptr) {
        std::fputs("platform: a platform call was made with no back end installed\n", stderr);
        std::abort();
    }
    return *g_installed;
}

bool HasBackend() {
    return g_installed != nullptr;
}

ScopedBackend::ScopedBackend(Backend& backend) : m_previous(g_installed) {
    g_installed = &backend;
}

// Scopes must nest: if an outer one ended first, the inner one would later put the outer one's
// back end in force again.
ScopedBackend::~ScopedBackend() {
    g_installed = m_previous;
}

void Backend::hostMouseMove(WindowHandle topLevel, Point client) {
    const WindowRecord* top = m_windows.find(topLevel);
    if (top == nullptr) {
        return;
    }
    // The cursor is kept in screen coordinates and is recorded even if no window takes the
    // message. A top-level window at (100, 50) with the point at (30, 20) gives (130, 70).
    m_input.setCursor({top->position.x + client.x, top->position.y + client.y});
    const WindowHandle target =
        m_windows.capture ? m_windows.capture : m_windows.windowAt(topLevel, client);
    if (!target) {
        return;
    }
    // The target may be a child, or a capture window elsewhere, so `client` cannot be passed on as
    // it is.
    const Point local = ScreenToClient(target, m_input.cursor());
    const bool swapped = windowHost().mouseButtonsSwapped();
    m_queue.addMouseMove(Message{target, WM_MOUSEMOVE, mouseKeyFlags(m_input, swapped),
                                  MakePointParam(local.x, local.y), clock().milliseconds()});
}

void Backend::hostMouseButton(WindowHandle topLevel, Point client, MouseButton button,
                              ButtonAction action) {
    const WindowRecord* top = m_windows.find(topLevel);
    if (top == nullptr) {
        return;
    }
    m_input.setCursor({top->position.x + client.x, top->position.y + client.y});
    const bool swapped = windowHost().mouseButtonsSwapped();
    // Must come before the flags are built: a press then carries its own button's flag and a
    // release does not. A double-click counts as a press. With no target the state is still
    // stored, so a release over nothing clears the key.
    m_input.setKey(buttonKey(button, swapped), action != ButtonAction::Up);
    const WindowHandle target =
        m_windows.capture ? m_windows.capture : m_windows.windowAt(topLevel, client);
    if (!target) {
        return;
    }
    const Point local = ScreenToClient(target, m_input.cursor());
    m_queue.add(Message{target, buttonMessage(button, action), mouseKeyFlags(m_input, swapped),
                         MakePointParam(local.x, local.y), clock().milliseconds()});
}

void Backend::hostKey(std::uint32_t virtualKey, KeyAction action, bool extended) {
    const bool down = action == KeyAction::Down;
    // Read before setKey overwrites it, as bit 30 needs the state from before this event; a
    // repeated press finds the key already down.
    const bool wasDown = m_input.isDown(virtualKey);
    m_input.setKey(virtualKey, down);
    const WindowHandle target = m_windows.focus ? m_windows.focus : m_windows.active;
    if (!target) {
        return;
    }
    // Alt without Ctrl makes the system key messages, as on Windows.
    const bool system = m_input.isDown(VK_MENU) && !m_input.isDown(VK_CONTROL);
    const std::uint32_t message =
        down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
    // lParam: repeat count 1, bit 30 the previous state, bit 31 set on release.
    std::int64_t lParam = 1;
    if (extended) {
        lParam |= kKeyExtendedBit;
    }
    if (wasDown) {
        lParam |= std::int64_t{1} << 30;
    }
    // The shift is done in 64 bits, so the value stays positive: releasing a held key that is not
    // extended gives 0xC0000001.
    if (!down) {
        lParam |= std::int64_t{1} << 31;
    }
    m_queue.add(Message{target, message, virtualKey, lParam, clock().milliseconds()});
}

void Backend::hostLockStates(bool capsLock, bool numLock) {
    m_input.setToggled(VK_CAPITAL, capsLock);
    m_input.setToggled(VK_NUMLOCK, numLock);
}

void Backend::hostCloseRequest(WindowHandle topLevel) {
    if (m_windows.find(topLevel) != nullptr) {
        m_queue.add(Message{topLevel, WM_CLOSE, 0, 0, clock().milliseconds()});
    }
}

void Backend::hostActivation(WindowHandle topLevel, bool active) {
    if (m_windows.find(topLevel) == nullptr) {
        return;
    }
    const std::uint32_t now = clock().milliseconds();
    if (active) {
        m_windows.active = topLevel;
    }
    for (WindowHandle window : m_windows.topLevels()) {
        m_queue.add(Message{window, WM_ACTIVATEAPP, active ? 1u : 0u, 0, now});
    }
    // With no focus window recorded, the top-level window itself gets the focus message.
    const WindowHandle focus = m_windows.focus ? m_windows.focus : topLevel;
    m_queue.add(Message{focus, active ? WM_SETFOCUS : WM_KILLFOCUS, 0, 0, now});
}

bool PresentIndexedPixels(WindowHandle window, const IndexedImage& image, Point at) {
    Backend& backend = CurrentBackend();
    const WindowHandle top = backend.windows().topLevelOf(window);
    if (!top) {
        return false;
    }
    // The host knows only top-level windows, so a child's position is added: a child at (10, 20)
    // with `at` (5, 0) shows at (15, 20).
    const Point offset = backend.windows().offsetInTopLevel(window);
    backend.windowHost().present(top, {offset.x + at.x, offset.y + at.y}, image);
    return true;
}

} // namespace platform
