/*
 * Carries out the painting screen's larger commands: opening, saving and printing a painting,
 * loading a sample and playing the guide's tour. Pictures are composed from the current net
 * picture with the face textures drawn over it; loading runs the other way, from a record's canvas
 * rows to a picture the solid is rebuilt from. Open and Save with a panel stretch over several
 * calls: the command makes a work record and a panel, later clicks reach the panel through
 * ForwardClickToPanel, and ClosePanels hands the screen back once it is done. The state shared
 * between those calls lives in thePanels and g_paint.
 */
#include "activities/shapelab/paint_commands.h"

#include "activities/shapelab/file_browser.h"
#include "activities/shapelab/net_space.h"
#include "activities/shapelab/paint_screen.h"
#include "activities/shapelab/paint_state.h"
#include "activities/shapelab/paint_tools.h"
#include "activities/shapelab/region_buffer.h"
#include "activities/shapelab/slot_picker.h"
#include "activities/shapelab/work_file.h"
#include "activities/shapelab/work_record.h"
#include "engine/game_calls.h"
#include "engine/spot_calls.h"
#include "kit/drawing.h"
#include "resources/res_mgr.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <span>
#include <vector>

namespace {

constexpr std::int32_t kResTypeQIV = ResType("QIV");

constexpr std::int16_t kNoPicture = 2;
constexpr std::int16_t kMarkerOn = 116;
constexpr std::int16_t kMarkerOff = 118;
constexpr std::int16_t kPrint = 190;
constexpr std::int16_t kSave = 64;
constexpr std::int16_t kOpen = 62;
constexpr std::int16_t kGuideTalking = 76;
constexpr std::int16_t kGuideResting = 77;
constexpr std::int16_t kSoundPrint = 528;
constexpr std::int16_t kSoundOpenSave = 506;

// The Save browser and the Open picker: a 4 x 5 grid of slots from picture 930, in these colours.
constexpr std::int16_t kPanelRows = 4;
constexpr std::int16_t kPanelColumns = 5;
constexpr std::int16_t kPanelPictures = 930;
const BevelColours kPanelColours{71, 84, 83, 25, 83};

// Colours of the pictures made from the painting.
constexpr std::uint8_t kThumbnailBackground = 83;
constexpr std::uint8_t kPrintPaper = 71;
constexpr std::uint8_t kPrintNet = 25;
// Both ends belong to the range: the thumbnail turns the 96 colours 135 to 230 into a single one.
constexpr std::uint8_t kFirstShade = 135;
constexpr std::uint8_t kLastShade = 230;

// Where the printed picture lies on the stage: the canvas.
const Rect16 kPrintRect(kCanvasStageX, kCanvasStageY, 435, 449);

// The work record and the panel while Open or Save runs.
struct OpenPanels {
    // The panels are given a raw pointer to this record, so it has to outlive them. Declared
    // first, it is also destroyed last.
    std::unique_ptr<WorkRecord> record;
    std::unique_ptr<CShapeFileBrowser> saveBrowser;
    std::unique_ptr<CSlotPicker> openPicker;
    // The panels get this field's address. After the Open picker is done, a nonzero value means
    // the record is to be loaded into the screen.
    std::int16_t confirmed{0};
};
OpenPanels thePanels;

// The screen takes its clicks back from a panel that is done.
void ClosePanels() {
    // The panels are destroyed before the record they point to. Resetting a panel that was never
    // made does nothing, so this serves Open and Save alike, including commands that went straight
    // to a file.
    BeginWaitCursor();
    thePanels.saveBrowser.reset();
    thePanels.openPicker.reset();
    thePanels.record.reset();
    thePanels.confirmed = 0;
    g_paint.browserOpen = false;
    g_paint.cursorLive = true;
    EndWaitCursor();
}

// The start of Open and Save, under the wait cursor: the screen hands its clicks to the panel to
// come, the button shows its own picture again and a new work record is made.
void BeginPanelCommand(CZebAnim* button, std::int16_t picture) {
    // The wait cursor is still on when this returns; SavePainting and OpenPainting each end it
    // themselves.
    BeginWaitCursor();
    g_paint.browserOpen = true;
    g_paint.cursorLive = false;
    PurgeSprites();
    PlaySoundId(kSoundOpenSave);
    AnimShowImage(button, picture);
    AnimWaitDone(button);
    thePanels.record = std::make_unique<WorkRecord>();
}

// Draws every face texture's nonzero pixels into a net-sized picture, each colour through the
// table.
void DrawFaceTextures(std::int16_t picture, const std::array<std::uint8_t, 256>& colours) {
    std::int16_t width = 0;
    std::int16_t height = 0;
    SpriteGetSize(picture, &width, &height);
    std::uint8_t* bits = SpriteGetBits(picture);
    const std::int16_t stride = SpriteGetStride(picture);
    if (bits == nullptr) {
        return;
    }
    for (const CFaceTexture& face : g_faceTextures) {
        for (std::int32_t r = 0; r < face.Height(); ++r) {
            // Texture rows count upwards from the bottom of the box and picture rows downwards, so
            // the row is flipped. With a box bottom of kNetTopY - 10, texture row 0 lands on
            // picture row 10 and texture row 3 on row 7.
            const std::int32_t row = kNetTopY - (face.Box().bottom + r);
            if (row < 0 || row >= height) {
                continue;
            }
            for (std::int32_t c = 0; c < face.Width(); ++c) {
                const std::int32_t column = face.Box().left + c - kNetLeft;
                const std::uint8_t texel = face.Texel(r, c);
                // The zero test looks at the texel before the table is applied, so the net stays
                // visible there and the table's entry 0 is never used. The column test cuts off
                // what would fall outside the picture, as the row test does above.
                if (texel != 0 && column >= 0 && column < width) {
                    bits[static_cast<std::ptrdiff_t>(row) * stride + column] = colours[texel];
                }
            }
        }
    }
    SpriteReleaseBits(picture);
}

std::array<std::uint8_t, 256> IdentityColours() {
    std::array<std::uint8_t, 256> colours{};
    for (std::size_t i = 0; i < colours.size(); ++i) {
        colours[i] = static_cast<std::uint8_t>(i);
    }
    return colours;
}

// The current solid's net picture, loaded; 0 when it cannot be had.
std::int16_t LoadedNetPicture(std::int16_t* width, std::int16_t* height) {
    // The net depends on g_paint.paintType, so a caller that switches to another solid must set
    // the type first. Width and height are written only when the picture loads.
    const std::int16_t net = PaintTypeFor(g_paint.paintType).netPicture;
    if (SpriteLoad(net) == 0) {
        return 0;
    }
    SpriteGetSize(net, width, height);
    return *width > 0 && *height > 0 ? net : 0;
}

// A new blank picture of the current net picture's size, with that net (loaded) and its size;
// 0 when either cannot be had.
std::int16_t NewNetSizedPicture(std::int16_t* net, std::int16_t* width, std::int16_t* height) {
    *net = LoadedNetPicture(width, height);
    if (*net == 0) {
        return 0;
    }
    const std::int16_t picture = SpriteNew(*width, *height, 1);
    // Failure comes back as 0, whatever SpriteNew answered. A picture that is returned belongs to
    // the caller, who has to free it; the net is only lent.
    return picture > 0 ? picture : std::int16_t{0};
}

void ShowMarkerButtons() {
    const bool on = g_paint.markerMode != 0;
    // The button of the current state shows its base picture + 1. With the marker on, the pictures
    // are 117 and 118; with it off, 116 and 119.
    AnimShowImage(g_paint.markerOnButton, on ? kMarkerOn + 1 : kMarkerOn);
    AnimShowImage(g_paint.markerOffButton, on ? kMarkerOff : kMarkerOff + 1);
}

// ---- The tour ----

// One button that blinks in a step of the tour: the picture it blinks to (-1: its own + 1) and
// the picture it shows again afterwards.
struct TourBlink {
    CZebAnim* anim;
    std::int16_t blink;
    std::int16_t own;
};

struct TourStep {
    // The buttons of one step blink together for as long as its sound plays; with arrows set, the
    // rotation arrows flash along with them.
    std::vector<TourBlink> blinks;
    std::int16_t sound;
    bool arrows;
};

// The swatch under the popups: the colour swatch or the pattern swatch, whichever is shown.
CZebAnim* Swatch() {
    // Null when neither swatch is present. The tour's list drops such an entry, and PlayPaintTour
    // tests for it before restoring the swatch.
    return g_paint.colourSwatch != nullptr ? g_paint.colourSwatch : g_paint.patternSwatch;
}

std::int16_t PatternSwatchPicture() {
    return static_cast<std::int16_t>(kFirstPatternSwatch + g_paint.pattern);
}

std::int16_t SwatchPicture() {
    return g_paint.colourSwatch != nullptr ? g_paint.colourSwatchPicture : PatternSwatchPicture();
}

std::int16_t PlainThicknessPicture(std::size_t k) {
    // The plain pictures are the odd numbers 181, 183, 185 and so on. The even number just before
    // each, 180 + 2 * k, is the one the tour blinks to.
    return static_cast<std::int16_t>(181 + 2 * k);
}

// The steps in the order the guide gives them. A button that is not shown (picture 2) is left
// out, and a step left with nothing to show is skipped.
std::vector<TourStep> TourSteps() {
    std::vector<TourStep> steps;
    const auto add = [&steps](std::vector<TourBlink> blinks, std::int16_t sound, bool arrows = false) {
        std::erase_if(blinks, [](const TourBlink& blink) {
            return blink.anim == nullptr || AnimGetImage(blink.anim) == kNoPicture;
        });
        if (!blinks.empty() || arrows) {
            steps.push_back({std::move(blinks), sound, arrows});
        }
    };
    // Reads the picture while the list is being built, before any blinking starts, so that the
    // step can put back what the button showed then.
    const auto own = [](CZebAnim* anim) { return TourBlink{anim, -1, AnimGetImage(anim)}; };

    std::vector<TourBlink> stamps;
    for (std::size_t i = 0; i < kStampCells; ++i) {
        // Stamp cells blink to the empty picture and back to their recorded stamp. A cell that is
        // already empty is dropped by add.
        stamps.push_back({g_paint.stampCells[i], kNoPicture, g_paint.stampPictures[i]});
    }
    add(stamps, 34);
    add({own(g_paint.stampForward), own(g_paint.stampBack)}, 33);
    add({own(g_paint.stampTurnButton)}, 32);
    std::vector<TourBlink> tools;
    for (const std::int32_t tool : {kToolBrush, kToolLine, kToolRect, kToolOval, kToolEraser, kToolBucket}) {
        // The last argument asks for the unselected picture, which matches the tour's state: no
        // tool counts as chosen while it runs.
        tools.push_back({ToolButtonFor(tool), -1, ToolPicture(tool, g_paint.thickness, g_paint.pattern, false)});
    }
    add(tools, 31);
    add({{Swatch(), kNoPicture, g_paint.colourSwatchPicture}}, 30);
    std::vector<TourBlink> thickness;
    for (std::size_t k = 0; k < g_paint.thicknessButtons.size(); ++k) {
        thickness.push_back({g_paint.thicknessButtons[k], static_cast<std::int16_t>(180 + 2 * k),
                             PlainThicknessPicture(k)});
    }
    add(thickness, 29);
    add({{ToolButtonFor(kToolPatternBucket), -1,
          ToolPicture(kToolPatternBucket, g_paint.thickness, g_paint.pattern, false)}},
        28);
    // This step blinks the same swatch as the colour step above, but shows the pattern's picture
    // on it. PlayPaintTour puts the right picture back at the end.
    add({{Swatch(), kNoPicture, PatternSwatchPicture()}}, 101);
    add({own(g_paint.undoButton)}, 27);
    add({own(g_paint.clearButton)}, 26);
    add({own(g_paint.saveButton)}, 25);
    add({own(g_paint.openButton)}, 100);
    add({own(g_paint.sampleButton)}, 24);
    add({own(g_paint.solidButton)}, 23);
    add({own(g_paint.paletteButton)}, 22);
    // No button belongs to this step; the arrows flag alone keeps add from skipping it.
    add({}, 21, true);
    return steps;
}

// Shows a picture and lets the anim's queue run out, so that a blink that follows starts from
// it.
void ShowNow(CZebAnim* anim, std::int16_t picture) {
    AnimShowImage(anim, picture);
    AnimWaitDone(anim);
}

// Plays one step; answers whether a click cut it short.
bool PlayTourStep(const TourStep& step) {
    for (const TourBlink& blink : step.blinks) {
        ShowNow(blink.anim, blink.own);
        FlashButton(blink.anim, blink.blink);
    }
    if (step.arrows) {
        FlashRotationArrows(true);
    }
    PlaySoundId(step.sound);
    const bool clicked = WaitClickOrSound(nullptr, true) != 0;
    // Reached after a click as well as at the end of the sound, so a tour that is cut short leaves
    // no button blinking or in its blink picture.
    for (const TourBlink& blink : step.blinks) {
        AnimStop(blink.anim);
        AnimShowImage(blink.anim, blink.own);
    }
    if (step.arrows) {
        FlashRotationArrows(false);
    }
    return clicked;
}

// Every tool and thickness button in its plain picture.
void ShowPlainTools() {
    for (const std::int32_t tool : {kToolBrush, kToolEraser, kToolBucket, kToolOval, kToolRect, kToolLine,
                                    kToolPatternBucket}) {
        if (CZebAnim* button = ToolButtonFor(tool); button != nullptr) {
            AnimShowImage(button, ToolPicture(tool, g_paint.thickness, g_paint.pattern, false));
        }
    }
    for (std::size_t k = 0; k < g_paint.thicknessButtons.size(); ++k) {
        AnimShowImage(g_paint.thicknessButtons[k], PlainThicknessPicture(k));
    }
}

} // namespace

