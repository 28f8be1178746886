// The display set-up shared by every surface, made once at start-up (media's InitDisplayCaps).
//
// It records whether surfaces keep their pixels in WinG bitmaps or in plain memory, in which row
// order their pixels lie and how their colour tables are read when they are drawn. It lives in
// the installed back end beside the system palette, so each back end (each test's) starts with
// a fresh one. WinG does not exist on this host: surfaces use plain memory, bottom-up rows and
// StretchDIBits.
#pragma once

#include "platform/display_context.h"

#include <cstdint>

namespace platform {

// The order of a surface's rows in memory.
enum class RowOrder : std::int32_t {
    BottomUp = 1, // the last picture row first
    TopDown = 2   // the first picture row first
};

class DisplaySetup {
public:
    // Whether WinG is loaded, allowed and its context and format were obtained.
    bool WinGInUse() const { return m_winGInUse; }
    bool WinGLoadAttempted() const { return m_winGLoadAttempted; }
    bool WinGLoaded() const { return m_winGLoaded; }

    // Starts the set-up again: WinG neither loaded nor in use, bottom-up rows, both shared
    // headers fresh. Whether the one WinG load was attempted is kept.
    void Reset();
    // The one WinG load was made (loaded: whether it worked) or skipped (loaded false); later
    // loads give this answer.
    void RecordWinGLoad(bool loaded);
    // WinG is given up: neither loaded nor in use.
    void EndWinG();

    // The row order new surfaces take. InitDisplayCaps sets it; tests may set it to build
    // surfaces of either order.
    RowOrder GetRowOrder() const { return m_rowOrder; }
    void SetRowOrder(RowOrder order) { m_rowOrder = order; }

    // How surfaces' colour tables are read when drawn. The main frame sets palette indices;
    // printing switches to colours for the time of a print.
    ColorUsage GetColorUsage() const { return m_colorUsage; }
    void SetColorUsage(ColorUsage usage) { m_colorUsage = usage; }

    // The two shared records: colours of the current palette, and indices 0..255.
    BitmapInfo& SharedRgbInfo() { return m_sharedRgb; }
    BitmapInfo& SharedIndexInfo() { return m_sharedIndex; }

private:
    bool m_winGInUse{false};
    bool m_winGLoadAttempted{false};
    bool m_winGLoaded{false};
    RowOrder m_rowOrder{RowOrder::BottomUp};
    ColorUsage m_colorUsage{ColorUsage::PaletteIndices};
    BitmapInfo m_sharedRgb;
    BitmapInfo m_sharedIndex;
};

// The installed back end's display set-up.
DisplaySetup& TheDisplaySetup();

} // namespace platform
