// The program's windows as the platform keeps them: one record per window, with its handler,
// place in the tree, invalid area and (for a window reachable by title) its mailbox. Used by the
// window and message calls; other code goes through window.h.
#pragma once

#include "platform/mailbox.h"
#include "platform/window.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct WindowRecord {
    WindowHandle handle;
    WindowHandle parent;
    std::string title;
    Point position;
    std::int32_t width{0};
    std::int32_t height{0};
    bool visible{false};
    Reachable reachable{Reachable::No};
    bool fullScreen{false};
    WindowProc proc;
    Rect invalid;           // empty when nothing is to be painted
    bool erase{false};      // an erase was asked with the invalid area
    bool destroying{false}; // WM_DESTROY has been sent; a second DestroyWindow does nothing
    std::unique_ptr<WindowMailbox> mailbox;
};

class WindowTable {
public:
    WindowHandle add(WindowRecord record);
    WindowRecord* find(WindowHandle window);
    void remove(WindowHandle window);

    std::vector<WindowHandle> childrenOf(WindowHandle window) const;
    std::vector<WindowHandle> topLevels() const;
    WindowHandle topLevelOf(WindowHandle window) const;
    // True when `window` is `ancestor` or lies inside it.
    bool isWithin(WindowHandle window, WindowHandle ancestor) const;
    // True when the window and all its parents are shown.
    bool isShown(WindowHandle window) const;
    // Client position of the window inside its top-level window.
    Point offsetInTopLevel(WindowHandle window) const;
    // The deepest shown window under `client` (client coordinates of `topLevel`).
    WindowHandle windowAt(WindowHandle topLevel, Point client) const;
    // Whether any window listens for other programs (see mailbox.h).
    bool anyMailbox() const;
    // The first shown window with an invalid area that passes the filter (null: any).
    WindowHandle firstToPaint(WindowHandle filter) const;

    WindowHandle focus;
    WindowHandle active;
    WindowHandle capture;

private:
    std::map<std::uint32_t, WindowRecord> m_records; // by handle value, so in creation order
    std::uint32_t m_nextHandle{1};
};

// Handles for windows of other programs, found by title through their mailboxes. Their values
// have the high bit set so they never meet our own.
class RemoteWindows {
public:
    static bool isRemote(WindowHandle window) { return (window.value & kRemoteBit) != 0; }
    WindowHandle handleFor(const std::string& title);
    std::optional<std::string> titleOf(WindowHandle window) const;

private:
    static constexpr std::uint32_t kRemoteBit = 0x80000000u;
    std::vector<std::string> m_titles;
};

} // namespace platform