std::uint8_t ThumbnailShadeColour(std::int32_t paletteSet) {
    static constexpr std::array<std::uint8_t, 8> kColours = {38, 116, 104, 119, 86, 74, 93, 102};
    // Sets count from 1 and the table from 0: set 3 takes entry 2, colour 104. Clamping keeps the
    // index inside the table, so set 0 gets the first colour and set 9 the last.
    return kColours[static_cast<std::size_t>(std::clamp(paletteSet, 1, 8) - 1)];
}

void LoadWorkIntoScreen(const WorkRecord& record) {
    g_paint.markerMode = record.MarkerOn() ? 1 : 0;
    ShowMarkerButtons();
    ShowNetMarker(g_paint.markerMode != 0, false);
    std::int16_t canvas = SpriteNew(static_cast<std::int16_t>(kCanvasWidth), static_cast<std::int16_t>(kCanvasHeight), 1);
    std::uint8_t* bits = canvas > 0 ? SpriteGetBits(canvas) : nullptr;
    if (bits != nullptr) {
        const auto stride = static_cast<std::size_t>(SpriteGetStride(canvas));
        for (std::int32_t r = 0; r < kCanvasHeight; ++r) {
            const auto row = record.CanvasRow(r);
            // Copies the shorter of the two row lengths, so neither the record's row nor the
            // picture's is overrun when the stride differs from the canvas width.
            std::memcpy(bits + static_cast<std::size_t>(r) * stride, row.data(), std::min(row.size(), stride));
        }
        SpriteReleaseBits(canvas);
    }
    // Type and palette set go into g_paint before the rebuild, so that everything called from here
    // on reads the loaded work's values and not those of the previous painting.
    g_paint.paintType = record.PaintType();
    g_paint.paletteSet = record.PaletteSet();
    // The rebuild runs even when no picture could be made, and is then given 0. The canvas is only
    // needed during this call and is freed right after it.
    RebuildSolidFromNet(canvas > 0 ? canvas : std::int16_t{0});
    if (canvas > 0) {
        SpriteFree(canvas);
    }
    SetPaletteSet();
}

