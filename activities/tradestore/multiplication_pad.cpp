/*
 * Checks that a product can be shown before handing its text and value to the base pad's line
 * writer.
 */
#include "activities/tradestore/multiplication_pad.h"

#include <cstdint>
#include <limits>
#include <string>
#include <utility>

namespace {

// The width before the first problem; it fits 7*8=56, and WriteLine rebuilds the grid when a line
// needs another width.
constexpr std::int16_t kStartColumns = 6;

} // namespace

CMultiplicationPad::CMultiplicationPad(std::int16_t x, std::int16_t y, CHotspotPanel* keyPanel, PadSayProc say,
                                       CHotSpotOrder* scanOrder)
    : COneLinePad(x, y, kStartColumns, keyPanel, std::move(say), scanOrder) {}

void CMultiplicationPad::SetProblem(std::int32_t a, std::int32_t b, std::int16_t /*flag*/) {
    Reset();
    EnableDigitKeys();
    // Multiplying in 64 bits lets the test below see a product past 32 bits before it is narrowed.
    const std::int64_t product = static_cast<std::int64_t>(a) * b;
    if (a < 0 || b < 0 || product > std::numeric_limits<std::int32_t>::max()) {
        WriteNothing();
        return;
    }
    WriteLine(std::to_string(a) + "*" + std::to_string(b) + "=", static_cast<std::int32_t>(product));
}
