#include "kit/stage_calls.h"

#include "engine/engine.h"
#include "engine/game_calls.h"
#include "engine/game_items.h"
#include "media/anim.h"
#include "resources/res_mgr.h"
#include "resources/string_list.h"
#include "media/sprite.h"
#include "media/sprite_cache.h"

#include <new>
#include <vector>

namespace kit {

PictureBits PicturePixels(std::int16_t id) {
    if (theEngine == nullptr || theEngine->SpriteCache() == nullptr) {
        return {};
    }
    CSprite* sprite = theEngine->SpriteCache()->Get(theEngine->MapResId(id), true);
    if (sprite == nullptr || !sprite->EnsureLoaded()) {
        return {};
    }
    return {sprite->Pixels(), sprite->Width(), sprite->Height(), sprite->Stride()};
}

std::int16_t NewPicture(std::int32_t width, std::int32_t height) {
    if (theEngine == nullptr || theEngine->SpriteCache() == nullptr) {
        return -1;
    }
    return SpriteNew(static_cast<std::int16_t>(width), static_cast<std::int16_t>(height), 1);
}

void FreePicture(std::int16_t id) {
    if (theEngine != nullptr && theEngine->SpriteCache() != nullptr) {
        SpriteFree(id);
    }
}

std::string StringListText(std::int16_t id, std::int32_t n, std::size_t maxBytes) {
    if (theEngine == nullptr || n < 1) {
        return {};
    }
    const std::vector<std::uint8_t> item = ReadGameItem(kResTypeIST, id);
    const std::string_view text =
        StringListItem(item, static_cast<std::uint32_t>(n)).value_or(std::string_view());
    return std::string(text.substr(0, maxBytes));
}

namespace {

POINT StagePoint(Point16 position) {
    return {position.x + theEngine->StageOrigin().x, position.y + theEngine->StageOrigin().y};
}

} // namespace

CZebAnim* NewAnim(Point16 position, std::int16_t image) {
    if (theEngine == nullptr || theEngine->Animations() == nullptr) {
        return nullptr;
    }
    return theEngine->Animations()->Create(StagePoint(position), theEngine->MapResId(image));
}

void DisposeAnim(CZebAnim* anim) {
    if (anim != nullptr) {
        theEngine->Animations()->Delete(anim);
    }
}

void SwapAnimImage(CZebAnim* anim, std::int16_t image) {
    if (anim != nullptr) {
        anim->Invalidate();
        anim->SetImage(theEngine->MapResId(image));
        anim->Invalidate();
    }
}

void MoveAnim(CZebAnim* anim, Point16 position) {
    if (anim != nullptr) {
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
