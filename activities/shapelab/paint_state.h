// The painting screen's values (PaintState): one instance for the module's lifetime, read and
// written by the screen, its tools and its commands.
#pragma once

#include <array>
#include <cstdint>

class CZebAnim;

// The tools, each named by the picture of its plain button at thickness 0.
enum PaintTool : std::int32_t {
    kToolBrush = 14,
    kToolEraser = 23,
    kToolBucket = 32,
    kToolOval = 34,
    kToolRect = 43,
    kToolLine = 52,
    kToolPatternBucket = 320,
};

// Stroke states: idle, pressed, moving, released (the shape tools' last step).
enum StrokeState : std::int32_t { kStrokeIdle = 0, kStrokePressed = 1, kStrokeMoving = 2, kStrokeReleased = 3 };

inline constexpr std::uint8_t kUnpaintedColour = 229;
inline constexpr std::int32_t kStampCells = 8;

struct PaintState {
    // Solid being painted, 1..10 in the painting order; shading ramp 1..8.
    std::int32_t paintType{0};
    std::int32_t paletteSet{3};
    // The net marker is shown, and its blink counter (0..80; 12 or 13 while busy).
    std::int16_t markerMode{0};
    std::int32_t viewCounter{0};
    // The opening talk is due.
    bool firstVisit{true};

    std::int32_t tool{kToolBrush};
    std::uint8_t thickness{0};
    std::int16_t colourIndex{0};
    std::uint8_t colour{0};
    std::uint8_t background{kUnpaintedColour};
    std::uint8_t pattern{0};

    std::int32_t strokeState{kStrokeIdle};
    bool painting{false};
    bool rotating{false};
    bool arrowHeld{false};
    bool stampDragging{false};
    std::int16_t stampPicture{-1};
    std::int32_t stampPage{0};
    std::int16_t stampTurn{0};
    std::array<std::int16_t, kStampCells> stampPictures{};
    std::int16_t sampleIndex{-1};
    bool undoArmed{false};
    bool undoSnapshotMade{false};
    bool colourPopupOpen{false};
    bool patternPopupOpen{false};
    bool browserOpen{false};
    bool tourRunning{false};
    bool leaving{false};
    bool cursorLive{false};
    std::int16_t cursorSet{0};

    // Stroke or drag end points (net points, or rotation points while turning the view).
    std::int32_t pressX{0};
    std::int32_t pressY{0};
    std::int32_t currentX{0};
    std::int32_t currentY{0};
    std::int16_t eraserChannel{-1};
    std::int16_t fillChannel{-1};
    // The face each kind of stroke started on, -1 when it did not start on the net.
    std::int32_t brushFace{-1};
    std::int32_t lineFace{-1};
    std::int32_t rectFace{-1};
    std::int32_t ovalFace{-1};
    // The current solid's net marker point (net space), inside face 0.
    std::int32_t markerX{190};
    std::int32_t markerY{250};
    // Half the dragged stamp's size.
    std::int32_t stampHalfWidth{0};
    std::int32_t stampHalfHeight{0};

    // The screen's anims (null while not shown).
    std::array<CZebAnim*, 7> toolButtons{};
    std::array<CZebAnim*, 4> thicknessButtons{};
    std::array<CZebAnim*, kStampCells> stampCells{};
    CZebAnim* colourSwatch{nullptr};
    CZebAnim* patternSwatch{nullptr};
    CZebAnim* popup{nullptr};
    CZebAnim* popupMarker{nullptr};
    CZebAnim* stampDrag{nullptr};
    CZebAnim* stampTurnButton{nullptr};
    CZebAnim* stampForward{nullptr};
    CZebAnim* stampBack{nullptr};
    CZebAnim* undoButton{nullptr};
    CZebAnim* clearButton{nullptr};
    CZebAnim* markerOnButton{nullptr};
    CZebAnim* markerOffButton{nullptr};
    CZebAnim* markerAnim{nullptr};
    CZebAnim* backgroundSwatch{nullptr};
    CZebAnim* backButton{nullptr};
    CZebAnim* openButton{nullptr};
    CZebAnim* saveButton{nullptr};
    CZebAnim* sampleButton{nullptr};
    CZebAnim* doneButton{nullptr};
    CZebAnim* guideFigure{nullptr};
    CZebAnim* helpButton{nullptr};
    CZebAnim* solidButton{nullptr};
    CZebAnim* paletteButton{nullptr};
    CZebAnim* printButton{nullptr};
    // Program pictures: the colour swatch (37 x 20) and the background swatch (47 x 32).
    std::int16_t colourSwatchPicture{0};
    std::int16_t backgroundSwatchPicture{0};
};

extern PaintState g_paint;
