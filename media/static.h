// Static pictures: sprites stamped into the background surface and kept for redraw and clicks.
#pragma once

#include "media/rect_list.h"
#include "media/slot_list.h"

#include <cstdint>

class CDibG;
class CSprite;

// A sprite that stays where it was put. The position is its top-left pixel: the anchor given
// at creation minus the sprite's hot point. The sprite belongs to the sprite cache.
class CZebStatic {
public:
    // Places the picture of a full resource id at anchor; a number (id modulo 1000) of 2, or a
    // picture that cannot be had, shows nothing.
    void Set(POINT anchor, std::int32_t spriteId, std::int32_t mode);
    // Changes the picture keeping the anchor.
    void SetSprite(std::int32_t spriteId);
    // Sets the sprite's transparency flag (shared by every user of that sprite).
    void SetTransparent(bool transparent);
    // Draws the picture clipped to clip and to the surface.
    void Draw(CDibG& surface, const RECT& clip) const;
    // Whether p lies on the picture's rectangle; false without a sprite.
    bool Contains(POINT p) const;
    // Whether p lies on a non-zero pixel of the picture.
    bool IsOpaqueAt(POINT p) const;
    // The picture's rectangle on the stage; empty without a sprite.
    RECT PictureRect() const;

    CSprite* GetSprite() const { return m_sprite; }
    POINT GetPosition() const { return m_position; }
    std::int32_t GetMode() const { return m_mode; }
    std::int32_t GetSlot() const { return m_slot; }
    void SetSlot(std::int32_t slot) { m_slot = slot; }
    // The picture number given to the module's StaticClick: id modulo 1000, 2 without one.
    std::int16_t ClickNumber() const;

private:
    POINT m_position;
    CSprite* m_sprite{nullptr};
    std::int32_t m_mode{0};
    std::int32_t m_slot{-1};
};

// The module's statics (100 slots, newest first). Owns its statics.
class CStaticList {
public:
    static constexpr std::int32_t kCapacity = 100;

    CStaticList();
    ~CStaticList();
    CStaticList(const CStaticList&) = delete;
    CStaticList& operator=(const CStaticList&) = delete;

    // Empties the list and sets it up with capacity slots (kCapacity at construction).
    bool Init(std::int32_t capacity);
    // Makes a static, draws it into surface, marks it dirty and keeps it; answers its slot, or
    // -1 when the list is full (the picture stays drawn but is not kept).
    std::int32_t Add(CDibG& surface, POINT anchor, std::int32_t spriteId, std::int32_t mode,
                     bool transparent);
    void Clear();
    // Offers a click to the module's StaticClick, newest first, with an 8-pixel ring search
    // when tolerance is asked for. True when a static was taken.
    bool HitTest(POINT p, bool tolerance);
    // The slot of the newest static under p (opaque pixel) that StaticClick takes, or -1.
    std::int32_t TrackHit(POINT p);
    // Draws every static into surface again, oldest first, and marks each dirty.
    void RedrawAll(CDibG& surface, bool refresh);

    CZebStatic* GetAt(std::int32_t slot) const;
    const CSlotList& Slots() const { return m_slots; }

private:
    bool Offer(CZebStatic& s);

    CSlotList m_slots;
};