bool LoadSamplePattern(std::int16_t n) {
    PurgeSprites();
    const auto id = static_cast<std::int16_t>(kFirstSampleItem + n);
    // Samples count from 0. A number out of range or without a resource is refused before anything
    // is loaded, and the screen's painting stays as it was.
    if (n < 0 || n >= kSampleCount || ResItemExists(kResTypeQIV, id) == 0) {
        return false;
    }
    std::uint32_t size = 0;
    // The smart pointer hands the item to FreeResItem on every way out. The span below only looks
    // into this memory, so the item has to live until the record has been read.
    const std::unique_ptr<std::uint8_t, void (*)(std::uint8_t*)> item(LoadResItem(kResTypeQIV, id, &size),
                                                                      FreeResItem);
    auto record = std::make_unique<WorkRecord>();
    if (item == nullptr || !LoadSampleRecord(std::span<const std::uint8_t>(item.get(), size), *record)) {
        return false;
    }
    LoadWorkIntoScreen(*record);
    return true;
}

std::int16_t ComposeCanvas() {
    std::int16_t net = 0;
    std::int16_t width = 0;
    std::int16_t height = 0;
    const std::int16_t canvas = NewNetSizedPicture(&net, &width, &height);
    if (canvas > 0) {
        // The opaque copy lays down the whole net first, then the painted faces go over it in
        // their true colours. SavePainting stores these pixels, and LoadWorkIntoScreen later
        // rebuilds the faces from them.
        CopyPictureRect(net, Rect16(0, 0, width, height), canvas, Point16(0, 0), kCopyOpaque);
        DrawFaceTextures(canvas, IdentityColours());
    }
    return canvas;
}

