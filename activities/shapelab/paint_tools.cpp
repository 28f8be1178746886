/*
 * Draws on the faces of the solid's net and keeps the tool palette, popups, stamps and undo copy
 * in step with it. Settings and stroke points live in g_paint, pixels in g_faceTextures. The
 * caller sets strokeState and the press and current points, then runs the tool's step, which edits
 * face pixels and ends with UploadFaceTextures. A popup is opened, tracked while the pointer
 * moves, closed, and its choice put into force by ApplyColour or ApplyPattern. The brush, shape
 * and bucket steps take no undo snapshot themselves, so TakeUndoSnapshot must come before the
 * press step if undo is to cover them.
 */
#include "activities/shapelab/paint_tools.h"

#include "activities/shapelab/flood_fill.h"
#include "activities/shapelab/net_space.h"
#include "activities/shapelab/paint_pictures.h"
#include "activities/shapelab/paint_screen.h"
#include "activities/shapelab/paint_state.h"
#include "engine/game_calls.h"
#include "kit/drawing.h"
#include "kit/rect16_ops.h"

#include <algorithm>
#include <vector>

namespace {

// One row per tool: the button's top left corner on the screen, and the rectangle in which a press
// counts as a press on it. The row's index is also the tool's slot in g_paint.toolButtons.
struct ToolInfo {
    std::int32_t tool;
    std::int16_t x, y;
    Rect16 press;
    // Its picture follows the thickness.
    bool lineTool;
};

// In the order a press is tested against them.
const ToolInfo kTools[] = {
    {kToolBrush, 8, 135, Rect16(9, 136, 38, 164), true},
    {kToolLine, 44, 201, Rect16(45, 202, 74, 230), true},
    {kToolBucket, 8, 201, Rect16(9, 202, 38, 230), false},
    {kToolPatternBucket, 22, 241, Rect16(22, 241, 62, 271), false},
    {kToolEraser, 8, 168, Rect16(9, 169, 38, 197), true},
    {kToolRect, 44, 168, Rect16(45, 169, 74, 197), true},
    {kToolOval, 44, 135, Rect16(45, 136, 74, 164), true},
};

// Sounds of the tools.
constexpr std::int16_t kSoundThickness = 500;
constexpr std::int16_t kSoundSelectTool = 503;
constexpr std::int16_t kSoundPopup = 505;
constexpr std::int16_t kSoundBucket = 525;
constexpr std::int16_t kSoundPatternBucket = 526;
constexpr std::int16_t kSoundPickUpStamp = 532;
constexpr std::int16_t kSoundDropStamp = 533;

// The popups' press rectangles and cells.
const Rect16 kColourPress(4, 116, 76, 404);
// Both press rectangles are in screen coordinates, not relative to the popup picture at kPopupX,
// kPopupY.
const Rect16 kPatternPress(5, 113, 75, 414);
constexpr std::int16_t kPopupX = 2;
constexpr std::int16_t kPopupY = 107;
// The colour and pattern swatches share this place, so ApplyColour and ApplyPattern each dispose
// of the other's swatch before showing their own.
constexpr std::int16_t kSwatchX = 24;
constexpr std::int16_t kSwatchY = 76;

const ToolInfo* FindTool(std::int32_t tool) {
    for (const ToolInfo& info : kTools) {
        if (info.tool == tool) {
            return &info;
        }
    }
    return nullptr;
}

// The distance from the start of kTools gives the slot. An unknown tool falls back to slot 0, the
// brush's button, so callers that may hold an unknown number check FindTool first, as
// ToolButtonFor and SelectTool do.
CZebAnim*& ToolButton(std::int32_t tool) {
    const ToolInfo* info = FindTool(tool);
    const auto slot = static_cast<std::size_t>(info != nullptr ? info - kTools : 0);
    return g_paint.toolButtons[slot];
}

void ShowToolButton(std::int32_t tool, bool selected) {
    CZebAnim* button = ToolButton(tool);
    if (button != nullptr) {
        AnimShowImage(button, ToolPicture(tool, g_paint.thickness, g_paint.pattern, selected));
    }
}

// Takes the pointer by reference so that the field itself becomes null; the null tests elsewhere
// rely on that to tell whether an anim exists.
void Dispose(CZebAnim*& anim) {
    if (anim != nullptr) {
        AnimDispose(anim);
        anim = nullptr;
    }
}

// Null when the net point lies on no face, or when the region number has no texture in the list.
CFaceTexture* FaceAtPoint(std::int32_t x, std::int32_t y) {
    const std::int32_t face = RegionAt(x, y);
    if (face < 0 || face >= static_cast<std::int32_t>(g_faceTextures.size())) {
        return nullptr;
    }
    return &g_faceTextures[static_cast<std::size_t>(face)];
}

// Where the popup marker of a colour cell stands, and its picture.
Point16 ColourMarkerPoint(std::int32_t cell) {
    // The inverse of ColourCellAt, with four cells to a row, 18 pixels apart. Cell 6 is column 2,
    // row 1, so its marker stands at (43, 134), and that point maps back to cell 6.
    return Point16(static_cast<std::int16_t>((cell % 4) * 18 + 7),
                   static_cast<std::int16_t>((cell / 4) * 18 + 116));
}
std::int16_t ColourMarkerPicture(std::int32_t cell) {
    return cell <= 1 ? 81 : 83;
}
Point16 PatternMarkerPoint(std::int32_t cell) {
    return Point16(static_cast<std::int16_t>((cell % 2) * 36 + 7),
                   static_cast<std::int16_t>((cell / 2) * 38 + 111));
}

// The colour of a popup cell: the popup picture's pixel in the cell; cell 0 is no colour.
std::uint8_t CellColour(std::int32_t cell) {
    if (cell <= 0) {
        return 0;
    }
    if (SpriteLoad(kColourPopupPicture) == 0) {
        return 0;
    }
    std::int16_t width = 0;
    std::int16_t height = 0;
    SpriteGetSize(kColourPopupPicture, &width, &height);
    // A sample point inside the cell, in the popup picture's own coordinates. The popup stands at
    // (2, 107), so for cell 6 the pixel (44, 31) is screen point (46, 138), a little inside the
    // marker's corner at (43, 134).
    const std::int32_t column = (cell % 4) * 18 + 8;
    const std::int32_t row = (cell / 4) * 18 + 13;
    std::uint8_t colour = 0;
    const std::uint8_t* bits = SpriteGetBits(kColourPopupPicture);
    if (bits != nullptr && column < width && row < height) {
        // Rows are stepped by the stride, which need not equal the picture's width.
        colour = bits[row * SpriteGetStride(kColourPopupPicture) + column];
    }
    SpriteReleaseBits(kColourPopupPicture);
    return colour;
}

// A shape tool's step: backups on the press, the figure from the backups on every move.
template <typename Draw>
void ShapeStep(std::int32_t& strokeFace, Draw draw) {
    // The press draws nothing; it only notes the face and backs up the faces. A press off the net
    // leaves strokeFace at -1, and the moves that follow then draw nothing.
    switch (g_paint.strokeState) {
    case kStrokePressed:
        strokeFace = -1;
        if (RegionAt(g_paint.pressX, g_paint.pressY) >= 0) {
            strokeFace = RegionAt(g_paint.pressX, g_paint.pressY);
            g_paint.currentX = g_paint.pressX;
            g_paint.currentY = g_paint.pressY;
            // Every face is backed up, not just the one pressed, because each move restores them
            // all. These backups are separate from the undo copy.
            for (CFaceTexture& face : g_faceTextures) {
                BackupFaceTexture(face);
            }
        }
        break;
    case kStrokeMoving:
        if (strokeFace != -1) {
            // Undoing the previous move's figure first means that only the latest one remains.
            // Unlike in BrushStroke the press point stays put, so the figure always spans from the
            // press to the current point.
            for (CFaceTexture& face : g_faceTextures) {
                RestoreFaceTexture(face);
            }
            draw(g_paint.pressX, g_paint.pressY, g_paint.currentX, g_paint.currentY, g_paint.colour,
                 g_paint.thickness);
        }
        break;
    case kStrokeReleased:
        // The figure drawn by the last move is left on the faces; the release only ends the
        // stroke.
        strokeFace = -1;
        g_paint.strokeState = kStrokeIdle;
        break;
    default:
        break;
    }
    UploadFaceTextures();
}

// The buckets' one step: the face under the press is filled from the press point with the
// colour; the pattern bucket then lays its pattern over that colour.
void Fill(std::uint8_t colour, bool withPattern) {
    // A press off the net fills nothing and makes no sound, but the stroke still returns to idle
    // below.
    CFaceTexture* face = FaceAtPoint(g_paint.pressX, g_paint.pressY);
    if (face != nullptr) {
        g_paint.fillChannel = PlaySoundOnChannel(withPattern ? kSoundPatternBucket : kSoundBucket, 0);
        // Pixels off the face become a wall the fill cannot cross, and 0 again afterwards.
        constexpr std::uint8_t kWall = 1;
        std::vector<std::uint8_t*> rows(static_cast<std::size_t>(face->Height()));
        // Remembers which pixels were turned into wall, so that exactly those are set back to 0
        // after the fill and the pattern.
        std::vector<bool> off(static_cast<std::size_t>(face->Width()) * face->Height());
        for (std::int32_t r = 0; r < face->Height(); ++r) {
            rows[static_cast<std::size_t>(r)] = face->Row(r);
            for (std::int32_t c = 0; c < face->Width(); ++c) {
                if (!face->Covers(r, c)) {
                    off[static_cast<std::size_t>(r) * face->Width() + c] = true;
                    face->Row(r)[c] = kWall;
                }
            }
        }
        // The press point is in net space and becomes a column and row of the face by subtracting
        // its box's left and bottom. Net y grows upwards, so row 0 is the bottom row.
        FloodFill(rows.data(), face->Width(), face->Height(), g_paint.pressX - face->Box().left,
                  g_paint.pressY - face->Box().bottom, colour);
        if (withPattern) {
            ApplyPatternToFace(*face, static_cast<std::int16_t>(kFirstPatternPicture + g_paint.pattern),
                               kPatternFillColour);
        }
        face->MarkChanged();
        // Must run before UploadFaceTextures, or the wall colour would go out with the face.
        for (std::int32_t r = 0; r < face->Height(); ++r) {
            for (std::int32_t c = 0; c < face->Width(); ++c) {
                if (off[static_cast<std::size_t>(r) * face->Width() + c]) {
                    face->Row(r)[c] = 0;
                }
            }
        }
    }
    UploadFaceTextures();
    RefreshPaintView(true);
    // Back to idle at once, so a button still held down does not fill again on the next call.
    g_paint.strokeState = kStrokeIdle;
}

void WaitForAnim(CZebAnim* anim) {
    if (anim != nullptr) {
        AnimWaitDone(anim);
    }
}

} // namespace

