/*
 * Runs the painting screen: it lays out the buttons, passes clicks and presses to the tools and
 * commands, and keeps the net, its face textures and the 3-D solid in step through the shared
 * state g_paint. LabPaintInit comes first, then LabPaintStart, which makes the renderer and the
 * first solid. LabPaintClick and LabPaintMouseDown begin actions, LabPaintIdle carries them on
 * while the button is held and finishes them on release, and RefreshPaintView draws the result.
 * LabPaintFree ends the visit.
 */
#include "activities/shapelab/paint_screen.h"

#include "activities/shapelab/lab_file.h"
#include "activities/shapelab/lab_solid.h"
#include "activities/shapelab/net_space.h"
#include "activities/shapelab/net_space_textures.h"
#include "activities/shapelab/paint_commands.h"
#include "activities/shapelab/paint_pictures.h"
#include "activities/shapelab/paint_state.h"
#include "activities/shapelab/paint_tools.h"
#include "activities/shapelab/problem_screen.h"
#include "activities/shapelab/rotation_controls.h"
#include "activities/shapelab/solid_renderer.h"
#include "activities/shapelab/work_file.h"
#include "engine/engine.h"
#include "engine/game_calls.h"
#include "engine/wait_ticks.h"
#include "kit/drawing.h"
#include "kit/rect16_ops.h"
#include "platform/display.h"

#include <algorithm>
#include <cmath>
#include <memory>

// Must stay defined above theTextures, which is constructed from its background: objects in one
// file are initialised in order of definition.
PaintState g_paint;