void ComposeThumbnailSource(std::int16_t picture) {
    std::int16_t width = 0;
    std::int16_t height = 0;
    const std::int16_t net = LoadedNetPicture(&width, &height);
    // The fill wipes whatever the picture held, since SavePainting passes in the canvas it has
    // just stored. It comes before the net test, so without a net the thumbnail is plain
    // background.
    FillPicture(picture, kThumbnailBackground, 0);
    if (net == 0) {
        return;
    }
    CopyPictureRectTransparent(net, Rect16(0, 0, width, height), picture, Point16(0, 0));
    std::array<std::uint8_t, 256> colours = IdentityColours();
    // The + 1 is there because the end of a fill is exclusive: 135 and 230 are both replaced, 134
    // and 231 keep their own colour. With palette set 2, all 96 shades become colour 116.
    std::fill(colours.begin() + kFirstShade, colours.begin() + kLastShade + 1,
              ThumbnailShadeColour(g_paint.paletteSet));
    DrawFaceTextures(picture, colours);
    if (g_paint.markerMode != 0) {
        const PaintTypeInfo& info = PaintTypeFor(g_paint.paintType);
        std::int16_t markerWidth = 0;
        std::int16_t markerHeight = 0;
        SpriteGetSize(info.markerSteady, &markerWidth, &markerHeight);
        const auto x = static_cast<std::int16_t>(g_paint.markerX - kNetLeft);
        // Net points count upwards and picture rows downwards, so the marker's y is subtracted. A
        // marker at net y 100 is drawn from row 306, or from row 309 for paint type 7.
        const auto y = static_cast<std::int16_t>((g_paint.paintType == 7 ? 409 : 406) - g_paint.markerY);
        CopyPictureRectTransparent(info.markerSteady, Rect16(0, 0, markerWidth, markerHeight), picture,
                                   Point16(x, y));
    }
}

