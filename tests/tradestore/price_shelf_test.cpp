// The price shelf on a started engine: the things of a sale drawn at their shelf places behind
// their price tags, the tags' texts, clicking and dragging a thing to the counter, its flight
// and the things of a kind blinking; and the catalogue's getters the shelf and counter read.
#include "activities/tradestore/item_catalogue.h"
#include "activities/tradestore/price_shelf.h"
#include "engine/scan_list.h"
#include "engine/wait_ticks.h"
#include "kit/hotspot_order.h"
#include "kit/panel_fixture.h"
#include "kit/text_label.h"
#include "media/sound_mgr.h"
#include "tradestore/store_table_bytes.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace {

using kit_test::FixtureItem;
using kit_test::SolidPicture;
using kit_test::SolidSound;

// Tags, ink and the three pictures of each thing have colours of their own, so one pixel tells
// what is in front at that place.
constexpr std::uint8_t kTagColour = 60;
constexpr std::uint8_t kDealTagColour = 61;
constexpr std::uint8_t kInk = 9;
// Definition d's pictures: on the shelf colour 70 + d (20 x 20), dragged 80 + d (30 x 30), on
// the counter 90 + d (24 x 24).
constexpr std::uint8_t ShelfColour(int d) {
    return static_cast<std::uint8_t>(70 + d);
}
constexpr std::uint8_t DragColour(int d) {
    return static_cast<std::uint8_t>(80 + d);
}
// Steps of ten leave room for the drag picture at +1 and the counter picture at +2: definition 1
// uses 210, 211 and 212.
constexpr std::int16_t ShelfImage(int d) {
    return static_cast<std::int16_t>(200 + 10 * d);
}
const Point16 kCounterPlace{400, 330};

// Where definition d stands over tag p: the first row of the shelf over tags 0..2 and the
// second reaching down over tag 3's top, so the tags' covering shows.
Point16 ShelfPlace(std::int16_t p) {
    constexpr std::array<std::int16_t, 3> kRowTops{60, 160, 210};
    // Tags 9 and 10 stand apart from the three rows, at x 515 and 575, and must be handled before
    // p / 3 would index past kRowTops.
    if (p >= 9) {
        return {static_cast<std::int16_t>(515 + 60 * (p - 9)), 180};
    }
    // Three tags to a row, 52 pixels apart: p = 4 gives column 1 of row 1, which is (66, 160).
    return {static_cast<std::int16_t>(14 + 52 * (p % 3)),
            kRowTops.at(static_cast<std::size_t>(p / 3))};
}

// Definitions 1..4: 1 and 3 of product kind 1, 2 of kind 2; 4's pictures are missing.
class Definitions final : public StoreTableSource {
public:
    std::optional<restable::Table> ShelfSet(std::int16_t) const override { return std::nullopt; }
    std::optional<restable::Table> ItemDefinition(std::int16_t d) const override {
        // Numbers outside 1 to 4 have no definition, so the catalogue gets an empty result for
        // them.
        if (d < 1 || d > 4) {
            return std::nullopt;
        }
        // Definition 3 is given kind 1, the same as definition 1, so that two different things
        // blink together in the kind test.
        std::vector<std::int16_t> words{static_cast<std::int16_t>(d == 3 ? 1 : d), 3};
        // The table holds a shelf place for each of the 11 tags, as x then y, in tag order.
        for (std::int16_t p = 0; p < 11; ++p) {
            words.push_back(ShelfPlace(p).x);
            words.push_back(ShelfPlace(p).y);
        }
        // The words from here on are positional: shelf and drag pictures, counter place, counter
        // picture, category 0x21, two more values, the number of the first name, and the click
        // point. The first name is 1 + 4 * (d - 1), so definition 2 starts at 5, "pear".
        const auto image = ShelfImage(d);
        words.insert(words.end(), {image, static_cast<std::int16_t>(image + 1), kCounterPlace.x,
                                   kCounterPlace.y, static_cast<std::int16_t>(image + 2), 0x21, 4,
                                   383, static_cast<std::int16_t>(1 + 4 * (d - 1)), 412, 342});
        restable::TableRead read = restable::Table::Read(store::kItemDefinition, StoreWords(words));
        return std::move(read.table);
    }
};

