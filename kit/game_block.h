// The game's 32-byte block of one user, as the engine holds it (GetGameBlockPtr) and as it is
// stored after the preferences record in the user's preferences file (offset 284),
// little-endian:
//
//    0 remember progress (u32)   4 reserved flag A (u32)   8 ladder access (u32)
//   12 reserved flag B (u32)    16 number line level, progress (i16, i16)
//   20 shapes lab level, spare  24 trading level, sub-level  28 store level, spare
//
// The flags are 1 and the levels 0 by default. Levels count from 0.
//
// An activity reads the engine's block with CurrentGameBlock and changes its own pair with
// KeepProgress, which writes it back and keeps it with SaveUserGame (engine/game_calls.h).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>

struct GameBlock {
    static constexpr std::size_t kSize = 32;
    using Bytes = std::array<std::uint8_t, kSize>;

    // A level and the value stored after it, for one activity.
    struct Pair {
        std::int16_t level{0};
        std::int16_t second{0};
        friend bool operator==(const Pair&, const Pair&) = default;
    };

    std::uint32_t rememberProgress{1};
    std::uint32_t reservedA{1};
    std::uint32_t ladderAccess{1};
    std::uint32_t reservedB{1};
    // Modules 2 (number line), 3 (shapes lab), 4 (trading) and 5 (store), in that order.
    std::array<Pair, 4> activities{};

    // From kSize bytes.
    static GameBlock FromBytes(const std::uint8_t* bytes);
    // Into kSize bytes.
    void ToBytes(std::uint8_t* bytes) const;
    Bytes ToBytes() const;

    friend bool operator==(const GameBlock&, const GameBlock&) = default;
};

// The engine's block of the signed-in user, or nothing when it holds none.
std::optional<GameBlock> CurrentGameBlock();

// Applies change to the engine's block and keeps the block in the user's file, when the block is
// there and the adult options remember progress; otherwise changes nothing.
void KeepProgress(const std::function<void(GameBlock&)>& change);