std::int16_t ComposePrintPicture(bool colour) {
    std::int16_t net = 0;
    std::int16_t width = 0;
    std::int16_t height = 0;
    const std::int16_t picture = NewNetSizedPicture(&net, &width, &height);
    if (picture <= 0) {
        return 0;
    }
    FillPicture(picture, kPrintPaper, 0);
    const std::uint8_t* from = SpriteGetBits(net);
    const std::int16_t fromStride = SpriteGetStride(net);
    std::uint8_t* to = SpriteGetBits(picture);
    const std::int16_t toStride = SpriteGetStride(picture);
    if (from != nullptr && to != nullptr) {
        for (std::int32_t r = 0; r < height; ++r) {
            for (std::int32_t c = 0; c < width; ++c) {
                // Every nonzero pixel of the net becomes the one print colour, whatever its own
                // was; zero pixels keep the paper colour from the fill.
                if (from[static_cast<std::ptrdiff_t>(r) * fromStride + c] != 0) {
                    to[static_cast<std::ptrdiff_t>(r) * toStride + c] = kPrintNet;
                }
            }
        }
    }
    SpriteReleaseBits(picture);
    SpriteReleaseBits(net);
    // Without colour the face textures are left out, and the printed sheet shows the net alone.
    if (colour) {
        DrawFaceTextures(picture, IdentityColours());
    }
    return picture;
}