// Plain and selected pictures come in pairs, the selected one second. The brush at thickness 2,
// selected, is 14 + 4 + 1 = 19; the pattern bucket with pattern 5, selected, is 320 + 10 + 1 =
// 331. The plain bucket has a single pair, whatever the thickness.
std::int16_t ToolPicture(std::int32_t tool, std::int32_t thickness, std::int32_t pattern, bool selected) {
    const std::int32_t step = selected ? 1 : 0;
    switch (tool) {
    case kToolBucket:
        return static_cast<std::int16_t>(kToolBucket + step);
    case kToolPatternBucket:
        return static_cast<std::int16_t>(kToolPatternBucket + 2 * pattern + step);
    default:
        return static_cast<std::int16_t>(tool + 2 * thickness + step);
    }
}

// Takes a screen point. 0 means no tool, which is unambiguous because no tool has that number.
std::int32_t ToolAt(std::int32_t x, std::int32_t y) {
    for (const ToolInfo& info : kTools) {
        if (PointInRect16(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), &info.press) != 0) {
            return info.tool;
        }
    }
    return 0;
}

void ToolButtonPosition(std::int32_t tool, std::int16_t* x, std::int16_t* y) {
    const ToolInfo* info = FindTool(tool);
    *x = info != nullptr ? info->x : 0;
    *y = info != nullptr ? info->y : 0;
}