// Item ids are the module-relative numbers plus 1000, so shelf picture 210 is stored as 1210.
std::vector<FixtureItem> ShelfItems() {
    std::vector<FixtureItem> items;
    // Each plain tag picture has its deal version three ids higher, 1122 with 1125 and so on; the
    // larger pair below is 1135 and 1136.
    for (std::uint16_t id = 1122; id <= 1124; ++id) {
        items.push_back(SolidPicture(id, 50, 24, kTagColour));
        items.push_back(SolidPicture(id + 3, 50, 24, kDealTagColour));
    }
    items.push_back(SolidPicture(1135, 60, 34, kTagColour));
    items.push_back(SolidPicture(1136, 60, 34, kDealTagColour));
    // Stops at 3 although definition 4 exists, which gives the tests a thing that is known to the
    // catalogue but has no pictures.
    for (int d = 1; d <= 3; ++d) {
        const auto id = static_cast<std::uint16_t>(1000 + ShelfImage(d));
        items.push_back(SolidPicture(id, 20, 20, ShelfColour(d)));
        items.push_back(SolidPicture(id + 1, 30, 30, DragColour(d)));
        items.push_back(SolidPicture(id + 2, 24, 24, static_cast<std::uint8_t>(90 + d)));
    }
    items.push_back(SolidSound(1000 + kFlightToCounterSound, 2000, 70));
    // The font holds just the characters a price tag can need here, including the '@' and '>' that
    // stand in the deal texts.
    for (FixtureItem& item : kit_test::BlockFont(1000 + kTagFont, " $0123456789.,@>")) {
        items.push_back(std::move(item));
    }
    // Four names per definition, in the order of the name forms 0 to 3; names are counted from 1,
    // so "pears" is number 6.
    items.push_back(
        kit_test::Strings(1000 + kGoodsNames, {"apple", "apples", "an apple", "the apples", "pear",
                                               "pears", "a pear", "the pears"}));
    return items;
}

// Takes the counter's place and keeps the keys in the order they arrive, repeats included, so a
// test can see a thing delivered twice.
class CounterRecord final : public ShelfCounterSeam {
public:
    void ItemBroughtToCounter(std::int16_t key) override { keys.push_back(key); }
    std::vector<std::int16_t> keys;
};

// The click handler is a free function with no object of its own, so it reaches the shelf under
// test through this pointer. The fixture sets it and clears it again.
CPriceShelf* g_shelf = nullptr;

std::int16_t ShelfClick(CZebAnim* anim, std::int16_t picture) {
    return g_shelf != nullptr ? g_shelf->OnClick(anim, picture) : 0;
}

class PriceShelfTest : public kit_test::PanelTest {
protected:
    // The engine is started with its items before the shelf is built, and the click handler is
    // installed last, once g_shelf points at a finished shelf.
    PriceShelfTest() : m_catalogue(m_definitions) {
        StartWith(ShelfItems());
        m_engine->Sound()->SetStartListener(
            [this](std::int32_t id, std::int32_t /*channel*/) { m_sounds.push_back(id); });
        m_shelf = std::make_unique<CPriceShelf>(m_catalogue, m_order, m_counter);
        g_shelf = m_shelf.get();
        Record()->AnimClick = ShelfClick;
    }
    ~PriceShelfTest() override {
        // Cleared before the shelf is destroyed, so a click arriving in between answers 0 instead
        // of reaching a dead object.
        g_shelf = nullptr;
        // Destroyed here rather than with the members, while the engine of the base class is still
        // running.
        m_shelf.reset();
    }

