/*
 * Shows one of two cached sprites as a button and recolours their pixels in place when the palette
 * changes. Setup has to come first, because it fetches the sprites; without a current picture
 * nothing is drawn, hit or marked dirty. Changes of state or visibility only mark an area dirty
 * through the engine, and Draw later paints the dirty parts. RemapPictures and RestorePictures
 * share the pristine copies, where a non-empty copy means that the sprite's pixels have been
 * remapped.
 */
#include "engine/two_state_button.h"

#include "engine/engine.h"
#include "media/dib.h"
#include "media/palette.h"
#include "media/rect_list.h"
#include "media/sprite.h"
#include "media/sprite_cache.h"

#include <algorithm>
#include <cstring>

namespace {

// The rectangle of a picture placed with its hot point at (x, y).
RECT PictureRect(const CSprite& sprite, std::int32_t x, std::int32_t y) {
    // A 40 x 20 picture with hot point (10, 5) placed at (100, 50) covers 90..130 by 45..65, right
    // and bottom excluded.
    const std::int32_t left = x - sprite.HotX();
    const std::int32_t top = y - sprite.HotY();
    return RECT{left, top, left + sprite.Width(), top + sprite.Height()};
}

std::size_t PixelBytes(const CSprite& sprite) {
    return static_cast<std::size_t>(sprite.Stride()) * static_cast<std::size_t>(sprite.Height());
}

} // namespace

void CTwoStateButton::Setup(std::int32_t x, std::int32_t y, std::int32_t state,
                            std::int32_t firstId, std::int32_t secondId, std::int32_t shown) {
    // This must run before the sprite pointers change: the pristine copies belong to the old
    // sprites and would otherwise be written into the new ones or lost.
    RestorePictures();
    m_x = x;
    m_y = y;
    m_state = state;
    m_shown = shown;
    CSpriteCache* cache = theEngine != nullptr ? theEngine->SpriteCache() : nullptr;
    m_pictures[0].sprite = cache != nullptr ? cache->Get(firstId, true) : nullptr;
    m_pictures[1].sprite = cache != nullptr ? cache->Get(secondId, true) : nullptr;
    m_setUp = true;
}

void CTwoStateButton::SetShown(std::int32_t shown) {
    m_shown = shown;
    InvalidateArea();
}

void CTwoStateButton::Toggle() {
    m_state = m_state == 0 ? 1 : 0;
    InvalidateArea();
}

void CTwoStateButton::SetState(std::int32_t state) {
    // The two pictures can differ in size and hot point, so the old one's area is marked while
    // m_state still selects it, and the new one's after the change.
    InvalidateArea();
    m_state = state;
    InvalidateArea();
}

CSprite* CTwoStateButton::CurrentPicture() const {
    if (m_state != 0) {
        return m_pictures[1].sprite;
    }
    return m_pictures[0].sprite != nullptr ? m_pictures[0].sprite : m_pictures[1].sprite;
}

std::int32_t CTwoStateButton::HitTest(std::int32_t x, std::int32_t y) const {
    const CSprite* picture = CurrentPicture();
    if (m_shown == 0 || picture == nullptr) {
        return 0;
    }
    return PictureRect(*picture, m_x, m_y).contains(POINT{x, y}) ? 1 : 0;
}

void CTwoStateButton::Draw(CDibG& surface, const CRectList& dirty) const {
    CSprite* picture = CurrentPicture();
    if (m_shown == 0 || picture == nullptr) {
        return;
    }
    const std::int32_t w = picture->Width();
    const std::int32_t h = picture->Height();
    // The box reaches a full width and height to each side, so it covers the picture wherever
    // inside it the hot point lies. A 40 x 20 picture at (100, 50) gives 60..140 by 30..70.
    const RECT around{m_x - w, m_y - h, m_x + w, m_y + h};
    if (!dirty.Intersects(around)) {
        return;
    }
    const POINT at{m_x, m_y};
    for (const RECT& part : dirty.Rects()) {
        surface.DrawSpriteClipped(picture, &at, &part, true);
    }
}

void CTwoStateButton::InvalidateArea() const {
    const CSprite* picture = CurrentPicture();
    if (picture == nullptr || theEngine == nullptr) {
        return;
    }
    const RECT area = PictureRect(*picture, m_x, m_y);
    theEngine->Invalidate(&area);
}

void CTwoStateButton::RemapPictures(const CPaletteItem& drawnIn, const CPaletteItem& to) {
    const bool firstRemap =
        std::all_of(m_pictures.begin(), m_pictures.end(),
                    [](const Picture& picture) { return picture.pristine.empty(); });
    // Later remaps keep the colours stored here and ignore drawnIn, because the pristine pixels
    // still refer to the first palette. Once RestorePictures has cleared the copies, the next call
    // counts as a first remap again.
    if (firstRemap) {
        m_pristineColours = drawnIn.Colours();
    }
    if (to.Colours() == m_pristineColours) {
        RestorePictures();
        return;
    }
    // Each pixel value is replaced by the index in the new palette whose colour is nearest to the
    // one it had in the pristine palette.
    std::uint8_t map[256];
    for (std::size_t v = 0; v < 256; ++v) {
        const platform::PaletteEntry& c = m_pristineColours[v];
        map[v] = static_cast<std::uint8_t>(
            platform::NearestEntry(to.Colours(), c.red, c.green, c.blue));
    }
    for (Picture& picture : m_pictures) {
        CSprite* sprite = picture.sprite;
        // Both states may show one sprite: it is remapped once.
        if (sprite == nullptr || (&picture == &m_pictures[1] && sprite == m_pictures[0].sprite) ||
            !sprite->EnsureLoaded()) {
            continue;
        }
        // An empty copy fails this test on the first remap, so the copy is taken while the pixels
        // are still unmapped.
        if (picture.pristine.size() != PixelBytes(*sprite)) {
            picture.pristine.assign(sprite->Pixels(), sprite->Pixels() + PixelBytes(*sprite));
            // Remapped pixels differ from the item: a purge and reload would bring back the
            // pristine ones, which the next remap would then map a second time.
            sprite->SetPurgeable(false);
            theEngine->SpriteCache()->GetPurgeList().Remove(sprite);
        }
        // The map is indexed by pristine values, so the pixels are put back first; mapping already
        // remapped pixels would look up the wrong colours.
        std::memcpy(sprite->Pixels(), picture.pristine.data(), picture.pristine.size());
        sprite->RemapPixels(map);
    }
}

void CTwoStateButton::RestorePictures() {
    for (Picture& picture : m_pictures) {
        CSprite* sprite = picture.sprite;
        if (picture.pristine.empty() || sprite == nullptr) {
            picture.pristine.clear();
            continue;
        }
        // The copy goes back only if the sprite still has pixels of the same total size; otherwise
        // memcpy would write to null or past the buffer.
        if (sprite->Pixels() != nullptr && PixelBytes(*sprite) == picture.pristine.size()) {
            std::memcpy(sprite->Pixels(), picture.pristine.data(), picture.pristine.size());
            // Undoes the purge lock that RemapPictures set, now that the pixels match the item
            // again and a reload would give the same ones.
            sprite->SetPurgeable(true);
            theEngine->SpriteCache()->GetPurgeList().Touch(sprite);
        }
        picture.pristine.clear();
    }
}
