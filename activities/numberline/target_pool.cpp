/*
 * Builds and owns the set of targets on the number line. SetupTargets draws a layout from a
 * shuffled list, then deals a picture for each of its places from shuffled decks, one per tier; a
 * deck or list is shuffled again only when it has been dealt to its end. The targets live in
 * m_targets as owning raw pointers, sorted along the line, and lookups, layering and show or hide
 * calls walk that list. RemoveTarget and PutBack take a target out of it and return it.
 */
#include "activities/numberline/target_pool.h"

#include "activities/numberline/line_items.h"
#include "activities/numberline/module_state.h"
#include "activities/numberline/number_line.h"
#include "activities/numberline/target_marker.h"
#include "engine/game_calls.h"

#include <algorithm>

namespace {

constexpr std::int16_t kFirstTargetPictures = 2000;
// Free play's stock of targets stands on the line's row 3 until it is dropped.
constexpr std::int16_t kHiddenRow = 3;

} // namespace

CTargetPool::CTargetPool() {
    g_targetTag = new CTargetTag();
}

CTargetPool::~CTargetPool() {
    // The targets go first: deleting a hovered one calls into g_targetTag, which must still exist
    // then.
    ClearTargets();
    delete g_targetTag;
    g_targetTag = nullptr;
}

// Swaps each place with a random one from itself to the end, so with 4 items place 1 swaps with 1,
// 2 or 3. This relies on Random(n) returning 0 to n - 1.
template <typename T> void CTargetPool::Shuffle(std::vector<T>& list) {
    const auto count = static_cast<std::int16_t>(list.size());
    for (std::int16_t i = 0; i + 1 < count; ++i) {
        const std::int16_t j =
            static_cast<std::int16_t>(i + Random(static_cast<std::int16_t>(count - i)));
        std::swap(list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(j)]);
    }
}

void CTargetPool::LoadRows() {
    const std::int16_t scale = g_numberLine->ScaleIndex();
    // An unchanged scale keeps its decks and cursors, so dealing carries on from one set-up to the
    // next.
    if (scale == m_loadedScale) {
        return;
    }
    for (std::vector<TargetPicture>& row : m_rows) {
        row.clear();
    }
    m_loadedScale = scale;
    using numberline::kTargetPictures;
    const std::optional<restable::Table> table = numberline::LoadLineTable(
        kTargetPictures,
        static_cast<std::int16_t>(kFirstTargetPictures + std::max<std::int16_t>(scale, 0)));
    if (table) {
        static constexpr restable::FieldRef kPicture =
            restable::FieldOf(kTargetPictures, "picture");
        static constexpr restable::FieldRef kTier = restable::FieldOf(kTargetPictures, "tier");
        for (std::size_t k = 0; k < table->Count(); ++k) {
            const TargetPicture record{static_cast<std::int16_t>(table->Get(k, kPicture)),
                                       static_cast<std::int16_t>(table->Get(k, kTier))};
            m_rows[static_cast<std::size_t>(record.tier)].push_back(record);
            // Tier 3 pictures also come up among tier 2's.
            if (record.tier == 3) {
                m_rows[2].push_back(record);
            }
        }
    }
    for (std::size_t row = 0; row < m_rows.size(); ++row) {
        Shuffle(m_rows[row]);
        m_dealCursor[row] = 0;
    }
}

// The cursor stays on a picture not yet dealt, because reaching the end reshuffles and returns it
// to 0. When the answer is false, out is left untouched.
bool CTargetPool::Deal(std::int16_t row, TargetPicture* out) {
    if (row < 0 || row >= kTiers) {
        return false;
    }
    std::vector<TargetPicture>& pictures = m_rows[static_cast<std::size_t>(row)];
    std::size_t& cursor = m_dealCursor[static_cast<std::size_t>(row)];
    if (pictures.empty()) {
        return false;
    }
    *out = pictures[cursor];
    if (++cursor >= pictures.size()) {
        Shuffle(pictures);
        cursor = 0;
    }
    return true;
}

void CTargetPool::LoadLayoutList(std::int16_t id) {
    if (id == m_loadedListId) {
        return;
    }
    m_loadedListId = id;
    m_layoutIds.clear();
    using numberline::kLayoutList;
    if (const std::optional<restable::Table> table = numberline::LoadLineTable(kLayoutList, id)) {
        static constexpr restable::FieldRef kLayout = restable::FieldOf(kLayoutList, "layout");
        for (std::size_t k = 0; k < table->Count(); ++k) {
            m_layoutIds.push_back(static_cast<std::int16_t>(table->Get(k, kLayout)));
        }
    }
    Shuffle(m_layoutIds);
    m_layoutCursor = 0;
}

std::int16_t CTargetPool::NextLayout() {
    if (m_layoutIds.empty()) {
        return -1;
    }
    const std::int16_t id = m_layoutIds[m_layoutCursor];
    if (++m_layoutCursor >= m_layoutIds.size()) {
        Shuffle(m_layoutIds);
        m_layoutCursor = 0;
    }
    return id;
}

// Multipliers are held as halves so that whole numbers can express 1.5: tier 1 at 5 points gives 3
// * 5 / 2 = 7, dropping the fraction, while tiers 2 and 3 both double.
std::int16_t CTargetPool::PointsOf(std::int16_t tier, std::int16_t points) {
    static constexpr std::int32_t kHalves[kTiers] = {2, 3, 4, 4};
    const std::int32_t halves =
        kHalves[static_cast<std::size_t>(std::clamp<std::int16_t>(tier, 0, 3))];
    return static_cast<std::int16_t>(halves * points / 2);
}