    // Adds key's thing of definition d over tag p with its price, role and quantity.
    void Stock(std::int16_t key, std::int16_t d, std::int16_t p, std::int32_t price,
               store::ItemRole role = store::ItemRole::Plain, std::int16_t quantity = 1) {
        // A failed ASSERT leaves only this helper, not the calling test, which then goes on
        // without the thing.
        ASSERT_TRUE(m_catalogue.Add(key, d, p, 0));
        // Prices are in cents: 120 shows as $1.20 on the tag.
        m_catalogue.SetPrice(key, price);
        m_catalogue.SetRole(key, role);
        m_catalogue.SetQuantity(key, quantity);
    }

    const platform::headless::CapturedFrame& Stage() {
        // Marking the whole 640 x 480 stage as changed makes the newest frame cover all of it, so
        // stage coordinates can be used on the frame directly.
        const Rect16 all(0, 0, 640, 480);
        InvalidateRect16(&all);
        UpdateStage(0);
        return m_platform->frames().back();
    }

    // Whether any frame shown since frame `from` has colour at (x, y).
    bool AnyFrameShows(std::size_t from, std::int16_t x, std::int16_t y, std::uint8_t colour) {
        const auto& frames = m_platform->frames();
        for (std::size_t i = from; i < frames.size(); ++i) {
            const platform::headless::CapturedFrame& frame = frames[i];
            // A frame may cover only the redrawn part of the stage, so the point is moved into the
            // frame's own coordinates; a frame that does not contain it is passed over.
            const std::int32_t fx = x - frame.offset.x;
            const std::int32_t fy = y - frame.offset.y;
            if (fx >= 0 && fy >= 0 && fx < frame.width && fy < frame.height &&
                frame.indexAt(fx, fy) == colour) {
                return true;
            }
        }
        return false;
    }

    // A press at `press` that the program holds on to, the mouse moving through `moves` 100 ms
    // apart and the release at the last.
    void Drag(platform::Point press, const std::vector<platform::Point>& moves) {
        const std::uint32_t start = m_platform->fakeClock().milliseconds();
        std::size_t next = 0;
        bool released = false;
        m_platform->setLookHook([&] {
            const std::uint32_t now = m_platform->fakeClock().milliseconds();
            // Move k is due 100 * (k + 1) ms after the start, and each look sends at most one
            // event. With three moves they come at 100, 200 and 300 ms and the release at 400 ms.
            if (next < moves.size() && now >= start + 100 * (next + 1)) {
                m_platform->mouseMove(m_window, moves[next]);
                ++next;
            } else if (next == moves.size() && !released && now >= start + 100 * (next + 1)) {
                released = true;
                m_platform->mouseUp(m_window, moves.empty() ? press : moves.back());
            }
        });
        m_platform->mouseMove(m_window, press);
        m_platform->mouseDown(m_window, press);
        m_engine->OnMouseDown(press);
        // The hook captures this function's locals by reference, so it must be gone before they
        // are.
        m_platform->setLookHook(nullptr);
        // If the press was handled without waiting, the release was never sent; sending it now
        // keeps the button from staying down for the next action.
        if (!released) {
            m_platform->mouseUp(m_window, moves.empty() ? press : moves.back());
        }
    }

    Definitions m_definitions;
    CItemCatalogue m_catalogue;
    CHotSpotOrder m_order;
    CounterRecord m_counter;
    std::unique_ptr<CPriceShelf> m_shelf;
    // Full sound ids in starting order, so expected values carry the 1000 of the module.
    std::vector<std::int32_t> m_sounds;
};

