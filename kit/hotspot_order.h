// The current screen's clickable sprites in reading order (top to bottom, then left to right on
// one row), from which the switch-scanning list is refilled so that a single switch steps through
// them as a reader would.
#pragma once

#include "media/point16.h"

#include <array>
#include <cstdint>
#include <vector>

class CZebAnim;

// A sprite's click point when it has none: the centre of its picture is used.
inline const Point16 kNoClickPoint{-1000, -1000};
inline constexpr std::int32_t kOrderGroups = 6;

struct HotSpotOrderEntry {
    std::int32_t group{0};
    std::int32_t scanSlot{-1};
    CZebAnim* anim{nullptr};
    Point16 clickPoint{-1000, -1000};
    // Where the sprite's picture was when it was added, in game coordinates.
    Rect16 bounds;

    bool HasClickPoint() const { return !(clickPoint == kNoClickPoint); }
};

class CHotSpotOrder {
public:
    // Inserts the sprite at its reading-order place (positions as they are now) and refills the
    // scanning list.
    void AddSprite(CZebAnim* anim, std::int32_t group, Point16 clickPoint);
    // Removes the first entry with these values and refills the list; nothing when none matches.
    void RemoveSprite(CZebAnim* anim, std::int32_t group, Point16 clickPoint);
    // Entries of a group switched off stay in the list, disabled.
    void SetGroupEnabled(std::int32_t group, std::int16_t enabled);
    // Refills the scanning list from the entries; nothing while suspended.
    void Rebuild();
    // While scanning is on: a single target off the stage, so the scan shows nothing, until
    // Resume.
    void Suspend();
    // Ends a suspension with a refill; otherwise, while scanning is on, resumes scanning.
    void Resume();

    const std::vector<HotSpotOrderEntry>& Entries() const { return m_entries; }
    bool IsSuspended() const { return m_suspended; }

private:
    std::array<std::int16_t, kOrderGroups> m_groupEnabled{1, 1, 1, 1, 1, 1};
    std::vector<HotSpotOrderEntry> m_entries;
    bool m_suspended{false};
};

// Whether entry a comes before entry b in reading order: rectangles on one row (their vertical
// overlap more than 70 % of either height) by their left edges, else by their tops; points by y,
// then x.
bool ReadsBefore(const HotSpotOrderEntry& a, const HotSpotOrderEntry& b);