// Only -1 draws the next layout; another id is used as given and leaves the layout cursor alone.
// The id used is returned, so passing it back repeats the places with newly dealt pictures. The
// old targets go even when no layout loads.
std::int16_t CTargetPool::SetupTargets(std::int16_t listId, const CFraction& start,
                                       std::int16_t points, std::int16_t layoutId) {
    LoadRows();
    LoadLayoutList(listId);
    if (layoutId == -1) {
        layoutId = NextLayout();
    }
    ClearTargets();
    using numberline::kTargetLayout;
    const std::optional<restable::Table> table =
        layoutId >= 0 ? numberline::LoadLineTable(kTargetLayout, layoutId) : std::nullopt;
    if (table) {
        static constexpr restable::FieldRef kTier = restable::FieldOf(kTargetLayout, "tier");
        static constexpr restable::FieldRef kM = restable::FieldOf(kTargetLayout, "m");
        static constexpr restable::FieldRef kRow = restable::FieldOf(kTargetLayout, "row");
        const CFraction scale(g_numberLine->GetScale());
        for (std::size_t k = 0; k < table->Count(); ++k) {
            TargetPicture picture;
            if (!Deal(static_cast<std::int16_t>(table->Get(k, kTier)), &picture)) {
                continue;
            }
            // The m field counts thousandths of the scale: with start 2, scale 10 and m 250 the
            // target stands at 2 + 10 * 1/4 = 4.5.
            const CFraction value =
                start + scale * CFraction(static_cast<std::int32_t>(table->Get(k, kM)), 1000);
            Insert(new CTargetMarker(value, static_cast<std::int16_t>(table->Get(k, kRow)),
                                     picture.picture, PointsOf(picture.tier, points)));
        }
    }
    LowerAll();
    return layoutId;
}

void CTargetPool::ClearTargets() {
    for (CTargetMarker* target : m_targets) {
        delete target;
    }
    m_targets.clear();
}

// These targets belong to the caller's list and stay out of m_targets, so FindTargetAt and
// ClearTargets do not reach them. The tiers take turns: with tier 1 empty, three targets come from
// tiers 0, 2 and 3.
void CTargetPool::DealHidden(CarriedTargets& list, std::int16_t n) {
    LoadRows();
    std::int16_t row = 0;
    for (std::int16_t i = 0; i < n; ++i) {
        TargetPicture picture;
        // A tier without pictures gives its turn to the next.
        for (std::int16_t tried = 0; tried < kTiers && !Deal(row, &picture); ++tried) {
            row = static_cast<std::int16_t>((row + 1) % kTiers);
        }
        // Picture 2 here means that no tier had one to deal, so the list can end up with fewer
        // than n targets.
        if (picture.picture == 2) {
            return;
        }
        auto target = std::make_unique<CTargetMarker>(CFraction(0), kHiddenRow, picture.picture, 0);
        target->Hide(0);
        list.push_back(std::move(target));
        row = static_cast<std::int16_t>((row + 1) % kTiers);
    }
}

std::int16_t CTargetPool::FindTargetAt(const CFraction& value, CTargetMarker** out) const {
    const CFraction scale(g_numberLine->GetScale());
    // In this mode a near miss counts: at scale 100, value 50 finds a target overlapping 45 to 54.
    // When several match, the first in sorted order wins.
    const bool rounding = CurrentModeIndex() == kRoundMode;
    for (CTargetMarker* target : m_targets) {
        const bool found = rounding ? target->OverlapsRange(value - scale / CFraction(20),
                                                            value + scale / CFraction(25)) != 0
                                    : target->CoversValue(value) != 0;
        if (found) {
            *out = target;
            return 1;
        }
    }
    *out = nullptr;
    return 0;
}

// The binary search needs a sorted list, so a target's value and row must be set before this call
// and stay unchanged while it is in the list. A target equal to others goes after them.
void CTargetPool::Insert(CTargetMarker* target) {
    const auto at = std::upper_bound(
        m_targets.begin(), m_targets.end(), target,
        [](const CTargetMarker* a, const CTargetMarker* b) { return a->Precedes(*b) != 0; });
    m_targets.insert(at, target);
}

// The target is not deleted, so it is the caller's to keep or free until PutBack makes the list
// its owner again.
void CTargetPool::RemoveTarget(CTargetMarker* target) {
    target->Hide(1);
    // By identity: two targets at one place compare equal, and the other must stay.
    std::erase(m_targets, target);
}

void CTargetPool::PutBack(CTargetMarker* target, const CFraction& value, std::int16_t row) {
    target->SetValue(value, row);
    Insert(target);
    LowerAll();
    target->Show(1);
}

// Works through the list in sorted order, so it is run again whenever SetupTargets or PutBack has
// inserted targets.
void CTargetPool::LowerAll() {
    for (CTargetMarker* target : m_targets) {
        target->LowerInLayer();
    }
}

void CTargetPool::RepositionAll() {
    for (CTargetMarker* target : m_targets) {
        target->Reposition();
    }
}

void CTargetPool::HideTargets() {
    for (CTargetMarker* target : m_targets) {
        target->Hide(0);
    }
}

void CTargetPool::ShowTargets() {
    for (CTargetMarker* target : m_targets) {
        target->Show(0);
    }
}

void CTargetPool::ShowLabels() {
    for (CTargetMarker* target : m_targets) {
        target->ShowLabel();
    }
}

void CTargetPool::DeleteLabels() {
    for (CTargetMarker* target : m_targets) {
        target->DeleteLabel();
    }
}