TEST_F(PriceShelfTest, FillDrawsTheThingsBehindTheirTagsWithThePrices) {
    // Covers a plain price, a pack, a price by quantity and, with keys 4 and 5, two things sharing
    // tag 2.
    Stock(1, 1, 0, 120);
    Stock(2, 2, 1, 120, store::ItemRole::Pack, 3);
    Stock(3, 3, 3, 40, store::ItemRole::ByQuantity, 3);
    Stock(4, 1, 2, 5);
    Stock(5, 2, 2, 7);
    const std::vector<std::int16_t> keys{1, 2, 3, 4, 5};
    EXPECT_EQ(m_shelf->Fill(9, keys), 1);

    // Slots follow the order of the keys passed to Fill, not the tags: key 3 sits in slot 2
    // although it stands over tag 3.
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(m_shelf->SlotKey(i), keys[i]);
        ASSERT_NE(m_shelf->ItemAnim(i), nullptr);
        // The animation carries its key as user data, which ties a clicked picture to its thing.
        EXPECT_EQ(AnimGetUserData(m_shelf->ItemAnim(i)), keys[i]);
    }
    EXPECT_EQ(m_shelf->ItemAnim(5), nullptr);
    EXPECT_EQ(m_order.Entries().size(), keys.size());
    for (const HotSpotOrderEntry& entry : m_order.Entries()) {
        EXPECT_EQ(entry.group, kShelfOrderGroup);
        EXPECT_FALSE(entry.HasClickPoint());
    }

    EXPECT_STREQ(m_shelf->TagLabel(0)->GetText(), "$1.20");
    // A pack shows its quantity before the price, while a thing sold by quantity shows it after.
    // Labels are indexed by tag, unlike the slots above.
    EXPECT_STREQ(m_shelf->TagLabel(1)->GetText(), " 3 > $1.20");
    EXPECT_STREQ(m_shelf->TagLabel(3)->GetText(), "$0.40@ 3");
    EXPECT_STREQ(m_shelf->TagLabel(2)->GetText(), "$0.05$0.07"); // two things over one tag
    EXPECT_STREQ(m_shelf->TagLabel(4)->GetText(), "");

    const auto& frame = Stage();
    // The things at their places; the one reaching down into tag 3 is covered by it.
    EXPECT_EQ(frame.indexAt(20, 65), ShelfColour(1));
    EXPECT_EQ(frame.indexAt(72, 65), ShelfColour(2));
    // Thing 3 spans y 160 to 179. At y 162 it is still visible, but at y 169 the tag in front
    // hides it.
    EXPECT_EQ(frame.indexAt(20, 162), ShelfColour(3));
    EXPECT_EQ(frame.indexAt(20, 169), kDealTagColour);
    // Plain tags and deal tags, and the prices' ink in the tags' boxes.
    EXPECT_EQ(frame.indexAt(10, 89), kTagColour);
    EXPECT_EQ(frame.indexAt(62, 89), kDealTagColour);
    EXPECT_EQ(frame.indexAt(10, 169), kDealTagColour);
    // Tag 4 has nothing over it and keeps the plain picture, while tags 1 and 3 changed to the
    // deal picture for their pack and quantity offers.
    EXPECT_EQ(frame.indexAt(62, 169), kTagColour);
    // Counts the ink pixels inside a tag's text area; where the letters fall does not matter, only
    // whether a price was drawn.
    const auto inkIn = [&frame](const Rect16& box) {
        int ink = 0;
        for (std::int16_t y = box.top; y < box.bottom; ++y) {
            for (std::int16_t x = box.left; x < box.right; ++x) {
                ink += frame.indexAt(x, y) == kInk ? 1 : 0;
            }
        }
        return ink;
    };
    EXPECT_GT(inkIn(Rect16(12, 92, 55, 112)), 0);
    // The same area in the unused tag 4 must hold no ink, which shows that the count above comes
    // from the price and not from the tag.
    EXPECT_EQ(inkIn(Rect16(65, 172, 108, 192)), 0);
}

