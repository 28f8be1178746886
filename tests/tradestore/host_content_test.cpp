// The trading post's host as the build puts it in module 4's file: every clip the host can be
// asked to say is there with the cues that move its mouth, and every picture its scripts show.
#include "activities/tradestore/keypad_entry.h"
#include "activities/tradestore/trade_controller.h"
#include "resources/built_module_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>

namespace {

const BuiltModuleFile& TradingModule() {
    static const BuiltModuleFile file(4);
    return file;
}

void Add(std::set<std::int16_t>& clips, const std::vector<std::int16_t>& phrases) {
    clips.insert(phrases.begin(), phrases.end());
}

TEST(HostContentTest, EveryClipTheHostSaysIsSpokenWithItsMouthMoving) {
    std::set<std::int16_t> clips;
    // Factors and divisors the tables may hold, dividends and quotients up to 420.
    for (std::int16_t a = 0; a <= 34; ++a) {
        for (std::int16_t b = 0; b <= 34; ++b) {
            Add(clips, SpokenMultiplicationProblem(a, b));
        }
    }
    for (std::int32_t n = 0; n <= 420; ++n) {
        for (std::int16_t type = 3; type <= 5; ++type) {
            Add(clips, SpokenDivisionProblem(type, n, 24));
        }
        for (std::int32_t remainder = 0; remainder < 24; ++remainder) {
            Add(clips, SpokenAnswer(n, remainder));
        }
    }
    // The kind's own praise (a chance below 50), then the shared ten.
    for (std::int16_t pick = 0; pick <= 9; ++pick) {
        clips.insert({PraisePhrase(false, 0, pick), PraisePhrase(false, 99, pick),
                      PraisePhrase(true, 99, pick)});
    }
    for (std::int16_t pick = 0; pick <= 12; ++pick) {
        clips.insert(PraisePhrase(true, 0, pick));
    }
    // The greeting, the kinds, the keypad hint, the idle prompts.
    clips.insert({350, 351, 352, 358, IdlePrompt(kEntryKeypadInput, false), IdlePrompt(kEntrySceneInput, true),
                  IdlePrompt(kEntrySceneInput, false)});
    // The work pads' explanations, hints and praise.
    clips.insert({300, 301, 303, 308, 311, 312, 314, 315, 316, 317, 318, 319, 332, 336, 337, 339,
                  340, 343, 344, 345, 346, 347, 349, 914, 900, 901, 902, 903, 904, 905, 906});

    for (const std::int16_t clip : clips) {
        EXPECT_TRUE(TradingModule().Item(kResTypeSND, clip).has_value()) << "clip " << clip;
        EXPECT_TRUE(TradingModule().Item(kResTypeCUE, clip).has_value()) << "cues of " << clip;
    }
}

TEST(HostContentTest, EveryPictureTheHostScriptsShowIsDrawn) {
    constexpr std::int16_t kShowImage = 1;
    constexpr std::int16_t kEnd = -1;
    constexpr std::int32_t kNoPicture = 2;
    const int scripts[] = {200, 201, 202, 215, 216, 218, 219, 220, 221, 225, 228, 229, 230,
                           231, 232, 233, 234, 235, 236, 237, 251, 252};
    for (const int script : scripts) {
        const auto item = TradingModule().Item(kResTypeANI, script);
        ASSERT_TRUE(item.has_value()) << "script " << script;
        for (std::size_t at = 0; at + 6 <= item->size(); at += 6) {
            std::int16_t op = 0;
            std::int32_t value = 0;
            std::memcpy(&op, item->data() + at, sizeof op);
            std::memcpy(&value, item->data() + at + 2, sizeof value);
            if (op == kEnd) {
                break;
            }
            if (op == kShowImage && value != kNoPicture) {
                EXPECT_TRUE(TradingModule().Picture(value).has_value())
                    << "script " << script << " shows " << value;
            }
        }
    }
    // The end pictures the host's scenes show when cut short, and the mouth.
    for (const int picture : {221, 227, 228, 233, 242, 246, 273, 98, 290, 291, 292, 293}) {
        EXPECT_TRUE(TradingModule().Picture(picture).has_value()) << "picture " << picture;
    }
}

} // namespace
