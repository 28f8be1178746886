/*
 * Drives animation scripts with tick counts chosen by the test and checks the state, position,
 * picture and remaining script. The fixture stores two sprites; a test makes objects in the host's
 * list, queues instructions on them, and then steps one object or the whole list. The expected
 * states are 1 for finished, 0 for running, -1 for a script that restarts forever and -2 for one
 * waiting for a signal. Later tests cover repainting, reading stored scripts and offering clicks,
 * which also go through the shared host.
 */
#include "media/anim.h"
#include "media/dib.h"
#include "media/sprite.h"
#include "media/ticks.h"
#include "media_fixture.h"

#include <gtest/gtest.h>
#include <vector>

namespace media_test {
namespace {

constexpr std::int32_t kA = 1005;
constexpr std::int32_t kB = 1006;

class AnimTest : public MediaTest {
protected:
    void SetUp() override {
        MediaTest::SetUp();
        // The sprites have the same size and differ in number and fill value, so a test can tell
        // them apart by GetId.
        AddSprite(kA, 10, 10, Filled(10, 10, 21));
        AddSprite(kB, 10, 10, Filled(10, 10, 22));
        WriteItems();
    }

    CAnimList& Anims() { return *m_host.m_anims; }
    CZebAnim* Make() { return Anims().Create(POINT{100, 100}, 2); }
    // Returns 2 for an object without a sprite, the same number Make passes to Create, so it
    // cannot be mistaken for kA or kB.
    std::int32_t Shown(const CZebAnim* anim) {
        return anim->GetSprite() != nullptr ? anim->GetSprite()->GetId() : 2;
    }
};

TEST_F(AnimTest, WaitThenDoneLeavesAnEmptyScript) {
    CZebAnim* anim = Make();
    anim->Append(kOpImage, kA);
    anim->Append(kOpWait, 10);
    anim->Append(kOpNothing, 0);
    // This step shows the image and starts the wait at tick 100, so ten ticks are over at 110 and
    // not before.
    anim->Step(100);
    EXPECT_EQ(Shown(anim), kA);
    for (std::uint32_t t = 101; t < 110; ++t) {
        anim->Step(t);
        EXPECT_EQ(anim->GetState(), 0) << t;
    }
    anim->Step(110);
    EXPECT_EQ(anim->GetState(), 1);
    EXPECT_TRUE(anim->Script().empty());
    // Append returns the index of the new instruction, and 0 shows that the finished script was
    // cleared.
    EXPECT_EQ(anim->Append(kOpNothing, 0), 0) << "the next script starts afresh";
}

TEST_F(AnimTest, AStoppedOrSkippedHoldDoesNotDelayWhatIsQueuedNext) {
    const struct {
        const char* name;
        void (CZebAnim::*cut)();
    } cases[] = {{"stopped", &CZebAnim::Stop}, {"skipped to the end", &CZebAnim::SkipToEnd}};
    for (const auto& c : cases) {
        CZebAnim* anim = Make();
        anim->Append(kOpImage, kA);
        // The hold would last until tick 220. If the cut left it in force, the image queued
        // afterwards could not appear at tick 101.
        anim->Append(kOpWait, 120);
        anim->Step(100);
        (anim->*c.cut)();
        EXPECT_EQ(anim->GetState(), 1) << c.name;
        anim->Append(kOpImage, kB);
        anim->Step(101);
        EXPECT_EQ(Shown(anim), kB) << c.name;
        EXPECT_EQ(anim->GetState(), 1) << c.name;
    }
}

TEST_F(AnimTest, RestartAlternatesImagesAndNeverEnds) {
    CZebAnim* anim = Make();
    for (auto [op, v] :
         {std::pair{kOpImage, kA}, {kOpWait, 5}, {kOpImage, kB}, {kOpWait, 5}, {kOpRestart, 0}}) {
        anim->Append(op, v);
    }
    // The state is -1 as soon as the restart is queued, before any step.
    EXPECT_EQ(anim->GetState(), -1);
    std::vector<std::int32_t> shown;
    // The steps are as far apart as the waits. At tick 10 the second wait ends, and the restart
    // and the first image run in that same step, so kA shows at once.
    for (std::uint32_t t = 0; t < 20; t += 5) {
        anim->Step(t);
        shown.push_back(Shown(anim));
    }
    EXPECT_EQ(shown, (std::vector<std::int32_t>{kA, kB, kA, kB}));
    EXPECT_EQ(anim->GetState(), -1);
}

TEST_F(AnimTest, LoopRunsItsBodyAndResetsTheWord) {
    struct Case {
        std::int32_t remaining;
        std::int32_t moves;
    };
    for (const Case c : {Case{3, 3}, Case{0, 1}}) {
        CZebAnim* anim = Make();
        anim->AppendXY(kOpMoveBy, 1, 0);
        anim->Append(kOpNop, 0);
        // The jump counts from the instruction after the loop: 3 - 3 is 0, the move. With 3
        // remaining the body runs three times in all; with 0 it has run once when the loop is
        // reached and is not repeated.
        anim->Append(kOpLoop, LoopWord(3, c.remaining, -3));
        anim->Append(kOpWaitSignal, 9);
        // Nothing before the signal wait holds the script, so a single step runs all the rounds.
        anim->Step(0);
        EXPECT_EQ(anim->GetPosition().x, 100 + c.moves) << c.remaining;
        EXPECT_EQ(anim->GetState(), -2);
        // The word must be reset, or a script that came back to this loop would find its count
        // used up.
        EXPECT_EQ(anim->Script()[2].value, LoopWord(3, 3, -3)) << "remaining back at total";
    }
}

TEST_F(AnimTest, SignalsReleaseOnlyTheMatchingWaitAndEarlyOnesAreLost) {
    // The two yields keep the sender quiet during tick 2. It sends 4 on tick 1, 5 on tick 3 and 4
    // again on tick 4.
    CZebAnim* sender = Make();
    for (auto [op, v] : {std::pair{kOpSendSignal, 4},
                         {kOpYield, 0},
                         {kOpYield, 0},
                         {kOpSendSignal, 5},
                         {kOpYield, 0},
                         {kOpSendSignal, 4}}) {
        sender->Append(op, v);
    }
    CZebAnim* waiter = Make();
    // The yield delays the waiter by one tick, so that it is not yet waiting when the first 4 is
    // sent.
    waiter->Append(kOpYield, 0);
    waiter->Append(kOpWaitSignal, 4);
    waiter->Append(kOpWait, 1000);
    waiter->Append(kOpNothing, 0);

    // The sender is stepped first: its first 4 comes before the waiter reaches op 13.
    Anims().StepAll(1);
    EXPECT_EQ(waiter->GetState(), -2) << "the early 4 was lost";
    Anims().StepAll(2);
    EXPECT_EQ(waiter->GetState(), -2);
    // The waiter alone would make this -2; a running object outranks a parked one.
    EXPECT_EQ(Anims().GetState(), 0) << "the sender still runs";
    Anims().StepAll(3);
    EXPECT_EQ(waiter->GetState(), -2) << "5 does not match";
    Anims().StepAll(4);
    // The wait is op 2. The counter already points past it while the ticks are being counted.
    EXPECT_EQ(waiter->GetPc(), 3) << "released by 4, now waiting at op 3";
    EXPECT_EQ(waiter->GetState(), 0);
}

TEST_F(AnimTest, TimeWindowHoldsForItsTicksYieldingEachTick) {
    CZebAnim* anim = Make();
    anim->Append(kOpMarkTime, 0);
    // The window counts from the mark at tick 500 and jumps back by one, to itself, until 530. The
    // move behind it must then happen exactly once.
    anim->AppendXY(kOpTimeWindow, 30, -1);
    anim->AppendXY(kOpMoveBy, 1, 0);
    anim->Append(kOpWaitSignal, 1);
    for (std::uint32_t t = 500; t < 530; ++t) {
        anim->Step(t);
        EXPECT_EQ(anim->GetPc(), 1) << t;
    }
    anim->Step(530);
    EXPECT_EQ(anim->GetPosition().x, 101);
}

TEST_F(AnimTest, TickComparisonsHoldAcrossTheClockWrap) {
    CZebAnim* anim = Make();
    anim->Append(kOpWait, 10);
    anim->AppendXY(kOpMoveBy, 1, 0);
    anim->Append(kOpWaitSignal, 1);
    // The count wraps to 0 after kTicksPerCycle - 1, far below 2^32.
    anim->Step(kTicksPerCycle - 5);
    anim->Step(kTicksPerCycle - 1);
    EXPECT_EQ(anim->GetPosition().x, 100) << "4 ticks of 10";
    anim->Step(4);
    EXPECT_EQ(anim->GetPosition().x, 100);
    anim->Step(5);
    EXPECT_EQ(anim->GetPosition().x, 101);
}

TEST_F(AnimTest, BadControlFlowEndsInsteadOfHanging) {
    CZebAnim* before = Make();
    before->Append(kOpNop, 0);
    // The loop is op 1, so the jump leads to 2 - 10 = -8.
    before->Append(kOpLoop, LoopWord(2, 2, -10));
    before->Append(kOpWaitSignal, 1);
    before->Step(0);
    EXPECT_EQ(before->GetState(), 1) << "a jump before the start ends the script";
    EXPECT_TRUE(before->Script().empty());

    CZebAnim* spinning = Make();
    spinning->AppendXY(kOpMoveBy, 1, 0);
    spinning->Append(kOpRestart, 0);
    spinning->Step(0);
    // Each round is two instructions, the move and the restart, so half the limit are moves.
    EXPECT_EQ(spinning->GetPosition().x, 100 + CZebAnim::kMaxInstructionsPerStep / 2)
        << "one step runs a bounded number of instructions";

    CZebAnim* routine = Make();
    routine->Append(kOpCallRoutine, 0x12345678);
    routine->Step(0);
    EXPECT_EQ(routine->GetState(), 1) << "op 10 calls nothing";
}

TEST_F(AnimTest, RunToRestGivesUpOnAScriptThatNeverRests) {
    CZebAnim* anim = Make();
    anim->Append(kOpMarkTime, 0);
    // The window yields on each tick for 30000 ticks, longer than RunToRest goes on, so it returns
    // 0 instead of looping on.
    anim->AppendXY(kOpTimeWindow, 30000, -1);
    EXPECT_EQ(Anims().RunToRest(), 0);

    // Empties the scripts but keeps the object, which can then take a short script that does come
    // to rest.
    Anims().ClearAllScripts();
    anim->Append(kOpWait, 3);
    EXPECT_EQ(Anims().RunToRest(), 1);
}

TEST_F(AnimTest, ChangeImageKeepsTheOldSpriteForOtherHolders) {
    CZebAnim* first = Make();
    CZebAnim* second = Make();
    first->Append(kOpImage, kA);
    second->Append(kOpImage, kA);
    first->Append(kOpChangeImage, kB);
    // Both objects show kA in this step, and the first goes on to kB within it. The change must
    // not take the old sprite away from the second object.
    Anims().StepAll(0);
    EXPECT_EQ(Shown(first), kB);
    ASSERT_EQ(Shown(second), kA);
    CSprite* kept = second->GetSprite();
    EXPECT_EQ(Cache().Lookup(kA), kept) << "still in the cache";
    EXPECT_TRUE(second->HitTest(POINT{100, 100}, true)) << "pixels read again on use";
}

TEST_F(AnimTest, DeletingADrawnObjectHasItsPicturePaintedOver) {
    CDibG stage;
    stage.Create(640, 480, nullptr);
    CZebAnim* drawn = Make();
    drawn->SetImage(kA);
    drawn->Draw(stage, RECT{0, 0, 640, 480});
    CZebAnim* neverDrawn = Make();
    neverDrawn->SetImage(kB);
    // Forgets what setting up and drawing marked, so that only the deletions below can add to the
    // list.
    m_host.m_dirtyList.RemoveAll();

    Anims().Delete(neverDrawn);
    EXPECT_TRUE(m_host.m_dirtyList.IsEmpty()) << "nothing of it is on the stage";
    // Taken before the deletion, as the object must not be used after it.
    const RECT shown = drawn->PictureRect();
    Anims().Delete(drawn);
    EXPECT_EQ(m_host.m_dirtyList.UnionWithin(RECT{0, 0, 640, 480}), shown);
}

// No step runs here; the states follow from the queued scripts. Objects pile up, so each check
// shows the newest state winning over the earlier ones: -2 over -1, and 0 over both.
TEST_F(AnimTest, ListStateCombinesObjects) {
    EXPECT_EQ(Anims().GetState(), 1) << "empty";
    CZebAnim* endless = Make();
    endless->Append(kOpRestart, 0);
    EXPECT_EQ(Anims().GetState(), -1);
    CZebAnim* parked = Make();
    parked->Append(kOpWaitSignal, 3);
    EXPECT_EQ(Anims().GetState(), -2);
    Make()->Append(kOpWait, 5);
    EXPECT_EQ(Anims().GetState(), 0);
}

TEST_F(AnimTest, ReadsAniRecordsToTheEndMark) {
    // A record is six bytes, a 16-bit op and a 32-bit value, low byte first: ED 03 is 0x3ED, or
    // 1005. The record after the end mark must not be read.
    const std::vector<std::uint8_t> bytes = {1,    0,    0xED, 3, 0, 0, // image 1005
                                             3,    0,    10,   0, 0, 0, // wait 10
                                             0xFF, 0xFF, 0,    0, 0, 0, // end
                                             9,    0,    0,    0, 0, 0};
    EXPECT_EQ(ParseAniRecords(bytes), (std::vector<CAnimInstr>{{kOpImage, 1005}, {kOpWait, 10}}));
    // Eight bytes are one whole record and two bytes of the next; the incomplete one is dropped.
    EXPECT_EQ(ParseAniRecords(std::span(bytes).first(8)),
              (std::vector<CAnimInstr>{{kOpImage, 1005}}))
        << "no end mark: read to the end";
}

TEST_F(AnimTest, LoadScriptQueuesAnItemAndNothingForAMissingOne) {
    // ANI 1020: image 1005, move by (3, -2), end; read through the host's reader.
    AddItem("ANI", 1020, {1, 0, 0xED, 0x03, 0, 0, 2, 0, 3, 0, 0xFE, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0});
    // The items were already written in SetUp, so they are written again to include the script.
    WriteItems();
    CZebAnim* anim = Make();
    anim->LoadScript(1020);
    EXPECT_EQ(anim->Script(),
              (std::vector<CAnimInstr>{{kOpImage, 1005}, {kOpMoveBy, PackHalves(3, -2)}}));
    CZebAnim* other = Make();
    // No item 1099 was added, so the script stays empty.
    other->LoadScript(1099);
    EXPECT_TRUE(other->Script().empty());
}

// Click offering: a module that takes clicks on chosen objects and records the offers.
struct ClickLog {
    // Static, because AnimClick has no object to keep them in. They outlive a test, so the fixture
    // clears them each time.
    static inline std::vector<std::pair<CZebAnim*, std::int16_t>> offers;
    static inline CZebAnim* taker = nullptr;
    static std::int16_t AnimClick(CZebAnim* anim, std::int16_t number) {
        offers.emplace_back(anim, number);
        // 1 takes the click and ends the offering; 0 lets it pass to the next object behind.
        return anim == taker ? 1 : 0;
    }
};

class AnimClickTest : public AnimTest {
protected:
    void SetUp() override {
        AnimTest::SetUp();
        m_host.m_animClick = &ClickLog::AnimClick;
        ClickLog::offers.clear();
        ClickLog::taker = nullptr;
    }
};

TEST_F(AnimClickTest, ExactClicksGoFrontToBackAndSkipUnclickable) {
    CZebAnim* back = Anims().Create(POINT{100, 100}, kA);
    CZebAnim* front = Anims().Create(POINT{100, 100}, kB);
    ClickLog::taker = back;
    // Both pictures cover the point. The object made last is in front, is asked first and
    // declines, so the click reaches the one behind.
    EXPECT_TRUE(Anims().HitTest(POINT{105, 105}, false));
    ASSERT_EQ(ClickLog::offers.size(), 2u);
    EXPECT_EQ(ClickLog::offers[0].first, front);
    EXPECT_EQ(ClickLog::offers[1].first, back);

    ClickLog::offers.clear();
    front->SetClickable(false);
    EXPECT_TRUE(Anims().HitTest(POINT{105, 105}, false));
    EXPECT_EQ(ClickLog::offers.size(), 1u);
    EXPECT_EQ(Anims().TopmostAt(POINT{105, 105}), front) << "topmost ignores clickable";
}

TEST_F(AnimClickTest, ObjectDeletedByItsOwnClickIsSafe) {
    Anims().Create(POINT{100, 100}, kA);
    Anims().Create(POINT{100, 100}, kB);
    m_host.m_animClick = [this](CZebAnim* anim, std::int16_t) -> std::int16_t {
        // Deletes the object while the list is still offering the click. Returning 0 makes the
        // walk go on to the next object, so it has to cope with the removal; both objects are gone
        // at the end.
        Anims().Delete(anim);
        return 0;
    };
    EXPECT_FALSE(Anims().HitTest(POINT{105, 105}, true));
    EXPECT_EQ(Anims().GetCount(), 0u);
}

} // namespace
} // namespace media_test
