/*
 * Serves pictures, string-list texts and animation objects by asking the stage host for the sprite
 * cache, resource reader or animation list at each call, so no such pointer is kept between calls.
 * Where the cache or the list is missing, the functions that need it answer empty, null or -1, or
 * do nothing. Ids are mapped by the host before they reach the cache or an animation object, while
 * the game-facing calls take them as given.
 */
#include "kit/stage_calls.h"

#include "engine/game_calls.h"
#include "engine/game_items.h"
#include "media/anim.h"
#include "media/media_host.h"
#include "media/sprite.h"
#include "media/sprite_cache.h"
#include "resources/string_list.h"

#include <new>
#include <vector>

namespace kit {

PictureBits PicturePixels(std::int16_t id) {
    CSpriteCache* cache = Host().SpriteCache();
    if (cache == nullptr) {
        return {};
    }
    CSprite* sprite = cache->Get(Host().MapResourceId(id), true);
    if (sprite == nullptr || !sprite->EnsureLoaded()) {
        return {};
    }
    return {sprite->Pixels(), sprite->Width(), sprite->Height(), sprite->Stride()};
}

std::int16_t NewPicture(std::int32_t width, std::int32_t height) {
    if (Host().SpriteCache() == nullptr) {
        return -1;
    }
    return SpriteNew(static_cast<std::int16_t>(width), static_cast<std::int16_t>(height), 1);
}

void FreePicture(std::int16_t id) {
    if (Host().SpriteCache() != nullptr) {
        SpriteFree(id);
    }
}

std::string StringListText(std::int16_t id, std::int32_t n, std::size_t maxBytes) {
    // The cast to unsigned below would turn a negative n into a huge index, so it is stopped here.
    if (n < 1 || Host().ReaderFor(Host().MapResourceId(id)) == nullptr) {
        return {};
    }
    const std::vector<std::uint8_t> item = ReadGameItem(kResTypeIST, id);
    const std::string_view text =
        StringListItem(item, static_cast<std::uint32_t>(n)).value_or(std::string_view());
    return std::string(text.substr(0, maxBytes));
}

namespace {

// With the stage origin at (80, 60), game position (10, 20) becomes (90, 80).
POINT StagePoint(Point16 position) {
    const POINT origin = Host().StageOrigin();
    return {position.x + origin.x, position.y + origin.y};
}

} // namespace

CZebAnim* NewAnim(Point16 position, std::int16_t image) {
    CAnimList* anims = Host().Animations();
    if (anims == nullptr) {
        return nullptr;
    }
    return anims->Create(StagePoint(position), Host().MapResourceId(image));
}

void DisposeAnim(CZebAnim* anim) {
    if (anim != nullptr) {
        if (CAnimList* anims = Host().Animations()) {
            anims->Delete(anim);
        }
    }
}

void SwapAnimImage(CZebAnim* anim, std::int16_t image) {
    if (anim != nullptr) {
        // Invalidated on both sides of the change, so that the area of the old picture is covered
        // as well as that of the new one.
        anim->Invalidate();
        anim->SetImage(Host().MapResourceId(image));
        anim->Invalidate();
    }
}

void MoveAnim(CZebAnim* anim, Point16 position) {
    if (anim != nullptr) {
        // The first call must come while the object still has its old position.
        anim->Invalidate();
        anim->SetPosition(StagePoint(position));
        anim->Invalidate();
    }
}

void QueueAnimRedraw(CZebAnim* anim) {
    if (anim != nullptr) {
        anim->Append(kOpMoveBy, 0);
    }
}

void SetAnimUserData(CZebAnim* anim, std::uintptr_t value) {
    if (anim != nullptr) {
        anim->SetUserData(value);
    }
}

} // namespace kit
