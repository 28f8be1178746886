// CTargetPool: the targets a playing piece collects on the number line. It deals target
// pictures per points tier of the line's scale without repeats, places a problem's targets by a
// layout dealt from the problem's list of layouts, keeps the current targets in line order
// (row, then value), answers which target lies at a value, and owns the targets' hover tag
// (g_targetTag). One pool lives while module 2 runs.
#pragma once

#include "kit/fraction.h"

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

class CTargetMarker;

// A target picture of the TLB table: its picture and points tier.
struct TargetPicture {
    std::int16_t picture{2};
    std::int16_t tier{0};
};

// Targets a piece carries, in the order it took them; the list owns them.
using CarriedTargets = std::deque<std::unique_ptr<CTargetMarker>>;

class CTargetPool {
public:
    static constexpr std::int16_t kTiers = 4;

    CTargetPool();
    ~CTargetPool();
    CTargetPool(const CTargetPool&) = delete;
    CTargetPool& operator=(const CTargetPool&) = delete;

    // The target pictures of the line's scale (read once per scale), each tier shuffled.
    void LoadRows();
    // The next picture of a tier's row; a shuffled row deals each picture once before any
    // repeats. An empty row deals nothing (false).
    bool Deal(std::int16_t row, TargetPicture* out);

    // The layout ids of a POL list (read again only for another list), shuffled.
    void LoadLayoutList(std::int16_t id);
    // The next layout id of the list, each dealt once before any repeats; -1 from an empty list.
    std::int16_t NextLayout();
    // A problem's targets: the layout given (-1: the next of the list) places one target per
    // record at start + scale x m / 1000 on its row, its picture dealt from the record's tier,
    // worth the problem's points x 1, 1.5, 2 or 2 by the picture's tier. Records of a tier
    // without pictures place nothing. Answers the layout used (-1 when there was none).
    std::int16_t SetupTargets(std::int16_t listId, const CFraction& start, std::int16_t points,
                              std::int16_t layoutId);
    // A target's points: by tier, the problem's points times 2, 3, 4 or 4 halves.
    static std::int16_t PointsOf(std::int16_t tier, std::int16_t points);

    // Deletes every target.
    void ClearTargets();
    // Appends n hidden targets of no points to list, dealt from the tiers in turn (free play's
    // stock of things to drop on the line). Tiers without pictures are skipped.
    void DealHidden(CarriedTargets& list, std::int16_t n);
    // The first target, in line order, at value: one whose picture covers the value's place, or
    // in the rounding mode one that meets value - scale/20 .. value + scale/25.
    std::int16_t FindTargetAt(const CFraction& value, CTargetMarker** out) const;
    // Takes the target out of the pool with a dissolve; the piece that collected it keeps it.
    void RemoveTarget(CTargetMarker* target);
    // Puts a collected target back at value on row, shown with a dissolve.
    void PutBack(CTargetMarker* target, const CFraction& value, std::int16_t row);

    void LowerAll();
    void RepositionAll();
    void HideTargets();
    void ShowTargets();
    void ShowLabels();
    void DeleteLabels();

    const std::vector<CTargetMarker*>& Targets() const { return m_targets; }
    std::int32_t TargetCount() const { return static_cast<std::int32_t>(m_targets.size()); }

private:
    void Insert(CTargetMarker* target);
    template <typename T> static void Shuffle(std::vector<T>& list);

    std::array<std::vector<TargetPicture>, kTiers> m_rows;
    std::array<std::size_t, kTiers> m_dealCursor{};
    std::int16_t m_loadedScale{-1};
    // The current targets in line order; the pool owns them.
    std::vector<CTargetMarker*> m_targets;
    std::vector<std::int16_t> m_layoutIds;
    std::size_t m_layoutCursor{0};
    std::int16_t m_loadedListId{-1};
};
