// The game's 32-byte block of one user, stored after the preferences record in the user's
// preferences file (offset 284), little-endian:
//
//    0 remember progress (u32)   4 reserved flag A (u32)   8 ladder access (u32)
//   12 reserved flag B (u32)    16 number line level, progress (i16, i16)
//   20 shapes lab level, spare  24 trading level, sub-level  28 store level, spare
//
// The flags are 1 and the levels 0 by default. Levels count from 0.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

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

    static GameBlock FromBytes(const std::uint8_t* bytes);
    void ToBytes(std::uint8_t* bytes) const;
    Bytes ToBytes() const;

    friend bool operator==(const GameBlock&, const GameBlock&) = default;
};

// The current user's block from the user's file into the engine's block: the launcher's
// folder when users come from a launcher, else the folder of the product settings' current
// user. Nothing happens for an empty current user.
void LoadUserGame();
// The engine's block into the current user's file, the same way.
void SaveUserGame();
// The engine's block into the named user's file (the launcher's user when users come from a
// launcher).
void WriteUserGame(std::string_view name);
// A named user's block from their own file, leaving the engine's block alone: the defaults
// when the file holds none. With users from a launcher, the launcher's user's block.
GameBlock ReadUserBlock(std::string_view name);
// A block into a named user's own file; nothing is written for a user without a folder of
// their own in the user list.
void WriteUserBlock(std::string_view name, const GameBlock& block);