void PrintPainting() {
    BeginWaitCursor();
    PurgeSprites();
    g_paint.cursorLive = false;
    PlaySoundId(kSoundPrint);
    AddSpot(kPrintSpot, &kPrintRect);
    const bool colour = IsColorPrinting() != 0;
    const std::int16_t picture = ComposePrintPicture(colour);
    // The print is taken from the stage: the composed picture is placed over the canvas, the stage
    // is updated, and then the spot covering that area is printed.
    CZebAnim* shown = picture > 0 ? AnimNew(kCanvasStageX, kCanvasStageY, picture) : nullptr;
    if (colour && g_paint.markerMode != 0) {
        // The new anim lies over the canvas, so the marker has to be brought in front of it to
        // appear in print. A print without colour leaves this step out.
        AnimToFront(g_paint.markerAnim);
        ShowNetMarker(true, false);
    }
    UpdateStage(5);
    SetPrintMode(colour ? 1 : 2);
    PrintPicture(kPrintSpot);
    RemoveSpot(kPrintSpot);
    // The anim goes before the picture it shows, so that it never refers to a freed picture.
    if (shown != nullptr) {
        AnimDispose(shown);
    }
    if (picture > 0) {
        SpriteFree(picture);
    }
    AnimShowImage(g_paint.printButton, kPrint);
    EndWaitCursor();
    g_paint.cursorLive = true;
}

void PlayPaintTour() {
    BeginWaitCursor();
    PurgeSprites();
    g_paint.viewCounter = 12;
    g_paint.tourRunning = true;
    RefreshPaintView(true);
    const std::int32_t tool = g_paint.tool;
    // With -1 no tool counts as selected during the tour. The real tool is kept aside and put back
    // before the tool pictures are refreshed.
    g_paint.tool = -1;
    ShowPlainTools();
    AnimShowImage(g_paint.guideFigure, kGuideTalking);
    UpdateStage(0);

    // The list is built once, after ShowPlainTools, and a click during any step ends the whole
    // tour; the restoring below runs either way.
    for (const TourStep& step : TourSteps()) {
        if (PlayTourStep(step)) {
            break;
        }
    }
    // The colour and pattern steps both use this swatch and each leaves its own picture on it, so
    // the last one played may not fit the swatch that is shown.
    if (CZebAnim* swatch = Swatch(); swatch != nullptr) {
        AnimShowImage(swatch, SwatchPicture());
    }

    g_paint.tool = tool;
    RefreshToolImages(false);
    if (CZebAnim* button = ToolButtonFor(kToolPatternBucket); button != nullptr) {
        AnimShowImage(button, ToolPicture(kToolPatternBucket, g_paint.thickness, g_paint.pattern,
                                          tool == kToolPatternBucket));
    }
    ShowThicknessButtons();
    AnimShowImage(g_paint.guideFigure, kGuideResting);
    UpdateStage(0);
    EndWaitCursor();
    g_paint.tourRunning = false;
}

