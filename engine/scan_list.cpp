/*
 * Moves a highlight through a list of targets on a timer, so that one select action can do the
 * work of a click on the highlighted one. Step checks the clock and calls Advance, which walks
 * from the last slot towards the first, passes over disabled targets and goes back to the start
 * through Restart. Select activates the current target, which calls a module procedure, a spot
 * handler or a module change. Changes of highlight mark the old and new areas dirty through
 * InvalidateHighlight, and DrawHighlight paints the picture when the engine next composes the
 * stage.
 */
#include "engine/scan_list.h"

#include "engine/engine.h"
#include "engine/prefs.h"
#include "engine/spot_list.h"
#include "media/anim.h"
#include "media/dib.h"
#include "media/image_numbers.h"
#include "media/sprite.h"
#include "platform/clock.h"
#include "platform/cursor.h"

namespace {

// Milliseconds the first step waits beyond the interval when the interval is short.
constexpr std::uint32_t kFirstStepDelay = 3000;
// From this interval up, Restart adds no extra wait: rate 13 gives 1950 ms and gets it, rate 14
// gives 2100 ms and does not.
constexpr std::uint32_t kLongInterval = 2000;
// Interval for a scan rate of r: r x 150 ms, 500 ms for rate 0.
constexpr std::uint32_t kRateUnit = 150;
constexpr std::uint32_t kRateZeroInterval = 500;
// The value ScanPoint is called with.
constexpr std::int16_t kScanPointSelected = 3;

ModuleProcs* Procs() {
    return theEngine->CurrentModuleProcs();
}

} // namespace

// ---- Targets ----

void CScanPointTarget::Activate() {
    if (Procs() != nullptr && Procs()->ScanPoint != nullptr) {
        Procs()->ScanPoint(kScanPointSelected);
    }
}

// An animation without a picture counts as disabled, so scanning passes over it.
std::int32_t CScanObjectTarget::IsEnabled() const {
    return m_enabled != 0 && m_anim->GetSprite() != nullptr ? 1 : 0;
}

// The middle of the current picture plus the target's offset. With the animation at x 100, hot
// point 10, width 40 and offset 5, x is 100 - 10 + 20 + 5 = 115.
POINT CScanObjectTarget::GetPoint() const {
    const POINT at = m_anim->GetPosition();
    const CSprite* picture = m_anim->GetSprite();
    if (picture == nullptr) {
        return at;
    }
    return POINT{at.x - picture->HotX() + picture->Width() / 2 + m_dx,
                 at.y - picture->HotY() + picture->Height() / 2 + m_dy};
}

void CScanObjectTarget::Activate() {
    if (Procs() == nullptr || Procs()->AnimClick == nullptr) {
        return;
    }
    const std::int16_t number =
        m_anim->GetSprite() != nullptr
            ? static_cast<std::int16_t>(m_anim->GetImageId() % kIdSplit)
            : kNoImage;
    (void)Procs()->AnimClick(m_anim, number);
}

// The spot is looked up by its id on each call, so a target whose spot has gone counts as
// disabled. The spot's own m_enabled is not tested here, only in Activate.
std::int32_t CScanSpotTarget::IsEnabled() const {
    return m_enabled != 0 && theEngine->Spots()->Find(m_spotId) != nullptr ? 1 : 0;
}

POINT CScanSpotTarget::GetPoint() const {
    const CSpot* spot = theEngine->Spots()->Find(m_spotId);
    if (spot == nullptr) {
        return POINT{0, 0};
    }
    const RECT& r = spot->Rect();
    return POINT{r.left + (r.right - r.left) / 2 + m_dx, r.top + (r.bottom - r.top) / 2 + m_dy};
}

void CScanSpotTarget::Activate() {
    CSpot* spot = theEngine->Spots()->Find(m_spotId);
    if (spot == nullptr) {
        return;
    }
    // A module to go to wins over the handler and ignores the spot's m_enabled, which holds back
    // only the handler.
    if (spot->m_gotoModule != 0) {
        theEngine->GoToModule(spot->m_gotoModule);
    } else if (spot->m_handler != nullptr && spot->m_enabled != 0) {
        spot->m_handler(static_cast<std::int16_t>(spot->GetId() % kIdSplit));
    }
}

// ---- The list ----

CScanList::CScanList() {
    m_slots.Init(kCapacity);
}

CScanList::~CScanList() = default;

// m_slots decides whether a slot is in use and m_targets holds the object. Current passes -1 when
// nothing is highlighted, so GetItem has to answer null for it before the array is indexed.
CScanTarget* CScanList::GetAt(std::int32_t slot) const {
    return m_slots.GetItem(slot) != nullptr ? m_targets[static_cast<std::size_t>(slot)].get()
                                            : nullptr;
}