// Takes a screen point and answers cell 0..63, or -1 outside, since 0 is a real cell (no colour).
// For (50, 140) the column is 43 / 18 = 2 and the row 24 / 18 = 1, giving cell 6.
std::int32_t ColourCellAt(std::int32_t x, std::int32_t y) {
    if (PointInRect16(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), &kColourPress) == 0) {
        return -1;
    }
    // The rectangle's edges reach a little past the cells: the nearest cell takes them.
    const std::int32_t column = std::clamp((x - 7) / 18, 0, 3);
    const std::int32_t row = std::clamp((y - 116) / 18, 0, 15);
    return row * 4 + column;
}

// Like ColourCellAt, but with two cells to a row and eight rows, so 0..15 or -1. For (50, 200) the
// column is 43 / 36 = 1 and the row 89 / 38 = 2, giving cell 5.
std::int32_t PatternCellAt(std::int32_t x, std::int32_t y) {
    if (PointInRect16(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), &kPatternPress) == 0) {
        return -1;
    }
    const std::int32_t column = std::clamp((x - 7) / 36, 0, 1);
    const std::int32_t row = std::clamp((y - 111) / 38, 0, 7);
    return row * 2 + column;
}

// Reads the tool, thickness and pattern from g_paint, so these must be set first. Earlier buttons
// are not disposed of here; their pointers are simply overwritten.
void MakeToolButtons() {
    for (std::size_t slot = 0; slot < std::size(kTools); ++slot) {
        const ToolInfo& info = kTools[slot];
        g_paint.toolButtons[slot] = AnimNew(info.x, info.y, ToolPicture(info.tool, g_paint.thickness, g_paint.pattern,
                                                                       info.tool == g_paint.tool));
    }
    const std::int16_t thicknessX[] = {6, 24, 42, 59};
    for (std::size_t k = 0; k < 4; ++k) {
        // The pairs run the other way round from the tool buttons: the chosen thickness has the
        // even picture. Thickness 2 shows 184 when chosen and 185 when not; ShowThicknessButtons
        // uses the same rule.
        g_paint.thicknessButtons[k] = AnimNew(thicknessX[k], 110,
                                              static_cast<std::int16_t>(k == g_paint.thickness ? 180 + 2 * k : 181 + 2 * k));
    }
}

