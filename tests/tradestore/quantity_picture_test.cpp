// The quantity pictures on a started engine: the composite they draw, where they stand, and
// that every picture they make is freed again.
#include "activities/tradestore/place_value_scene.h"
#include "activities/tradestore/problem_generator.h"
#include "activities/tradestore/quantity_pictures.h"
#include "engine/game_calls.h"
#include "kit/stage_kit_fixture.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace {

using kit_test::Rows;

// Module 1 stands in for the trading module: an item, the badge, digits of their own colour
// (digit d is colour 20 + d, two pixels wide) and the two blend masks.
std::vector<enginetest::FixtureItem> QuantityItems() {
    // A grid asked for item 425 finds picture 1425 here, the module number times 1000 plus the
    // item's own number. The badge's ground has colour 30, just past the digits' colours 20 to 29,
    // so BadgeDigits can't take it for a digit.
    std::vector<enginetest::FixtureItem> items{
        kit_test::SolidPicture(1425, 4, 4, 5),
        kit_test::SolidPicture(1389, 12, 5, 30),
        kit_test::SolidPicture(1222, 12, 5, 1),
        kit_test::SolidPicture(1223, 12, 5, 1),
    };
    for (std::uint16_t d = 0; d < 10; ++d) {
        items.push_back(kit_test::SolidPicture(1390 + d, 2, 3, static_cast<std::uint8_t>(20 + d)));
    }
    return items;
}

// The id the next program-made picture gets: the same again once every one made is freed.
std::int16_t NextFreePicture() {
    // Making and freeing a 1 x 1 picture leaves the engine's pictures as they were, so the probe
    // can be repeated anywhere. A picture still held keeps its id taken, which is how a comparison
    // of two probes shows a leak.
    const std::int16_t probe = SpriteNew(1, 1, 1);
    SpriteFree(probe);
    return probe;
}

class QuantityPictureTest : public kit_test::StageKitTest {
protected:
    QuantityPictureTest() : StageKitTest(QuantityItems()) {}

    // The digits written across the middle of a badge, read back from their colours.
    static std::string BadgeDigits(std::int16_t badge) {
        // One row is enough, because a digit picture has a single colour throughout. For a count
        // of 12 the middle row holds 21 21 22 22 among the ground's pixels, and the loop turns
        // that into 1122.
        const Rows rows = Text(badge);
        std::string pixels;
        for (const char c : rows.at(rows.size() / 2)) {
            const std::uint8_t v = kit_test::CharPixel(c);
            if (v >= 20 && v < 30) {
                pixels += static_cast<char>('0' + (v - 20));
            }
        }
        std::string digits;
        // Each digit is two pixels wide, so every second character is kept: 1122 becomes 12, and a
        // doubled digit such as 55, read as 5555, still comes out as two digits. This relies on no
        // digit pixel being covered or cut off.
        for (std::size_t x = 0; x < pixels.size(); x += 2) {
            digits += pixels[x];
        }
        return digits;
    }

    // The number of the clock's ticks that a call took.
    template <typename Call> static std::uint32_t TicksOf(Call call) {
        // The subtraction is unsigned, so the result stays right even if the tick count wraps
        // during the call.
        const std::uint32_t start = GetTicks();
        call();
        return GetTicks() - start;
    }

};

TEST_F(QuantityPictureTest, TensGridDrawsRowsOfTenFromTheBottomInOneComposite) {
    // The item is three pixels wide, but neighbours stand two apart, so each one covers the last
    // column of the one before. That is why the 7 is seen at the right end of a row and nowhere
    // else.
    const std::int16_t item = Picture({"56.", "567"});
    // The area is 41 x 25. Ten items two apart need 9 x 2 + 3 = 21 pixels, and two rows two high
    // with one line between them need 5. That leaves 20 spare pixels in each direction, and half
    // of them put the origin at 110, 60.
    const Rect16 area(100, 50, 141, 75);
    CTensGrid grid(area, item, 12, 1, 1, 2);
    EXPECT_EQ(grid.Width(), 21);
    EXPECT_EQ(grid.Height(), 5);
    EXPECT_EQ(grid.Origin(), Point16(110, 60));
    // Size and origin are known from construction, but the composite is made by Redraw; until then
    // its id is -1.
    EXPECT_EQ(grid.Composite(), -1);

    grid.Redraw();
    ASSERT_GE(grid.Composite(), 0);
    EXPECT_EQ(AnimGetImage(grid.Anim()), grid.Composite());
    // The twelve items fill the bottom row with ten, and the two left over start the row above
    // from the left.
    EXPECT_EQ(Text(grid.Composite()), (Rows{
                                          "5656.................",
                                          "56567................",
                                          ".....................",
                                          "56565656565656565656.",
                                          "565656565656565656567",
                                      }));
}

