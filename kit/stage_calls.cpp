#include "kit/stage_calls.h"

#include "engine/engine.h"
#include "engine/game_calls.h"
#include "media/anim.h"
#include "platform/little_endian.h"
#include "resources/res_mgr.h"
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
    const std::int32_t mapped = theEngine->MapResId(id);
    CResMgr* reader = theEngine->GetResMgr(mapped);
    ResEntry* entry = reader != nullptr ? reader->Find(kResTypeIST, mapped) : nullptr;
    if (entry == nullptr) {
        return {};
    }
    std::vector<std::uint8_t> item(entry->size);
    entry->readPos = 0;
    if (item.size() < 2 || reader->Read(item.data(), entry, entry->size) != 1) {
        return {};
    }
    const std::int32_t count = platform::LittleEndianReader(item).U16(0);
    std::size_t pos = 2;
    for (std::int32_t k = 1; k <= count && pos < item.size(); ++k) {
        std::size_t end = pos;
        while (end < item.size() && item[end] != 0) {
            ++end;
        }
        if (k == n) {
            const std::size_t length = std::min(end - pos, maxBytes);
            return std::string(item.begin() + static_cast<std::ptrdiff_t>(pos),
                               item.begin() + static_cast<std::ptrdiff_t>(pos + length));
        }
        pos = end + 1;
    }
    return {};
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
