// The painting tools: brush, eraser, paint and pattern buckets, line, rectangle and oval, four
// thicknesses, the colour and pattern popups, the stamp strip, clear, and one level of undo.
// Every tool paints into the current solid's face textures (net_space.h) and hands the changed
// ones to their pictures.
#pragma once

#include <cstdint>

class CZebAnim;

// Picture ids of the tools' buttons and popups (module 3).
inline constexpr std::int16_t kColourPopupPicture = 84;
inline constexpr std::int16_t kPatternPopupPicture = 80;
inline constexpr std::int16_t kNoColourPicture = 120;
inline constexpr std::int16_t kFirstPatternPicture = 131;
inline constexpr std::int16_t kFirstPatternSwatch = 147;
inline constexpr std::int16_t kFirstStampPicture = 460;
inline constexpr std::int16_t kUndoPicture = 70;
inline constexpr std::int16_t kRedoPicture = 60;
inline constexpr std::int32_t kStampPages = 5;
// The pattern bucket fills with this colour before the pattern replaces it.
inline constexpr std::uint8_t kPatternFillColour = 11;

// The plain or selected picture of a tool's button for a thickness and pattern.
std::int16_t ToolPicture(std::int32_t tool, std::int32_t thickness, std::int32_t pattern, bool selected);
// The tool whose press rectangle holds a stage point, or 0.
std::int32_t ToolAt(std::int32_t x, std::int32_t y);
// Where a tool's button stands, and the thickness buttons.
void ToolButtonPosition(std::int32_t tool, std::int16_t* x, std::int16_t* y);

// The colour popup's cell (0..63) under a stage point, or -1 outside its press rectangle.
std::int32_t ColourCellAt(std::int32_t x, std::int32_t y);
// The pattern popup's cell (0..15) under a stage point, or -1 outside its press rectangle.
std::int32_t PatternCellAt(std::int32_t x, std::int32_t y);

// Makes the seven tool buttons, the current tool's selected, and the four thickness buttons.
void MakeToolButtons();
void SelectTool(std::int32_t tool);
// Shows every line tool's picture for the current thickness; with the flag, sound 500.
void RefreshToolImages(bool withSound);
// Thickness k (0..3) chosen with its button.
void ChooseThickness(std::int32_t thickness);
// The thickness buttons showing the current thickness selected and the others plain.
void ShowThicknessButtons();
// The button of a tool; null for a tool that has none or while the buttons are not made.
CZebAnim* ToolButtonFor(std::int32_t tool);

// Tool steps, each called with the stroke state and points already set.
void BrushStroke(std::uint8_t colour, std::int32_t thickness);
void LineTool();
void RectTool();
void OvalTool();
void FillTool();
void PatternFillTool();

void OpenColourPopup();
void TrackColourPopup();
void ApplyColour();
void OpenPatternPopup();
void TrackPatternPopup();
void ApplyPattern();
// Hides and disposes the open popup and its marker.
void ClosePopup();

// The stamp strip: picking up stamp i at a stage point, dragging, dropping, turning the
// stamps a quarter, and turning the page (+1 or -1, wrapping over the five pages).
void PickUpStamp(std::int32_t x, std::int32_t y, std::int32_t i);
void DragStamp();
void DropStamp();
void RotateStamps();
void TurnStampPage(std::int32_t direction);

// Every face texture back to the background colour, undoable.
void ClearAllFaces();
// Keeps a copy of every face texture to undo to; arm says whether undo may swap it back.
void TakeUndoSnapshot(bool arm);
// Exchanges the face textures with the undo copy (undo, then redo).
void SwapUndo();