namespace {

// Button pictures; the pressed picture is the next id unless said otherwise.
constexpr std::int16_t kNoPicture = 2;
constexpr std::int16_t kBack = 78;
constexpr std::int16_t kOpen = 62;
constexpr std::int16_t kSave = 64;
constexpr std::int16_t kSample = 66;
constexpr std::int16_t kHelp = 68;
constexpr std::int16_t kClear = 72;
constexpr std::int16_t kDone = 74;
constexpr std::int16_t kGuideTalking = 76;
constexpr std::int16_t kGuideResting = 77;
constexpr std::int16_t kStampBack = 98;
constexpr std::int16_t kStampForward = 100;
constexpr std::int16_t kStampTurn = 102;
constexpr std::int16_t kSolid = 110;
constexpr std::int16_t kPalette = 114;
constexpr std::int16_t kMarkerOn = 116;
constexpr std::int16_t kMarkerOff = 118;
constexpr std::int16_t kPrint = 190;

// Sounds.
constexpr std::int16_t kSoundEraser = 524;
constexpr std::int16_t kSoundClear = 523;
constexpr std::int16_t kSoundUndo = 516;
constexpr std::int16_t kSoundRedo = 517;
constexpr std::int16_t kSoundMarker = 519;
constexpr std::int16_t kSoundOpenSave = 506;
constexpr std::int16_t kSoundSample = 508;
constexpr std::int16_t kSoundDone = 511;
constexpr std::int16_t kSoundButton = 512;
constexpr std::int16_t kSoundPrint = 528;
constexpr std::int16_t kSoundStampPage = 531;
constexpr std::int16_t kSoundStampTurn = 530;
constexpr std::int16_t kSoundThickness = 500;

// The 3-D view's viewport (stage), inclusive of its edges.
const Rect16 kView(439, 130, 639, 330);
const Rect16 kSwatch(24, 76, 61, 96);

// Telling rows of each palette set: (colour, red, green, blue), dark to light; the colours
// between two rows are an even ramp.
struct RampPoint {
    std::int32_t colour;
    std::uint8_t red, green, blue;
};
// Rows must rise in colour from 0 to 95 so that PaletteSetColour finds a pair for each shade. Sets
// with five telling rows repeat the last to fill the sixth place; the lookup stops at the pair
// before it.
const std::array<std::array<RampPoint, 6>, 8> kPaletteRamps = {{
    {{{0, 7, 10, 8}, {24, 5, 76, 70}, {48, 3, 137, 125}, {72, 2, 197, 181}, {95, 0, 254, 234}, {95, 0, 254, 234}}},
    {{{0, 48, 48, 49}, {24, 51, 70, 102}, {48, 54, 92, 154}, {72, 56, 111, 202}, {95, 59, 131, 250}, {95, 59, 131, 250}}},
    {{{0, 12, 15, 12}, {24, 25, 60, 12}, {48, 40, 111, 11}, {72, 58, 171, 11}, {95, 75, 230, 10}, {95, 75, 230, 10}}},
    {{{0, 63, 61, 66}, {24, 87, 61, 107}, {48, 112, 62, 150}, {72, 137, 63, 195}, {95, 163, 63, 240}, {95, 163, 63, 240}}},
    {{{0, 56, 56, 55}, {24, 92, 102, 56}, {48, 129, 149, 57}, {72, 168, 200, 58}, {95, 212, 255, 59}, {95, 212, 255, 59}}},
    {{{0, 27, 23, 24}, {24, 80, 22, 40}, {48, 129, 23, 55}, {72, 176, 23, 69}, {95, 231, 22, 85}, {95, 231, 22, 85}}},
    // Set 7's darkest colour is darker than its ramp, which starts at colour 1.
    {{{0, 28, 26, 28}, {1, 56, 49, 55}, {24, 103, 52, 101}, {48, 152, 55, 147}, {72, 198, 58, 190}, {95, 243, 61, 233}}},
    {{{0, 6, 5, 4}, {24, 67, 44, 4}, {48, 127, 83, 3}, {72, 181, 117, 4}, {95, 248, 160, 3}, {95, 248, 160, 3}}},
}};
constexpr std::int32_t kFirstShade = 135;
constexpr std::int32_t kShades = 96;

// Row n - 1 belongs to paintType n, so the row order is the order in which the solid button steps
// through the shapes. Row 7 differs in its last two numbers, and paintType 7 also has its own
// marker height in MarkerAnimY.
const PaintTypeInfo kPaintOrder[] = {
    {1, 970, 230, 232}, {9, 980, 230, 232}, {2, 982, 230, 232}, {8, 976, 230, 232}, {3, 972, 230, 232},
    {4, 988, 230, 232}, {10, 978, 233, 235}, {5, 984, 230, 232}, {6, 986, 230, 232}, {7, 974, 230, 232},
};

// The solid's face textures as its builders and renderer reach them, and the rotation arrows.
NetSpaceTextures theTextures(g_paint.background);
std::unique_ptr<RotationArrows> theArrows;

// Takes the pointer by reference and nulls it, so disposing twice does nothing and the null tests
// elsewhere stay true.
void Dispose(CZebAnim*& anim) {
    if (anim != nullptr) {
        AnimDispose(anim);
        anim = nullptr;
    }
}

void FreePicture(std::int16_t& picture) {
    if (picture > 0) {
        SpriteFree(picture);
    }
    picture = 0;
}

// Runs the engine's press feedback; answers whether the button was released over it.
bool Pressed(CZebAnim* anim, std::int16_t pressed, std::int16_t normal) {
    return TrackButtonPress(anim, pressed, normal) != 0;
}

std::int16_t SteadyMarker() {
    return PaintTypeFor(g_paint.paintType).markerSteady;
}

// The stage point of the marker anim for the current solid.
std::int16_t MarkerAnimY() {
    // markerY counts upwards, so it is taken from 479 less 19, or less 16 for paintType 7: a
    // markerY of 200 gives 260, or 263. RebuildSolidFromNet repeats this sum and must change with
    // it.
    return static_cast<std::int16_t>((g_paint.paintType == 7 ? 463 : 460) - g_paint.markerY);
}

// Used when a turn begins: the marker is stamped into the face textures once and stays there until
// LabPaintIdle restores the pixels on release. The save must come before the stamp, or the marker
// would be saved as part of the painting.
void PutMarkerIntoSolid() {
    if (g_paint.markerMode != 0) {
        ShowNetMarker(true, false);
        SaveUnderNetMarker(SteadyMarker(), g_paint.markerX, g_paint.markerY);
        StampNetMarker(SteadyMarker(), g_paint.markerX, g_paint.markerY);
    }
}

// The steps of a painting stroke once the pointer moved with the button down.
void PaintStrokeMove() {
    std::int16_t x = 0;
    std::int16_t y = 0;
    GetMousePos(&x, &y);
    g_paint.currentX = x;
    g_paint.currentY = y;
    if (g_paint.painting) {
        g_paint.strokeState = kStrokeMoving;
        g_paint.currentY = kNetFlip - y;
        switch (g_paint.tool) {
        case kToolBrush:
            BrushStroke(g_paint.colour, g_paint.thickness);
            break;
        case kToolEraser:
            // Started again when it runs out, so the sound lasts as long as the stroke.
            if (g_paint.eraserChannel == -1 || IsSoundPlaying(g_paint.eraserChannel) == 0) {
                g_paint.eraserChannel = PlaySoundOnChannel(kSoundEraser, 0);
            }
            BrushStroke(g_paint.background, g_paint.thickness);
            break;
        case kToolOval:
            OvalTool();
            break;
        case kToolRect:
            RectTool();
            break;
        case kToolLine:
            LineTool();
            break;
        default:
            // The buckets did their work on the press, so they have no moving step and the stroke
            // ends here.
            g_paint.strokeState = kStrokeIdle;
            break;
        }
    } else if (g_paint.rotating) {
        g_paint.currentY = 479 - y;
        // Turns by the distance since the last step, not since the press: a pointer going from
        // (500, 200) to (510, 195) gives 10 across and 5 up, and the new point then becomes the
        // start of the next step.
        if (g_paint.currentX != g_paint.pressX || g_paint.currentY != g_paint.pressY) {
            RotateByDrag(g_viewTransform, g_paint.currentX - g_paint.pressX, g_paint.currentY - g_paint.pressY);
            g_paint.pressX = g_paint.currentX;
            g_paint.pressY = g_paint.currentY;
            if (g_solidRenderer != nullptr) {
                g_solidRenderer->SetDirty();
            }
        }
    } else if (theArrows != nullptr) {
        theArrows->Held();
    }
}

// On release, the line, rectangle and oval draw their figure once more; a press released
// before any move leaves no figure and ends the stroke.
void FinishShapeStroke() {
    if (g_paint.tool != kToolOval && g_paint.tool != kToolRect && g_paint.tool != kToolLine) {
        return;
    }
    if (g_paint.strokeState == kStrokeMoving) {
        // The tool is called with the state already at kStrokeReleased, which neither test here
        // matches, so later idle passes do not draw the figure again.
        g_paint.strokeState = kStrokeReleased;
        if (g_paint.tool == kToolOval) {
            OvalTool();
        } else if (g_paint.tool == kToolRect) {
            RectTool();
        } else {
            LineTool();
        }
    } else if (g_paint.strokeState == kStrokePressed) {
        g_paint.strokeState = kStrokeIdle;
    }
}

// The line, rectangle and oval must keep their state here, because FinishShapeStroke, called later
// in the same idle pass, decides by it.
void EndStroke() {
    if (g_paint.tool == kToolBrush || g_paint.tool == kToolEraser) {
        g_paint.strokeState = kStrokeIdle;
        g_paint.brushFace = -1;
    }
}

} // namespace

const PaintTypeInfo& PaintTypeFor(std::int32_t paintType) {
    // Out-of-range types are clamped rather than refused: 0 gives the first row and 11 the last.
    return kPaintOrder[std::clamp(paintType, 1, 10) - 1];
}