CScanTarget* CScanList::Current() const {
    return GetAt(m_current);
}

void CScanList::SetOn(std::int32_t on) {
    // A target's Activate may lead back here; while Select is running it, the request is ignored.
    if (m_selecting != 0) {
        return;
    }
    const bool was = m_on != 0;
    if (on != 0) {
        // The cursor is hidden only on the change from off to on and shown only on the change
        // back, which keeps the two calls paired. Switching on again still restarts the scan.
        if (!was) {
            platform::ShowCursor(false);
        }
        m_on = on;
        m_accepting = on;
        m_lastStep = platform::timeGetTime();
        Restart();
        return;
    }
    if (was) {
        platform::ShowCursor(true);
        InvalidateHighlight();
    }
    m_on = 0;
    m_accepting = 0;
}

void CScanList::ApplyPrefs(const CPrefs& prefs) {
    SetOn(prefs.m_scanningOn != 0 ? 1 : 0);
    const auto rate = static_cast<std::int16_t>(prefs.m_scanRate);
    // A negative rate (a damaged file) would wrap to an interval of weeks: it scans as fast as
    // the rate keys allow instead.
    m_interval = rate == 0  ? kRateZeroInterval
                 : rate < 0 ? kFastestKeyInterval
                            : static_cast<std::uint32_t>(rate) * kRateUnit;
    m_automaticRestart = prefs.m_scanAutomatic != 0 ? 1 : 0;
    // SetOn may have restarted already, but with the old interval; this restart bases the first
    // wait on the new one.
    Restart();
}

// Scanning begins at the last slot and runs down. The highlight is marked before and after
// m_current changes, so both places are redrawn.
void CScanList::Restart() {
    InvalidateHighlight();
    m_current = FirstEnabledFrom(m_slots.Last());
    InvalidateHighlight();
    m_lastStep = platform::timeGetTime();
    if (m_interval < kLongInterval) {
        // Puts the last step in the future: with an interval of 600 ms the first move comes after
        // more than 3600 ms.
        m_lastStep += kFirstStepDelay;
    }
}

void CScanList::Step() {
    if (m_on == 0 || theEngine->IsInputHeld()) {
        return;
    }
    const std::uint32_t now = platform::timeGetTime();
    const std::int64_t elapsed = platform::WrappedDistance(m_lastStep, now);
    if (elapsed <= static_cast<std::int64_t>(m_interval)) {
        return;
    }
    Advance();
    theEngine->Update(0);
    // Read again after the redraw, so drawing time does not shorten the next interval. It also
    // replaces the later time that Restart sets when Advance wraps round, so the extra wait does
    // not apply there.
    m_lastStep = platform::timeGetTime();
}

void CScanList::Advance() {
    InvalidateHighlight();
    // Nothing is highlighted, either after a selection without automatic restart or because no
    // target was enabled. Without automatic restart the scan stays idle until Select or another
    // call restarts it.
    if (m_current == -1) {
        if (m_automaticRestart != 0) {
            Restart();
        }
        return;
    }
    m_current = FirstEnabledFrom(m_slots.Prev(m_current));
    if (m_current == -1) {
        Restart();
        return;
    }
    InvalidateHighlight();
}

// The given slot itself is tested first. Returns -1 when it and the slots before it are all
// disabled, or when it is -1 already.
std::int32_t CScanList::FirstEnabledFrom(std::int32_t slot) const {
    for (; slot != -1; slot = m_slots.Prev(slot)) {
        if (GetAt(slot)->IsEnabled() != 0) {
            return slot;
        }
    }
    return -1;
}

void CScanList::Select() {
    if (m_on == 0) {
        return;
    }
    CScanTarget* target = Current();
    // With no current target, the select action starts the scan and activates nothing.
    if (target == nullptr) {
        Restart();
        return;
    }
    const POINT point = target->GetPoint();
    theEngine->RecordClick(point);
    m_accepting = 0;
    // m_accepting is already 0, so this update composes the stage without the highlight before the
    // target acts.
    if (target->m_clearFirst == 1) {
        InvalidateHighlight();
        theEngine->Update(0);
    }
    m_selecting = 1;
    target->Activate();
    m_selecting = 0;
    m_accepting = 1;
    Restart();
    // Leaves nothing highlighted, so the next Select starts the scan and the one after it chooses.
    if (m_automaticRestart == 0) {
        InvalidateHighlight();
        m_current = -1;
    }
}