TEST_F(QuantityPictureTest, RedrawingAndDeletingFreeEveryPictureMade) {
    const std::int16_t item = Picture({"5"});
    const std::int16_t before = NextFreePicture();
    {
        CTensGrid grid(Rect16(0, 0, 300, 200), item, 47, 0, 1, 2);
        grid.Redraw();
        // The id is kept because the second Redraw replaces the composite. Once the old one is
        // freed, its id is the next to be handed out, while a leaked one would push the probe on
        // to another id.
        const std::int16_t first = grid.Composite();
        grid.Redraw();
        EXPECT_NE(grid.Composite(), -1);
        EXPECT_EQ(NextFreePicture(), first) << "the first composite was freed";
    }
    // The grid still held its second composite when the scope ended, so this checks that the
    // destructor frees it.
    EXPECT_EQ(NextFreePicture(), before);
    {
        CRegroupGrid grid(Rect16(0, 0, 300, 200), item, 3, 4, 0, 1);
        grid.Redraw();
        // Remove has to free the composite and also turn the anim to another picture, since the
        // anim would otherwise go on showing an id that no longer belongs to the grid.
        grid.Remove();
        EXPECT_EQ(grid.Composite(), -1);
        EXPECT_EQ(AnimGetImage(grid.Anim()), 2);
    }
    EXPECT_EQ(NextFreePicture(), before);
}

// The badge counts of blocks A, B and C after a regroup step, and the step then shown.
struct StepResult {
    // The step passed to Regroup and the value it returns, which can differ: asking for 2 gives 5
    // and asking for 4 gives 6 once the joining is done.
    std::int16_t step;
    std::int16_t shown;
    // In the order A, B, C, with 0 for a block that has no badge. C is back at 0 after every step
    // listed in the cases.
    std::array<std::int32_t, 3> counts;
};

