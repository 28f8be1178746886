#include "engine/engine.h"
#include "engine/game_calls.h"
#include "media/sprite.h"
#include "media/sprite_cache.h"

#include <new>

namespace {

CSpriteCache& Cache() {
    return *theEngine->m_spriteCache;
}

// The sprite of a game id, loaded; null when it cannot be had.
CSprite* Fetch(std::int16_t id) {
    return Cache().Get(theEngine->MapResId(id), true);
}

bool IsNoImage(std::int16_t id) {
    return id % CZebEngine::kIdSplit == 2;
}

// Enters a new program-made sprite under the first free id of the current module counting
// down from number 989; gives its number, or -1. blank: width x height pixels of index 0.
std::int16_t NewSprite(bool blank, std::int32_t width, std::int32_t height, bool transparent) {
    const std::int32_t base = theEngine->m_currentModule * CZebEngine::kIdSplit;
    for (std::int32_t id = base + 989; id >= base; --id) {
        if (Cache().Get(id, true) != nullptr) {
            continue; // a picture of the file or one made earlier
        }
        CSprite* sprite = Cache().Lookup(id);
        if (sprite == nullptr) {
            return -1;
        }
        if (blank) {
            try {
                sprite->CreateBlank(width, height);
            } catch (const std::bad_alloc&) {
                return -1;
            }
        }
        sprite->SetProgramMade(true);
        sprite->SetTransparent(transparent);
        return static_cast<std::int16_t>(id % CZebEngine::kIdSplit);
    }
    return -1;
}

} // namespace

std::int16_t SpriteNew(std::int16_t width, std::int16_t height, std::int16_t transparent) {
    return NewSprite(true, width, height, transparent != 0);
}

std::int16_t SpriteNewEmpty(std::int16_t transparent) {
    return NewSprite(false, 0, 0, transparent != 0);
}

void SpriteFree(std::int16_t id) {
    const std::int32_t mapped = theEngine->MapResId(id);
    Cache().RemoveSprites(mapped, mapped);
}

std::int16_t SpriteLoad(std::int16_t id) {
    return Fetch(id) != nullptr ? 1 : 0;
}

void SpriteGetSize(std::int16_t id, std::int16_t* width, std::int16_t* height) {
    const CSprite* sprite = IsNoImage(id) ? nullptr : Fetch(id);
    *width = sprite != nullptr ? static_cast<std::int16_t>(sprite->Width()) : 0;
    *height = sprite != nullptr ? static_cast<std::int16_t>(sprite->Height()) : 0;
}

std::int16_t SpriteHalfWidth(std::int16_t id) {
    std::int16_t width = 0;
    std::int16_t height = 0;
    SpriteGetSize(id, &width, &height);
    return static_cast<std::int16_t>(width >> 1);
}

std::int16_t SpriteHalfHeight(std::int16_t id) {
    std::int16_t width = 0;
    std::int16_t height = 0;
    SpriteGetSize(id, &width, &height);
    return static_cast<std::int16_t>(height >> 1);
}

std::uint8_t* SpriteGetBits(std::int16_t id) {
    CSprite* sprite = Fetch(id);
    return sprite != nullptr ? sprite->Pixels() : nullptr;
}

void SpriteReleaseBits(std::int16_t) {}

std::int16_t SpriteGetStride(std::int16_t id) {
    const CSprite* sprite = Fetch(id);
    return sprite != nullptr ? static_cast<std::int16_t>(sprite->Stride()) : -1;
}

std::int16_t SpriteIsProgramMade(std::int16_t id) {
    const CSprite* sprite = Fetch(id);
    return sprite != nullptr && sprite->IsProgramMade() ? 1 : 0;
}