// Finds the two rows around the colour and blends them linearly. Set 1, colour 12 lies halfway
// from (7, 10, 8) at 0 to (5, 76, 70) at 24, which gives (6, 43, 39). Sets and colours out of
// range are clamped.
std::array<std::uint8_t, 3> PaletteSetColour(std::int32_t set, std::int32_t colour) {
    const auto& points = kPaletteRamps[static_cast<std::size_t>(std::clamp(set, 1, 8) - 1)];
    colour = std::clamp(colour, 0, kShades - 1);
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const RampPoint& a = points[i];
        const RampPoint& b = points[i + 1];
        if (colour >= a.colour && colour <= b.colour) {
            const std::int32_t span = b.colour - a.colour;
            const auto mix = [&](std::uint8_t from, std::uint8_t to) {
                if (span == 0) {
                    return from;
                }
                const double t = static_cast<double>(colour - a.colour) / span;
                return static_cast<std::uint8_t>(std::lround(from + (to - from) * t));
            };
            return {mix(a.red, b.red), mix(a.green, b.green), mix(a.blue, b.blue)};
        }
    }
    return {points.back().red, points.back().green, points.back().blue};
}

// Reads the whole palette first so that the write back changes only the set's 96 shades: colour 0
// goes to entry 135 and colour 95 to entry 230.
void SetPaletteSet() {
    std::array<platform::PaletteEntry, 256> entries{};
    GetStagePalette(0, 256, entries.data());
    for (std::int32_t i = 0; i < kShades; ++i) {
        const auto rgb = PaletteSetColour(g_paint.paletteSet, i);
        const std::int32_t shade = kFirstShade + i;
        platform::PaletteEntry& entry = entries[static_cast<std::size_t>(shade)];
        entry.red = rgb[0];
        entry.green = rgb[1];
        entry.blue = rgb[2];
    }
    SetStagePalette(0, 256, entries.data());
}

void LabPaintInit() {
    // The intro flag must outlive the reset, since LabPaintSetFirstVisit may have raised it before
    // this call.
    const bool firstVisit = g_paint.firstVisit;
    g_paint = PaintState{};
    g_paint.firstVisit = firstVisit;
    // Registered before the first solid is built, because the builders reach the face textures
    // through it; LabPaintFree takes it back.
    SetSolidFaceTextures(&theTextures);
    theArrows = std::make_unique<RotationArrows>(g_viewTransform, EngineRotationArrowsHost());
    theArrows->Layout(0);
    g_paint.backButton = AnimNew(26, 425, kBack);
    // A button that is not to be used shows kNoPicture. LabPaintClick goes by the picture, so a
    // click on it finds no case.
    g_paint.openButton = AnimNew(8, 280, HasSavedWork(nullptr, kLabModule, 4, 5) != 0 ? kOpen : kNoPicture);
    g_paint.saveButton = AnimNew(8, 313, IsSavingAllowed() != 0 ? kSave : kNoPicture);
    g_paint.sampleButton = AnimNew(44, 280, kSample);
    g_paint.doneButton = AnimNew(8, 368, kDone);
    g_paint.guideFigure = AnimNew(8, 346, kGuideResting);
    g_paint.helpButton = AnimNew(44, 313, kHelp);
    g_paint.solidButton = AnimNew(520, 65, kSolid);
    g_paint.paletteButton = AnimNew(520, 8, kPalette);
    g_paint.printButton = AnimNew(8, 390, IsPrintingAllowed() != 0 ? kPrint : kNoPicture);
    g_paint.stampForward = AnimNew(439, 14, kStampForward);
    g_paint.stampBack = AnimNew(455, 14, kStampBack);
    g_paint.stampTurnButton = AnimNew(34, 14, kStampTurn);
    MakeToolButtons();
    g_paint.colourSwatchPicture = SpriteNew(37, 20, 1);
    g_paint.backgroundSwatchPicture = SpriteNew(47, 32, 1);
    g_paint.backgroundSwatch = AnimNew(519, 28, g_paint.backgroundSwatchPicture);
    g_paint.markerAnim = AnimNew(190, 210, kNoPicture);
    ApplyColour();
    FillBackgroundSwatch();
    SetPaletteSet();
    for (std::size_t i = 0; i < kStampCells; ++i) {
        g_paint.stampPictures[i] = NewStampPicture(static_cast<std::int16_t>(kFirstStampPicture + i), 0);
        // Cell 2 starts at x 178. LabPaintMouseDown and UpdatePaintCursor use the same 94 + 42 * i
        // for their hit rectangles, so the three must change together.
        g_paint.stampCells[i] =
            AnimNew(static_cast<std::int16_t>(94 + 42 * i), 11, g_paint.stampPictures[i]);
    }
}