TEST_F(QuantityPictureTest, RegroupStepsCountThePartialProductsAndAddThemUp) {
    struct Case {
        std::int16_t a;
        std::int16_t b;
        std::vector<StepResult> steps;
    };
    // Rows come from the first factor and columns from the second. For 23 x 14 the ones rows give
    // 3 x 4 = 12, then 3 x 10 more makes 42 in A; the tens rows give 20 x 4 = 80, then 20 x 10
    // more makes 280 in B; the last step adds 42 and 280 to 322 in A.
    const Case cases[] = {
        // The ones rows by the ones columns, by the tens columns, joined; the same for the
        // tens rows; then both joined.
        {23, 14,
         {{1, 1, {12, 0, 0}},
          {2, 5, {42, 0, 0}},
          {3, 3, {42, 80, 0}},
          {4, 6, {42, 280, 0}},
          {7, 7, {322, 0, 0}}}},
        // A one-digit product is one block.
        {7, 8, {{1, 1, {56, 0, 0}}}},
        // No ones rows: the tens rows' badge alone becomes the whole array's.
        {20, 13,
         {{1, 1, {0, 0, 0}},
          {2, 5, {0, 0, 0}},
          {3, 3, {0, 60, 0}},
          {4, 6, {0, 260, 0}},
          {7, 7, {260, 0, 0}}}},
        // No ones columns: each row block's badge moves over rather than joining an empty one.
        {13, 20,
         {{1, 1, {0, 0, 0}},
          {2, 5, {60, 0, 0}},
          {3, 3, {60, 0, 0}},
          {4, 6, {60, 200, 0}},
          {7, 7, {260, 0, 0}}}},
        // A multiplier ending in 0 goes straight to whole rows.
        {12, 10, {{5, 5, {20, 0, 0}}, {6, 6, {20, 100, 0}}, {7, 7, {120, 0, 0}}}},
        // The same three steps frame a times-table product with a factor of ten or more whole.
        {10, 7, {{5, 5, {0, 0, 0}}, {6, 6, {0, 70, 0}}, {7, 7, {70, 0, 0}}}},
        {3, 12, {{5, 5, {36, 0, 0}}, {6, 6, {36, 0, 0}}, {7, 7, {36, 0, 0}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " x " << c.b);
        // Each case gets a fresh grid and runs its steps in order on it, because a step adds to
        // the blocks that the steps before it left.
        CRegroupGrid grid(Rect16(265, 10, 630, 470), 425, c.a, c.b, 1, 2);
        grid.Present();
        for (const StepResult& r : c.steps) {
            SCOPED_TRACE(r.step);
            EXPECT_EQ(grid.Regroup(r.step), r.shown);
            for (int block = 0; block < 3; ++block) {
                EXPECT_EQ(grid.BlockCount(block), r.counts[block]) << "block " << block;
                const std::int16_t badge = grid.BlockSprite(block);
                // A block that counts nothing must have no badge at all, not one that reads 0.
                EXPECT_EQ(badge >= 0, r.counts[block] != 0);
                if (badge >= 0) {
                    // The number is read from the badge's pixels, so a badge left over from an
                    // earlier step fails here even when BlockCount is right.
                    EXPECT_EQ(BadgeDigits(badge), std::to_string(r.counts[block]));
                    EXPECT_EQ(AnimGetImage(grid.BlockAnim(block)), badge);
                }
            }
        }
    }
}

TEST_F(QuantityPictureTest, AMarkedBlockIsFramedAndItsBadgeCentredOnIt) {
    CRegroupGrid grid(Rect16(265, 10, 630, 470), 425, 23, 14, 1, 2);
    grid.Present();
    grid.Regroup(1);
    // The three ones rows by the four ones columns, top right.
    const std::vector<Point16>& at = grid.Positions();
    // An item's index is its row times 14 plus its column, with row 0 at the bottom. The ones rows
    // are 20 to 22 and the ones columns 10 to 13, so the block's top left item is 22 x 14 + 10 =
    // 318 and its bottom right one is 293; adding 4, 4 reaches past that item's far corner.
    const Point16 topLeft = at[22 * 14 + 10];
    const Point16 bottomRight = at[20 * 14 + 13] + Point16(4, 4);
    const Rect16 frame = grid.BlockFrame(0);
    // The frame stands five pixels outside the items on each side, and its right and bottom edges
    // are exclusive.
    EXPECT_EQ(frame.left, topLeft.x - 5);
    EXPECT_EQ(frame.top, topLeft.y - 5);
    EXPECT_EQ(frame.right, bottomRight.x + 5);
    EXPECT_EQ(frame.bottom, bottomRight.y + 5);

    const Rows composite = Text(grid.Composite());
    const char edge = kit_test::PixelChar(static_cast<std::uint8_t>(quantity::kFrameColour));
    // The outline is three pixels thick. Six pixels in from a side is clear of the upright lines,
    // so these samples test the top and bottom lines alone.
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(composite[frame.top + k][frame.left + 6], edge) << k;
        EXPECT_EQ(composite[frame.bottom - 1 - k][frame.right - 6], edge) << k;
    }
    // Two pixels stay free between the outline and the items, so the frame never covers the things
    // it marks.
    EXPECT_NE(composite[frame.top + 3][frame.left + 6], edge);
    EXPECT_EQ(composite[topLeft.y][topLeft.x], '5');

    // The 12 x 5 badge, centred.
    EXPECT_EQ(AnimGetX(grid.BlockAnim(0)), grid.Origin().x + (topLeft.x + bottomRight.x - 12) / 2);
    // Positions and frames are measured within the composite, while the anim stands on the stage,
    // hence the origin added here and in the line above.
    EXPECT_EQ(AnimGetY(grid.BlockAnim(0)), grid.Origin().y + (topLeft.y + bottomRight.y - 5) / 2);
}

TEST_F(QuantityPictureTest, JoiningLeavesOneOutlineAroundTheJoinedBlock) {
    CRegroupGrid grid(Rect16(265, 10, 630, 470), 425, 23, 14, 1, 2);
    grid.Present();
    // Step 7 joins what these four leave behind, 42 in block 0 and 280 in block 1, so they have to
    // run first and in this order.
    for (const std::int16_t step : {1, 2, 3, 4}) {
        grid.Regroup(step);
    }
    // Both frames are copied now because step 7 makes block 0 the whole array, and the old edges
    // are needed afterwards to see that their lines are gone.
    const Rect16 ones = grid.BlockFrame(0);
    const Rect16 tens = grid.BlockFrame(1);
    const char edge = kit_test::PixelChar(static_cast<std::uint8_t>(quantity::kFrameColour));
    Rows composite = Text(grid.Composite());
    // Before the last join the two row blocks each have their own outline.
    EXPECT_EQ(composite[ones.bottom - 1][ones.left + 6], edge);
    EXPECT_EQ(composite[tens.top][tens.left + 6], edge);
    // Between the tens columns and the ones columns no outline is left.
    const std::int16_t gapX = grid.Positions()[10].x - 6;
    EXPECT_EQ(composite[tens.top + 10][gapX], '.');

    grid.Regroup(7);
    // Text gave a copy of the pixels, so the composite has to be read again after the step.
    composite = Text(grid.Composite());
    const Rect16 whole = grid.BlockFrame(0);
    EXPECT_EQ(whole.top, ones.top);
    EXPECT_EQ(whole.bottom, tens.bottom);
    EXPECT_EQ(composite[ones.bottom - 1][ones.left + 6], '.');
    EXPECT_EQ(composite[tens.top][tens.left + 6], '.');
    EXPECT_EQ(composite[whole.top][whole.left + 6], edge);
}

TEST_F(QuantityPictureTest, PresentingAndRemovingShowTheItemsAndFreeTheirFrames) {
    // The counts lie on both sides of 50, where the way of arriving changes, and go up to 420, the
    // largest dividend the scene pictures.
    for (const std::int32_t count : {12, 47, 51, 180, 420}) {
        SCOPED_TRACE(count);
        const std::int16_t before = NextFreePicture();
        {
            CTensGrid grid(Rect16(265, 10, 630, 239), 425, count, 1, 2, 8);
            const std::uint32_t ticks = TicksOf([&] { grid.Present(); });
            // At 4 ticks a frame, 40 ticks means at least ten frames for up to 50 items, and 20
            // ticks at least five for more.
            EXPECT_GE(ticks, count <= 50 ? 40u : 20u) << "the frames play at 4 ticks each";
            ASSERT_GE(grid.Composite(), 0);
            EXPECT_EQ(AnimGetImage(grid.Anim()), grid.Composite());
            const platform::headless::CapturedFrame& shown = ShowWholeStage();
            const Point16 first = grid.StagePosition(0);
            const Point16 last = grid.StagePosition(count - 1);
            EXPECT_EQ(shown.indexAt(first.x, first.y), 5);
            // Adding 3 reaches the far corner of the 4 x 4 item, so the last item must be drawn
            // whole.
            EXPECT_EQ(shown.indexAt(last.x + 3, last.y + 3), 5);

            grid.Remove();
            EXPECT_EQ(grid.Composite(), -1);
            EXPECT_EQ(AnimGetImage(grid.Anim()), 2);
            const platform::headless::CapturedFrame& gone = ShowWholeStage();
            EXPECT_NE(gone.indexAt(first.x, first.y), 5);
        }
        EXPECT_EQ(NextFreePicture(), before);
    }
}

TEST_F(QuantityPictureTest, AClickShowsTheEndOfPresentingOrRemovingAtOnce) {
    for (const std::int32_t count : {12, 180}) {
        SCOPED_TRACE(count);
        const std::int16_t before = NextFreePicture();
        CTensGrid grid(Rect16(265, 10, 630, 239), 425, count, 1, 2, 8);
        // The click is already waiting when Present starts, which makes it jump to its end: 2
        // ticks at most, against 20 or more when it plays out. Present uses the click up, so
        // Remove needs one of its own.
        m_platform->click(m_window, platform::Point{400, 300});
        EXPECT_LE(TicksOf([&] { grid.Present(); }), 2u);
        EXPECT_EQ(AnimGetImage(grid.Anim()), grid.Composite());
        EXPECT_EQ(PeekMouseClick(0), 0) << "the click was taken";

        m_platform->click(m_window, platform::Point{400, 300});
        EXPECT_LE(TicksOf([&] { grid.Remove(); }), 2u);
        EXPECT_EQ(AnimGetImage(grid.Anim()), 2);
        // The grid is still alive here, so it is Remove and not the destructor that must have
        // freed everything, even when cut short.
        EXPECT_EQ(NextFreePicture(), before);
    }
}

} // namespace

