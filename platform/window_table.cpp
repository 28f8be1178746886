/*
 * Keeps one record per window in a map ordered by handle value and answers questions about the
 * tree those windows form. The tree exists only as parent handles: upward walks follow them by
 * repeated lookups, while searches for children scan the whole map. No record is stored under the
 * null handle, so looking up a top-level window's parent finds nothing and ends a walk. Windows of
 * other programs are kept apart, as titles whose list index is carried in the handle.
 */
#include "platform/window_table.h"

#include "platform/paths.h"

namespace platform {

WindowHandle WindowTable::add(WindowRecord record) {
    const WindowHandle handle{m_nextHandle++};
    record.handle = handle;
    m_records.emplace(handle.value, std::move(record));
    return handle;
}

// The pointer stays good while other records come and go, since map nodes do not move; it dies
// when this window is removed.
WindowRecord* WindowTable::find(WindowHandle window) {
    const auto it = m_records.find(window.value);
    return it == m_records.end() ? nullptr : &it->second;
}

// Only this one record goes. Children keep a parent handle that no longer finds anything, so the
// caller has to remove them itself.
void WindowTable::remove(WindowHandle window) {
    m_records.erase(window.value);
    if (focus == window) {
        focus = kNoWindow;
    }
    if (active == window) {
        active = kNoWindow;
    }
    if (capture == window) {
        capture = kNoWindow;
    }
}

std::vector<WindowHandle> WindowTable::childrenOf(WindowHandle window) const {
    std::vector<WindowHandle> children;
    for (const auto& [value, record] : m_records) {
        if (record.parent == window) {
            children.push_back(record.handle);
        }
    }
    return children;
}

std::vector<WindowHandle> WindowTable::topLevels() const {
    return childrenOf(kNoWindow);
}

WindowHandle WindowTable::topLevelOf(WindowHandle window) const {
    auto it = m_records.find(window.value);
    while (it != m_records.end() && it->second.parent) {
        it = m_records.find(it->second.parent.value);
    }
    // The end of the map is reached when the window, or a parent on the way up, has no record.
    return it == m_records.end() ? kNoWindow : it->second.handle;
}

bool WindowTable::isWithin(WindowHandle window, WindowHandle ancestor) const {
    auto it = m_records.find(window.value);
    while (it != m_records.end()) {
        if (it->second.handle == ancestor) {
            return true;
        }
        it = m_records.find(it->second.parent.value);
    }
    return false;
}

bool WindowTable::isShown(WindowHandle window) const {
    auto it = m_records.find(window.value);
    // A missing window is ruled out first, because running off the map in the loop below means
    // that no hidden parent was met.
    if (it == m_records.end()) {
        return false;
    }
    while (it != m_records.end()) {
        if (!it->second.visible) {
            return false;
        }
        it = m_records.find(it->second.parent.value);
    }
    return true;
}

Point WindowTable::offsetInTopLevel(WindowHandle window) const {
    Point offset;
    auto it = m_records.find(window.value);
    // The walk stops before adding the top-level window's position, which is in screen
    // coordinates. A child at (10, 20) inside a child at (5, 5) gives (15, 25).
    while (it != m_records.end() && it->second.parent) {
        offset.x += it->second.position.x;
        offset.y += it->second.position.y;
        it = m_records.find(it->second.parent.value);
    }
    return offset;
}

// Goes down one level per pass. The point is not checked against the top-level window's own size,
// so where no child is hit the answer is the top-level window itself.
WindowHandle WindowTable::windowAt(WindowHandle topLevel, Point client) const {
    const auto top = m_records.find(topLevel.value);
    if (top == m_records.end() || !top->second.visible) {
        return kNoWindow;
    }
    WindowHandle found = topLevel;
    Point local = client;
    bool descended = true;
    while (descended) {
        descended = false;
        // The last made child is on top, as Windows stacks siblings by creation.
        for (auto it = m_records.rbegin(); it != m_records.rend(); ++it) {
            const WindowRecord& child = it->second;
            if (child.parent != found || !child.visible) {
                continue;
            }
            const Rect area{child.position.x, child.position.y, child.position.x + child.width,
                            child.position.y + child.height};
            if (area.contains(local)) {
                found = child.handle;
                // The point becomes relative to the child just entered: (15, 12) over a child at
                // (10, 10) becomes (5, 2). The scan must then restart, since it compares with the
                // new parent.
                local = {local.x - child.position.x, local.y - child.position.y};
                descended = true;
                break;
            }
        }
    }
    return found;
}

bool WindowTable::anyMailbox() const {
    for (const auto& [value, record] : m_records) {
        if (record.mailbox) {
            return true;
        }
    }
    return false;
}

WindowHandle WindowTable::firstToPaint(WindowHandle filter) const {
    for (const auto& [value, record] : m_records) {
        if (!record.invalid.isEmpty() && (!filter || isWithin(record.handle, filter)) &&
            isShown(record.handle)) {
            return record.handle;
        }
    }
    return kNoWindow;
}

// A title that equalsNoCase matches gets its earlier handle back. Entries are not removed, so an
// index stays valid: the third new title gets 0x80000002.
WindowHandle RemoteWindows::handleFor(const std::string& title) {
    for (std::size_t i = 0; i < m_titles.size(); ++i) {
        if (equalsNoCase(m_titles[i], title)) {
            return WindowHandle{kRemoteBit | static_cast<std::uint32_t>(i)};
        }
    }
    m_titles.push_back(title);
    return WindowHandle{kRemoteBit | static_cast<std::uint32_t>(m_titles.size() - 1)};
}

std::optional<std::string> RemoteWindows::titleOf(WindowHandle window) const {
    if (!isRemote(window)) {
        return std::nullopt;
    }
    const std::uint32_t index = window.value & ~kRemoteBit;
    if (index >= m_titles.size()) {
        return std::nullopt;
    }
    return m_titles[index];
}

} // namespace platform
