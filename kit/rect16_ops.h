// Small operations on Rect16 rectangles; the pointer forms change the rectangle in place.
#pragma once

#include "media/point16.h"

#include <cstdint>

class CZebAnim;

// 1 when (x, y) lies inside *rect or on any of its four edges, right and bottom included.
std::int16_t PointInRect16(std::int16_t x, std::int16_t y, const Rect16* rect);
// Moves all four edges outwards by n (inwards for a negative n).
void InflateRect16(Rect16* rect, std::int16_t n);
void OffsetRect16(Rect16* rect, std::int16_t dx, std::int16_t dy);
// Moves the rectangle so that it is centred on the 640 x 480 stage.
void CenterRectOnStage(Rect16* rect);
// Marks a rectangle in game coordinates for redrawing.
void InvalidateGameRect16(const Rect16& rect);
// The animation's picture on the stage: its stage position and its image's size.
void GetAnimBounds(CZebAnim* anim, Rect16* bounds);
// The same rectangle by value; all zero for a null animation.
Rect16 AnimBoundsRect(CZebAnim* anim);