void LabPaintStart() {
    // Starts true so that later visits, which skip the intro, also skip the longer help speech and
    // pauses at the end.
    bool cutShort = true;
    CZebAnim* picture = nullptr;
    CZebAnim* talker = nullptr;
    if (g_paint.firstVisit) {
        g_paint.firstVisit = false;
        UpdateStage(0);
        PurgeSprites();
        PreloadList(10);
        PreloadList(11);
        picture = AnimNew(321, 194, 199);
        talker = AnimNew(333, 119, 213);
        const std::int16_t hello[] = {80, 0};
        cutShort = Speak(talker, 1, 1, nullptr, hello) != 0;
        if (!cutShort) {
            const std::int16_t more[] = {81, 0};
            cutShort = Speak(talker, 1, 1, nullptr, more) != 0;
        }
        if (!cutShort) {
            AnimShowImage(talker, kNoPicture);
            AnimShowImageAt(picture, 380, 321, 119);
            AnimLoadScript(picture, 5);
            cutShort = WaitClickOrSound(picture, true) != 0;
        }
        if (!cutShort) {
            PurgeSprites();
            PreloadList(12);
            PlaySoundId(539);
            CZebAnim* canvas = AnimNew(83, 56, 122);
            AnimToBack(canvas);
            for (std::int16_t frame = 123; frame <= 127; ++frame) {
                AnimPause(canvas, 4);
                AnimQueueImage(canvas, frame);
            }
            cutShort = WaitClickOrSound(canvas, true) != 0;
            AnimDispose(canvas);
        }
        if (cutShort) {
            AnimShowImage(talker, kNoPicture);
            AnimShowImage(picture, kNoPicture);
        }
    }
    // Stamped whether the intro ran, was cut short or was skipped, so the screen starts from
    // canvas frame 127 in each case.
    SpriteStamp(127, 83, 56);
    UpdateStage(0);
    PurgeSprites();

    // The renderer must be in place before RebuildSolidFromNet, which picks its build call by
    // whether there is one.
    delete g_solidRenderer;
    g_solidRenderer = new CSolidRenderer(g_viewTransform);
    g_solidRenderer->SetDirty();
    g_solidRenderer->SetShading(Shading::Smooth);
    g_solidRenderer->UseLabLighting(kPaintingMinimumShade, kMaximumShade);
    g_solidRenderer->SetViewport(kView);
    g_solidRenderer->SetTextureSource(&theTextures);
    theArrows->SetRenderer(g_solidRenderer);

    g_paint.clearButton = AnimNew(87, 447, kClear);
    g_paint.undoButton = AnimNew(387, 446, kUndoPicture);
    // The button of the current marker mode shows its pressed picture, 117 or 119. LabPaintClick
    // has no case for these, so the mode is not chosen twice.
    g_paint.markerOnButton = AnimNew(222, 448, kMarkerOn + 1);
    g_paint.markerOffButton = AnimNew(283, 448, kMarkerOff);

    g_paint.paintType = 1;
    RebuildSolidFromNet(0);
    g_paint.markerMode = 1;
    g_paint.cursorLive = true;
    // 12 is the first steady pass of the marker's blink cycle and one of the two counts at which
    // RefreshPaintView redraws.
    g_paint.viewCounter = 12;
    RefreshPaintView(true);
    // While this is set LabPaintMouseDown and LabPaintIdle return at once, so a click that cuts
    // the speech short does not also paint.
    g_paint.tourRunning = true;
    if (talker != nullptr) {
        AnimDispose(talker);
    }
    if (picture != nullptr) {
        AnimDispose(picture);
    }
    UpdateStage(0);

    if (!cutShort) {
        PlaySoundId(82);
        WaitClickOrSound(nullptr, true);
        AnimPause(g_paint.helpButton, 60);
        AnimWaitDone(g_paint.helpButton);
    }
    FlashButton(g_paint.helpButton, -1);
    PlaySoundId(63);
    WaitClickOrSound(nullptr, true);
    // The stop can fall while the button shows its pressed picture, so the normal one is put back
    // by hand.
    AnimStop(g_paint.helpButton);
    AnimShowImage(g_paint.helpButton, kHelp);
    if (!cutShort) {
        AnimWaitDone(g_paint.helpButton);
        AnimPause(g_paint.guideFigure, 45);
    }
    AnimShowImage(g_paint.guideFigure, kGuideResting);
    AnimWaitDone(g_paint.guideFigure);
    g_paint.tourRunning = false;
}

