// The ladder's one-player game through the whole program on the headless back end: the level
// read from the user's game block (a place the ladder does not hold starts at its first level),
// and a problem of that level shown on the line with its targets.
#include "activities/numberline/module_state.h"
#include "activities/numberline/number_line.h"
#include "activities/numberline/number_line_activity.h"
#include "activities/numberline/piece.h"
#include "activities/numberline/target_pool.h"
#include "engine/game_calls.h"
#include "shell/program_fixture.h"

#include <cstring>
#include <gtest/gtest.h>

namespace {

class OnePlayerPlayTest : public shelltest::ProgramFixture {
protected:
    void EnterNumberLine() {
        Start();
        m_title.GoToModule(2);
        RunFor(4000);
        ASSERT_EQ(m_title.CurrentModule(), 2);
        ASSERT_NE(g_activity, nullptr);
    }
    // The number line's stored level - 1 and step (bytes 16 and 18 of the block), kept where the
    // game reads it.
    static void StoreLevel(std::int16_t storedLevel, std::int16_t step) {
        std::int16_t length = 0;
        std::uint8_t* block = GetGameBlockPtr(&length);
        ASSERT_GE(length, 20);
        block[0] = 1;
        std::memcpy(block + 16, &storedLevel, sizeof storedLevel);
        std::memcpy(block + 18, &step, sizeof step);
        SaveUserGame();
    }
};

TEST_F(OnePlayerPlayTest, TheGameStartsAtTheStoredLevelOrSafelyAtTheFirst) {
    struct Case {
        std::int16_t stored;
        std::int16_t level;
    };
    // -1 is a first visit; 4 is level 5; -3 and 500 are no level of the ladder.
    const Case cases[] = {{-1, 1}, {4, 5}, {-3, 1}, {500, 1}};
    EnterNumberLine();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        StoreLevel(c.stored, 0);
        g_activity->StartOnePlayer();
        EXPECT_EQ(g_activity->Ladder().Level(), c.level);

        ASSERT_TRUE(g_activity->ShowProblem(-1, -1));
        RunFor(500);
        const CProblemLadder& ladder = g_activity->Ladder();
        bool inRun = false;
        for (std::int32_t k = ladder.RunStart(); k <= ladder.RunEnd(); ++k) {
            inRun = inRun || ladder.Problems()[k].problemId == g_activity->ProblemId();
        }
        EXPECT_TRUE(inRun) << "problem " << g_activity->ProblemId();
        EXPECT_GT(g_targetPool->TargetCount(), 0);
        EXPECT_EQ(g_currentPiece, g_pieces[0]);
    }
}

} // namespace