// Choosing the current tool or an unknown number does nothing, not even the sound.
void SelectTool(std::int32_t tool) {
    if (tool == g_paint.tool || FindTool(tool) == nullptr) {
        return;
    }
    // The old button goes plain while g_paint.tool still names it. Leaving the pattern bucket
    // brings back the colour swatch, and entering it swaps in the pattern swatch.
    ShowToolButton(g_paint.tool, false);
    if (g_paint.tool == kToolPatternBucket) {
        ApplyColour();
    }
    g_paint.tool = tool;
    ShowToolButton(tool, true);
    if (tool == kToolPatternBucket) {
        ApplyPattern();
    }
    PlaySoundId(kSoundSelectTool);
    UpdateStage(0);
}

void RefreshToolImages(bool withSound) {
    // The pattern bucket is left out because its picture depends on the pattern, not on the
    // thickness.
    for (const std::int32_t tool : {kToolLine, kToolRect, kToolOval, kToolBrush, kToolEraser, kToolBucket}) {
        ShowToolButton(tool, tool == g_paint.tool);
    }
    if (withSound) {
        PlaySoundId(kSoundThickness);
    }
}

void ChooseThickness(std::int32_t thickness) {
    // Stored before the redraw, since the tool and thickness pictures are both worked out from
    // this field. Values outside 0..3 are taken to the nearest end.
    g_paint.thickness = static_cast<std::uint8_t>(std::clamp(thickness, 0, 3));
    RefreshToolImages(true);
    ShowThicknessButtons();
}

CZebAnim* ToolButtonFor(std::int32_t tool) {
    return FindTool(tool) != nullptr ? ToolButton(tool) : nullptr;
}

void ShowThicknessButtons() {
    for (std::int32_t k = 0; k < 4; ++k) {
        CZebAnim* button = g_paint.thicknessButtons[static_cast<std::size_t>(k)];
        if (button != nullptr) {
            AnimShowImage(button, static_cast<std::int16_t>(k == g_paint.thickness ? 180 + 2 * k : 181 + 2 * k));
        }
    }
}

// Draws a freehand stroke as a chain of short lines. Colour and thickness come from the caller
// rather than from g_paint.
void BrushStroke(std::uint8_t colour, std::int32_t thickness) {
    switch (g_paint.strokeState) {
    case kStrokePressed:
        g_paint.brushFace = RegionAt(g_paint.pressX, g_paint.pressY);
        if (g_paint.brushFace >= 0) {
            DrawFaceLine(g_paint.pressX, g_paint.pressY, g_paint.currentX, g_paint.currentY, colour, thickness);
        }
        break;
    case kStrokeMoving:
        if (g_paint.brushFace != -1) {
            DrawFaceLine(g_paint.pressX, g_paint.pressY, g_paint.currentX, g_paint.currentY, colour, thickness);
            // The end of this piece becomes the start of the next. With moves from (10, 10) to
            // (14, 12) and on to (20, 12), the second line starts at (14, 12) and leaves no gap.
            g_paint.pressX = g_paint.currentX;
            g_paint.pressY = g_paint.currentY;
        }
        break;
    case kStrokeReleased:
        // Nothing is drawn on release, so the last point must already have come through a moving
        // step.
        g_paint.brushFace = -1;
        g_paint.strokeState = kStrokeIdle;
        break;
    default:
        break;
    }
    UploadFaceTextures();
}

