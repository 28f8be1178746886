// What the Save browser and the Open picker share: where the parts of a panel of saved-painting
// slots stand, the thumbnails' palette set while a panel is open, and the saved thumbnails read
// from the child's lab file.
#pragma once

#include "activities/shapelab/lab_file.h"
#include "kit/drawing.h"
#include "kit/stage_colours.h"
#include "media/point16.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

class CZebAnim;

// Pictures of a panel, from its base picture B.
namespace slot_panel {
inline constexpr std::int16_t kThumbnailFrame = 0;
inline constexpr std::int16_t kSelectionMarker = 1;
inline constexpr std::int16_t kEmptySlot = 2;
inline constexpr std::int16_t kSlotLit = 3;
inline constexpr std::int16_t kCancel = 4;
inline constexpr std::int16_t kCancelPressed = 5;
inline constexpr std::int16_t kOk = 6;
inline constexpr std::int16_t kOkPressed = 7;
inline constexpr std::int16_t kOkUnavailable = 8;
inline constexpr std::int16_t kOpenTitle = 9;
inline constexpr std::int16_t kSaveTitle = 10;
inline constexpr std::int16_t kTrashEmpty = 11;
inline constexpr std::int16_t kTrashEmptyLit = 12;
inline constexpr std::int16_t kTrashFull = 13;
inline constexpr std::int16_t kTrashFullLit = 14;
inline constexpr std::int16_t kScanHighlight = 15;

inline constexpr std::int16_t kNoPicture = 2;
inline constexpr std::int16_t kMaxRows = 5;
inline constexpr std::int16_t kMaxColumns = 5;
inline constexpr std::size_t kMaxSlots = static_cast<std::size_t>(kMaxRows) * kMaxColumns;
// The thumbnails' palette item ('IN#').
inline constexpr std::int16_t kThumbnailPaletteItem = 899;
inline constexpr std::int16_t kSoundPlaced = 898;
inline constexpr std::int16_t kSoundTrashed = 899;
// Where the panels' container errors are told (string lists of the module).
inline constexpr std::int16_t kErrorTexts = 986;
inline constexpr std::int16_t kErrorPlaces = 987;
} // namespace slot_panel

struct PictureSize {
    std::int16_t width{0};
    std::int16_t height{0};
};

// The parts of a panel, in stage coordinates.
struct SlotPanelLayout {
    Rect16 panel;
    Point16 title;
    // Slot i = row * columns + column; only rows * columns of them are used.
    std::array<Rect16, slot_panel::kMaxSlots> slots{};
    Point16 ok;
    Point16 cancel;
    // The top of the OK and Cancel row.
    std::int16_t buttonsY{0};
};

// The size of a picture (0 x 0 when it does not exist).
PictureSize SizeOfPicture(std::int16_t picture);
// Disposes of the anim, when there is one, and forgets it.
void DisposeAnim(CZebAnim*& anim);
// Which of the first `count` anims is `anim`; -1 for none.
std::int16_t FindAnim(std::span<CZebAnim* const> anims, std::int16_t count, const CZebAnim* anim);

// Loads the panel pictures B .. B + 14 ahead.
void LoadPanelPictures(std::int16_t base);

// Lays out a panel of rows x columns slots of the slot picture's size under a title, centred on
// the stage, with OK and Cancel along the bottom right.
SlotPanelLayout LayOutSlotPanel(std::int16_t rows, std::int16_t columns, PictureSize slot,
                                PictureSize title, PictureSize ok, PictureSize cancel);

// The thumbnails' palette: while a panel is open, the entries an 'IN#' item lists replace those
// of the stage palette; the whole palette as it was comes back when the panel closes.
class ThumbnailPalette {
public:
    // Keeps the stage palette and sets the item's entries; false (and nothing changed) when the
    // item is missing or does not hold a whole range of colours.
    bool Set(std::int16_t item);
    bool Changed() const { return m_changed; }
    // Maps the colours the set entries had before onto the nearest of the new palette.
    const ColourTable& Remap() const { return m_remap; }
    // Puts the kept palette back when it was changed.
    void Restore();

private:
    bool m_changed{false};
    PaletteTable m_kept{};
    ColourTable m_remap{};
};

// The slot table of the lab file as a panel shows it (ReadSlotTable), with each used entry's
// picture replaced by its thumbnail read from the file; an entry whose thumbnail cannot be read
// becomes an empty slot. Without an open lab file every slot is empty.
SlotTable LoadSlotThumbnails(CRsrcFile* lab, std::int16_t module, std::size_t count);

// Frees every thumbnail picture of the table.
void FreeSlotThumbnails(const SlotTable& table);
