// Making the display set-up shared by every surface, once at start-up.
//
// It decides whether surfaces keep their pixels in WinG bitmaps or in plain memory, in which
// row order their pixels lie and how their colour tables are read when they are drawn; the
// set-up itself lives in the back end (platform/display_setup.h). WinG does not exist on this
// host: its load always fails and surfaces use plain memory, with bottom-up rows and
// StretchDIBits.
#pragma once

#include "platform/display_setup.h"

#include <cstdint>

class CPalId;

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