TEST_F(PriceShelfTest, AChangeMakingSaleAndClearLeaveTheShelfEmpty) {
    Stock(1, 1, 0, 120);
    Stock(2, 2, 1, 120, store::ItemRole::Pack, 3);
    const std::vector<std::int16_t> keys{1, 2};
    // Fill still answers 1 for this sale, yet it places no things, registers no click order and
    // writes no prices.
    EXPECT_EQ(m_shelf->Fill(store::kChangeMakingSale, keys), 1);
    EXPECT_EQ(m_shelf->ItemAnim(0), nullptr);
    EXPECT_TRUE(m_order.Entries().empty());
    EXPECT_STREQ(m_shelf->TagLabel(0)->GetText(), "");

    // The shelf is filled with the same keys for an ordinary sale, so that Clear has something to
    // remove.
    m_shelf->Fill(9, keys);
    ASSERT_EQ(m_order.Entries().size(), 2U);
    m_shelf->Clear();
    EXPECT_TRUE(m_order.Entries().empty());
    for (std::size_t i = 0; i < kShelfSlots; ++i) {
        EXPECT_EQ(m_shelf->ItemAnim(i), nullptr);
        EXPECT_EQ(m_shelf->SlotKey(i), 0);
    }
    for (std::size_t t = 0; t < store::kShelfPositions; ++t) {
        EXPECT_STREQ(m_shelf->TagLabel(t)->GetText(), "");
    }
    const auto& frame = Stage();
    EXPECT_EQ(frame.indexAt(20, 65), 0);
    // Clear takes the things and prices but leaves the tags, and tag 1 goes back from the deal
    // picture to the plain one.
    EXPECT_EQ(frame.indexAt(62, 89), kTagColour);
    EXPECT_EQ(frame.indexAt(20, 100), kTagColour); // no ink left in the first tag
}

TEST_F(PriceShelfTest, FillingAgainReplacesTheFirstSalesThings) {
    Stock(1, 1, 0, 120);
    Stock(2, 2, 1, 50);
    const std::vector<std::int16_t> first{1, 2};
    const std::vector<std::int16_t> second{2};
    m_shelf->Fill(9, first);
    // No Clear in between: Fill itself must drop the earlier things, or the click order would hold
    // three entries instead of one.
    m_shelf->Fill(9, second);
    EXPECT_EQ(m_order.Entries().size(), 1U);
    // Key 2 moves from slot 1 to slot 0 because it is now first in the list, but its price stays
    // on tag 1, where the thing stands.
    EXPECT_EQ(m_shelf->SlotKey(0), 2);
    EXPECT_EQ(m_shelf->ItemAnim(1), nullptr);
    EXPECT_STREQ(m_shelf->TagLabel(0)->GetText(), "");
    EXPECT_STREQ(m_shelf->TagLabel(1)->GetText(), "$0.50");
}

TEST_F(PriceShelfTest, AClickFliesTheThingToTheCounter) {
    Stock(1, 1, 0, 120);
    Stock(2, 2, 1, 50);
    const std::vector<std::int16_t> keys{1, 2};
    m_shelf->Fill(9, keys);
    const std::size_t before = m_platform->frames().size();

    // The point lies inside thing 1, which covers (14, 60) to (33, 79).
    Click(24, 70);
    EXPECT_EQ(m_counter.keys, std::vector<std::int16_t>{1});
    EXPECT_EQ(m_sounds, std::vector<std::int32_t>{1000 + kFlightToCounterSound});
    // The flight's sound must not run on once the thing has landed.
    EXPECT_EQ(IsSoundPlaying(-1), 0);
    // The thing left the shelf; its drag picture was seen on the way.
    const auto& frame = Stage();
    EXPECT_EQ(frame.indexAt(20, 65), 0);
    EXPECT_EQ(frame.indexAt(72, 65), ShelfColour(2));
    // The point is 10 pixels inside a picture placed at the counter place (400, 330), so the drag
    // picture was shown right at the target.
    EXPECT_TRUE(AnyFrameShows(before, 410, 340, DragColour(1)));
    // Its empty place takes no click.
    Click(24, 70);
    EXPECT_EQ(m_counter.keys, std::vector<std::int16_t>{1});

    // The counter sends it back: it shows on the shelf again.
    EXPECT_EQ(m_shelf->ShowItem(1), 1);
    // A key that is not on the shelf is refused with 0.
    EXPECT_EQ(m_shelf->ShowItem(7), 0);
    EXPECT_EQ(Stage().indexAt(20, 65), ShelfColour(1));
}

