// The game's calls for hot spots and the corner buttons. Spot and list ids are game ids, mapped
// with MapResId (so 5 in module 2 is spot 2005); rectangles are in game coordinates.
#pragma once

#include "media/point16.h"

#include <cstdint>

using SpotHandler = void (*)(std::int16_t id);

// Show or hide the left (back or exit) or the right (print) corner button, and repaint it.
void ShowExitButton(std::int16_t flag);
void ShowPrintButton(std::int16_t flag);
// Adds the spots of SP# item listId; 1, or 0 when the item is missing or cannot be read.
std::int32_t AddSpotList(std::int16_t listId);
// Deletes the spots named in SP# item listId; 1, or 0 when the item cannot be read.
std::int32_t RemoveSpotList(std::int16_t listId);
// Appends an enabled rectangular spot without handler or goto module; nothing for a null
// rectangle.
void AddSpot(std::int16_t id, const Rect16* rect);
// Deletes the first spot with that id; nothing when there is none.
void RemoveSpot(std::int16_t id);
// Sets the spot's enabled flag; nothing when there is no such spot.
void EnableSpot(std::int16_t id, std::int16_t flag);
// The spot's handler, null when there is no such spot.
SpotHandler GetSpotHandler(std::int16_t id);
// Sets the spot's handler; nothing when there is no such spot.
void SetSpotHandler(std::int16_t id, SpotHandler handler);