// Answers 1 when the click was used up and 0 when nothing was done with it, as when the button was
// released off the picture. Actions are chosen by the picture, not by the anim.
std::int16_t LabPaintClick(CZebAnim* anim, std::int16_t picture) {
    if (g_paint.leaving || g_paint.colourPopupOpen || g_paint.patternPopupOpen) {
        return 1;
    }
    // Read before the press is tracked, so letting go of Ctrl during the press does not change the
    // action.
    const bool ctrl = IsCtrlDown() != 0;
    if (g_paint.browserOpen) {
        if (ForwardClickToPanel(anim, picture)) {
            RefreshPaintView(true);
        }
        UpdateStage(0);
        FlushInput(0xFFFF);
        return 1;
    }
    if (theArrows != nullptr && theArrows->Press(picture) != 0) {
        g_paint.arrowHeld = true;
        // The marker goes in before the refresh, and the refresh is not forced: a forced one would
        // save the already marked pixels as if they were the painting.
        PutMarkerIntoSolid();
        RefreshPaintView(false);
        UpdateStage(0);
        FlushInput(0xFFFF);
        return 1;
    }
    bool refresh = false;
    switch (picture) {
    case kBack:
        if (!Pressed(anim, kBack + 1, kBack)) {
            return 0;
        }
        // From here the handlers ignore further input, so nothing new starts while the screen
        // waits to leave.
        g_paint.leaving = true;
        AnimShowImage(anim, kBack);
        AnimWaitDone(anim);
        RequestLeave();
        return 1;
    case kClear:
        if (!Pressed(anim, kClear + 1, kClear)) {
            return 0;
        }
        PlaySoundId(kSoundClear);
        ClearAllFaces();
        AnimShowImage(anim, kClear);
        refresh = true;
        break;
    case kUndoPicture:
    case kRedoPicture:
        if (!Pressed(anim, static_cast<std::int16_t>(picture + 1), picture)) {
            return 0;
        }
        PlaySoundId(picture == kUndoPicture ? kSoundUndo : kSoundRedo);
        SwapUndo();
        refresh = true;
        break;
    case kMarkerOn:
        if (!Pressed(anim, kMarkerOn + 1, kMarkerOn)) {
            return 0;
        }
        PlaySoundId(kSoundMarker);
        g_paint.markerMode = 1;
        AnimShowImage(g_paint.markerOnButton, kMarkerOn + 1);
        AnimShowImage(g_paint.markerOffButton, kMarkerOff);
        refresh = true;
        break;
    case kMarkerOff:
        if (!Pressed(anim, kMarkerOff + 1, kMarkerOff)) {
            return 0;
        }
        PlaySoundId(kSoundMarker);
        g_paint.markerMode = 0;
        AnimShowImage(g_paint.markerOffButton, kMarkerOff + 1);
        AnimShowImage(g_paint.markerOnButton, kMarkerOn);
        ShowNetMarker(false, true);
        refresh = true;
        break;
    case kPrint:
        if (!Pressed(anim, kPrint + 1, kPrint)) {
            return 0;
        }
        PrintPainting();
        break;
    case kSave:
        if (!Pressed(anim, kSave + 1, kSave)) {
            return 0;
        }
        SavePainting(ctrl);
        break;
    case kOpen:
        if (!Pressed(anim, kOpen + 1, kOpen)) {
            return 0;
        }
        // When the picker has only just opened there is nothing to show yet; its painting arrives
        // through ForwardClickToPanel and is refreshed there.
        refresh = OpenPainting(ctrl);
        break;
    case kHelp:
        if (!Pressed(anim, kHelp + 1, kHelp)) {
            return 0;
        }
        PlaySoundId(kSoundButton);
        g_paint.cursorLive = false;
        g_paint.tourRunning = true;
        AnimPause(anim, 10);
        AnimShowImage(anim, kHelp);
        AnimWaitDone(anim);
        PlayPaintTour();
        g_paint.cursorLive = true;
        break;
    case kSample:
        if (!Pressed(anim, kSample + 1, kSample)) {
            return 0;
        }
        PlaySoundId(kSoundSample);
        BeginWaitCursor();
        // Keeps UpdatePaintCursor from replacing the wait cursor during the load.
        g_paint.cursorLive = false;
        // The index moves on even when the sample does not load, so the next click tries the one
        // after it.
        g_paint.sampleIndex = NextSampleIndex(g_paint.sampleIndex, ctrl);
        LoadSamplePattern(g_paint.sampleIndex);
        AnimShowImage(anim, kSample);
        g_paint.cursorLive = true;
        EndWaitCursor();
        refresh = true;
        break;
    case kDone:
        if (!Pressed(anim, kDone + 1, kDone)) {
            return 0;
        }
        PlaySoundId(kSoundDone);
        AnimShowImage(g_paint.guideFigure, kGuideTalking);
        AnimWaitDone(g_paint.guideFigure);
        while (IsSoundPlaying(-1) != 0) {
            WaitTicks(0);
        }
        LabEnterProblems(true);
        return 1;
    case kSolid:
        if (!Pressed(anim, kSolid + 1, kSolid)) {
            return 0;
        }
        BeginWaitCursor();
        PurgeSprites();
        g_paint.cursorLive = false;
        // Steps round the ten shapes: 10 goes on to 1, and with Ctrl 1 goes back to 10. Rebuilding
        // with picture 0 clears the faces, so the painting does not carry over to the new shape.
        g_paint.paintType += ctrl ? -1 : 1;
        if (g_paint.paintType < 1) {
            g_paint.paintType = 10;
        } else if (g_paint.paintType > 10) {
            g_paint.paintType = 1;
        }
        PlaySoundId(kSoundButton);
        RebuildSolidFromNet(0);
        AnimShowImage(anim, kSolid);
        FlushInput(0xFFFF);
        g_paint.cursorLive = true;
        EndWaitCursor();
        refresh = true;
        break;
    case kPalette:
        if (!Pressed(anim, kPalette + 1, kPalette)) {
            return 0;
        }
        g_paint.paletteSet += ctrl ? -1 : 1;
        if (g_paint.paletteSet < 1) {
            g_paint.paletteSet = 8;
        } else if (g_paint.paletteSet > 8) {
            g_paint.paletteSet = 1;
        }
        // Only palette entries change; the painted pixels keep their numbers, so refresh stays
        // false.
        SetPaletteSet();
        AnimShowImage(anim, kPalette);
        PlaySoundId(kSoundButton);
        break;
    case kStampForward:
    case kStampBack:
        if (!Pressed(anim, static_cast<std::int16_t>(picture + 1), picture)) {
            return 0;
        }
        PlaySoundId(kSoundStampPage);
        TurnStampPage(picture == kStampForward ? 1 : -1);
        AnimShowImage(anim, picture);
        break;
    default:
        // Tested here because the expected picture depends on the turn. stampTurn runs 0, 2, 4, 6
        // and back to 0, giving pictures 102, 104, 106 and 108, with the odd id after each as its
        // pressed picture.
        if (picture == kStampTurn + g_paint.stampTurn) {
            if (!Pressed(anim, static_cast<std::int16_t>(picture + 1), picture)) {
                return 0;
            }
            PlaySoundId(kSoundStampTurn);
            RotateStamps();
            g_paint.stampTurn = static_cast<std::int16_t>(g_paint.stampTurn >= 6 ? 0 : g_paint.stampTurn + 2);
            AnimShowImage(anim, static_cast<std::int16_t>(kStampTurn + g_paint.stampTurn));
            FlushInput(0xFFFF);
            break;
        }
        // The thickness buttons run the other way: the normal pictures are odd and the pressed one
        // is the id below. Picture 185 gives choice 2 out of 0 to 3.
        if (picture == 181 || picture == 183 || picture == 185 || picture == 187) {
            if (!Pressed(anim, static_cast<std::int16_t>(picture - 1), picture)) {
                return 0;
            }
            ChooseThickness((picture - 181) / 2);
            break;
        }
        return 0;
    }
    if (refresh) {
        RefreshPaintView(!g_paint.arrowHeld);
    }
    UpdateStage(0);
    FlushInput(0xFFFF);
    return 1;
}