// An occupied slot has its target replaced in place. For -1 or an unoccupied slot, m_slots picks
// the slot, so callers must use the returned number. Returns -1 for a null target, a slot out of
// range or a full list.
std::int32_t CScanList::Add(std::unique_ptr<CScanTarget> target, std::int32_t slot) {
    if (target == nullptr || slot < -1 || slot >= kCapacity) {
        return -1;
    }
    if (slot == -1 || m_slots.GetItem(slot) == nullptr) {
        slot = m_slots.Add(this);
        if (slot == -1) {
            return -1;
        }
    } else if (slot == m_current) {
        // The highlight moves with the new target's point.
        InvalidateHighlight();
    }
    m_targets[static_cast<std::size_t>(slot)] = std::move(target);
    if (slot == m_current) {
        InvalidateHighlight();
    }
    return slot;
}

// The highlight is marked while the target still exists, because its area is worked out from the
// target's point. Callers restart the scan themselves, once all their removals are done.
void CScanList::Free(std::int32_t slot) {
    if (slot == m_current) {
        InvalidateHighlight();
        m_current = -1;
    }
    m_slots.Remove(slot);
    m_targets[static_cast<std::size_t>(slot)].reset();
}

void CScanList::RemoveAt(std::int32_t slot) {
    if (m_slots.GetItem(slot) == nullptr) {
        return;
    }
    Free(slot);
    Restart();
}

void CScanList::RemoveAll() {
    while (m_slots.First() != -1) {
        Free(m_slots.First());
    }
    Restart();
}

// Call this while the animation is still alive: freeing the highlighted target asks the animation
// for its position. The scan restarts only if a target was removed.
void CScanList::RemoveAnimTargets(const CZebAnim* anim) {
    bool removed = false;
    for (std::int32_t slot = m_slots.First(); slot != -1;) {
        // Read before Free takes the slot out of the list.
        const std::int32_t next = m_slots.Next(slot);
        const auto* object = dynamic_cast<const CScanObjectTarget*>(GetAt(slot));
        if (object != nullptr && object->m_anim == anim) {
            Free(slot);
            removed = true;
        }
        slot = next;
    }
    if (removed) {
        Restart();
    }
}

// The picture is kept as a plain pointer and read at each later marking and drawing, including the
// first marking here, so it must outlive its use. Null means no highlight.
void CScanList::SetHighlight(CSprite* picture, std::int32_t dx, std::int32_t dy) {
    InvalidateHighlight();
    m_highlight = picture;
    m_dx = static_cast<std::int16_t>(dx);
    m_dy = static_cast<std::int16_t>(dy);
    InvalidateHighlight();
}

void CScanList::Slower() {
    if (m_interval < kSlowestKeyInterval) {
        m_interval += kKeyIntervalStep;
    }
}

void CScanList::Faster() {
    if (m_interval > kFastestKeyInterval) {
        m_interval -= kKeyIntervalStep;
    }
}

// With the target at x 200, offset 4, hot point 10 and width 40, the area runs from 194 to 234. It
// is empty without a picture or a current target.
RECT CScanList::HighlightArea() const {
    const CScanTarget* target = Current();
    if (m_highlight == nullptr || target == nullptr) {
        return RECT{};
    }
    const POINT p = target->GetPoint();
    // The picture is drawn with its hot point at the target's point plus the offset.
    const std::int32_t left = p.x + m_dx - m_highlight->HotX();
    const std::int32_t top = p.y + m_dy - m_highlight->HotY();
    return RECT{left, top, left + m_highlight->Width(), top + m_highlight->Height()};
}

// A target can move between calls, so the area marked last time is remembered and marked again
// with the present one; otherwise the old picture would stay on the stage.
void CScanList::InvalidateHighlight() {
    const RECT area = HighlightArea();
    for (const RECT& marked : {m_markedArea, area}) {
        if (!IsRectEmpty(marked)) {
            theEngine->Invalidate(&marked);
        }
    }
    m_markedArea = area;
}

void CScanList::DrawHighlight(CDibG& surface, const CRectList& dirty) const {
    if (m_on == 0 || m_accepting == 0) {
        return;
    }
    const RECT area = HighlightArea();
    if (IsRectEmpty(area) || !dirty.Intersects(area)) {
        return;
    }
    // Current() cannot be null here, since HighlightArea is empty without a target.
    const POINT p = Current()->GetPoint();
    const POINT at{p.x + m_dx, p.y + m_dy};
    // Drawn once per dirty rectangle and clipped to it, so stage pixels outside the areas being
    // composed are left alone.
    for (const RECT& part : dirty.Rects()) {
        surface.DrawSpriteClipped(m_highlight, &at, &part, true);
    }
}
