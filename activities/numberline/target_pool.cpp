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
    ClearTargets();
    delete g_targetTag;
    g_targetTag = nullptr;
}

void CTargetPool::Shuffle(std::vector<TargetPicture>& row) {
    const auto count = static_cast<std::int16_t>(row.size());
    for (std::int16_t i = 0; i + 1 < count; ++i) {
        const std::int16_t j =
            static_cast<std::int16_t>(i + Random(static_cast<std::int16_t>(count - i)));
        std::swap(row[static_cast<std::size_t>(i)], row[static_cast<std::size_t>(j)]);
    }
}

void CTargetPool::LoadRows() {
    const std::int16_t scale = g_numberLine->ScaleIndex();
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

void CTargetPool::ClearTargets() {
    for (CTargetMarker* target : m_targets) {
        delete target;
    }
    m_targets.clear();
}

void CTargetPool::DealHidden(CarriedTargets& list, std::int16_t n) {
    LoadRows();
    std::int16_t row = 0;
    for (std::int16_t i = 0; i < n; ++i) {
        TargetPicture picture;
        // A tier without pictures gives its turn to the next.
        for (std::int16_t tried = 0; tried < kTiers && !Deal(row, &picture); ++tried) {
            row = static_cast<std::int16_t>((row + 1) % kTiers);
        }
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
    for (CTargetMarker* target : m_targets) {
        const bool found = m_rounding ? target->OverlapsRange(value - scale / CFraction(20),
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

void CTargetPool::Insert(CTargetMarker* target) {
    const auto at = std::upper_bound(
        m_targets.begin(), m_targets.end(), target,
        [](const CTargetMarker* a, const CTargetMarker* b) { return a->Precedes(*b) != 0; });
    m_targets.insert(at, target);
}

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
