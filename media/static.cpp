/*
 * Places sprites on the stage, stamps them into a surface and offers clicks on them to the host.
 * CStaticList creates each CZebStatic, draws it, marks its rectangle dirty and keeps it in a slot;
 * hit tests walk the slots from the newest and redrawing walks them from the oldest. A static
 * holds a bare pointer to a sprite owned by the sprite cache, so it must not be used once that
 * sprite has been deleted there.
 */
#include "media/static.h"

#include "media/image_numbers.h"
#include "media/media_host.h"
#include "media/click_ring.h"
#include "media/dib.h"
#include "media/sprite.h"
#include "media/sprite_cache.h"
#include "media/stage_dib.h"

#include <memory>

namespace {


CSprite* FetchLoaded(std::int32_t id) {
    CSpriteCache* cache = Host().SpriteCache();
    // An id without an image, a missing cache and a failed load all give null, which the statics
    // treat as showing nothing.
    if (id % kIdSplit == kNoImage || cache == nullptr) {
        return nullptr;
    }
    return cache->Get(id, true);
}

RECT StageRect() {
    return Host().StageRect();
}

void MarkDirty(const RECT& r) {
    Host().MarkDirty(r);
}

} // namespace

void CZebStatic::Set(POINT anchor, std::int32_t spriteId, std::int32_t mode) {
    m_slot = -1;
    m_position = anchor;
    m_sprite = FetchLoaded(spriteId);
    // Turns the anchor into the top-left pixel: anchor (100, 80) with hot point (10, 5) gives (90,
    // 75). Without a sprite the position stays the anchor itself.
    if (m_sprite != nullptr) {
        m_position.x -= m_sprite->HotX();
        m_position.y -= m_sprite->HotY();
    }
    m_mode = mode;
}

void CZebStatic::SetSprite(std::int32_t spriteId) {
    // Adding the old hot point back recovers the anchor before the new one is subtracted: (90, 75)
    // with old hot point (10, 5) gives (100, 80), and a new hot point (4, 8) then gives (96, 72).
    // This needs the old sprite's hot point to be unchanged since placement.
    if (m_sprite != nullptr) {
        m_position.x += m_sprite->HotX();
        m_position.y += m_sprite->HotY();
    }
    m_sprite = FetchLoaded(spriteId);
    if (m_sprite != nullptr) {
        m_position.x -= m_sprite->HotX();
        m_position.y -= m_sprite->HotY();
    }
}

void CZebStatic::SetTransparent(bool transparent) {
    if (m_sprite != nullptr) {
        m_sprite->SetTransparent(transparent);
    }
}

void CZebStatic::Draw(CDibG& surface, const RECT& clip) const {
    if (m_sprite == nullptr) {
        return;
    }
    RECT cut = IntersectRect(clip, StageRect());
    POINT at = m_position;
    surface.DrawSpriteClipped(m_sprite, &at, &cut, false);
}

RECT CZebStatic::PictureRect() const {
    if (m_sprite == nullptr) {
        return RECT{};
    }
    return RECT{m_position.x, m_position.y, m_position.x + m_sprite->Width(),
                m_position.y + m_sprite->Height()};
}

bool CZebStatic::Contains(POINT p) const {
    // Relative to the anchor, that is, to the sprite's hot point.
    return m_sprite != nullptr && m_sprite->PointInBounds(p.x - m_position.x - m_sprite->HotX(),
                                                          p.y - m_position.y - m_sprite->HotY());
}

// HitTest adds the hot point again, so it is subtracted here: at position (90, 75) with hot point
// (10, 5), p (95, 78) becomes (-5, -2) and tests pixel (5, 3). Purged pixels may be reloaded for
// this.
bool CZebStatic::IsOpaqueAt(POINT p) const {
    return m_sprite != nullptr && m_sprite->HitTest(p.x - m_position.x - m_sprite->HotX(),
                                                    p.y - m_position.y - m_sprite->HotY());
}

std::int16_t CZebStatic::ClickNumber() const {
    // For example, id 3017 gives 17.
    return static_cast<std::int16_t>(m_sprite != nullptr ? m_sprite->GetId() % kIdSplit
                                                         : kNoImage);
}

CStaticList::CStaticList() {
    m_slots.Init(kCapacity);
}

CStaticList::~CStaticList() {
    Clear();
}

bool CStaticList::Init(std::int32_t capacity) {
    // The old statics must be deleted while the slots still lead to them.
    Clear();
    return m_slots.Init(capacity);
}

std::int32_t CStaticList::Add(CDibG& surface, POINT anchor, std::int32_t spriteId,
                              std::int32_t mode, bool transparent) {
    auto made = std::make_unique<CZebStatic>();
    made->Set(anchor, spriteId, mode);
    made->SetTransparent(transparent);
    // Drawing comes before the slot is sought, so a full list does not stop the picture from
    // appearing.
    if (made->GetSprite() != nullptr) {
        const RECT r = made->PictureRect();
        made->Draw(surface, r);
        MarkDirty(r);
    }
    const std::int32_t slot = m_slots.Add(made.get());
    made->SetSlot(slot);
    // Without a slot the unique_ptr keeps the static and deletes it on return.
    if (slot >= 0) {
        (void)made.release(); // the list owns it now
    }
    return slot;
}

void CStaticList::Clear() {
    while (m_slots.First() >= 0) {
        const std::int32_t slot = m_slots.First();
        // Takes the static over before its slot is emptied, since the pointer could not be fetched
        // afterwards; it is deleted at the end of the pass.
        std::unique_ptr<CZebStatic> owned(GetAt(slot));
        m_slots.Remove(slot);
    }
}

CZebStatic* CStaticList::GetAt(std::int32_t slot) const {
    return static_cast<CZebStatic*>(m_slots.GetItem(slot));
}

bool CStaticList::Offer(CZebStatic& s) {
    return Host().OfferStaticClick(s, s.ClickNumber());
}

bool CStaticList::HitTest(POINT p, bool tolerance) {
    for (std::int32_t slot = m_slots.First(); slot >= 0; slot = m_slots.Next(slot)) {
        CZebStatic& s = *GetAt(slot);
        if (s.IsOpaqueAt(p)) {
            if (Offer(s)) {
                return true;
            }
            // A static that refused a direct hit gets no ring search, so one click offers it at
            // most once.
            continue;
        }
        if (!tolerance) {
            continue;
        }
        // The first ring point on the picture's rectangle decides for this static.
        const auto q = FindRingPoint(p, [&](POINT r) { return s.Contains(r); });
        if (q && s.IsOpaqueAt(*q) && Offer(s)) {
            return true;
        }
    }
    return false;
}

// The offer is really made to the host, so this is more than a query. A refusal passes the point
// on to the next older static.
std::int32_t CStaticList::TrackHit(POINT p) {
    for (std::int32_t slot = m_slots.First(); slot >= 0; slot = m_slots.Next(slot)) {
        CZebStatic& s = *GetAt(slot);
        if (s.IsOpaqueAt(p) && Offer(s)) {
            return slot;
        }
    }
    return -1;
}

void CStaticList::RedrawAll(CDibG& surface, bool) {
    // Going from oldest to newest leaves the newest picture on top, matching the order in which
    // clicks are offered.
    for (std::int32_t slot = m_slots.Last(); slot >= 0; slot = m_slots.Prev(slot)) {
        const CZebStatic& s = *GetAt(slot);
        if (s.GetSprite() != nullptr) {
            const RECT r = s.PictureRect();
            s.Draw(surface, r);
            MarkDirty(r);
        }
    }
}
