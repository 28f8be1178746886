// Custom arrow and wait cursors built from CUR items: a picture of the module and a hot spot.
#include "engine/engine.h"
#include "engine/game_items.h"
#include "media/palette.h"
#include "media/sprite.h"
#include "media/sprite_cache.h"
#include "platform/cursor.h"
#include "platform/little_endian.h"
#include "resources/res_mgr.h"

#include <algorithm>

namespace {

// Three little-endian 16-bit values: the picture id at offset 0, the hot spot's x at 2 and its y
// at 4.
constexpr std::size_t kCurItemSize = 6;

// The cursor of CUR item id, its colours taken through the stage palette; null when the item or
// its picture is missing.
std::shared_ptr<const platform::CursorPicture> BuildCursor(CZebEngine& engine, std::int16_t id) {
    const std::vector<std::uint8_t> item = ReadGameItem(kResTypeCUR, id);
    // A short or empty item gives null here, before the reads at offsets 2 and 4 could run past
    // its end.
    if (item.size() < kCurItemSize) {
        return nullptr;
    }
    const std::int16_t spriteId = platform::ReadLeI16(item.data());
    CSprite* sprite = engine.SpriteCache()->Get(engine.MapResId(spriteId), true);
    if (sprite == nullptr || !sprite->EnsureLoaded() || sprite->Pixels() == nullptr) {
        return nullptr;
    }

    auto cursor = std::make_shared<platform::CursorPicture>();
    cursor->hotX = platform::ReadLeI16(item.data() + 2);
    cursor->hotY = platform::ReadLeI16(item.data() + 4);
    const platform::PaletteEntries& palette = engine.StagePalette()->Colours();
    const int rows = std::min(sprite->Height(), platform::kCursorSize);
    const int columns = std::min(sprite->Width(), platform::kCursorSize);
    for (int y = 0; y < platform::kCursorSize; ++y) {
        std::uint32_t maskWord = 0;
        for (int x = 0; x < platform::kCursorSize; ++x) {
            // A picture smaller than the cursor is filled up with index 0, so a 20-pixel-wide one
            // leaves column 20 onward masked; a larger one is cut at the right and bottom.
            const std::uint8_t index =
                y < rows && x < columns ? sprite->Pixels()[y * sprite->Stride() + x] : 0;
            const platform::PaletteEntry& colour = palette[index];
            cursor->colours[static_cast<std::size_t>(y) * platform::kCursorSize + static_cast<std::size_t>(x)] =
                (std::uint32_t{colour.red} << 16) | (std::uint32_t{colour.green} << 8) |
                colour.blue;
            // Index 0 is the see-through colour. The leftmost pixel takes the highest bit, so x =
            // 9 sets 1 << 22, or 0x00400000.
            if (index == 0) {
                maskWord |= 1u << (31 - x);
            }
        }
        // The mask bytes go out highest first, keeping the pixels in left-to-right order:
        // 0x00400000 becomes 00 40 00 00.
        for (int byte = 0; byte < 4; ++byte) {
            cursor->mask[static_cast<std::size_t>(y) * 4 + static_cast<std::size_t>(byte)] =
                static_cast<std::uint8_t>(maskWord >> (24 - 8 * byte));
        }
    }
    return cursor;
}

} // namespace

void CZebEngine::SetCustomCursors(std::int16_t arrowId, std::int16_t waitId) {
    // The wait count tells which cursor is showing. Only that one is replaced on screen; the other
    // change shows when the count next reaches or leaves 0.
    if (arrowId == 0 && m_customArrowCursor) {
        if (m_waitCount == 0) {
            platform::SetCursor(platform::CursorShape::Arrow);
        }
        m_customArrowCursor.reset();
    }
    if (waitId == 0 && m_customWaitCursor) {
        if (m_waitCount != 0) {
            platform::SetCursor(platform::CursorShape::Wait);
        }
        m_customWaitCursor.reset();
    }
    if (arrowId != 0) {
        std::shared_ptr<const platform::CursorPicture> arrow = BuildCursor(*this, arrowId);
        // A failed build keeps the previous arrow and ends the call, so waitId is not tried
        // either. A removal asked for with id 0 has already been done above.
        if (!arrow) {
            return;
        }
        m_customArrowCursor = std::move(arrow);
        if (m_waitCount == 0) {
            SetArrowCursor();
        }
    }
    if (waitId != 0) {
        std::shared_ptr<const platform::CursorPicture> wait = BuildCursor(*this, waitId);
        if (!wait) {
            return;
        }
        m_customWaitCursor = std::move(wait);
        if (m_waitCount != 0) {
            SetWaitCursor();
        }
    }
}