void LineTool() {
    ShapeStep(g_paint.lineFace, DrawFaceLine);
}

void RectTool() {
    ShapeStep(g_paint.rectFace, DrawFaceRect);
}

void OvalTool() {
    ShapeStep(g_paint.ovalFace, DrawFaceOval);
}

void FillTool() {
    if (g_paint.strokeState == kStrokePressed) {
        Fill(g_paint.colour, false);
    }
}

void PatternFillTool() {
    if (g_paint.strokeState == kStrokePressed) {
        Fill(kPatternFillColour, true);
    }
}

// Both popups use the same popup and popupMarker fields, so one must be closed with ClosePopup
// before the other is opened.
void OpenColourPopup() {
    if (g_paint.colourPopupOpen) {
        return;
    }
    PlaySoundId(kSoundPopup);
    g_paint.popup = AnimNew(kPopupX, kPopupY, kColourPopupPicture);
    const Point16 at = ColourMarkerPoint(g_paint.colourIndex);
    g_paint.popupMarker = AnimNew(at.x, at.y, ColourMarkerPicture(g_paint.colourIndex));
    g_paint.cursorLive = false;
    g_paint.colourPopupOpen = true;
}

// Only colourIndex follows the pointer; the drawing colour stays as it was until ApplyColour. Off
// the cells, the last cell touched stays chosen.
void TrackColourPopup() {
    std::int16_t x = 0;
    std::int16_t y = 0;
    GetMousePos(&x, &y);
    const std::int32_t cell = ColourCellAt(x, y);
    if (cell < 0 || g_paint.popupMarker == nullptr) {
        return;
    }
    g_paint.colourIndex = static_cast<std::int16_t>(cell);
    const Point16 at = ColourMarkerPoint(cell);
    // The picture is set along with the place because cells 0 and 1 have a different marker from
    // the rest.
    AnimShowImageAt(g_paint.popupMarker, ColourMarkerPicture(cell), at.x, at.y);
    AnimWaitDone(g_paint.popupMarker);
}

void ApplyColour() {
    Dispose(g_paint.patternSwatch);
    if (g_paint.colourSwatch == nullptr) {
        g_paint.colourSwatch = AnimNew(kSwatchX, kSwatchY, g_paint.colourSwatchPicture);
    }
    g_paint.colour = CellColour(g_paint.colourIndex);
    const std::int16_t swatch = g_paint.colourSwatchPicture;
    if (swatch > 0) {
        std::int16_t width = 0;
        std::int16_t height = 0;
        SpriteGetSize(swatch, &width, &height);
        const Rect16 whole(0, 0, width, height);
        // Repeats the colour byte in all four bytes of the fill value: 0x2A becomes 0x2A2A2A2A, so
        // every pixel gets the same colour.
        const std::uint32_t fill = g_paint.colour * 0x01010101u;
        FillPictureRect(swatch, &whole, fill);
        if (g_paint.colour == 0) {
            PastePictureCentred(kNoColourPicture, swatch);
        }
    }
    // The swatch keeps its picture number while the pixels behind it change, so a redraw has to be
    // asked for.
    AnimInvalidate(g_paint.colourSwatch);
}

void OpenPatternPopup() {
    if (g_paint.patternPopupOpen) {
        return;
    }
    PlaySoundId(kSoundPopup);
    g_paint.popup = AnimNew(kPopupX, kPopupY, kPatternPopupPicture);
    const Point16 at = PatternMarkerPoint(g_paint.pattern);
    g_paint.popupMarker = AnimNew(at.x, at.y, 82);
    g_paint.cursorLive = false;
    g_paint.patternPopupOpen = true;
}

