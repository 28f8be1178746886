// Drawing on the game's 8-bit pictures: colour numbers, making and measuring pictures, fills,
// lines and rectangle copies (opaque, transparent, rotated, colour-mapped). A picture is one
// palette index per pixel, rows top-down, each row padded to its stride; index 0 is transparent.
//
// Picture ids are game ids (below 1000 relative to the current module). Every write stays inside
// the picture it draws into: the parts of a rectangle, line or copy that lie outside it are
// skipped, and a missing picture draws nothing.
#pragma once

#include "media/point16.h"

#include <array>
#include <cstdint>

// The game numbers its colours from the first palette entry after the system's ten: colour n is
// palette index n + 10 (its low byte); colour 0 stays 0, transparent.
std::uint8_t ColourToPaletteIndex(std::int32_t colour);

// A blank picture (every pixel 0, 0 transparent) made by the program; its id, or -1 when it
// cannot be made.
std::int16_t MakePicture(std::int16_t width, std::int16_t height);
// The size of picture id (id modulo 1000, in the current module); 0 x 0 when there is none.
void MeasurePicture(std::int16_t id, std::int16_t* width, std::int16_t* height);
// (0, 0, width, height) of picture id.
void GetPictureRect(Rect16* rect, std::int16_t id);
std::int16_t GetImageWidth(std::int16_t id);
std::int16_t GetImageHeight(std::int16_t id);
// The size of the stage.
void GetStageSize(std::int16_t* width, std::int16_t* height);
// The top-left that centres picture id across the stage and puts it a third of the free height
// down.
void GetPanelOrigin(Point16* origin, std::int16_t id);

// Sets every byte of the picture's pixel block (padding included) to colour, mapped by
// ColourToPaletteIndex when map is not 0.
void FillPicture(std::int16_t id, std::int32_t colour, std::int16_t map);
// Every non-zero pixel becomes colour number colour.
void SilhouettePicture(std::int16_t id, std::int32_t colour);
// A line of colour number colour from a towards b; b itself is not drawn (a alone when a = b).
void PlotPictureLine(std::int16_t id, std::int32_t colour, Point16 a, Point16 b);
// Sets the pixels of a horizontal (y0 = y1) or vertical (x0 = x1) line to a palette index: from
// the smaller coordinate for |difference| pixels (the end point is not drawn). Any other line
// draws nothing.
void DrawPictureLine(std::int16_t picture, std::int16_t x0, std::int16_t y0, std::int16_t x1,
                     std::int16_t y1, std::uint8_t colour);
// The outline of *rect in a palette index, drawn as four DrawPictureLine edges inside it.
void FramePictureRect(std::int16_t id, const Rect16* rect, std::uint8_t colour);

// Clips *rect to picture id: negative edges become 0. An edge beyond the picture's width or
// height answers 0, the rectangle otherwise unchanged; else 1 when something is left.
std::int16_t ClipRectToPicture(Rect16* rect, std::int16_t id);
// Fills the rows of *rect (first clipped by ClipRectToPicture; nothing when that answers 0) with
// the 32-bit pattern laid over the picture's columns as whole words from column 0: column x takes
// byte x % 4 of the pattern (lowest byte first).
void FillPictureRect(std::int16_t id, const Rect16* rect, std::uint32_t pattern);

// How CopyPictureRect treats the source's 0 pixels.
inline constexpr std::int32_t kCopyOpaque = 0;
inline constexpr std::int32_t kCopyTransparent = 1;
// Copies the source rectangle's pixels to the destination point, row by row: mode kCopyOpaque
// copies every pixel, kCopyTransparent leaves the destination alone where the source is 0; other
// modes copy nothing.
void CopyPictureRect(std::int16_t source, const Rect16& sourceRect, std::int16_t destination,
                     Point16 to, std::int32_t mode);
void CopyPictureRectTransparent(std::int16_t source, const Rect16& sourceRect,
                                std::int16_t destination, Point16 to);
// The whole source, 0 transparent, centred on the destination.
void PastePictureCentred(std::int16_t source, std::int16_t destination);

// Turns of RotatePictureRect.
inline constexpr std::int32_t kRotateClockwise = 0;
inline constexpr std::int32_t kRotateCounterClockwise = 1;
// Copies the source rectangle turned a quarter: clockwise, row r becomes column to.x + height-1-r
// and column c row to.y + c; counter-clockwise, row r becomes column to.x + r and column c row
// to.y + width-1-c. Every pixel is copied; other modes copy nothing.
void RotatePictureRect(std::int16_t source, const Rect16& sourceRect, std::int16_t destination,
                       Point16 to, std::int32_t mode);

using ColourTable = std::array<std::uint8_t, 256>;
// Copies the whole source to (x, y) of the destination, every pixel written: through the table
// when there is one (0 stays 0), else unchanged.
void BlitPictureRemapped(std::int16_t source, std::int16_t destination, std::int16_t x,
                         std::int16_t y, const ColourTable* table);

// A new picture holding picture id scaled into the rectangle from (0, 0) to (width, height); its
// id (see WarpSpriteToQuad).
std::int16_t WarpSpriteToRect(std::int16_t id, std::int16_t height, std::int16_t width);
