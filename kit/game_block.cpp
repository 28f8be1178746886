/*
 * Converts the user's block between its little-endian bytes and a GameBlock, and gives activities
 * read and update access to the copy the engine holds. Both access functions get the engine's
 * bytes through one length check and work on a decoded copy, so callers never hold a pointer into
 * engine memory.
 */
#include "kit/game_block.h"

#include "engine/game_calls.h"
#include "platform/little_endian.h"

namespace {

constexpr std::size_t kFlagsSize = 16;

} // namespace

GameBlock GameBlock::FromBytes(const std::uint8_t* bytes) {
    GameBlock block;
    block.rememberProgress = platform::ReadLeU32(bytes);
    block.reservedA = platform::ReadLeU32(bytes + 4);
    block.ladderAccess = platform::ReadLeU32(bytes + 8);
    block.reservedB = platform::ReadLeU32(bytes + 12);
    for (std::size_t i = 0; i < block.activities.size(); ++i) {
        // Pairs follow the flags at 4 bytes each: pair 2 starts at 16 + 8 = 24, with its second
        // value at 26.
        const std::uint8_t* pair = bytes + kFlagsSize + 4 * i;
        block.activities[i] = Pair{platform::ReadLeI16(pair), platform::ReadLeI16(pair + 2)};
    }
    return block;
}

void GameBlock::ToBytes(std::uint8_t* bytes) const {
    platform::WriteLeU32(bytes, rememberProgress);
    platform::WriteLeU32(bytes + 4, reservedA);
    platform::WriteLeU32(bytes + 8, ladderAccess);
    platform::WriteLeU32(bytes + 12, reservedB);
    for (std::size_t i = 0; i < activities.size(); ++i) {
        std::uint8_t* pair = bytes + kFlagsSize + 4 * i;
        // The cast keeps the bit pattern, so a negative value such as -1 is stored as FF FF and
        // reads back unchanged.
        platform::WriteLeU16(pair, static_cast<std::uint16_t>(activities[i].level));
        platform::WriteLeU16(pair + 2, static_cast<std::uint16_t>(activities[i].second));
    }
}

GameBlock::Bytes GameBlock::ToBytes() const {
    Bytes bytes{};
    ToBytes(bytes.data());
    return bytes;
}

namespace {

// The engine's block as bytes, or null when it holds no whole block.
std::uint8_t* EngineBlockBytes() {
    std::int16_t length = 0;
    std::uint8_t* bytes = GetGameBlockPtr(&length);
    if (bytes == nullptr || length < static_cast<std::int16_t>(GameBlock::kSize)) {
        return nullptr;
    }
    return bytes;
}

} // namespace

std::optional<GameBlock> CurrentGameBlock() {
    const std::uint8_t* bytes = EngineBlockBytes();
    if (bytes == nullptr) {
        return std::nullopt;
    }
    return GameBlock::FromBytes(bytes);
}

void KeepProgress(const std::function<void(GameBlock&)>& change) {
    std::uint8_t* bytes = EngineBlockBytes();
    if (bytes == nullptr) {
        return;
    }
    GameBlock block = GameBlock::FromBytes(bytes);
    // Tested before change runs, so the callback is not called at all when progress is not kept.
    if (block.rememberProgress == 0) {
        return;
    }
    change(block);
    // The engine's bytes must be updated before SaveUserGame is called; until this line the change
    // exists only in the local copy.
    block.ToBytes(bytes);
    SaveUserGame();
}