TEST_F(PriceShelfTest, OnlyTheShelfsOwnThingsAreTakenAndOnlyWhileEnabled) {
    Stock(1, 1, 0, 120);
    const std::vector<std::int16_t> keys{1};
    m_shelf->Fill(9, keys);
    // Tags are animations too, so a click on one has to be told apart from a click on a thing.
    EXPECT_EQ(m_shelf->OnClick(m_shelf->TagAnim(0), 122), 0);
    EXPECT_EQ(m_shelf->OnClick(nullptr, 2), 0);

    m_shelf->DisableItems();
    EXPECT_FALSE(m_shelf->ItemsEnabled());
    // While the items are disabled the click is refused with 0 and nothing reaches the counter;
    // the same thing is taken once they are enabled again.
    EXPECT_EQ(m_shelf->OnClick(m_shelf->ItemAnim(0), ShelfImage(1)), 0);
    EXPECT_TRUE(m_counter.keys.empty());
    m_shelf->EnableItems();
    Click(24, 70);
    EXPECT_EQ(m_counter.keys, std::vector<std::int16_t>{1});
}

TEST_F(PriceShelfTest, ADragFollowsTheMouseWithinTheStageAndEndsOnTheCounter) {
    Stock(1, 1, 0, 120);
    const std::vector<std::int16_t> keys{1};
    m_shelf->Fill(9, keys);
    const std::size_t before = m_platform->frames().size();
    // Grabbed 10 pixels into the 20-pixel thing: 15 pixels into the 30-pixel drag picture.
    Drag({24, 70}, {{200, 200}, {700, 520}, {100, 40}});
    EXPECT_EQ(m_counter.keys, std::vector<std::int16_t>{1});
    // Held at 15 pixels in, the picture spans 185 to 214 both ways with the mouse at (200, 200);
    // this point and the next lie just inside its two corners.
    EXPECT_TRUE(AnyFrameShows(before, 186, 186, DragColour(1)));
    EXPECT_TRUE(AnyFrameShows(before, 213, 213, DragColour(1)));
    // Pulled past the corner, the picture stops at the stage's edges.
    EXPECT_TRUE(AnyFrameShows(before, 639, 479, DragColour(1)));
    // The furthest place for a 30-pixel picture is (610, 450), so its first and last pixels are
    // (610, 450) and (639, 479).
    EXPECT_TRUE(AnyFrameShows(before, 610, 450, DragColour(1)));
    // Let go far from the counter, it still lands there.
    EXPECT_TRUE(AnyFrameShows(before, 410, 340, DragColour(1)));
}

TEST_F(PriceShelfTest, AThingWhosePicturesAreMissingStillGoesToTheCounter) {
    Stock(1, 4, 0, 120);
    const std::vector<std::int16_t> keys{1};
    m_shelf->Fill(9, keys);
    // Called directly, since there is no picture to click on. Fill must still have made an
    // animation for the thing, because a null one is answered with 0.
    EXPECT_EQ(m_shelf->OnClick(m_shelf->ItemAnim(0), ShelfImage(4)), 1);
    EXPECT_EQ(m_counter.keys, std::vector<std::int16_t>{1});
}

