/*
 * Supplies the geometry, palette and thumbnails for a panel of saved slots. LayOutSlotPanel turns
 * picture sizes into stage positions, ThumbnailPalette swaps some stage colours and later puts the
 * whole palette back, and LoadSlotThumbnails pairs slot entries with pictures read from the lab
 * file. Whoever loads a table must hand it to FreeSlotThumbnails, and a palette that was set needs
 * its Restore call.
 */
#include "activities/shapelab/slot_panel.h"

#include "engine/game_calls.h"
#include "kit/rect16_ops.h"
#include "platform/display.h"
#include "platform/little_endian.h"
#include "resources/res_mgr.h"

#include <vector>

PictureSize SizeOfPicture(std::int16_t picture) {
    PictureSize size;
    SpriteGetSize(picture, &size.width, &size.height);
    return size;
}

void DisposeAnim(CZebAnim*& anim) {
    if (anim != nullptr) {
        AnimDispose(anim);
        anim = nullptr;
    }
}

std::int16_t FindAnim(std::span<CZebAnim* const> anims, std::int16_t count, const CZebAnim* anim) {
    // The search stops at the shorter of count and the span. A null anim matches the first null
    // entry.
    for (std::int16_t i = 0; i < count && static_cast<std::size_t>(i) < anims.size(); ++i) {
        if (anims[static_cast<std::size_t>(i)] == anim) {
            return i;
        }
    }
    return -1;
}

void LoadPanelPictures(std::int16_t base) {
    // Covers offsets 0 to 14; the scan highlight at 15 is not loaded here.
    for (std::int16_t i = slot_panel::kThumbnailFrame; i <= slot_panel::kTrashFullLit; ++i) {
        SpriteLoad(static_cast<std::int16_t>(base + i));
    }
}

SlotPanelLayout LayOutSlotPanel(std::int16_t rows, std::int16_t columns, PictureSize slot,
                                PictureSize title, PictureSize ok, PictureSize cancel) {
    SlotPanelLayout layout;
    // Slots start 28 pixels in and are 8 apart. Five columns of 100-pixel slots give 108 * 5 + 48
    // = 588; the last slot ends at 560, leaving 28 on the right too.
    const auto width = static_cast<std::int16_t>((slot.width + 8) * columns + 48);
    // The 112 covers the fixed vertical gaps. With at least one row, 28 pixels remain below a
    // button of the OK picture's height.
    const auto height =
        static_cast<std::int16_t>(title.height + ok.height + (slot.height + 9) * rows + 112);
    layout.panel = Rect16(0, 0, width, height);
    // Centring moves the rectangle, so its left and top are read only afterwards; all other
    // positions derive from them.
    CenterRectOnStage(&layout.panel);
    const std::int16_t px = layout.panel.left;
    const std::int16_t py = layout.panel.top;
    layout.title = Point16(static_cast<std::int16_t>(px + 32), static_cast<std::int16_t>(py + 37));
    auto y = static_cast<std::int16_t>(py + 37 + title.height + 30);
    std::int16_t lastRowY = y;
    for (std::int16_t row = 0; row < rows; ++row) {
        auto x = static_cast<std::int16_t>(px + 28);
        for (std::int16_t column = 0; column < columns; ++column) {
            layout.slots.at(static_cast<std::size_t>(row) * static_cast<std::size_t>(columns) +
                            static_cast<std::size_t>(column)) =
                Rect16(x, y, static_cast<std::int16_t>(x + slot.width),
                       static_cast<std::int16_t>(y + slot.height));
            x = static_cast<std::int16_t>(x + slot.width + 8);
        }
        lastRowY = y;
        y = static_cast<std::int16_t>(y + slot.height + 9);
    }
    // Measured from the last row's top, because y has already moved on by a further slot and gap.
    layout.buttonsY = static_cast<std::int16_t>(lastRowY + slot.height + 26);
    layout.cancel = Point16(static_cast<std::int16_t>(px + width - ok.width - 35), layout.buttonsY);
    layout.ok =
        Point16(static_cast<std::int16_t>(layout.cancel.x - cancel.width - 7), layout.buttonsY);
    return layout;
}

bool ThumbnailPalette::Set(std::int16_t item) {
    if (ResItemExists(kResTypeIN, item) == 0) {
        return false;
    }
    std::uint32_t size = 0;
    std::uint8_t* bytes = LoadResItem(kResTypeIN, item, &size);
    // n, the first entry, then red, green and blue of (n - 1) / 3 colours.
    std::vector<std::int16_t> words(size / 2);
    for (std::size_t i = 0; i < words.size(); ++i) {
        words[i] = platform::ReadLeI16(bytes + 2 * i);
    }
    // The words are copies, so the item can be freed before they are checked, and no refusal below
    // leaks it.
    FreeResItem(bytes);
    if (words.size() < 2 || words[0] < 1) {
        return false;
    }
    // The first word counts the words after it: the starting index plus three per colour. A value
    // of 31 means (31 - 1) / 3 = 10 colours, which needs 32 words in all.
    const std::int32_t count = (words[0] - 1) / 3;
    const std::int32_t first = words[1];
    if (first < 0 || first + count > platform::kPaletteSize ||
        words.size() < 2 + 3 * static_cast<std::size_t>(count)) {
        return false;
    }
    // Read only after the checks, so a refused item changes nothing. It overwrites m_kept, so a
    // second Set without a Restore between them would lose the original palette.
    GetStagePalette(0, platform::kPaletteSize, m_kept.data());
    PaletteTable next = m_kept;
    for (std::int32_t i = 0; i < count; ++i) {
        const std::size_t at = 2 + 3 * static_cast<std::size_t>(i);
        platform::PaletteEntry& entry =
            next.at(static_cast<std::size_t>(first) + static_cast<std::size_t>(i));
        // Each component is stored as a 16-bit word, of which only the low byte is kept.
        entry.red = static_cast<std::uint8_t>(words[at]);
        entry.green = static_cast<std::uint8_t>(words[at + 1]);
        entry.blue = static_cast<std::uint8_t>(words[at + 2]);
    }
    SetStagePalette(first, count, next.data());
    BuildRemapTable(m_kept, next, first, count, &m_remap);
    m_changed = true;
    return true;
}

void ThumbnailPalette::Restore() {
    if (m_changed) {
        SetStagePalette(0, platform::kPaletteSize, m_kept.data());
        m_changed = false;
    }
}

SlotTable LoadSlotThumbnails(CRsrcFile* lab, std::int16_t module, std::size_t count) {
    if (lab == nullptr || !lab->IsOpen()) {
        return SlotTable{};
    }
    SlotTable table = ReadSlotTable(*lab, module, count);
    for (SlotEntry& entry : table) {
        if (entry.chunkId == 0) {
            continue;
        }
        entry.picture = lab->ReadPicture(entry.chunkId);
        // Clearing the whole entry also zeroes chunkId, which is how callers recognise an empty
        // slot.
        if (entry.picture <= 0) {
            entry = SlotEntry{};
        }
    }
    return table;
}

void FreeSlotThumbnails(const SlotTable& table) {
    // The table is const and keeps its picture ids, so it must be freed only once.
    for (const SlotEntry& entry : table) {
        if (entry.chunkId != 0 && entry.picture > 0) {
            SpriteFree(entry.picture);
        }
    }
}