namespace {

// Every thing of module 1 standing in for module 4's: large ones 20 x 20, small ones 13 x 13.
std::vector<enginetest::FixtureItem> AllThings() {
    std::vector<enginetest::FixtureItem> items;
    for (std::uint16_t k = 0; k < quantity::kLargeItemCount; ++k) {
        items.push_back(kit_test::SolidPicture(1000 + quantity::kFirstLargeItem + k, 20, 20, 5));
    }
    for (std::uint16_t k = 0; k < quantity::kSmallItemCount; ++k) {
        items.push_back(kit_test::SolidPicture(1000 + quantity::kFirstSmallItem + k, 13, 13, 6));
    }
    return items;
}

class PlaceValueSceneTest : public kit_test::StageKitTest {
protected:
    PlaceValueSceneTest() : StageKitTest(AllThings()) {}
    CPlaceValueScene m_scene;
};

TEST_F(PlaceValueSceneTest, AProductGetsAnArrayOfThingsSizedToFit) {
    struct Case {
        std::int16_t a;
        std::int16_t b;
        std::int16_t firstItem;
        std::int16_t items;
        std::int16_t overlap;
    };
    // The number of things alone doesn't decide their size: 19 x 22 is 418 large ones, while 23 x
    // 14 is only 322 and already gets small ones.
    const Case cases[] = {
        {7, 8, quantity::kFirstLargeItem, quantity::kLargeItemCount, 7},
        {19, 22, quantity::kFirstLargeItem, quantity::kLargeItemCount, 7},
        {23, 14, quantity::kFirstSmallItem, quantity::kSmallItemCount, 4},
        {29, 34, quantity::kFirstSmallItem, quantity::kSmallItemCount, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " x " << c.b);
        CMultiplicationProblem problem(c.a, c.b, 2);
        m_scene.SetProblem(&problem);
        // A product has nothing to wait for, so this is 1 at once; a division starts at 0 and
        // reaches 1 when its sharing is finished.
        EXPECT_EQ(m_scene.CheerDone(), 1);
        const auto* grid = dynamic_cast<const CRegroupGrid*>(m_scene.Picture());
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(grid->RowCount(), c.a);
        EXPECT_EQ(grid->ColumnCount(), c.b);
        EXPECT_EQ(grid->Overlap(), c.overlap);
        // The test accepts any thing of the right size, so it doesn't depend on which one the
        // scene picks.
        EXPECT_GE(grid->ItemPicture(), c.firstItem);
        EXPECT_LT(grid->ItemPicture(), c.firstItem + c.items);
        // Centred in the scene's area, inside it.
        EXPECT_GE(grid->Origin().x, 265);
        EXPECT_GE(grid->Origin().y, 10);
        EXPECT_LE(grid->Origin().x + grid->Width(), 630);
        EXPECT_LE(grid->Origin().y + grid->Height(), 470);
        m_scene.RemovePicture();
        EXPECT_EQ(m_scene.Picture(), nullptr);
    }
}

TEST_F(PlaceValueSceneTest, AProductTooLargeToShowHasNoPictureAndNothingBreaks) {
    const std::int16_t before = NextFreePicture();
    // Each pair is just past a limit: 29 x 34 still gets its picture in the test above, but 30
    // rows or 35 columns do not. Present, Regroup and Clear must all cope with the missing
    // picture.
    for (const auto& [a, b] : {std::pair<std::int16_t, std::int16_t>{30, 5}, {5, 35}}) {
        CMultiplicationProblem problem(a, b, 2);
        m_scene.SetProblem(&problem);
        EXPECT_EQ(m_scene.Picture(), nullptr);
        m_scene.Present();
        m_scene.Regroup(1);
        m_scene.Clear();
    }
    EXPECT_EQ(NextFreePicture(), before);
}

TEST_F(PlaceValueSceneTest, ADividendIsShownInTensOfThingsSizedToItsCount) {
    struct Case {
        std::int16_t n;
        std::int16_t d;
        std::int16_t firstItem;
        std::int16_t items;
        std::int16_t overlap;
    };
    // 180 is the last count shown in large things and 181 the first in small ones.
    const Case cases[] = {
        {47, 6, quantity::kFirstLargeItem, quantity::kLargeItemCount, 6},
        {180, 9, quantity::kFirstLargeItem, quantity::kLargeItemCount, 6},
        {181, 9, quantity::kFirstSmallItem, quantity::kSmallItemCount, 3},
        {420, 4, quantity::kFirstSmallItem, quantity::kSmallItemCount, 3},
    };
    const std::int16_t before = NextFreePicture();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.n << " / " << c.d);
        CDivisionProblem problem(c.n, c.d, 5);
        m_scene.SetProblem(&problem);
        EXPECT_EQ(m_scene.CheerDone(), 0);
        EXPECT_EQ(m_scene.Counter().Unit(), c.d);
        const auto* grid = dynamic_cast<const CTensGrid*>(m_scene.Picture());
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(grid->ItemCount(), c.n);
        EXPECT_EQ(grid->Overlap(), c.overlap);
        EXPECT_GE(grid->ItemPicture(), c.firstItem);
        EXPECT_LT(grid->ItemPicture(), c.firstItem + c.items);
        EXPECT_GE(grid->Origin().y, 10);
        // A dividend's picture must end by 239, where a product's may reach down to 470.
        EXPECT_LE(grid->Origin().y + grid->Height(), 239);
        m_scene.Present();
        m_scene.Clear();
        EXPECT_EQ(m_scene.Picture(), nullptr);
        EXPECT_EQ(m_scene.Counter().Stage(), counter::kIdle);
    }
    EXPECT_EQ(NextFreePicture(), before);
}