TEST_F(PriceShelfTest, UnderSwitchScanningTheThingFliesWithoutWaitingForARelease) {
    Stock(1, 1, 0, 120);
    const std::vector<std::int16_t> keys{1};
    m_shelf->Fill(9, keys);
    // The scan's pointer always reads as pressed; scanning stops after 3 s at the latest.
    m_engine->Scanning()->SetOn(1);
    const std::uint32_t start = m_platform->fakeClock().milliseconds();
    // Ends the scan after 3 seconds, so a shelf that did wait for a release would fail the tick
    // check below instead of hanging the test.
    m_platform->setLookHook([&] {
        if (m_platform->fakeClock().milliseconds() > start + 3000) {
            m_engine->Scanning()->SetOn(0);
        }
    });
    const std::uint32_t ticks = GetTicks();
    EXPECT_EQ(m_shelf->OnClick(m_shelf->ItemAnim(0), ShelfImage(1)), 1);
    m_platform->setLookHook(nullptr);
    // The way to the counter is long enough for the full 25 steps; the limit leaves room for that
    // but not for waiting until the scan is switched off.
    EXPECT_LT(GetTicks() - ticks, 60U);
    EXPECT_EQ(m_counter.keys, std::vector<std::int16_t>{1});
}

// A flight takes 5 steps for each 100 pixels begun, up to 25. The length is the straight distance:
// (60, 80) is exactly 100 pixels long and already takes 10 steps, where 99 pixels take 5.
TEST_F(PriceShelfTest, FlightsTakeStepsByTheirLengthAndEndOnTheTarget) {
    const struct {
        std::int32_t dx;
        std::int32_t dy;
        std::int16_t steps;
    } cases[] = {
        {0, 0, 5},    {99, 0, 5},   {60, 80, 10},    {0, -199, 10}, {-200, 0, 15},
        {299, 0, 15}, {0, 300, 20}, {-240, 320, 25}, {400, 0, 25},  {1000, -900, 25},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FlightSteps(c.dx, c.dy), c.steps) << c.dx << ", " << c.dy;
    }

    CZebAnim* anim = AnimNew(10, 10, ShelfImage(1));
    const std::uint32_t start = GetTicks();
    // The flight is 403 pixels across and 7 down, so it takes 25 steps, and the check below
    // expects at least one tick for each.
    m_shelf->FlyTo(anim, Point16(413, 17));
    std::int16_t x = 0;
    std::int16_t y = 0;
    AnimGetPos(anim, &x, &y);
    // The end must be the exact target, with no remainder left over from dividing the way into
    // steps.
    EXPECT_EQ(Point16(x, y), Point16(413, 17));
    EXPECT_GE(GetTicks() - start, 25U);
    EXPECT_EQ(m_sounds, std::vector<std::int32_t>{1000 + kFlightToCounterSound});
    EXPECT_EQ(IsSoundPlaying(-1), 0);
    // This animation was made by the test and belongs to no shelf slot, so the test disposes of
    // it.
    AnimDispose(anim);
}

