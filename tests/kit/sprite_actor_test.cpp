// Sprite actors, blink sprites and sprite buttons on a started engine: hiding and showing with
// and without the dissolve, pictures kept and freed, the draw order of the layers, the button's
// states, hover tracking and held stage updates.
#include "kit/drawing.h"
#include "kit/sprite_actor.h"
#include "stage_kit_fixture.h"

#include <functional>
#include <memory>

namespace kit_test {
namespace {

// Drives sprite actors and compares the picture an actor remembers, the one its animation shows
// and the colour that reaches the stage. These differ for a while, because Hide, Show and SetImage
// mostly queue a switch that runs when the animation steps; tests look both before and after
// WaitAnimDone or WaitTicks. An owned picture has to live until the animation has left it, and a
// stride of -1 is how the tests see that it was freed. Picture 2 is what the animation shows once
// an actor is hidden at once or dissolved.
constexpr std::int16_t kSide = 20;

// One colour fills the whole square, so a single sampled point tells which picture lies on top.
enginetest::FixtureItem Square(std::uint16_t id, std::uint8_t index) {
    return SolidPicture(id, kSide, kSide, index);
}

// Pictures 5 to 8 in colours 30 to 33.
class ActorTest : public StageKitTest {
protected:
    // Item 1005 is picture 5 to the actors, and so on up to 1008; either number may be passed to
    // SetImage.
    ActorTest()
        : StageKitTest({Square(1005, 30), Square(1006, 31), Square(1007, 32), Square(1008, 33)}) {
    }
    // Runs after the test's own actors are gone, and also when a failed ASSERT ends a test early,
    // so no layers reach the next test.
    ~ActorTest() override { FreeSpriteLayers(); }

    // The stage's colour at a game point.
    std::uint8_t ColourAt(std::int32_t x, std::int32_t y) { return ShowWholeStage().indexAt(x, y); }

    // Three 2 x 2 program-made pictures in colours 1, 2 and 3.
    struct Pictures {
        std::int16_t first;
        std::int16_t second;
        std::int16_t third;
    };
    // Each call makes new pictures, so a block that has its pictures freed does not affect the
    // next one.
    static Pictures ThreePictures() {
        return {Picture({"11", "11"}), Picture({"22", "22"}), Picture({"33", "33"})};
    }