// Tries the places a press can land in a fixed order: net, 3-D view, tools, swatch, stamps. It
// only begins an action; LabPaintIdle does the rest.
void LabPaintMouseDown() {
    if (g_paint.arrowHeld || g_paint.leaving || g_paint.tourRunning || g_paint.browserOpen) {
        return;
    }
    std::int16_t x = 0;
    std::int16_t y = 0;
    GetLastClickPos(&x, &y);
    const std::int32_t face = RegionAt(x, kNetFlip - y);
    if (g_paint.strokeState == kStrokeIdle && face >= 0) {
        g_paint.pressX = g_paint.currentX = x;
        g_paint.pressY = g_paint.currentY = kNetFlip - y;
        g_paint.strokeState = kStrokePressed;
        // The snapshot comes before the tool touches the faces, so undo goes back to the state
        // before this stroke.
        TakeUndoSnapshot(true);
        switch (g_paint.tool) {
        case kToolBrush:
            BrushStroke(g_paint.colour, g_paint.thickness);
            break;
        case kToolEraser:
            g_paint.eraserChannel = PlaySoundOnChannel(kSoundEraser, 0);
            BrushStroke(g_paint.background, g_paint.thickness);
            break;
        case kToolBucket:
            FillTool();
            break;
        case kToolOval:
            OvalTool();
            break;
        case kToolRect:
            RectTool();
            break;
        case kToolLine:
            LineTool();
            break;
        case kToolPatternBucket:
            PatternFillTool();
            break;
        default:
            break;
        }
        g_paint.painting = true;
    } else if (g_solidRenderer != nullptr && g_solidRenderer->ViewportContains(x, y) != 0 && !g_paint.rotating) {
        g_paint.pressX = g_paint.currentX = x;
        // Must use the same 479 - y as PaintStrokeMove, or the first drag step would make the view
        // jump.
        g_paint.pressY = g_paint.currentY = 479 - y;
        g_paint.rotating = true;
        PutMarkerIntoSolid();
    } else if (const std::int32_t tool = ToolAt(x, y); tool != 0) {
        SelectTool(tool);
    } else if (PointInRect16(x, y, &kSwatch) != 0) {
        if (g_paint.colourSwatch != nullptr) {
            OpenColourPopup();
        } else if (g_paint.patternSwatch != nullptr) {
            OpenPatternPopup();
        }
    } else if (!g_paint.stampDragging) {
        for (std::int32_t i = 0; i < kStampCells; ++i) {
            const Rect16 cell(static_cast<std::int16_t>(94 + 42 * i), 11, static_cast<std::int16_t>(133 + 42 * i), 50);
            if (PointInRect16(x, y, &cell) != 0) {
                PickUpStamp(x, y, i);
                break;
            }
        }
    }
    // RefreshPaintView leaves the marker anim alone while the child paints or drags, so the steady
    // picture is put up here; otherwise the blink picture could stay for the whole stroke.
    if (g_paint.markerMode != 0 && (g_paint.painting || g_paint.stampDragging)) {
        ShowNetMarker(true, true);
    }
}

// The button-up half runs on each pass without the button, not just at the release, so its steps
// must do nothing when there is nothing to finish.
void LabPaintIdle() {
    if (g_paint.browserOpen || g_paint.tourRunning || g_paint.leaving) {
        return;
    }
    bool forced = false;
    const bool down = IsMouseDown() != 0;
    if (down) {
        if (g_paint.colourPopupOpen) {
            TrackColourPopup();
            return;
        }
        if (g_paint.stampDragging) {
            DragStamp();
        } else if (g_paint.patternPopupOpen) {
            TrackPatternPopup();
            return;
        } else {
            PaintStrokeMove();
        }
    } else {
        // A turn has ended: the marker that PutMarkerIntoSolid left in the faces is taken out
        // while the flags still tell of the turn, and the forced refresh then draws the solid at
        // rest.
        if (g_paint.arrowHeld || g_paint.rotating) {
            forced = true;
            if (g_paint.markerMode != 0) {
                RestoreUnderNetMarker(SteadyMarker(), g_paint.markerX, g_paint.markerY);
            }
        }
        g_paint.arrowHeld = false;
        g_paint.rotating = false;
        g_paint.painting = false;
        EndStroke();
        // StopAllSounds would silence speech and button sounds too, so it runs only when a tool
        // sound was started.
        if (g_paint.eraserChannel != -1 || g_paint.fillChannel != -1) {
            StopAllSounds();
            g_paint.eraserChannel = -1;
            g_paint.fillChannel = -1;
        }
        if (g_paint.colourPopupOpen) {
            ApplyColour();
            ClosePopup();
        } else if (g_paint.patternPopupOpen) {
            ApplyPattern();
            ClosePopup();
        } else if (g_paint.stampDragging) {
            g_paint.stampDragging = false;
            DropStamp();
        } else {
            if (theArrows != nullptr) {
                theArrows->Release();
            }
            FinishShapeStroke();
        }
    }
    UpdatePaintCursor(down);
    RefreshPaintView(forced);
}

