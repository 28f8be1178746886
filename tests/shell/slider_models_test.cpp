/*
 * Pins down the arithmetic of two slider models that need no window: a bitmap slider and a tick
 * slider. The calls follow a control's life: Create, then a layout or a set position, then keys,
 * presses, drags and releases. In both models a drag moves the thumb at once, but the position
 * changes only on release, when the thumb snaps to a step. The tick model also returns notices
 * that tell its owner what happened.
 */
#include "shell/slider_models.h"

#include <gtest/gtest.h>

namespace shelltest {
namespace {

using BKey = CBitmapSliderModel::Key;
using TKey = CTickSliderModel::Key;

// A ladder slider of 26 steps on the 365-pixel track, shown once (as painting does).
CBitmapSliderModel Ladder(std::int32_t position) {
    CBitmapSliderModel slider;
    slider.Create(365, 26, position);
    slider.Layout();
    return slider;
}

// The steps share what is left of the width after 27 pixels: (365 - 27) / 26, (352 - 27) / 25 and
// (313 - 27) / 22 all give 13. The range ends at steps + 2, so 26 steps allow positions 1 to 28.
TEST(BitmapSliderTest, EveryLadderTrackHasAThirteenPixelStep) {
    struct Case {
        std::int32_t width, steps;
    };
    for (const Case c : {Case{365, 26}, Case{352, 25}, Case{313, 22}, Case{352, 25}}) {
        SCOPED_TRACE(c.width);
        CBitmapSliderModel slider;
        slider.Create(c.width, c.steps, 1);
        EXPECT_EQ(slider.Minimum(), 1);
        EXPECT_EQ(slider.Maximum(), c.steps + 2);
        EXPECT_FLOAT_EQ(slider.Step(), 13.0F);
    }
}

// Up to position 25 the thumb stands at (position - 1) * 13, so 25 gives 312. Positions 26, 27 and
// 28 share the right end, 26 * 13 = 338, while GetPos still tells them apart.
TEST(BitmapSliderTest, ThumbPlaceOfEachPosition) {
    struct Case {
        std::int32_t position, thumbX, scrollPos;
    };
    const Case cases[] = {
        {1, 0, 1},     {25, 312, 25}, {26, 338, 26}, {27, 338, 27},
        {28, 338, 28}, {0, 0, 1},     {29, 0, 1}, // 0 and steps + 3 start at the left end
    };
    for (const Case c : cases) {
        SCOPED_TRACE(c.position);
        const CBitmapSliderModel slider = Ladder(c.position);
        EXPECT_EQ(slider.ThumbX(), c.thumbX);
        EXPECT_EQ(slider.GetPos(), c.scrollPos);
    }
}

// Three positions share the top stop, so Left from 28 goes straight to 25, the first place where
// the thumb is seen to move. KeyDown's result says whether the key passes the focus on.
TEST(BitmapSliderTest, KeysStepAroundTheTopStop) {
    CBitmapSliderModel slider = Ladder(28);
    EXPECT_FALSE(slider.KeyDown(BKey::Left));
    slider.Layout();
    EXPECT_EQ(slider.GetPos(), 25);
    EXPECT_EQ(slider.ThumbX(), 312);

    EXPECT_FALSE(slider.KeyDown(BKey::Right));
    slider.Layout();
    EXPECT_EQ(slider.GetPos(), 26);
    EXPECT_EQ(slider.ThumbX(), 338);

    // Up and Down move the focus on and leave the position alone.
    EXPECT_TRUE(slider.KeyDown(BKey::Up));
    EXPECT_TRUE(slider.KeyDown(BKey::Down));
    EXPECT_EQ(slider.GetPos(), 26);

    CBitmapSliderModel bottom = Ladder(1);
    bottom.KeyDown(BKey::Left);
    EXPECT_EQ(bottom.GetPos(), 1);
}

TEST(BitmapSliderTest, DragSnapsOnRelease) {
    struct Case {
        const char* name;
        std::int32_t to; // where the press point goes; pressed at the thumb's left edge
        std::int32_t position, thumbX;
    };
    // The thumb is pressed at its left edge while at 0, so the pointer's place is the thumb's
    // offset. Half a step lies at 7.5 * 13 = 97.5: 98 rounds to 8 steps, offset 104 and position
    // 9, and 97 to 7 steps, offset 91 and position 8.
    const Case cases[] = {
        {"to the far right", 400, 27, 338}, // limited to 351, then the top stop
        {"just past the half of a step", 98, 9, 104},
        {"just short of the half", 97, 8, 91},
        {"beyond the left end", -50, 1, 0},
        {"onto the position before the top stop", 330, 27, 338},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CBitmapSliderModel slider = Ladder(1);
        ASSERT_EQ(slider.MouseDown(0, 10), CBitmapSliderModel::Press::Drag);
        slider.Drag(c.to);
        EXPECT_EQ(slider.GetPos(), 1) << "the position waits for the release";
        slider.Release();
        EXPECT_EQ(slider.GetPos(), c.position);
        EXPECT_EQ(slider.ThumbX(), c.thumbX);
    }
    // Until the release the thumb may run on to 351, one step past its resting place at 338.
    CBitmapSliderModel slider = Ladder(1);
    slider.MouseDown(0, 10);
    slider.Drag(500);
    EXPECT_EQ(slider.ThumbX(), 351);
}

// A press beside the thumb moves one position towards the pointer, however far away it is. From
// the top stop at 338, a press at 10 gives 25, but one at 330, less than a step away, gives only
// 26.
TEST(BitmapSliderTest, ClicksBesideTheThumb) {
    struct Case {
        const char* name;
        std::int32_t start, x, y, position;
    };
    const Case cases[] = {
        {"right of the thumb", 5, 300, 10, 6},
        {"left of the thumb", 5, 2, 10, 4},
        {"at the top stop, far to the left", 28, 10, 10, 25},
        {"at the top stop, within a step", 28, 330, 10, 26},
        {"below the track's middle", 5, 300, 21, 5},
        {"at the left end", 1, 100, 3, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CBitmapSliderModel slider = Ladder(c.start);
        slider.MouseDown(c.x, c.y);
        EXPECT_EQ(slider.GetPos(), c.position);
    }
}

// The thumb stands at 4 * 13 = 52, so a press 2 pixels further in hits it. Only dragging is shut
// off; track clicks and keys still work.
TEST(BitmapSliderTest, OnNt40AThumbPressIsIgnoredButClicksBesideMove) {
    CBitmapSliderModel slider = Ladder(5);
    slider.SetNt40(true);
    EXPECT_EQ(slider.MouseDown(slider.ThumbX() + 2, 10), CBitmapSliderModel::Press::Nothing);
    EXPECT_FALSE(slider.Dragging());
    slider.MouseDown(300, 10);
    EXPECT_EQ(slider.GetPos(), 6);
    slider.KeyDown(BKey::Right);
    EXPECT_EQ(slider.GetPos(), 7);
}

// The volume slider of the preferences page: 0..7 on a 260-pixel control.
CTickSliderModel Volume(std::int32_t position, bool notify = true) {
    CTickSliderModel slider;
    slider.Create(260, 30, 0, 7, 0, 1, notify);
    slider.SetPos(position);
    return slider;
}

TEST(TickSliderTest, GeometryOfTheTwoSliders) {
    const CTickSliderModel volume = Volume(0);
    // Seven steps of 36 take 252 of the 260 pixels, and the last tick stands 4 pixels further on,
    // at 256.
    EXPECT_EQ(volume.Step(), 36);
    EXPECT_EQ(volume.Margin(), 0);
    EXPECT_EQ(volume.Ticks().size(), 8U);
    EXPECT_EQ(volume.Ticks().back().x, 7 * 36 + 4);

    CTickSliderModel rate;
    // A tick every 4 positions from 0 to 28 makes 8 ticks. Labels count ticks, not positions, so
    // the last reads 7.
    rate.Create(260, 30, 0, 28, 0, 4, false);
    rate.SetLabels(true);
    const auto ticks = rate.Ticks();
    ASSERT_EQ(ticks.size(), 8U);
    for (std::size_t i = 0; i < ticks.size(); ++i) {
        EXPECT_EQ(ticks[i].label, static_cast<std::int32_t>(i));
    }
    EXPECT_EQ(rate.SetPos(13), 0) << "the rate can stop between ticks";
    EXPECT_EQ(rate.GetPos(), 13);
}

// SetPos returns the position before the call, or -1 for one out of range, which changes nothing.
// Create instead turns an initial position outside 2 to 9, whether 0 or 12, into the minimum.
TEST(TickSliderTest, SetPosAndTheInitialPosition) {
    CTickSliderModel slider = Volume(3);
    EXPECT_EQ(slider.SetPos(8), -1);
    EXPECT_EQ(slider.SetPos(-1), -1);
    EXPECT_EQ(slider.GetPos(), 3);
    EXPECT_EQ(slider.SetPos(5), 3);

    CTickSliderModel above;
    above.Create(260, 30, 2, 9, 0, 1, true);
    EXPECT_EQ(above.GetPos(), 2);
    above.Create(260, 30, 2, 9, 12, 1, true);
    EXPECT_EQ(above.GetPos(), 2);
}

// The grip of 2 pixels is taken off the pointer: 20 - 2 = 18 is half of 36 and rounds up to
// position 1, while 19 - 2 = 17 falls back to 0.
TEST(TickSliderTest, DragSnapsToTheNearerPositionAndStaysOnTheTrack) {
    struct Case {
        const char* name;
        std::int32_t to, position;
    };
    const Case cases[] = {
        {"past the half of a step", 18 + 2, 1}, // offset 18 is exactly half: away from zero
        {"short of the half", 17 + 2, 0},
        {"beyond the right end", 900, 7},
        {"beyond the left end", -300, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CTickSliderModel slider = Volume(0);
        slider.MouseDown(2, slider.ThumbTop() + 4); // 2 pixels into the thumb
        ASSERT_TRUE(slider.Captured());
        slider.Drag(c.to);
        EXPECT_GE(slider.ThumbOffset(), 0);
        EXPECT_LE(slider.ThumbOffset(), slider.TrackLength());
        EXPECT_EQ(slider.GetPos(), 0) << "the position waits for the release";
        // Each finished drag is reported, even in the rows that end at the starting position 0.
        EXPECT_TRUE(slider.Release().positionChanged);
        EXPECT_EQ(slider.GetPos(), c.position);
        EXPECT_EQ(slider.ThumbOffset(), c.position * 36);
    }
}

// The position moves at the press, but its notice comes with the release, and not at all when the
// slider was created without notices.
TEST(TickSliderTest, ATrackClickMovesByOneAndIsReportedOnRelease) {
    CTickSliderModel slider = Volume(3);
    const std::int32_t y = slider.ThumbTop() + 20;
    slider.MouseDown(250, y);
    EXPECT_EQ(slider.GetPos(), 4);
    EXPECT_TRUE(slider.Release().positionChanged);
    slider.MouseDown(1, y);
    EXPECT_EQ(slider.GetPos(), 3);
    slider.MouseDown(250, slider.ThumbTop() + 29);
    EXPECT_EQ(slider.GetPos(), 3) << "below the tick row";

    CTickSliderModel quiet = Volume(3, false);
    quiet.MouseDown(250, y);
    EXPECT_FALSE(quiet.Release().positionChanged);
}

// A key that cannot move the thumb any further reports no change, unlike a drag that ends where it
// began.
TEST(TickSliderTest, Keys) {
    struct Case {
        const char* name;
        std::int32_t start;
        TKey key;
        std::int32_t position;
        bool changed, upDown;
    };
    const Case cases[] = {
        {"Left", 3, TKey::Left, 2, true, false},
        {"Right", 3, TKey::Right, 4, true, false},
        {"Left at the minimum", 0, TKey::Left, 0, false, false},
        {"Right at the maximum", 7, TKey::Right, 7, false, false},
        {"Up", 3, TKey::Up, 3, false, true},
        {"Down", 3, TKey::Down, 3, false, true},
        {"another key", 3, TKey::Other, 3, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CTickSliderModel slider = Volume(c.start);
        const auto notice = slider.KeyDown(c.key);
        EXPECT_EQ(slider.GetPos(), c.position);
        EXPECT_EQ(notice.positionChanged, c.changed);
        EXPECT_EQ(notice.upDown, c.upDown);
    }
    CTickSliderModel quiet = Volume(3, false);
    EXPECT_FALSE(quiet.KeyDown(TKey::Right).positionChanged);
    EXPECT_TRUE(quiet.KeyDown(TKey::Up).upDown) << "Up and Down are told even without notices";
}

} // namespace
} // namespace shelltest
