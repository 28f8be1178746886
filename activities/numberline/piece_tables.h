// The fixed tables of the two playing pieces: their pictures, anchors, arc-hop frames and
// portrait frames (module 2 picture ids).
#pragma once

#include "activities/numberline/move_plan.h"
#include "media/point16.h"

#include <array>
#include <cstdint>

namespace numberline {

// A player's picture table, indexed by the entries below (a facing adds 0 left, 1 right).
using PictureTable = std::array<std::int16_t, 12>;

inline constexpr std::int16_t kEntryStanding = 0;    // + facing
inline constexpr std::int16_t kEntryPaddle = 2;      // + facing; the next id is its second frame
inline constexpr std::int16_t kEntrySwim = 4;        // + facing; the next id is its second stroke
inline constexpr std::int16_t kEntryDive = 6;        // + facing
inline constexpr std::int16_t kEntryArcStanding = 8; // + facing
inline constexpr std::int16_t kEntryPortrait = 10;

inline constexpr std::array<PictureTable, 2> kPictureTables = {{
    {620, 604, 610, 612, 614, 617, 622, 630, 771, 781, 554, 0},
    {360, 354, 361, 364, 366, 369, 374, 383, 701, 711, 514, 0},
}};

// The picture a plan's step shows: the table's entry, or the picture after it.
constexpr std::int16_t StepPicture(const PictureTable& table, std::int16_t entry,
                                   bool nextPicture) {
    return static_cast<std::int16_t>(table[static_cast<std::size_t>(entry)] +
                                     (nextPicture ? 1 : 0));
}

// The four arc-hop frames of a player and facing (take-off, rising, top, landing).
using HopFrames = std::array<std::int16_t, kArcHopFrames>;
inline constexpr std::array<std::array<HopFrames, 2>, 2> kHopFrames = {{
    {{{772, 764, 765, 766}, {782, 761, 762, 763}}},
    {{{702, 695, 696, 697}, {712, 692, 693, 694}}},
}};

// The portrait's seven frames during arc hops.
using PortraitFrames = std::array<std::int16_t, 7>;
inline constexpr std::array<PortraitFrames, 2> kArcPortraitFrames = {{
    {568, 569, 570, 571, 572, 568, 573},
    {515, 532, 533, 534, 533, 532, 535},
}};

// Offset from a value's point on row 1 to the piece picture's top-left.
inline Point16 PieceAnchor(bool arcMode, Facing facing) {
    if (arcMode) {
        return facing == Facing::Right ? Point16(-43, -60) : Point16(-30, -60);
    }
    return facing == Facing::Right ? Point16(-40, -53) : Point16(-41, -53);
}

} // namespace numberline