// Lends the marker to the face textures, draws the solid and takes the marker out again.
// viewCounter drives the blink: passes 0 to 11 use the blink picture and 12 to 80 the steady one,
// then it starts over, 81 passes in all.
void RefreshPaintView(bool force) {
    if (g_faceTextures.empty()) {
        return;
    }
    const bool interacting = g_paint.rotating || g_paint.arrowHeld;
    const bool busy = g_paint.painting || g_paint.stampDragging || interacting;
    // Work holds the marker steady. At 12 each pass also stamps it and redraws, since the faces
    // are changing; at 13 it is not stamped again, since PutMarkerIntoSolid has already put it in
    // for the turn.
    if (g_paint.painting || g_paint.stampDragging) {
        g_paint.viewCounter = 12;
    } else if (interacting) {
        g_paint.viewCounter = 13;
    }
    const bool refresh = g_paint.viewCounter == 0 || g_paint.viewCounter == 12 || force;
    const PaintTypeInfo& info = PaintTypeFor(g_paint.paintType);
    const std::int16_t marker = g_paint.viewCounter >= 12 ? info.markerSteady : info.markerBlink;
    if (g_paint.stampDragging) {
        // The stamp goes in before the marker and comes out after it: the pixels saved under the
        // marker may include the stamp, so restoring the marker last would bring parts of the
        // stamp back.
        SaveUnderStamp(g_paint.stampPicture, g_paint.currentX, g_paint.currentY);
        PasteStampIntoFaces(g_paint.stampPicture, g_paint.currentX, g_paint.currentY);
    }
    if (g_paint.markerMode != 0) {
        if (refresh) {
            SaveUnderNetMarker(marker, g_paint.markerX, g_paint.markerY);
            StampNetMarker(marker, g_paint.markerX, g_paint.markerY);
        }
        if (!busy && g_paint.markerAnim != nullptr) {
            AnimShowImageAt(g_paint.markerAnim, marker, static_cast<std::int16_t>(g_paint.markerX), MarkerAnimY());
        }
    }
    // The solid is projected again when the view turned or it was rebuilt, and drawn while the
    // child works and at the marker's two blink changes.
    if (g_solidRenderer != nullptr && (busy || force || (g_paint.markerMode != 0 && refresh))) {
        // With the marker off the counter stands still, perhaps at 0 or 12, so the blink counts
        // ask for a drawing only while it is on.
        g_solidRenderer->Redraw(CurrentSolidMeshes());
    }
    if (g_paint.markerMode != 0) {
        // Taken out after each drawing so that the tools and commands do not pick up the marker as
        // paint. During a turn it stays in until the release.
        if (refresh && !interacting) {
            RestoreUnderNetMarker(marker, g_paint.markerX, g_paint.markerY);
        }
        if (!interacting) {
            g_paint.viewCounter = g_paint.viewCounter >= 80 ? 0 : g_paint.viewCounter + 1;
        }
    }
    if (g_paint.stampDragging) {
        RestoreUnderStamp(g_paint.stampPicture, g_paint.pressX, g_paint.pressY);
    }
}

void ShowNetMarker(bool show, bool wait) {
    if (g_paint.markerAnim == nullptr) {
        return;
    }
    if (show) {
        AnimShowImageAt(g_paint.markerAnim, SteadyMarker(), static_cast<std::int16_t>(g_paint.markerX), MarkerAnimY());
    } else {
        AnimShowImage(g_paint.markerAnim, kNoPicture);
    }
    if (wait) {
        AnimWaitDone(g_paint.markerAnim);
    }
}

// Replaces the solid with the one for paintType, built from the picture, or with cleared faces
// when the picture is 0. The old textures and net marker go before the solid they belong to.
void RebuildSolidFromNet(std::int16_t picture) {
    FreeFaceTextures();
    EndNetMarker();
    if (g_paint.markerMode != 0) {
        ShowNetMarker(false, false);
    }
    FreeSolid();
    const std::int16_t type = static_cast<std::int16_t>(PaintTypeFor(g_paint.paintType).solidType);
    // The net goes first, so the face pictures the build makes lie over it.
    ShowSolidNet(type);
    if (g_solidRenderer != nullptr) {
        BuildSolidByType(type, picture, 0);
    } else {
        BuildSolid(type, picture);
    }
    g_paint.markerX = g_netMarkerPoint.x;
    g_paint.markerY = g_netMarkerPoint.y;
    if (picture == 0) {
        ClearAllFaces();
    }
    if (!g_faceTextures.empty()) {
        UploadFaceTexture(g_faceTextures.front());
    }
    UploadFaceTextures();
    // Taken once the faces hold their starting pixels, so the snapshot is of the new solid.
    TakeUndoSnapshot(false);
    if (g_paint.markerAnim != nullptr) {
        // With the marker off its queue runs on, so that a hide queued before the rebuild
        // still takes effect.
        if (g_paint.markerMode != 0) {
            AnimStop(g_paint.markerAnim);
        }
        AnimToFront(g_paint.markerAnim);
        const std::int16_t y = static_cast<std::int16_t>(479 - (g_paint.paintType == 7 ? 16 : 19) - g_paint.markerY);
        AnimMoveTo(g_paint.markerAnim, static_cast<std::int16_t>(g_paint.markerX), y);
    }
}

// Only queues the flashing; the caller stops it and puts the picture back. Picture -1 means the id
// after the one now shown: Help at 68 flashes with 69. The anim must show its resting picture when
// this is called, since the flash returns to that one.
void FlashButton(CZebAnim* anim, std::int16_t picture) {
    if (anim == nullptr) {
        return;
    }
    const std::int16_t current = AnimGetImage(anim);
    AnimQueueImage(anim, picture == -1 ? static_cast<std::int16_t>(current + 1) : picture);
    AnimPause(anim, 20);
    AnimQueueImage(anim, current);
    AnimPause(anim, 20);
    AnimQueueOp(anim, 12, static_cast<std::int32_t>(0xFBFFFFFF));
}

// Waits for a click, or for the sound and the animation both to finish; with no anim only the
// sound counts. Answers 1 only for a click, which also stops the anim and, if withSound is set,
// the sounds. With neither to wait for, it lasts one pass.
std::int16_t WaitClickOrSound(CZebAnim* anim, bool withSound) {
    // Drops earlier clicks, or one made before the wait would end it at once.
    FlushInput(0xFFFF);
    bool clicked = false;
    for (;;) {
        WaitTicks(0);
        if (PeekMouseClick(1) != 0) {
            clicked = true;
            if (anim != nullptr) {
                AnimStop(anim);
            }
            if (withSound) {
                StopAllSounds();
            }
        }
        const bool soundDone = !withSound || IsSoundPlaying(-1) == 0;
        if (anim != nullptr) {
            if (clicked || (soundDone && AnimIsDone(anim) != 0)) {
                break;
            }
        } else if (soundDone || clicked) {
            break;
        }
    }
    return clicked ? 1 : 0;
}

