/*
 * Loads, measures, makes, pastes, stamps and warps sprites for the game, all of them held in the
 * engine's sprite cache. Fetch maps a game id and gets the sprite loaded, while NewSprite and the
 * destination of SpritePaste are taken without loading. Sprites made here are marked as
 * program-made, which also keeps their numbers from being given out again. Stamps and backgrounds
 * are drawn on the back surface.
 */
#include "engine/engine.h"
#include "engine/game_calls.h"
#include "media/sprite.h"
#include "media/sound_mgr.h"
#include "media/sprite_cache.h"
#include "media/stage_dib.h"
#include "media/static.h"
#include "media/warp.h"
#include "resources/res_mgr.h"
#include "platform/little_endian.h"

#include <algorithm>

#include <new>

namespace {

CSpriteCache& Cache() {
    return *theEngine->SpriteCache();
}

// The sprite of a game id, loaded; null when it cannot be had.
CSprite* Fetch(std::int16_t id) {
    return Cache().Get(theEngine->MapResId(id), true);
}

// An id with remainder 2 stands for no picture, whatever its module. Such an id measures 0 by 0,
// and pasting, stamping or warping from it draws nothing.
bool IsNoImage(std::int16_t id) {
    return id % kIdSplit == 2;
}

// Enters a new program-made sprite under the first free id of the current module counting
// down from number 989; gives its number, or -1. blank: width x height pixels of index 0.
std::int16_t NewSprite(bool blank, std::int32_t width, std::int32_t height, bool transparent) {
    // The search stays within the current module's block of ids, from base + 989 down to base
    // itself.
    const std::int32_t base = theEngine->CurrentModule() * kIdSplit;
    for (std::int32_t id = base + 989; id >= base; --id) {
        // Taken by a picture of the file or one made earlier. The file's pictures are looked up
        // in its directory, not read: reading would decode every large picture passed over.
        CSprite* sprite = Cache().Get(id, false);
        if (sprite == nullptr) {
            return -1;
        }
        // All three tests are needed: a sprite from SpriteNewEmpty has no pixels and is not in the
        // file, so only its program-made mark shows that its number is taken.
        if (sprite->IsProgramMade() || sprite->HasPixels() || sprite->InFile()) {
            continue;
        }
        if (blank) {
            try {
                sprite->CreateBlank(width, height);
            } catch (const std::bad_alloc&) {
                // The sprite has not been marked yet, so its number is not claimed by the failed
                // attempt.
                return -1;
            }
        }
        sprite->SetProgramMade(true);
        sprite->SetTransparent(transparent);
        // The module part is taken off; callers get a number that goes through MapResId again when
        // used.
        return static_cast<std::int16_t>(id % kIdSplit);
    }
    return -1;
}

} // namespace

std::int16_t SpriteNew(std::int16_t width, std::int16_t height, std::int16_t transparent) {
    return NewSprite(true, width, height, transparent != 0);
}

// Claims a number for a sprite without giving it pixels.
std::int16_t SpriteNewEmpty(std::int16_t transparent) {
    return NewSprite(false, 0, 0, transparent != 0);
}

void SpriteFree(std::int16_t id) {
    const std::int32_t mapped = theEngine->MapResId(id);
    // The cache removes a range of ids; the same id at both ends makes it a range of one.
    Cache().RemoveSprites(mapped, mapped);
}

std::int16_t SpriteLoad(std::int16_t id) {
    return Fetch(id) != nullptr ? 1 : 0;
}

void SpriteGetSize(std::int16_t id, std::int16_t* width, std::int16_t* height) {
    // A missing sprite gives 0 for both measures, so the half-size calls below give 0 as well.
    const CSprite* sprite = IsNoImage(id) ? nullptr : Fetch(id);
    *width = sprite != nullptr ? static_cast<std::int16_t>(sprite->Width()) : 0;
    *height = sprite != nullptr ? static_cast<std::int16_t>(sprite->Height()) : 0;
}

std::int16_t SpriteHalfWidth(std::int16_t id) {
    std::int16_t width = 0;
    std::int16_t height = 0;
    SpriteGetSize(id, &width, &height);
    // Rounds down: a width of 25 gives 12.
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
    // The pointer leads to the sprite's own pixels, so the caller must not free it, and writing
    // through it changes the sprite.
    return sprite != nullptr ? sprite->Pixels() : nullptr;
}

// SpriteGetBits takes no lock and makes no copy, so there is nothing to release.
void SpriteReleaseBits(std::int16_t) {}

std::int16_t SpriteGetStride(std::int16_t id) {
    const CSprite* sprite = Fetch(id);
    // A missing sprite gives -1, not 0.
    return sprite != nullptr ? static_cast<std::int16_t>(sprite->Stride()) : -1;
}

std::int16_t SpriteIsProgramMade(std::int16_t id) {
    const CSprite* sprite = Fetch(id);
    return sprite != nullptr && sprite->IsProgramMade() ? 1 : 0;
}

