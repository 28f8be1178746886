// The display set-up shared by every surface, made once at start-up.
//
// It decides whether surfaces keep their pixels in WinG bitmaps or in plain memory, in which
// row order their pixels lie and how their colour tables are read when they are drawn. WinG
// does not exist on this host: its load always fails and surfaces use plain memory, with
// bottom-up rows and StretchDIBits.
#pragma once

#include "platform/display_context.h"

#include <cstdint>

class CPalId;

// The order of a surface's rows in memory.
enum class RowOrder : std::int32_t {
    BottomUp = 1, // the last picture row first
    TopDown = 2   // the first picture row first
};

// The process-wide display set-up.
class DisplaySetup {
public:
    // Whether WinG is loaded, allowed and its context and format were obtained.
    bool WinGInUse() const { return m_winGInUse; }
    bool WinGLoadAttempted() const { return m_winGLoadAttempted; }
    bool WinGLoaded() const { return m_winGLoaded; }

    // The row order new surfaces take. InitDisplayCaps sets it; tests may set it to build
    // surfaces of either order.
    RowOrder GetRowOrder() const { return m_rowOrder; }
    void SetRowOrder(RowOrder order) { m_rowOrder = order; }

    // How surfaces' colour tables are read when drawn. The main frame sets palette indices;
    // printing switches to colours for the time of a print.
    platform::ColorUsage GetColorUsage() const { return m_colorUsage; }
    void SetColorUsage(platform::ColorUsage usage) { m_colorUsage = usage; }

    // The two shared records: colours of the current palette, and indices 0..255.
    platform::BitmapInfo& SharedRgbInfo() { return m_sharedRgb; }
    platform::BitmapInfo& SharedIndexInfo() { return m_sharedIndex; }

private:
    friend void InitDisplayCaps(const char*, bool, std::int32_t);
    friend bool LoadWinG(const char*);
    friend void UnloadWinG();

    bool m_winGInUse{false};
    bool m_winGLoadAttempted{false};
    bool m_winGLoaded{false};
    RowOrder m_rowOrder{RowOrder::BottomUp};
    platform::ColorUsage m_colorUsage{platform::ColorUsage::PaletteIndices};
    platform::BitmapInfo m_sharedRgb;
    platform::BitmapInfo m_sharedIndex;
};

// The one display set-up of the process.
DisplaySetup& TheDisplaySetup();

// The text WinG shows while it profiles the display, as the main frame passes it.
inline constexpr const char* kProfileMessage =
    "Vornel is profiling your display for optimum performance!";

// Once, before any surface is made: resets the set-up (WinG not in use, bottom-up rows, both
// shared headers fresh), loads WinG unless noWinG is set, and sets the colour usage from the
// display (palette indices on a palette display, else colours). forcedRowOrder (1 or 2,
// 0 for none) is used only when WinG is in use.
void InitDisplayCaps(const char* profileMessage, bool noWinG, std::int32_t forcedRowOrder);

// Loads WinG once; later calls give the first result. A non-null message is written to the
// system profile (section "WinG", key "ProfileMessage") before the load and emptied after it.
// Gives false on this host, where WinG does not exist.
bool LoadWinG(const char* profileMessage);

// Ends the WinG part of the set-up (nothing to free on this host).
void UnloadWinG();

// Refills both shared records from a palette: its 256 colours as blue, green, red, 0 and the
// indices 0..255. An uncreated palette leaves the colours as they were.
void SetSharedColorTables(const CPalId& palette);
