// The painting screen's commands behind its Open, Save, Sample, Print and Help buttons: moving
// the painting between the screen and a work record, the sample paintings, the pictures made
// from the painting (canvas, thumbnail source, print) and the spoken tour of the buttons.
#pragma once

#include <cstdint>

class CZebAnim;

class CShapeFileBrowser;
class CSlotPicker;
struct WorkRecord;

// The stage hot spot the printed picture lies under.
inline constexpr std::int16_t kPrintSpot = 851;
// How many sample paintings the module holds ('QIV' 100 onwards).
inline constexpr std::int16_t kSampleCount = 21;
inline constexpr std::int16_t kFirstSampleItem = 100;

// Shows a work record on the screen: the marker as the record has it, its solid cut from its
// canvas and its palette set. The record's fields must already be known sound (LoadWorkRecord).
void LoadWorkIntoScreen(const WorkRecord& record);
// Loads sample painting n (0..20); a missing or damaged sample leaves the screen as it is.
// Answers whether it was shown.
bool LoadSamplePattern(std::int16_t n);

// A new 349 x 395 picture: the current solid's net with every face texture drawn over it; 0
// when the net picture cannot be had.
std::int16_t ComposeCanvas();
// Redraws `picture` (a canvas-sized picture) as the source of a thumbnail: colour 83 behind the
// net, the textures drawn over it with every shade 135..230 in the palette set's one colour,
// and the steady marker while it is shown.
void ComposeThumbnailSource(std::int16_t picture);
// A new net-sized picture for printing: the net in colour 25 on colour 71, with the face
// textures over it when printing in colour; 0 when the net picture cannot be had.
std::int16_t ComposePrintPicture(bool colour);
// The colour every shade of a thumbnail takes for palette set 1..8.
std::uint8_t ThumbnailShadeColour(std::int32_t paletteSet);

// The Print button's action, run after its press feedback.
void PrintPainting();
// The Save button's action: the painting into a new work record, then the Save browser, where
// the child puts it into a slot, or with `toFile` (Ctrl) a file chosen in the file dialog.
void SavePainting(bool toFile);

// The Open button's action: the Open picker, where the child picks a saved painting, or with
// `fromFile` (Ctrl) a painting file chosen in the file dialog, shown at once. Answers whether a
// painting was shown.
bool OpenPainting(bool fromFile);

// While the Save browser or the Open picker is open, the screen's clicks go to it; once it is
// done it is closed, and a painting the picker read is shown. Answers whether one was.
bool ForwardClickToPanel(CZebAnim* anim, std::int16_t picture);
// Closes any open browser and lets the work record go (the screen is torn down).
void FreePaintCommands();
// The open Save browser and Open picker, or null.
CShapeFileBrowser* PaintSaveBrowser();
CSlotPicker* PaintOpenPicker();

// The spoken tour: each group of buttons blinks while its clip plays; a click ends it.
void PlayPaintTour();
