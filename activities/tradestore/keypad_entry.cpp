#include "activities/tradestore/keypad_entry.h"

namespace {

// Phrases: a number n below 34 is said by 200 + n, the tens from twenty on by 200 + the tens,
// a hundreds digit d by 290 + d.
constexpr std::int16_t kSayNumber = 200;
constexpr std::int32_t kSaidWhole = 34;
constexpr std::int16_t kSayHundreds = 290;
constexpr std::int16_t kAnswerIs = 376;
constexpr std::int16_t kExactly = 200;
constexpr std::int16_t kRemainder = 377;
constexpr std::int16_t kLeftOver = 378;

constexpr std::int16_t kMultiplicationPraise = 400;
constexpr std::int16_t kDivisionPraise = 411;
constexpr std::int16_t kSharedPraise = 389;
constexpr std::int16_t kOwnPraiseChance = 50;

// Long-multiplication notices.
constexpr std::int16_t kStepReached = 8;
constexpr std::int16_t kAnswerDone = 2;

std::int16_t Phrase(std::int32_t offset, std::int32_t n) {
    return static_cast<std::int16_t>(offset + n);
}

} // namespace

TradePadPlan PadPlanFor(std::int16_t type, std::int32_t first, std::int32_t second) {
    const Point16 shortPad(69, 142);
    switch (type) {
    case 1:
        return {TradePadKind::kMultiplication, shortPad, {first, second, 0}};
    case 2:
        return {TradePadKind::kLongMultiplication, Point16(40, 150), {second, first, 0}};
    case 3:
        return {TradePadKind::kDivision, shortPad, {first, second, 0}};
    case 4:
        return {TradePadKind::kDecimalDivision, shortPad, {first, second, 0}};
    case 5:
        return {TradePadKind::kLongDivision, shortPad, {first, second, 0}};
    default:
        return {};
    }
}

std::vector<std::int16_t> SpokenAnswer(std::int32_t quotient, std::int32_t remainder) {
    std::vector<std::int16_t> phrases{kAnswerIs};
    std::int32_t q = quotient;
    if (q < kSaidWhole) {
        phrases.push_back(Phrase(kSayNumber, q));
    } else {
        if (q >= 100) {
            phrases.push_back(Phrase(kSayHundreds, q / 100));
            q %= 100;
        }
        if (q > 20) {
            phrases.push_back(Phrase(kSayNumber, q - q % 10));
            q %= 10;
        }
        if (q > 0) {
            phrases.push_back(Phrase(kSayNumber, q));
        }
    }
    if (remainder == 0) {
        phrases.push_back(kExactly);
    } else {
        phrases.insert(phrases.end(), {kRemainder, Phrase(kSayNumber, remainder), kLeftOver});
    }
    return phrases;
}

std::vector<std::int16_t> NoticeRegroupSteps(std::int16_t code, std::int16_t step,
                                             std::int16_t seen, std::int16_t stepCount,
                                             bool onesZero) {
    if (code == kStepReached) {
        if (step == seen) {
            return {};
        }
        switch (step) {
        case 1:
            return {1};
        case 2:
            return {static_cast<std::int16_t>(onesZero ? 5 : 2)};
        case 3:
            return {3};
        case 4:
            return {4};
        default:
            return {};
        }
    }
    if (code != kAnswerDone) {
        return {};
    }
    if (stepCount > 1) {
        return {static_cast<std::int16_t>(seen == 3 ? 4 : 7)};
    }
    if (seen == 1) {
        return {2};
    }
    if (!onesZero) {
        return {5};
    }
    std::vector<std::int16_t> steps;
    if (seen < 2) {
        steps.push_back(5);
    }
    steps.push_back(static_cast<std::int16_t>(seen == 3 ? 4 : 6));
    return steps;
}

std::int16_t PraisePhrase(bool divisionKind, std::int16_t chance, std::int16_t pick) {
    if (chance < kOwnPraiseChance) {
        return Phrase(divisionKind ? kDivisionPraise : kMultiplicationPraise, pick);
    }
    return Phrase(kSharedPraise, pick);
}
