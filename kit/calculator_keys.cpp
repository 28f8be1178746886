/*
 * Answers the panel's questions about its keys from constant tables. The key table gives ids and
 * rectangles, from which the panel places its pictures and scan targets. A typed character is
 * looked up first; a navigation key has its own lookup, for when no character came out of the key
 * press. The tables have static storage, so the spans handed out stay valid for the whole run, and
 * the functions keep no state.
 */
#include "kit/calculator_keys.h"

#include "kit/calculator.h"

#include <algorithm>
#include <cctype>

namespace {

using namespace calc;

// Rectangles are in picture pixels from its top left corner. The equals key spans two rows: 198 +
// 55 ends at 253, level with the bottom of the row at 228 + 25.
constexpr PanelKey kKeys[] = {
    {100, 13, 228, 24, 25},  {101, 13, 198, 24, 25},  {102, 42, 198, 24, 25},
    {103, 71, 198, 24, 25},  {104, 13, 168, 24, 25},  {105, 42, 168, 24, 25},
    {106, 71, 168, 24, 25},  {107, 13, 138, 24, 25},  {108, 42, 138, 24, 25},
    {109, 71, 138, 24, 25},  {kPoint, 42, 228, 24, 25}, {kSign, 71, 228, 24, 25},
    {kAdd, 103, 228, 24, 25}, {kSubtract, 103, 198, 24, 25}, {kMultiply, 103, 168, 24, 25},
    {kDivide, 103, 138, 24, 25}, {kDivideRemainder, 190, 198, 24, 25},
    {kClear, 132, 138, 53, 25}, {kBackspace, 190, 138, 24, 25},
    {kOpenParen, 132, 168, 24, 25}, {kCloseParen, 161, 168, 24, 25},
    {kEquals, 132, 198, 53, 55}, {kPercent, 190, 168, 24, 25},
    {kSeparator, 190, 228, 24, 25}, {kToggle, 222, 198, 56, 25},
    {kSimplify, 222, 228, 56, 25}, {kTapeUp, 274, 64, 17, 13},
    {kTapeDown, 274, 93, 17, 13}, {kCloseKey, 227, 144, 48, 20},
};

struct CharKey {
    std::int16_t c;
    std::int16_t key;
};

// Letters in upper case; the lookup folds the character first.
constexpr CharKey kCharKeys[] = {
    {'N', kSign},       {' ', kSeparator},    {'F', kToggle},       {'D', kToggle},
    {'S', kSimplify},   {'\\', kDivideRemainder}, {'R', kDivideRemainder},
    {'/', kDivide},     {'=', kEquals},       {13, kEquals},        {'X', kMultiply},
    {'*', kMultiply},   {30, kTapeUp},        {11, kTapeUp},        {'+', kAdd},
    {'-', kSubtract},   {'.', kPoint},        {'(', kOpenParen},    {')', kCloseParen},
    {'%', kPercent},    {'C', kClear},        {'O', kCloseKey},     {8, kBackspace},
    {127, kBackspace},  {27, kClear},         {31, kTapeDown},      {12, kTapeDown},
};

// Holds the same 29 ids as kKeys. An id listed here without a rectangle there would get no scan
// target, because the panel matches the two tables by id.
constexpr std::int16_t kScanOrder[] = {
    kTapeUp, kTapeDown, 107, 108, 109, kDivide, kClear, kBackspace, kCloseKey, 104,
    105, 106, kMultiply, kOpenParen, kCloseParen, kPercent, 101, 102, 103, kSubtract,
    kEquals, kDivideRemainder, kToggle, 100, kPoint, kSign, kAdd, kSeparator, kSimplify,
};

// Windows virtual keys of the navigation block.
constexpr std::int32_t kVkPageUp = 0x21;
constexpr std::int32_t kVkPageDown = 0x22;
constexpr std::int32_t kVkUp = 0x26;
constexpr std::int32_t kVkDown = 0x28;

} // namespace

std::span<const PanelKey> CalculatorKeys() {
    return kKeys;
}

// Digits are computed, so '7' gives 100 + 7 = 107; other characters go through the table after
// folding, so 'x' finds 'X' and gives kMultiply. No key has id 0, which leaves 0 free to mean
// none.
std::int16_t CalculatorKeyForChar(std::int16_t c) {
    if (c >= '0' && c <= '9') {
        return static_cast<std::int16_t>(kDigit0 + (c - '0'));
    }
    const std::int16_t folded =
        c >= 'a' && c <= 'z' ? static_cast<std::int16_t>(c - 'a' + 'A') : c;
    const auto* found = std::find_if(std::begin(kCharKeys), std::end(kCharKeys),
                                     [folded](const CharKey& k) { return k.c == folded; });
    return found != std::end(kCharKeys) ? found->key : 0;
}

// Kept apart from the character lookup because the numbers overlap: 0x28 is the Down key here but
// '(' as a character.
std::int16_t CalculatorKeyForNavigation(std::int32_t virtualKey) {
    switch (virtualKey) {
    case kVkPageUp:
    case kVkUp:
        return kTapeUp;
    case kVkPageDown:
    case kVkDown:
        return kTapeDown;
    default:
        return 0;
    }
}

std::span<const std::int16_t> CalculatorScanOrder() {
    return kScanOrder;
}

// For equals this gives x = 132 + 53 - 25 = 160 and y = 198 + 55 - 25 = 228, each less half the
// panel's size. Halves are integer divisions, so an odd size rounds down.
Point16 CalculatorScanOffset(const PanelKey& key, std::int16_t panelWidth,
                             std::int16_t panelHeight) {
    const int inset = key.id == kEquals ? 25 : 10;
    return Point16{static_cast<std::int16_t>(key.x + key.width - inset - panelWidth / 2),
                   static_cast<std::int16_t>(key.y + key.height - inset - panelHeight / 2)};
}