void UpdatePaintCursor(bool buttonDown) {
    if (!g_paint.cursorLive || g_paint.rotating || g_paint.arrowHeld) {
        return;
    }
    std::int16_t x = 0;
    std::int16_t y = 0;
    GetMousePos(&x, &y);
    const std::int32_t face = RegionAt(x, kNetFlip - y);
    std::int16_t set = 0;
    // During a stroke the tool's cursor stays even off the net. A held button that is not painting
    // gets set 0, or set 7 while a stamp is dragged; the stamp cells count only with the button
    // up.
    if (!g_paint.painting && (face < 0 || buttonDown)) {
        bool overStamp = false;
        for (std::int32_t i = 0; i < kStampCells && !buttonDown; ++i) {
            const Rect16 cell(static_cast<std::int16_t>(94 + 42 * i), 11, static_cast<std::int16_t>(133 + 42 * i), 50);
            overStamp = overStamp || PointInRect16(x, y, &cell) != 0;
        }
        set = g_paint.stampDragging || overStamp ? 7 : 0;
    } else {
        switch (g_paint.tool) {
        case kToolBrush: set = 1; break;
        case kToolEraser: set = 2; break;
        case kToolBucket: set = 3; break;
        case kToolOval:
        case kToolRect:
        case kToolLine: set = 4; break;
        case kToolPatternBucket: set = 5; break;
        default: set = 0; break;
        }
    }
    // Idle comes here on each pass, so the cursors are set only when the choice changes.
    if (set != g_paint.cursorSet) {
        SetCustomCursors(set, 0);
        g_paint.cursorSet = set;
    }
}

void FillBackgroundSwatch() {
    const std::int16_t swatch = g_paint.backgroundSwatchPicture;
    if (swatch > 0) {
        const Rect16 whole(0, 0, 47, 32);
        // Multiplying by 0x01010101 copies the colour byte into four: 135, which is 0x87, becomes
        // 0x87878787.
        FillPictureRect(swatch, &whole, g_paint.background * 0x01010101u);
        std::uint8_t* bits = SpriteGetBits(swatch);
        const std::int16_t stride = SpriteGetStride(swatch);
        if (bits != nullptr) {
            // Row 31 is found by the stride, which need not equal the width of 47; the four corner
            // pixels then take colour 0.
            const std::ptrdiff_t lastRow = std::ptrdiff_t{31} * stride;
            bits[0] = bits[46] = bits[lastRow] = bits[lastRow + 46] = 0;
        }
        SpriteReleaseBits(swatch);
    }
    if (g_paint.backgroundSwatch != nullptr) {
        AnimMoveTo(g_paint.backgroundSwatch, 519, 28);
        // The anim keeps the same picture id, so it has to be told that the pixels changed.
        AnimInvalidate(g_paint.backgroundSwatch);
    }
    UpdateStage(0);
}

// Gives back what LabPaintInit and LabPaintStart made. Pointers and ids are cleared as they go, so
// a second call does not free the anims and pictures again.
void LabPaintFree() {
    SetCustomCursors(0, 0);
    FreePaintCommands();
    FreeFaceTextures();
    FreeSolid();
    delete g_solidRenderer;
    g_solidRenderer = nullptr;
    theArrows.reset();
    SetSolidFaceTextures(nullptr);
    EndStampPaste();
    EndNetMarker();
    for (CZebAnim** anim : {&g_paint.backButton, &g_paint.openButton, &g_paint.saveButton, &g_paint.sampleButton,
                            &g_paint.doneButton, &g_paint.guideFigure, &g_paint.helpButton, &g_paint.solidButton,
                            &g_paint.paletteButton, &g_paint.printButton, &g_paint.stampForward, &g_paint.stampBack,
                            &g_paint.stampTurnButton, &g_paint.colourSwatch, &g_paint.patternSwatch, &g_paint.popup,
                            &g_paint.popupMarker, &g_paint.stampDrag, &g_paint.undoButton, &g_paint.clearButton,
                            &g_paint.markerOnButton, &g_paint.markerOffButton, &g_paint.markerAnim,
                            &g_paint.backgroundSwatch}) {
        Dispose(*anim);
    }
    for (CZebAnim*& anim : g_paint.toolButtons) {
        Dispose(anim);
    }
    for (CZebAnim*& anim : g_paint.thicknessButtons) {
        Dispose(anim);
    }
    // Each cell goes before the picture it shows, just as the swatch anims go before their
    // pictures.
    for (std::size_t i = 0; i < kStampCells; ++i) {
        Dispose(g_paint.stampCells[i]);
        FreePicture(g_paint.stampPictures[i]);
    }
    FreePicture(g_paint.colourSwatchPicture);
    FreePicture(g_paint.backgroundSwatchPicture);
    // With the channels at -1 a later idle pass does not stop sounds on their account.
    g_paint.eraserChannel = -1;
    g_paint.fillChannel = -1;
    g_paint.colourPopupOpen = g_paint.patternPopupOpen = g_paint.stampDragging = false;
}

// Wraps within 0 to 20: forwards 20 goes to 0, backwards 0 goes to 20. A start of -1 gives 0
// forwards and 20 backwards.
std::int16_t NextSampleIndex(std::int16_t index, bool backwards) {
    if (backwards) {
        return static_cast<std::int16_t>(index <= 0 ? kSampleCount - 1 : index - 1);
    }
    return static_cast<std::int16_t>(index + 1 >= kSampleCount ? 0 : index + 1);
}

void FlashRotationArrows(bool on) {
    if (theArrows == nullptr) {
        return;
    }
    if (on) {
        theArrows->Flash();
    } else {
        theArrows->StopFlash();
    }
}

// May be called before LabPaintInit, which carries the flag over its reset; LabPaintStart lowers
// it and plays the intro.
void LabPaintSetFirstVisit() {
    g_paint.firstVisit = true;
}