TEST_F(PriceShelfTest, AKindBlinksAndCanThenGoToTheCounter) {
    // Keys 1 and 3 are both of kind 1 through definitions 1 and 3; key 2 is of kind 2 and must
    // stay untouched.
    Stock(1, 1, 0, 120);
    Stock(2, 2, 1, 50);
    Stock(3, 3, 2, 70);
    const std::vector<std::int16_t> keys{1, 2, 3};
    m_shelf->Fill(9, keys);
    const std::size_t before = m_platform->frames().size();
    // With 0 as the second argument the kind only blinks; with 1 its things go on to the counter
    // afterwards.
    m_shelf->FlashKind(1, 0);
    // Background at the thing's place in some frame proves that it was hidden for a moment, as the
    // final stage shows it again.
    EXPECT_TRUE(AnyFrameShows(before, 20, 65, 0));
    EXPECT_TRUE(m_counter.keys.empty());
    // A copy rather than a reference, so that it can be assigned the next stage further down.
    auto frame = Stage();
    EXPECT_EQ(frame.indexAt(20, 65), ShelfColour(1));
    EXPECT_EQ(frame.indexAt(124, 65), ShelfColour(3));

    m_shelf->FlashKind(1, 1);
    EXPECT_EQ(m_counter.keys, (std::vector<std::int16_t>{1, 3}));
    frame = Stage();
    EXPECT_EQ(frame.indexAt(20, 65), 0);
    EXPECT_EQ(frame.indexAt(72, 65), ShelfColour(2));
    EXPECT_EQ(frame.indexAt(124, 65), 0);

    // Things already on the counter neither blink back onto the shelf nor go again.
    const std::size_t later = m_platform->frames().size();
    // Both things of the kind are away, so this call must change nothing: no new keys and no frame
    // with the thing back in its place.
    m_shelf->FlashKind(1, 1);
    EXPECT_EQ(m_counter.keys, (std::vector<std::int16_t>{1, 3}));
    EXPECT_FALSE(AnyFrameShows(later, 20, 65, ShelfColour(1)));
    EXPECT_EQ(Stage().indexAt(124, 65), 0);
    // Sent back, a thing blinks with its kind again.
    m_shelf->ShowItem(3);
    m_shelf->FlashKind(1, 1);
    // Only key 3 was sent back, so it alone is delivered again, while key 1 stays on the counter
    // and is not repeated.
    EXPECT_EQ(m_counter.keys, (std::vector<std::int16_t>{1, 3, 3}));
}

TEST_F(PriceShelfTest, TheCatalogueGivesEachThingsPicturesPlacesAndNames) {
    // Thing 1 stands over tag 4, so its shelf place is looked up by tag and not by key or
    // definition.
    Stock(1, 1, 4, 120);
    Stock(2, 2, 0, 50);
    EXPECT_EQ(m_catalogue.GetShelfImage(1), ShelfImage(1));
    EXPECT_EQ(m_catalogue.GetDragImage(1), ShelfImage(1) + 1);
    EXPECT_EQ(m_catalogue.GetCounterImage(1), ShelfImage(1) + 2);
    EXPECT_EQ(m_catalogue.GetShelfPos(1), ShelfPlace(4));
    EXPECT_EQ(m_catalogue.GetCounterPos(1), kCounterPlace);
    EXPECT_EQ(m_catalogue.GetCategory(1), 0x21);
    EXPECT_EQ(m_catalogue.GetClickPoint(1), Point16(412, 342));

    std::string name = "unchanged";
    // The form is added to the definition's first name: 5 + 1 gives name 6 for key 2, and 1 + 2
    // gives name 3 for key 1.
    EXPECT_TRUE(m_catalogue.GetName(2, 1, name));
    EXPECT_EQ(name, "pears");
    EXPECT_TRUE(m_catalogue.GetName(1, 2, name));
    EXPECT_EQ(name, "an apple");

    // An absent key gives the defaults and writes no name.
    EXPECT_EQ(m_catalogue.GetShelfImage(9), 2);
    EXPECT_EQ(m_catalogue.GetDragImage(9), 2);
    EXPECT_EQ(m_catalogue.GetCounterImage(9), 2);
    EXPECT_EQ(m_catalogue.GetShelfPos(9), Point16(0, 0));
    EXPECT_EQ(m_catalogue.GetCounterPos(9), Point16(0, 0));
    EXPECT_EQ(m_catalogue.GetCategory(9), 0);
    // The default click point lies far off the stage, unlike the default places, which are the
    // corner (0, 0).
    EXPECT_EQ(m_catalogue.GetClickPoint(9), Point16(-1000, -1000));
    name = "unchanged";
    EXPECT_FALSE(m_catalogue.GetName(9, 0, name));
    // The key exists but the forms end at 3; form 4 would run into "pear", the first name of the
    // next definition.
    EXPECT_FALSE(m_catalogue.GetName(1, 4, name));
    EXPECT_EQ(name, "unchanged");
}

} // namespace