// Loads ahead the pictures and sounds named in the records of an item. Each record has its picture
// id at byte 0 and its sound id at byte 10, and a 0 in either place means none.
void PreloadList(std::int16_t id) {
    if (ResItemExists(kResTypeAN, id) == 0) {
        return;
    }
    constexpr std::size_t kHeader = 8;
    constexpr std::size_t kRecord = 14;
    std::uint32_t size = 0;
    std::uint8_t* item = LoadResItem(kResTypeAN, id, &size);
    // The block may hold a single byte, so the count is read only when two are there.
    const std::int16_t stored = size >= 2 ? platform::ReadLeI16(item) : 0;
    // A count of 0 stands for 1; no count reaches past the records the item holds.
    std::size_t count = stored == 0 ? 1 : stored < 0 ? 0 : static_cast<std::size_t>(stored);
    // An item of 50 bytes holds (50 - 8) / 14 = 3 records, so a stored count of 5 is cut to 3. An
    // item no longer than its header holds none.
    const std::size_t held = size > kHeader ? (size - kHeader) / kRecord : 0;
    count = std::min(count, held);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* record = item + kHeader + i * kRecord;
        const std::int16_t image = platform::ReadLeI16(record);
        const std::int16_t sound = platform::ReadLeI16(record + 10);
        if (image != 0) {
            SpriteLoad(image);
        }
        if (sound != 0) {
            // The sound manager gets a turn before each sound is loaded, so a long list does not
            // keep it waiting throughout.
            if (theEngine->Sound()) {
                theEngine->Sound()->Pump();
            }
            PreloadSound(sound);
        }
    }
    FreeResItem(item);
}

CSprite* SpritePaste(std::int16_t destination, std::int16_t source, std::int16_t x,
                     std::int16_t y) {
    if (IsNoImage(source)) {
        return nullptr;
    }
    CSprite* from = Fetch(source);
    // Taken without loading: a picture made by the program keeps its pixels.
    CSprite* into = Cache().Get(theEngine->MapResId(destination), false);
    // The destination is handed back even when the source is missing; it is then unchanged.
    if (from == nullptr || into == nullptr) {
        return into;
    }
    // Only a paste that succeeded marks the destination as program-made.
    if (into->Paste(*from, x, y)) {
        into->SetProgramMade(true);
    }
    return into;
}

void SpriteStamp(std::int16_t id, std::int16_t x, std::int16_t y) {
    CZebEngine& engine = *theEngine;
    CSprite* sprite = IsNoImage(id) ? nullptr : Fetch(id);
    // Without a sprite or a back surface nothing is drawn or marked.
    if (sprite == nullptr || !engine.BackSurface()) {
        return;
    }
    const POINT at{x + engine.StageOrigin().x, y + engine.StageOrigin().y};
    // Clipped to the surface, so a picture stamped near an edge cannot write outside it.
    engine.BackSurface()->DrawSprite(sprite, &at, true);
    // The sprite's hot point lies on the given position, so the area starts before it: x 100 with
    // origin 64, hot point 10 and width 50 covers 154 to 204.
    const platform::Rect area{at.x - sprite->HotX(), at.y - sprite->HotY(),
                              at.x - sprite->HotX() + sprite->Width(),
                              at.y - sprite->HotY() + sprite->Height()};
    engine.Invalidate(&area);
}

void SetBackground(std::int16_t id) {
    CZebEngine& engine = *theEngine;
    engine.DrawBackground(engine.MapResId(id));
    // The background covers what was drawn before, so the statics are put back on top of it
    // afterwards.
    if (engine.Statics() && engine.BackSurface()) {
        engine.Statics()->RedrawAll(*engine.BackSurface(), false);
    }
}

std::int16_t PurgeSprites() {
    CPurgeList& list = Cache().GetPurgeList();
    // More than 3 waiting sprites are purged by their full count, so 5 asks for 5; with 3 or fewer
    // the call asks for 1.
    list.Purge(list.GetCount() > 3 ? list.GetCount() : 1);
    return 1;
}

// Makes a new transparent sprite the size of the box around the four points and warps the picture
// into it. The points stand for the source's top left, top right, bottom right and bottom left
// corners, in that order. The answer is the new sprite's number, or -1 when the box is taller than
// kWarpRows or no sprite could be made.
std::int16_t WarpSpriteToQuad(std::int16_t id, Point16 p0, Point16 p1, Point16 p2, Point16 p3) {
    const Point16 to[] = {p0, p1, p2, p3};
    // Given a braced list, minmax returns copies, so the bounds stay valid after this statement.
    const auto [left, right] = std::minmax({p0.x, p1.x, p2.x, p3.x});
    const auto [top, bottom] = std::minmax({p0.y, p1.y, p2.y, p3.y});
    if (bottom - top > kWarpRows) {
        return -1;
    }
    const std::int16_t made = SpriteNew(static_cast<std::int16_t>(right - left),
                                        static_cast<std::int16_t>(bottom - top), 1);
    if (made == 0 || made == -1) {
        return made;
    }
    CSprite* warped = Fetch(made);
    if (warped == nullptr) {
        return made;
    }
    // Moves the hot point to where p0 lies in the box: with p0.x at 30 and left at 20 it goes 10
    // to the right.
    warped->SetHotPoint(warped->HotX() + p0.x - left, warped->HotY() + p0.y - top);
    const CSprite* source = IsNoImage(id) ? nullptr : Fetch(id);
    // Without a source picture the new sprite stays blank, but its number is still returned.
    if (source != nullptr && warped->Pixels() != nullptr) {
        // Corners name the last pixel, not the size: a source 64 wide runs from 0 to 63.
        const auto w = static_cast<std::int16_t>(source->Width() - 1);
        const auto h = static_cast<std::int16_t>(source->Height() - 1);
        const Point16 from[] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
        Point16 into[4];
        for (std::size_t i = 0; i < 4; ++i) {
            // Shifts the corners from the game's coordinates to the new sprite's, where the box
            // starts at 0,0.
            into[i] = to[i] - Point16(left, top);
        }
        WarpQuad(*source, *warped, from, into, 4);
    }
    return static_cast<std::int16_t>(made % kIdSplit);
}