void TrackPatternPopup() {
    std::int16_t x = 0;
    std::int16_t y = 0;
    GetMousePos(&x, &y);
    const std::int32_t cell = PatternCellAt(x, y);
    if (cell < 0 || g_paint.popupMarker == nullptr) {
        return;
    }
    g_paint.pattern = static_cast<std::uint8_t>(cell);
    const Point16 at = PatternMarkerPoint(cell);
    // One marker picture serves all patterns, so it only needs moving.
    AnimMoveTo(g_paint.popupMarker, at.x, at.y);
    AnimWaitDone(g_paint.popupMarker);
}

// Also shows the pattern bucket as selected without looking at g_paint.tool, so it belongs to the
// times when that tool is the current one.
void ApplyPattern() {
    Dispose(g_paint.colourSwatch);
    if (g_paint.patternSwatch == nullptr) {
        g_paint.patternSwatch = AnimNew(kSwatchX, kSwatchY, kFirstPatternSwatch);
    }
    ShowToolButton(kToolPatternBucket, true);
    AnimShowImage(g_paint.patternSwatch, static_cast<std::int16_t>(kFirstPatternSwatch + g_paint.pattern));
}

// Serves either popup and applies no choice itself; the caller follows with ApplyColour or
// ApplyPattern.
void ClosePopup() {
    for (CZebAnim* anim : {g_paint.popupMarker, g_paint.popup}) {
        if (anim != nullptr) {
            AnimShowImage(anim, 2);
        }
    }
    WaitTicks(0);
    Dispose(g_paint.popupMarker);
    Dispose(g_paint.popup);
    // Drops input still waiting, so that presses made while the popup was up are not handled by
    // the screen afterwards.
    FlushInput(0xFFFF);
    g_paint.colourPopupOpen = false;
    g_paint.patternPopupOpen = false;
    g_paint.cursorLive = true;
}

void PickUpStamp(std::int32_t x, std::int32_t y, std::int32_t i) {
    if (i < 0 || i >= kStampCells) {
        return;
    }
    g_paint.stampDragging = true;
    g_paint.stampPicture = g_paint.stampPictures[static_cast<std::size_t>(i)];
    // Half sizes keep the stamp centred on the pointer: a stamp 40 wide picked up at x = 200 has
    // its left edge at 180. DragStamp and DropStamp reuse them.
    g_paint.stampHalfWidth = SpriteHalfWidth(g_paint.stampPicture);
    g_paint.stampHalfHeight = SpriteHalfHeight(g_paint.stampPicture);
    Dispose(g_paint.stampDrag);
    g_paint.stampDrag = AnimNew(static_cast<std::int16_t>(x - g_paint.stampHalfWidth),
                                static_cast<std::int16_t>(y - g_paint.stampHalfHeight), g_paint.stampPicture);
    // Keeps the net marker above the newly made drag anim.
    if (g_paint.markerAnim != nullptr) {
        AnimToFront(g_paint.markerAnim);
    }
    PlaySoundId(kSoundPickUpStamp);
    // Taken at the pick-up, before DropStamp changes any face, so undo goes back to the faces
    // without the stamp.
    TakeUndoSnapshot(true);
}

void DragStamp() {
    if (g_paint.stampDrag == nullptr) {
        return;
    }
    std::int16_t x = 0;
    std::int16_t y = 0;
    GetMousePos(&x, &y);
    AnimStop(g_paint.stampDrag);
    AnimMoveTo(g_paint.stampDrag, static_cast<std::int16_t>(x - g_paint.stampHalfWidth),
               static_cast<std::int16_t>(y - g_paint.stampHalfHeight));
    g_paint.pressX = g_paint.currentX = x - g_paint.stampHalfWidth;
    // The net y of the stamp's lower edge. With the pointer at y = 100 and a half height of 20,
    // the edge is at screen y 120, hence kNetFlip - 120.
    g_paint.pressY = g_paint.currentY = kNetFlip - y - g_paint.stampHalfHeight;
}

void DropStamp() {
    PlaySoundId(kSoundDropStamp);
    if (g_paint.stampDrag != nullptr) {
        std::int16_t x = 0;
        std::int16_t y = 0;
        AnimGetPos(g_paint.stampDrag, &x, &y);
        // Here y is the anim's top edge, so the whole height comes off to reach the lower edge: a
        // top of 80 and a half height of 20 again give kNetFlip - 120. The anim's place is used,
        // not the mouse, so the stamp lands where it was last shown.
        PasteStampIntoFaces(g_paint.stampPicture, x, kNetFlip - 2 * g_paint.stampHalfHeight - y);
        UploadFaceTextures();
        Dispose(g_paint.stampDrag);
    }
    EndStampPaste();
}