void SavePainting(bool toFile) {
    BeginPanelCommand(g_paint.saveButton, kSave);
    WorkRecord& record = *thePanels.record;
    const std::int16_t picture = ComposeCanvas();
    const std::uint8_t* bits = picture > 0 ? SpriteGetBits(picture) : nullptr;
    if (bits != nullptr) {
        const auto stride = static_cast<std::size_t>(SpriteGetStride(picture));
        for (std::int32_t r = 0; r < kCanvasHeight; ++r) {
            const auto row = record.CanvasRow(r);
            std::memcpy(row.data(), bits + static_cast<std::size_t>(r) * stride, std::min(row.size(), stride));
        }
        SpriteReleaseBits(picture);
        // Has to follow the row copy above: it draws the thumbnail into the same picture and so
        // overwrites the canvas pixels the record needed.
        ComposeThumbnailSource(picture);
    }
    record.SetMarkerOn(g_paint.markerMode != 0);
    record.SetPaintType(g_paint.paintType);
    record.SetPaletteSet(g_paint.paletteSet);
    EndWaitCursor();
    // Saving to a file needs no thumbnail browser, so the picture is freed here and the command
    // finishes within this call. Otherwise the picture is handed to the browser and must stay
    // alive.
    if (toFile) {
        if (picture > 0) {
            SpriteFree(picture);
        }
        SaveWorkToFile(record);
        ClosePanels();
        return;
    }
    thePanels.confirmed = 0;
    thePanels.saveBrowser = std::make_unique<CShapeFileBrowser>(
        kPanelRows, kPanelColumns, kPanelPictures, picture, kLabModule, kPanelColours, &record, nullptr, true,
        &thePanels.confirmed);
    // A browser that could not open (another player holds the file) has said so already.
    if (thePanels.saveBrowser->Done()) {
        ClosePanels();
    }
}

// True only when a file was loaded during this call. With the picker the answer is false, and
// ForwardClickToPanel reports the load once a slot has been confirmed.
bool OpenPainting(bool fromFile) {
    BeginPanelCommand(g_paint.openButton, kOpen);
    EndWaitCursor();
    if (fromFile) {
        const bool loaded = OpenWorkFromFile(*thePanels.record);
        if (loaded) {
            LoadWorkIntoScreen(*thePanels.record);
        }
        ClosePanels();
        return loaded;
    }
    thePanels.confirmed = 0;
    thePanels.openPicker = std::make_unique<CSlotPicker>(kPanelRows, kPanelColumns, kPanelPictures, kLabModule,
                                                         kPanelColours, thePanels.record.get(), nullptr,
                                                         &thePanels.confirmed);
    if (thePanels.openPicker->Done()) {
        ClosePanels();
    }
    return false;
}

bool ForwardClickToPanel(CZebAnim* anim, std::int16_t picture) {
    if (thePanels.saveBrowser != nullptr) {
        thePanels.saveBrowser->HandleClick(anim, picture);
        if (thePanels.saveBrowser->Done()) {
            ClosePanels();
        }
        return false;
    }
    bool loaded = false;
    if (thePanels.openPicker != nullptr) {
        thePanels.openPicker->HandleClick(anim, picture);
        if (thePanels.openPicker->Done()) {
            // Worked out and acted on before ClosePanels, which clears the confirmation and
            // destroys the record the work is loaded from.
            loaded = thePanels.confirmed != 0 && thePanels.record != nullptr;
            if (loaded) {
                LoadWorkIntoScreen(*thePanels.record);
            }
            ClosePanels();
        }
    }
    return loaded;
}

// Drops the panels in the same order as ClosePanels, but without the wait cursor and without
// making the screen's cursor live again.
void FreePaintCommands() {
    thePanels.saveBrowser.reset();
    thePanels.openPicker.reset();
    thePanels.record.reset();
    thePanels.confirmed = 0;
    g_paint.browserOpen = false;
}

// Null while no Save browser is open. The browser stays owned by thePanels, so the pointer must
// not be kept beyond the click that may close it.
CShapeFileBrowser* PaintSaveBrowser() {
    return thePanels.saveBrowser.get();
}

CSlotPicker* PaintOpenPicker() {
    return thePanels.openPicker.get();
}
