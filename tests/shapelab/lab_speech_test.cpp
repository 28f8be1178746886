// The guide's lines as the build puts them in the lab's module file: every clip the problem
// screen has the guide say is there, with the lip-sync cues that move the guide's mouth.
#include "activities/shapelab/lab_guide.h"
#include "activities/shapelab/level_ladder.h"
#include "activities/shapelab/net_puzzle.h"
#include "shapelab/lab_module_file.h"

#include "platform/headless/headless_backend.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(LabSpeechTest, EveryClipTheGuideSaysIsSpokenWithItsMouthMoving) {
    platform::headless::HeadlessPlatform platform;
    SilentLadderHost host;
    const auto ladder = BuildPuzzleLevelTables(host);
    std::set<std::int16_t> clips;
    for (std::int16_t s = 0; s < ladder->SetCount(); ++s) {
        for (const auto& problem : ladder->SetAt(s).problems) {
            if (problem->hintType == kSpokenHint) {
                clips.insert(problem->hintClip);
            }
        }
    }
    for (std::int16_t wrong = 1; wrong <= 6; ++wrong) {
        clips.insert(WrongCountClip(wrong).value_or(0));
    }
    // The marked faces of a hint or a check; the one face a check found wrong.
    clips.insert({43, 44});
    for (std::int16_t clip = kFirstPraiseClip; clip <= kLastPraiseClip; ++clip) {
        clips.insert(clip);
    }
    for (std::int16_t clip = kFirstWrongClip; clip <= kLastWrongClip; ++clip) {
        clips.insert(clip);
    }

    for (const std::int16_t clip : clips) {
        EXPECT_TRUE(BuiltLabModule().Item(kResTypeSND, clip).has_value()) << "clip " << clip;
        EXPECT_TRUE(BuiltLabModule().Item(kResTypeCUE, clip).has_value()) << "cues of clip " << clip;
    }
}

} // namespace