// Turns the pixels of the cells' own pictures. PickUpStamp takes its picture from the same array,
// so a stamp picked up afterwards is dragged and pasted turned.
void RotateStamps() {
    for (std::size_t i = 0; i < kStampCells; ++i) {
        if (g_paint.stampPictures[i] > 0) {
            RotatePictureInPlace(g_paint.stampPictures[i], kRotateClockwise);
        }
        if (g_paint.stampCells[i] != nullptr) {
            AnimInvalidate(g_paint.stampCells[i]);
        }
    }
}

void TurnStampPage(std::int32_t direction) {
    // The new page's pictures are loaded afresh, so the turn count and its button start over.
    g_paint.stampTurn = 0;
    if (g_paint.stampTurnButton != nullptr) {
        AnimShowImage(g_paint.stampTurnButton, 102);
    }
    g_paint.stampPage += direction;
    // Stepping off either end wraps to the other.
    if (g_paint.stampPage < 0) {
        g_paint.stampPage = kStampPages - 1;
    } else if (g_paint.stampPage >= kStampPages) {
        g_paint.stampPage = 0;
    }
    for (std::size_t i = 0; i < kStampCells; ++i) {
        if (g_paint.stampPictures[i] > 0) {
            // Loads into the cell's existing picture, so the cell anims keep their numbers and
            // only need a redraw. Cell 3 of page 2 takes kFirstStampPicture + 8 * 2 + 3, that is +
            // 19.
            LoadStampPicture(static_cast<std::int16_t>(kFirstStampPicture + kStampCells * g_paint.stampPage + i),
                             g_paint.stampPictures[i], 0);
        }
        if (g_paint.stampCells[i] != nullptr) {
            AnimInvalidate(g_paint.stampCells[i]);
        }
    }
}

void ClearAllFaces() {
    TakeUndoSnapshot(true);
    for (CFaceTexture& face : g_faceTextures) {
        FillFaceTexture(face, g_paint.background);
    }
    UploadFaceTextures();
}

// With arm false the copy is still made, but SwapUndo will not use it. The button returns to the
// undo picture because the new copy replaces whatever could have been redone.
void TakeUndoSnapshot(bool arm) {
    g_paint.undoArmed = arm;
    if (g_paint.undoButton != nullptr) {
        AnimShowImage(g_paint.undoButton, kUndoPicture);
    }
    // A different number of faces means the old copies cannot be matched by index, so they are
    // freed and built anew; otherwise only the pixels are copied.
    if (g_faceTextureUndo.size() != g_faceTextures.size()) {
        for (CFaceTexture& copy : g_faceTextureUndo) {
            copy.Free();
        }
        g_faceTextureUndo.clear();
        for (const CFaceTexture& face : g_faceTextures) {
            CFaceTexture copy;
            copy.CopyFrom(face);
            g_faceTextureUndo.push_back(std::move(copy));
        }
        return;
    }
    for (std::size_t i = 0; i < g_faceTextures.size(); ++i) {
        g_faceTextureUndo[i].CopyPixels(g_faceTextures[i]);
    }
}

// Exchanges the faces with their copies instead of copying back, so a second call restores what
// the first one undid. The snapshot stays armed for this.
void SwapUndo() {
    CZebAnim* button = g_paint.undoButton;
    if (!g_faceTextureUndo.empty() && g_faceTextureUndo.size() == g_faceTextures.size() && g_paint.undoArmed) {
        for (std::size_t i = 0; i < g_faceTextures.size(); ++i) {
            SwapFaceTexture(g_faceTextures[i], g_faceTextureUndo[i]);
        }
        UploadFaceTextures();
        RefreshPaintView(true);
        if (button != nullptr) {
            const std::int16_t shown = AnimGetImage(button);
            // The picture after kUndoPicture counts as undo as well, so the button changes to redo
            // from either of the two.
            AnimShowImage(button, shown == kUndoPicture || shown == kUndoPicture + 1 ? kRedoPicture : kUndoPicture);
        }
        WaitForAnim(button);
        FlushInput(0xFFFF);
        return;
    }
    if (button != nullptr) {
        AnimShowImage(button, kUndoPicture);
    }
    WaitForAnim(button);
}
