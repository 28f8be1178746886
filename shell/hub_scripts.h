// The hub's animation scripts, held in the program: the title, the four characters' openings,
// walks and idle loops, and the narrator's walk, which serves the opening as its timer. Each is
// a run of 6-byte script records for AnimQueueScript. Picture ids are relative to the hub's
// module; signals pass the opening from one character to the next.
#pragma once

#include <cstdint>
#include <vector>

enum class HubScript {
    kTitle,
    kNumberLineOpening,
    kShapesLabOpening,
    kTradingOpening,
    kStoreOpening,
    kNumberLineWalk,
    kShapesLabWalk,
    kTradingWalk,
    kStoreWalk,
    kNarratorWalk,
    kNumberLineIdle,
    kShapesLabIdle,
    kTradingIdle,
    kStoreIdle,
};

// The script's records; built once.
const std::vector<std::uint8_t>& HubScriptBytes(HubScript script);