    // A shown actor that owns its pictures, its animation at rest showing picture.
    static std::unique_ptr<CSpriteActor> Owner(std::int16_t picture) {
        // The last argument makes the actor own its pictures, so it frees them when they are
        // replaced or when it goes. Layer -1 means no layer.
        auto actor = std::make_unique<CSpriteActor>(Point16(10, 10), -1, picture, 1);
        actor->WaitAnimDone();
        return actor;
    }
};

TEST_F(ActorTest, HideAndShowKeepThePictureAndChangeNothingTwice) {
    CSpriteActor actor(Point16(10, 10), -1, 5, 0);
    actor.WaitAnimDone();
    actor.Hide(kShowAtOnce);
    actor.WaitAnimDone();
    EXPECT_FALSE(actor.IsShown());
    EXPECT_EQ(actor.GetImage(), 5);
    // The two answers part here: the actor keeps 5 for the next Show while its animation has gone
    // over to 2.
    EXPECT_EQ(AnimGetImage(actor.Anim()), 2);
    // If this hide saved the picture on show once more, the actor would keep 2 and lose 5.
    actor.Hide(kShowAtOnce);
    EXPECT_EQ(actor.GetImage(), 5) << "a second hide keeps the picture";

    Rect16 r;
    actor.GetImageRect(&r);
    EXPECT_EQ(r.right - r.left, 0) << "a hidden actor has no picture rectangle";
    // With no picture to measure, each kind falls back to the actor's own position.
    for (std::int16_t kind = 0; kind <= 5; ++kind) {
        Point16 at{};
        actor.GetAnchorPoint(&at, kind);
        EXPECT_EQ(at, Point16(10, 10)) << "hidden, kind " << kind;
    }

    actor.Show(kShowAtOnce);
    actor.Show(kShowAtOnce);
    actor.WaitAnimDone();
    EXPECT_EQ(AnimGetImage(actor.Anim()), 5);
    // The 20 x 20 picture starts at (10, 10), so (12, 12) lies inside it.
    EXPECT_EQ(ColourAt(12, 12), 30);
}

TEST_F(ActorTest, AnchorsAreOffsetsIntoTheShownPicture) {
    CSpriteActor actor(Point16(10, 10), -1, Picture({".....", ".....", "....."}), 1);
    actor.WaitAnimDone();
    // The picture is 5 wide and 3 high. Right and bottom are one past the last pixel, 10 + 5 and
    // 10 + 3; the middles round down, 10 + 5 / 2 = 12 and 10 + 3 / 2 = 11. The unknown kind 9
    // answers like the top left.
    const std::pair<std::int16_t, Point16> cases[] = {
        {kAnchorTopLeft, Point16(10, 10)},   {kAnchorBottomRight, Point16(15, 13)},
        {kAnchorLeftMiddle, Point16(10, 11)}, {kAnchorRightMiddle, Point16(15, 11)},
        {kAnchorCentre, Point16(12, 11)},     {9, Point16(10, 10)},
    };
    for (const auto& [kind, expected] : cases) {
        Point16 at{};
        actor.GetAnchorPoint(&at, kind);
        EXPECT_EQ(at, expected) << "kind " << kind;
    }
}

TEST_F(ActorTest, AnImageSetWhileHiddenShowsAtTheNextShow) {
    CSpriteActor actor(Point16(10, 10), -1, 6, 0);
    actor.Hide(kShowAtOnce);
    actor.WaitAnimDone();
    // Only the kept picture changes, from 6 to 5; the animation stays on 2 until Show.
    actor.SetImage(1005);
    actor.WaitAnimDone();
    EXPECT_EQ(AnimGetImage(actor.Anim()), 2) << "nothing changes on the stage";
    EXPECT_EQ(actor.GetImage(), 5);
    actor.Show(kShowAtOnce);
    actor.WaitAnimDone();
    EXPECT_EQ(AnimGetImage(actor.Anim()), 5);
}

TEST_F(ActorTest, OwnedPicturesAreFreedWhenReplacedOrLeftBehind) {
    const auto [first, second, third] = ThreePictures();
    {
        const std::unique_ptr<CSpriteActor> actor = Owner(first);
        // The animation still shows first, so it cannot be freed within this call; the switch to
        // second releases it.
        actor->SetImage(second);
        EXPECT_GT(SpriteGetStride(first), 0) << "still shown until the switch";
        actor->WaitAnimDone();
        EXPECT_EQ(SpriteGetStride(first), -1);
        // No wait follows, so second is at once the kept picture and the one on the stage when
        // third replaces it. Freeing it right away would let a redraw read freed pixels.
        actor->Hide(kShowAtOnce);
        actor->SetImage(third);
        EXPECT_EQ(AnimGetImage(actor->Anim()), second) << "the hide has not switched yet";
        EXPECT_GT(SpriteGetStride(second), 0) << "the kept picture is still on the stage";
        actor->WaitAnimDone();
        EXPECT_EQ(SpriteGetStride(second), -1) << "the kept picture is replaced";
    }
    EXPECT_EQ(SpriteGetStride(third), -1) << "a hidden actor frees its kept picture";
    // A hide that changes no picture leaves the kept one up until the actor goes.
    const std::int16_t left = Picture({"55"});
    const std::int16_t next = Picture({"66"});
    {
        CSpriteActor actor(Point16(10, 10), -1, left, 1);
        actor.WaitAnimDone();
        // This kind of hide queues no switch, so waiting cannot release left. The destructor has
        // to free both left, which is still shown, and next, which is only kept.
        actor.Hide(2);
        actor.SetImage(next);
        actor.WaitAnimDone();
        EXPECT_EQ(AnimGetImage(actor.Anim()), left);
        EXPECT_GT(SpriteGetStride(left), 0) << "still shown";
    }
    EXPECT_EQ(SpriteGetStride(left), -1);
    EXPECT_EQ(SpriteGetStride(next), -1);
    // Pictures of the file and actors that do not own theirs are left alone.
    const std::int16_t kept = Picture({"44"});
    {
        // With 0 as the last argument the actor owns nothing: neither the replaced picture nor the
        // one it ends with may be freed.
        CSpriteActor actor(Point16(10, 10), -1, kept, 0);
        actor.SetImage(5);
        actor.WaitAnimDone();
    }
    EXPECT_GT(SpriteGetStride(kept), 0);
    EXPECT_GT(SpriteGetStride(5), 0);
}

TEST_F(ActorTest, PicturesReplacedTwiceBeforeARedrawAreFreedOnceOffTheStage) {
    // Shown: the animation switches first -> second -> third in one step.
    {
        const auto [first, second, third] = ThreePictures();
        const std::unique_ptr<CSpriteActor> actor = Owner(first);
        actor->SetImage(second);
        // second is replaced before it was ever shown, yet it is already in the animation's
        // script, so it has to wait for the switch just as first does.
        actor->SetImage(third);
        EXPECT_GT(SpriteGetStride(first), 0) << "still shown until the switch";
        EXPECT_GT(SpriteGetStride(second), 0) << "the animation has yet to show it";
        // The pump steps and redraws; the actor is not called again.
        WaitTicks(2);
        EXPECT_EQ(AnimGetImage(actor->Anim()), third);
        EXPECT_EQ(SpriteGetStride(first), -1);
        EXPECT_EQ(SpriteGetStride(second), -1) << "the middle picture";
        EXPECT_GT(SpriteGetStride(third), 0);
    }
    // Hidden before the hide's switch ran: the animation still shows the first picture.
    {
        const auto [first, second, third] = ThreePictures();
        const std::unique_ptr<CSpriteActor> actor = Owner(first);
        actor->Hide(kShowAtOnce);
        actor->SetImage(second);
        actor->SetImage(third);
        // Unlike in the block above, second was only kept by the hidden actor and never entered
        // the script. first is the one that must wait.
        EXPECT_GT(SpriteGetStride(first), 0) << "still shown until the hide's switch";
        EXPECT_EQ(SpriteGetStride(second), -1) << "never on the stage, so freed at once";
        WaitTicks(2);
        EXPECT_EQ(AnimGetImage(actor->Anim()), 2);
        EXPECT_EQ(SpriteGetStride(first), -1);
        // Showing the actor again proves that third was not freed along with the other two.
        actor->Show(kShowAtOnce);
        actor->WaitAnimDone();
        EXPECT_EQ(AnimGetImage(actor->Anim()), third);
        EXPECT_EQ(ColourAt(10, 10), 3) << "the kept picture is whole";
    }
}

TEST_F(ActorTest, AnActorGoneBeforeItsSwitchFreesThePictureItHadQueued) {
    const auto [first, second, third] = ThreePictures();
    // The temporary actor is destroyed at the end of this statement, before a tick can run, so the
    // switch to second is still queued.
    Owner(first)->SetImage(second);
    EXPECT_EQ(SpriteGetStride(first), -1);
    EXPECT_EQ(SpriteGetStride(second), -1) << "queued, never shown";
    // A blink sprite goes in its blank half: its picture waits in the script.
    {
        CBlinkSprite blink(Point16(10, 10), -1, third, 3, 1);
        // Four ticks with a blink argument of 3 end in the blank half, which the ASSERT confirms
        // before the sprite is destroyed.
        WaitTicks(4);
        ASSERT_EQ(AnimGetImage(blink.Anim()), 2);
    }
    EXPECT_EQ(SpriteGetStride(third), -1);
}

// A blink sprite's picture comes back after every blank, whole, whether the sprite owns it or
// it is the module's.
TEST_F(ActorTest, ABlinkSpriteShowsItsPictureAgainAfterEachBlank) {
    struct Case {
        std::int16_t picture;
        std::int16_t owns;
        std::uint8_t colour;
    };
    for (const Case& c : {Case{Picture({"44", "44"}), 1, 4}, Case{5, 0, 30}}) {
        CBlinkSprite blink(Point16(10, 10), -1, c.picture, 3, c.owns);
        // Waits at most a few blinks for the animation to show image.
        const auto waitFor = [&](std::int16_t image) {
            // The limit of 20 ticks turns a picture that never comes into a failed ASSERT instead
            // of an endless loop.
            for (int tick = 0; tick < 20 && AnimGetImage(blink.Anim()) != image; ++tick) {
                WaitTicks(1);
            }
            return AnimGetImage(blink.Anim());
        };
        // Several rounds are needed: a picture wrongly freed at one blank would be missed only
        // when it is due back.
        for (int blinkNumber = 0; blinkNumber < 3; ++blinkNumber) {
            ASSERT_EQ(waitFor(2), 2) << "blank, blink " << blinkNumber;
            EXPECT_NE(ColourAt(10, 10), c.colour);
            ASSERT_EQ(waitFor(c.picture), c.picture) << "back, blink " << blinkNumber;
            EXPECT_GT(SpriteGetStride(c.picture), 0) << "blink " << blinkNumber;
            EXPECT_EQ(ColourAt(10, 10), c.colour) << "blink " << blinkNumber;
        }
    }
}

TEST_F(ActorTest, APictureSetBackBeforeItsSwitchIsKept) {
    const auto [first, second, third] = ThreePictures();
    const std::unique_ptr<CSpriteActor> actor = Owner(first);
    actor->SetImage(second);
    // first was waiting to be freed after the switch to second. Setting it back must cancel that
    // and leave second as the one to free.
    actor->SetImage(first);
    actor->WaitAnimDone();
    EXPECT_EQ(SpriteGetStride(second), -1);
    // A further hide and show would bring out a release of first that was still pending.
    actor->Hide(kShowAtOnce);
    actor->WaitAnimDone();
    actor->Show(kShowAtOnce);
    actor->WaitAnimDone();
    EXPECT_GT(SpriteGetStride(first), 0) << "the actor's own picture";
    EXPECT_EQ(AnimGetImage(actor->Anim()), first);
}

TEST_F(ActorTest, TheDissolveFreesItsPictureOnlyAfterTheAnimationLeavesIt) {
    CSpriteActor actor(Point16(10, 10), -1, 5, 0);
    actor.WaitAnimDone();
    const std::uint32_t start = GetTicks();
    actor.Hide(kShowDissolve);
    // Hide runs the dissolve before it returns, so the time has already passed here.
    EXPECT_GE(GetTicks() - start, 15u);
    const std::int16_t temporary = AnimGetImage(actor.Anim());
    ASSERT_NE(temporary, 5);
    // Whether the final switch to 2 has already run depends on where the last tick fell, so both
    // outcomes are accepted.
    if (temporary != 2) {
        // Still on the stage: a redraw would read a freed picture.
        EXPECT_GT(SpriteGetStride(temporary), 0);
        EXPECT_EQ(SpriteIsProgramMade(temporary), 1);
    }
    actor.WaitAnimDone();
    EXPECT_EQ(AnimGetImage(actor.Anim()), 2);
    EXPECT_EQ(SpriteGetStride(temporary), -1);
    EXPECT_EQ(actor.GetImage(), 5);

    actor.Show(kShowDissolve);
    const std::int16_t fadingIn = AnimGetImage(actor.Anim());
    actor.WaitAnimDone();
    EXPECT_EQ(AnimGetImage(actor.Anim()), 5);
    EXPECT_EQ(ColourAt(12, 12), 30);
    // If the switch has already run, this is picture 5 itself, which belongs to the module and
    // must stay.
    if (fadingIn != 5) {
        EXPECT_EQ(SpriteGetStride(fadingIn), -1);
    }
}

TEST_F(ActorTest, ADissolveWritesEveryByteOnceInItsPasses) {
    // Pixel blocks of 12, 16, 8 and 20 bytes (rows padded to 4).
    const std::pair<std::int16_t, std::int16_t> sizes[] = {{3, 3}, {7, 2}, {5, 1}, {4, 5}};
    for (const auto& [width, height] : sizes) {
        const std::int16_t id = Blank(width, height);
        // Every byte starts as 9, so each zero counted later is a byte the dissolve has cleared.
        FillPicture(id, 9, 0);
        const std::int32_t total = SpriteGetStride(id) * height;
        std::vector<std::int32_t> cleared;
        // The hook runs while the dissolve waits between passes. It notes the count of zeros only
        // when that has changed, so the list gets one entry per pass however often it is called.
        m_engine->m_hooks[1].idle = [&] {
            const std::uint8_t* bits = SpriteGetBits(id);
            const auto zeros = static_cast<std::int32_t>(std::count(bits, bits + total, 0));
            if (cleared.empty() || cleared.back() != zeros) {
                cleared.push_back(zeros);
            }
        };
        const std::uint32_t start = GetTicks();
        DissolvePictureOut(id, Point16(0, 0), 5, 3);
        const std::uint32_t elapsed = GetTicks() - start;
        // Called once by hand, since nothing ensures an idle run after the last pass.
        m_engine->m_hooks[1].idle();
        // The hook refers to this round's local variables and must not outlive them.
        m_engine->m_hooks[1].idle = nullptr;
        // Five passes of 3 ticks make 15; the upper bound leaves two ticks of slack.
        EXPECT_GE(elapsed, 15u) << width << " x " << height;
        EXPECT_LE(elapsed, 17u) << width << " x " << height;
        // Five passes of total / 5 bytes, one more in the first total % 5: each pass clears
        // only bytes no other pass touches, and together they clear all.
        ASSERT_FALSE(cleared.empty());
        // A run of the hook before the first pass notes 0, which is not a pass.
        if (cleared.front() == 0) {
            cleared.erase(cleared.begin());
        }
        ASSERT_EQ(cleared.size(), 5u) << width << " x " << height;
        EXPECT_EQ(cleared.back(), total);
        for (std::size_t i = 0; i < cleared.size(); ++i) {
            // The list holds running totals, so neighbours are subtracted. For 12 bytes the passes
            // clear 3, 3, 2, 2 and 2, giving 3, 6, 8, 10 and 12.
            const std::int32_t step = cleared[i] - (i == 0 ? 0 : cleared[i - 1]);
            EXPECT_TRUE(step == total / 5 || step == total / 5 + 1) << step;
        }
        // Dissolving in from a source copies every byte, padding included.
        const std::int16_t source = Blank(width, height);
        FillPicture(source, 4, 0);
        // The target is all zeros after the first dissolve, so each 4 counted below was copied
        // from source.
        DissolvePictureIn(source, id, Point16(0, 0), 5, 0);
        const std::uint8_t* bits = SpriteGetBits(id);
        EXPECT_EQ(std::count(bits, bits + total, 4), total);
    }
}

TEST_F(ActorTest, LayersSetTheDrawOrder) {
    enum class Then { Nothing, RaiseFirst, LowerSecond };
    struct Case {
        std::int16_t firstLayer;
        std::int16_t secondLayer;
        Then then;
        std::uint8_t top;
    };
    // The first actor shows colour 30, the second (made later) colour 31.
    const Case cases[] = {
        {3, 2, Then::Nothing, 30},     // a higher layer lies in front of a lower one
        {2, 2, Then::Nothing, 31},     // within a layer the later actor is on top
        {2, 2, Then::RaiseFirst, 30},  // raised to the top of its layer
        {3, 3, Then::LowerSecond, 30}, // lowered to the bottom of its layer
        {-1, 0, Then::Nothing, 30},    // no layer: in front of every layer
        {0, 0, Then::LowerSecond, 30}, // layer 0 lowered: the very back
        {0, -1, Then::LowerSecond, 30},
    };
    for (const Case& c : cases) {
        // Made anew each round, when the actors of the round before are already gone.
        CreateSpriteLayers(5);
        CSpriteActor first(Point16(50, 50), c.firstLayer, 5, 0);
        CSpriteActor second(Point16(50, 50), c.secondLayer, 6, 0);
        if (c.then == Then::RaiseFirst) {
            first.RaiseInLayer();
        } else if (c.then == Then::LowerSecond) {
            // Lowering an actor without a layer also puts it behind layer 0: in the last case
            // second starts in front of everything and ends up behind first.
            second.LowerInLayer();
        }
        FlushStageUpdate(0);
        // Both squares cover (50, 50) to (70, 70), so the colour at (55, 55) is that of the actor
        // in front.
        EXPECT_EQ(ColourAt(55, 55), c.top) << c.firstLayer << " " << c.secondLayer;
    }
}

TEST_F(ActorTest, ButtonsMoveBetweenTheirStatesOnlyAsAllowed) {
    struct Case {
        const char* ops; // P press, S set pressed, R release, D disable, E enable, F flash
        const char* answers;
        std::int32_t state;
        std::int16_t image;
    };
    // Only Press gives an answer, so "PP" yields "10": the second press is refused. In "PDE"
    // enabling leads to normal, not back to pressed. "PF" ends with picture 5 although the state
    // stays pressed, because Flash finishes on the normal picture.
    const Case cases[] = {
        {"P", "1", kButtonPressed, 6},
        {"PP", "10", kButtonPressed, 6},
        {"S", "", kButtonPressed, 6},
        {"PR", "1", kButtonNormal, 5},
        {"R", "", kButtonNormal, 5},
        {"DP", "0", kButtonDisabled, 7},
        {"PDE", "1", kButtonNormal, 5},
        {"E", "", kButtonNormal, 5},
        {"F", "", kButtonNormal, 5},
        {"PF", "1", kButtonPressed, 5},
    };
    for (const Case& c : cases) {
        // Pictures 5, 6 and 7 stand for normal, pressed and disabled. The 0 before them leaves out
        // the press style, so Press returns without following the mouse.
        CSpriteButton button(Point16(10, 10), -1, 0, 5, 6, 7);
        std::string answers;
        for (const char* op = c.ops; *op != '\0'; ++op) {
            switch (*op) {
            case 'P': answers += std::to_string(button.Press()); break;
            case 'S': button.SetPressed(1); break;
            case 'R': button.Release(0); break;
            case 'D': button.Disable(); break;
            case 'E': button.Enable(); break;
            case 'F': button.Flash(); break;
            default: break;
            }
        }
        button.WaitAnimDone();
        EXPECT_EQ(answers, c.answers) << c.ops;
        EXPECT_EQ(button.State(), c.state) << c.ops;
        EXPECT_EQ(AnimGetImage(button.Anim()), c.image) << c.ops;
    }
}

TEST_F(ActorTest, AReleaseHoldsThePressedPictureUnlessUpdatesAreHeld) {
    CSpriteButton button(Point16(10, 10), -1, 0, 5, 6, 7);
    button.Press();
    std::uint32_t start = GetTicks();
    // With 1 the call itself waits and has switched the picture by the time it returns; no
    // WaitAnimDone is needed before the check.
    button.Release(1);
    EXPECT_GE(GetTicks() - start, 10u);
    EXPECT_EQ(AnimGetImage(button.Anim()), 5);

    button.Press();
    start = GetTicks();
    button.Release(0);
    // Below 2 and not exactly 0, because a tick may pass between the two readings.
    EXPECT_LT(GetTicks() - start, 2u);

    // While updates are held, Release(1) and Flash must skip their pauses. The hold has to be
    // ended before the picture is checked.
    HoldStageUpdates();
    start = GetTicks();
    button.Press();
    button.Release(1);
    button.Flash();
    EXPECT_LT(GetTicks() - start, 2u) << "no pause while held";
    ReleaseStageUpdates();
    button.WaitAnimDone();
    EXPECT_EQ(AnimGetImage(button.Anim()), 5);
}

TEST_F(ActorTest, AStateImageReplacedInItsStateShowsAtOnce) {
    CSpriteButton button(Point16(10, 10), -1, 0, 5, 6, 7);
    // Index 1 belongs to a state the button is not in, so picture 5 stays up. Index 0 below is the
    // current state's and shows without a further change of state.
    button.SetStateImage(1, 8);
    button.WaitAnimDone();
    EXPECT_EQ(AnimGetImage(button.Anim()), 5);
    button.SetStateImage(0, 8);
    button.WaitAnimDone();
    EXPECT_EQ(AnimGetImage(button.Anim()), 8);
}

TEST_F(ActorTest, OnlyANormalButtonBecomesAScanningTarget) {
    CSpriteButton pressed(Point16(10, 10), -1, 0, 5, 6, 7);
    CSpriteButton disabled(Point16(40, 10), -1, 0, 5, 6, 7);
    CSpriteButton normal(Point16(70, 10), -1, 0, 5, 6, 7);
    pressed.Press();
    disabled.Disable();
    // The list of targets is shared by all buttons, so it is emptied before the test and again at
    // its end.
    ScanClearTargets();
    pressed.AddScanSpot(Point16(0, 0), 0);
    disabled.AddScanSpot(Point16(0, 0), 0);
    EXPECT_EQ(ScanAddPoint(-1, 0, 0, 0, 1), 0) << "neither added a target";
    normal.AddScanSpot(Point16(0, 0), 0);
    // The same point as before now gets another answer, and the only difference is the target
    // added by the normal button.
    EXPECT_EQ(ScanAddPoint(-1, 0, 0, 0, 1), 2);
    ScanClearTargets();
}

TEST_F(ActorTest, AButtonWithThePressStyleFollowsTheMouseUntilLetGo) {
    struct Case {
        platform::Point letGo;
        std::int16_t answer;
        std::int32_t state;
        std::int16_t image;
    };
    // The button covers (100, 100) to (120, 120): letting go at (110, 110) is inside and counts as
    // a press, at (300, 300) it is outside and the button returns to normal.
    const Case cases[] = {{{110, 110}, 1, kButtonPressed, 6}, {{300, 300}, 0, kButtonNormal, 5}};
    for (const Case& c : cases) {
        CSpriteButton button(Point16(100, 100), -1, 1, 5, 6, 7);
        button.WaitAnimDone();
        m_platform->mouseDown(m_window, platform::Point{105, 105});
        m_engine->OnMouseDown(platform::Point{105, 105});
        // Sent before Press is called, because Press follows the mouse until it is let go and no
        // one could send the release during the call.
        m_platform->mouseUp(m_window, c.letGo);
        EXPECT_EQ(button.Press(), c.answer);
        EXPECT_EQ(button.State(), c.state);
        button.WaitAnimDone();
        EXPECT_EQ(AnimGetImage(button.Anim()), c.image);
        // Clears leftover mouse input so that it cannot reach the next round's button.
        FlushInput(6);
    }
}

// Counts the hover calls it gets.
class CountingActor : public CSpriteActor {
public:
    using CSpriteActor::CSpriteActor;
    void OnMouseEnter() override { ++entered; }
    // Calls the base class as well, so its own handling of a leave still takes place.
    void OnMouseLeave() override {
        ++left;
        CSpriteActor::OnMouseLeave();
    }
    int entered{0};
    int left{0};
};

TEST_F(ActorTest, HoverEntersLeavesAndForgetsADestroyedActor) {
    auto actor = std::make_unique<CountingActor>(Point16(100, 100), -1, 5, 0);
    actor->WaitAnimDone();
    // Moving the mouse alone is not enough here: TrackSpriteHover compares the new place with the
    // hover actor and makes the enter and leave calls.
    const auto moveTo = [this](std::int32_t x, std::int32_t y) {
        m_platform->mouseMove(m_window, platform::Point{x, y});
        TrackSpriteHover();
    };
    moveTo(105, 105);
    // A move within the same actor must not count as entering again.
    moveTo(110, 110);
    EXPECT_EQ(actor->entered, 1);
    EXPECT_TRUE(IsHoverSprite(actor.get()));
    moveTo(300, 300);
    EXPECT_EQ(actor->left, 1);
    EXPECT_FALSE(IsHoverSprite(actor.get()));
    moveTo(105, 105);
    EXPECT_EQ(actor->entered, 2);

    actor->Hide(kShowAtOnce);
    EXPECT_EQ(actor->left, 2) << "hiding the hover actor leaves it";
    EXPECT_FALSE(IsHoverSprite(actor.get()));
    actor->Show(kShowAtOnce);
    actor->WaitAnimDone();
    // Hiding made the tracker forget the actor, so a move over it after Show counts as a new
    // entry.
    moveTo(106, 106);
    EXPECT_EQ(actor->entered, 3);

    // Kept only as an address to ask about; the object behind it no longer exists when it is used.
    const CSpriteActor* gone = actor.get();
    actor.reset();
    // The destructor must clear the hover actor, or the next move would call OnMouseLeave on freed
    // memory.
    EXPECT_FALSE(IsHoverSprite(gone));
    moveTo(300, 300); // nothing may call the destroyed actor
}

} // namespace
} // namespace kit_test