// A dividend too large to picture still shares out on the machine, taking nothing anywhere.
TEST_F(PlaceValueSceneTest, ADividendWithNoPictureSkipsItsItemsAndStillFinishes) {
    const std::int16_t before = NextFreePicture();
    CDivisionProblem problem(421, 4, 5);
    m_scene.SetProblem(&problem);
    EXPECT_EQ(m_scene.Picture(), nullptr);
    m_scene.Present();
    // 421 / 4 opens in the tens stage, unlike 47 / 6 below, which opens in the ones. The two
    // trades together share out 420, the largest multiple of 4 in 421, and leave 1.
    EXPECT_EQ(m_scene.Counter().Stage(), counter::kTens);
    m_scene.ShowTensTrade();
    m_scene.ShowOnesTrade();
    EXPECT_EQ(m_scene.Counter().Count(), 420);
    EXPECT_EQ(m_scene.Counter().Stage(), counter::kFinished);
    m_scene.Clear();
    EXPECT_EQ(NextFreePicture(), before);
}

// 47 / 6 worked on the machine's hot spots: seven pulls of one, an eighth refused, the button.
TEST_F(PlaceValueSceneTest, FortySevenBySixIsSharedOnTheMachinesSpots) {
    const std::int16_t before = NextFreePicture();
    CDivisionProblem problem(47, 6, 5);
    m_scene.SetProblem(&problem);
    m_scene.Present();
    EXPECT_EQ(m_scene.Counter().Stage(), counter::kOnes);
    m_scene.SpotClick(counter::kTensLightSpot);  // not the button in the ones stage
    EXPECT_EQ(m_scene.Mistakes(), 0);
    // Seven pulls take 7 x 6 = 42. The eighth would need 48 of the 47, so it is refused, the
    // display stays at 42 and one mistake is counted.
    for (int pull = 0; pull < 8; ++pull) {
        m_scene.SpotClick(counter::kLeverSpot);
    }
    EXPECT_EQ(m_scene.Counter().DisplayText(), "42");
    EXPECT_EQ(m_scene.Mistakes(), 1);
    // Sharing out all that can be shared doesn't finish the problem; that takes the button, and
    // the scene then writes the result into the problem it was given by pointer.
    EXPECT_EQ(problem.done, 0);
    m_scene.SpotClick(counter::kOnesLightSpot);
    EXPECT_EQ(m_scene.Counter().Stage(), counter::kFinished);
    EXPECT_EQ(problem.done, 1);
    EXPECT_EQ(problem.status, 1);
    EXPECT_EQ(m_scene.CheerDone(), 1);
    m_scene.Clear();
    EXPECT_EQ(NextFreePicture(), before);
}

TEST_F(PlaceValueSceneTest, TheProductsRegroupStepsReachItsPicture) {
    CMultiplicationProblem problem(7, 8, 1);
    m_scene.SetProblem(&problem);
    m_scene.Present();
    m_scene.Regroup(1);
    const auto* grid = dynamic_cast<const CRegroupGrid*>(m_scene.Picture());
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->Step(), 1);
    // Neither factor reaches ten, so the first step already holds the whole product, 7 x 8 = 56.
    EXPECT_EQ(grid->BlockCount(0), 56);
    m_scene.Clear();
    // The scene owns the picture, so grid must not be used after Clear.
    EXPECT_EQ(m_scene.Picture(), nullptr);
}

} // namespace
