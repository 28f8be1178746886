// The checkout counter on a started engine: the customer coming in and speaking in its voice,
// things arriving from the shelf and going back, the basket and the scale view, read from the
// stage, the basket's pixels, the reading order and the record of started sounds.
#include "activities/tradestore/store_counter.h"

#include "activities/tradestore/item_catalogue.h"
#include "kit/hotspot_order.h"
#include "kit/stage_kit_fixture.h"
#include "kit/random.h"
#include "media/anim.h"
#include "media/sound_mgr.h"
#include "media/sprite.h"
#include "platform/little_endian.h"
#include "tools/sprite_items.h"
#include "tradestore/store_table_bytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace {

using enginetest::FixtureItem;
using enginetest::SolidPicture;
using kit_test::Rows;

// Module 1 holds the test's items: a game id n is item 1000 + n.
constexpr std::uint16_t Item(int id) {
    return static_cast<std::uint16_t>(1000 + id);
}

FixtureItem PictureItem(int id, const Rows& rows) {
    const auto width = static_cast<std::int32_t>(rows.front().size());
    const auto height = static_cast<std::int32_t>(rows.size());
    const std::int32_t stride = SpriteStride(width);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(stride * height), 0);
    for (std::int32_t y = 0; y < height; ++y) {
        for (std::int32_t x = 0; x < width; ++x) {
            bytes[static_cast<std::size_t>(y * stride + x)] = kit_test::CharPixel(rows[y][x]);
        }
    }
    return {"SPR", Item(id), resbuild::SprItemBytes(width, height, bytes, resbuild::SprPacking::Plain)};
}

// Lip-sync cues showing `image` from the clip's start.
FixtureItem CueItem(int clip, std::int16_t image) {
    std::vector<std::uint8_t> bytes(2 + 12, 0);
    platform::WriteLeU16(bytes.data(), 1);
    platform::WriteLeU32(bytes.data() + 2 + 8, static_cast<std::uint16_t>(image));
    return {"CUE", Item(clip), bytes};
}

// The things of the tests: key k is definition k.
struct Thing {
    std::int16_t kind;
    std::int16_t counterImage;
    std::int16_t category;
    std::int16_t dragImage;
    std::int16_t layer;
};
constexpr std::int16_t kKeyApple = 1;      // kind 7, settles (0x30)
constexpr std::int16_t kKeyPear = 2;       // kind 7 too
constexpr std::int16_t kKeyMelon = 3;      // kind 8, weighed on the scale (0x50)
constexpr std::int16_t kKeyTallThing = 4;  // kind 9, drawn taller than the basket
constexpr std::int16_t kKeyBall = 5;       // kind 10, hops (0x10)
constexpr std::array<Thing, 5> kThings{{
    {7, 300, 0x31, 310, 0},
    {7, 303, 0x32, 310, 4},
    {8, 564, 0x51, 310, 8},
    {9, 306, 0x40, 311, 2},
    {10, 300, 0x12, 310, 3},
}};
constexpr std::int16_t kShelfX = 40;
constexpr std::int16_t kShelfY = 100;
constexpr std::int16_t kCounterX = 250;
constexpr std::int16_t kCounterY = 300;

class Definitions final : public StoreTableSource {
public:
    std::optional<restable::Table> ShelfSet(std::int16_t) const override { return std::nullopt; }
    std::optional<restable::Table> ItemDefinition(std::int16_t d) const override {
        if (d < 1 || d > static_cast<std::int16_t>(kThings.size())) {
            return std::nullopt;
        }
        const Thing& thing = kThings[static_cast<std::size_t>(d - 1)];
        std::vector<std::int16_t> words{thing.kind, 3};
        for (int p = 0; p < 11; ++p) {
            words.push_back(static_cast<std::int16_t>(kShelfX + 10 * d));
            words.push_back(kShelfY);
        }
        const auto x = static_cast<std::int16_t>(kCounterX + 30 * d);
        words.insert(words.end(), {204, thing.dragImage, x, kCounterY, thing.counterImage,
                                   thing.category, thing.layer, 383, 1, static_cast<std::int16_t>(x + 5),
                                   static_cast<std::int16_t>(kCounterY + 5)});
        return std::move(restable::Table::Read(store::kItemDefinition, StoreWords(words)).table);
    }
};

class RecordingHost final : public store::StoreCounterHost {
public:
    void ShowShelfItem(std::int16_t key) override { shown.push_back(key); }
    void RemoveFromCounter(std::int16_t key) override { removed.push_back(key); }
    std::vector<std::int16_t> shown;
    std::vector<std::int16_t> removed;
};

constexpr std::uint8_t kCounterColour = 12;
constexpr std::uint8_t kFaceColour = 14;
constexpr std::uint8_t kOtherFaceColour = 15;
constexpr std::uint8_t kMouthColour = 16;
constexpr std::uint8_t kAppleColour = 20;
constexpr std::uint8_t kScaleColour = 22;

class StoreCounterTest : public kit_test::StageKitTest {
protected:
    StoreCounterTest() : StageKitTest(Items()) {
        m_engine->Sound()->SetStartListener([this](std::int32_t id, std::int32_t /*channel*/) {
            m_started.push_back(static_cast<std::int16_t>(id % 1000));
        });
        for (std::int16_t key = 1; key <= static_cast<std::int16_t>(kThings.size()); ++key) {
            EXPECT_TRUE(m_catalogue.Add(key, key, 0, 0));
            m_catalogue.SetQuantity(key, 1);
        }
        m_counter = std::make_unique<CStoreCounter>(m_catalogue, m_order, m_host);
    }
    ~StoreCounterTest() override {
        m_counter.reset();
        m_engine->Sound()->SetStartListener({});
    }

    // Begins a sale of kind with the customer of the voice asked for.
    void BeginWithVoice(std::int16_t voice, std::int16_t kind = 2) {
        std::uint32_t seed = 1;
        for (;; ++seed) {
            SetRandomBitRegister(seed);
            if (RandomBit() == voice) {
                break;
            }
        }
        SetRandomBitRegister(seed);
        const std::array<std::int16_t, 4> keys{kKeyApple, kKeyPear, kKeyMelon, kKeyTallThing};
        EXPECT_EQ(m_counter->Begin(kind, keys, 150), 1);
        TakeStartedSounds();
    }

    std::vector<std::int16_t> TakeStartedSounds() {
        std::vector<std::int16_t> ids;
        ids.swap(m_started);
        return ids;
    }

    bool InOrder(CZebAnim* anim, std::int32_t group) const {
        const auto& entries = m_order.Entries();
        return std::any_of(entries.begin(), entries.end(), [&](const HotSpotOrderEntry& e) {
            return e.anim == anim && e.group == group;
        });
    }

    static std::vector<FixtureItem> Items() {
        std::vector<FixtureItem> items{
            SolidPicture(Item(store::kPictureCounter), 80, 20, kCounterColour),
            SolidPicture(Item(606), 10, 10, 30),
            SolidPicture(Item(607), 10, 10, 31),
            SolidPicture(Item(608), 10, 10, 32),
            SolidPicture(Item(609), 10, 10, 33),
            SolidPicture(Item(611), 10, 10, 34),
            SolidPicture(Item(631), 10, 10, kScaleColour),
            SolidPicture(Item(632), 10, 10, kScaleColour),
            // The face reaches down to the counter's top, behind the things on it.
            SolidPicture(Item(store::kPictureFaceVoice1), 30, 231, kFaceColour),
            SolidPicture(Item(store::kPictureFaceVoice0), 30, 30, kOtherFaceColour),
            SolidPicture(Item(597), 30, 30, kMouthColour),
            SolidPicture(Item(store::kPictureCustomer), 20, 40, 13),
            // The basket: its places' mask leaves out the right column; the overlay marks the top
            // row's first pixel.
            PictureItem(store::kPictureBasket, Rows(24, std::string(40, '1'))),
            PictureItem(store::kPictureBasketMask,
                        [] {
                            Rows rows(24, std::string(40, '5'));
                            for (std::string& row : rows) {
                                row.back() = '.';
                            }
                            return rows;
                        }()),
            PictureItem(store::kPictureBasketOverlay,
                        [] {
                            Rows rows(24, std::string(40, '.'));
                            rows[0][0] = '9';
                            return rows;
                        }()),
            SolidPicture(Item(store::kPictureBasketFront), 16, 4, 40),
            SolidPicture(Item(204), 10, 10, 41),
            SolidPicture(Item(310), 2, 2, 35),
            SolidPicture(Item(311), 3, 40, 34), // taller than the basket
        };
        for (int image : {300, 301, 302, 303, 304, 305, 306, 564, 670}) {
            items.push_back(SolidPicture(Item(image), 12, 12, kAppleColour));
        }
        // The phrases in both voices, long enough to be cut short.
        for (int phrase : {71, 86, 87, 88, 89, 90, 352, 356}) {
            items.push_back(enginetest::SolidSound(Item(phrase), 4000, 128));
            items.push_back(enginetest::SolidSound(Item(phrase + 100), 4000, 128));
        }
        for (int sound : {724, 725, 778, 780, 781}) {
            items.push_back(enginetest::SolidSound(Item(sound), 40, 128));
        }
        items.push_back(CueItem(71, 597));
        return items;
    }

    Definitions m_definitions;
    CItemCatalogue m_catalogue{m_definitions};
    CHotSpotOrder m_order;
    RecordingHost m_host;
    std::unique_ptr<CStoreCounter> m_counter;
    std::vector<std::int16_t> m_started;
};

TEST_F(StoreCounterTest, TheCustomerWalksInAndTheCounterShowsItsVoicesFace) {
    for (const std::int16_t voice : {1, 0}) {
        SCOPED_TRACE(voice);
        std::uint32_t seed = 1;
        while ((SetRandomBitRegister(seed), RandomBit()) != voice) {
            ++seed;
        }
        SetRandomBitRegister(seed);
        const std::array<std::int16_t, 1> keys{kKeyApple};
        m_counter->Begin(2, keys, 150);
        EXPECT_EQ(TakeStartedSounds(), (std::vector<std::int16_t>{724, 725}));
        EXPECT_EQ(m_counter->Voice(), voice);
        EXPECT_EQ(m_counter->VoiceOffset(), voice == 1 ? 0 : 100);
        EXPECT_EQ(m_counter->Amount(), 150);
        const auto& frame = ShowWholeStage();
        EXPECT_EQ(AnimGetImage(m_counter->Customer()), kNoImage);
        EXPECT_EQ(frame.indexAt(240, 160), kCounterColour);
        EXPECT_EQ(frame.indexAt(290, 110), voice == 1 ? kFaceColour : kOtherFaceColour);
        m_counter->ClearQuiet();
        AnimWaitDone(kAllAnims);
        EXPECT_EQ(AnimGetImage(m_counter->Face()), kNoImage);
        EXPECT_EQ(AnimGetImage(m_counter->Customer()), store::kPictureCustomer);
    }
}

TEST_F(StoreCounterTest, AShelfOfMoreThanNineThingsFillsTheCountersNinePlaces) {
    m_counter.reset();
    const std::size_t anims = m_engine->Animations()->Objects().size();
    m_counter = std::make_unique<CStoreCounter>(m_catalogue, m_order, m_host);
    const std::array<std::int16_t, 16> keys{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    m_counter->Begin(2, keys, 150);
    EXPECT_EQ(m_counter->SlotKey(store::kCounterSlots - 1), 9);
    EXPECT_EQ(m_counter->PlaceItem(11), 0); // no place of its own on the counter
    // The keys past the ninth touch nothing else of the counter: all its pictures go with it.
    m_counter.reset();
    EXPECT_EQ(m_engine->Animations()->Objects().size(), anims);
}

TEST_F(StoreCounterTest, EachVoiceSaysItsOwnPhrasesWithLipSync) {
    BeginWithVoice(1);
    m_counter->SayPhrase(71);
    EXPECT_EQ(TakeStartedSounds(), std::vector<std::int16_t>{71});
    EXPECT_EQ(AnimGetImage(m_counter->Face()), 597);

    m_counter->ClearQuiet();
    BeginWithVoice(0);
    m_counter->SayAmount(105);
    EXPECT_EQ(TakeStartedSounds(), (std::vector<std::int16_t>{452, 186, 188, 456, 190}));
}

TEST_F(StoreCounterTest, APhraseCutShortSilencesThoseSaidWithinThirtyTicks) {
    BeginWithVoice(1);
    // Speech drops the input waiting before it: the click comes while the customer speaks.
    bool clicked = false;
    m_engine->m_hooks[1].idle = [&] {
        if (!clicked) {
            clicked = true;
            m_platform->click(m_window, {5, 5});
        }
    };
    m_counter->SayPhrase(71);
    ASSERT_TRUE(clicked);
    EXPECT_EQ(TakeStartedSounds(), std::vector<std::int16_t>{71});
    m_counter->SayPhrase(352);
    m_counter->SayAmount(105);
    EXPECT_TRUE(TakeStartedSounds().empty());

    WaitTicks(31);
    m_counter->SayPhrase(352);
    EXPECT_EQ(TakeStartedSounds(), std::vector<std::int16_t>{352});
}

TEST_F(StoreCounterTest, AThingArrivesBehindItsLayerAndJoinsTheReadingOrder) {
    BeginWithVoice(1);
    EXPECT_EQ(m_counter->PlaceItem(kKeyApple), 1);
    CZebAnim* apple = m_counter->ItemAnim(0);
    ASSERT_NE(apple, nullptr);
    EXPECT_EQ(AnimGetX(apple), kCounterX + 30);
    EXPECT_EQ(AnimGetUserData(apple), kKeyApple);
    EXPECT_TRUE(InOrder(apple, store::kGroupCounterItems));
    // It settles (0x30) with its sound and its three frames, and ends on the last.
    EXPECT_EQ(TakeStartedSounds(), std::vector<std::int16_t>{781});
    AnimWaitDone(apple);
    EXPECT_EQ(AnimGetImage(apple), 303);
    EXPECT_EQ(AnimGetY(apple), kCounterY + 6 + 4 - 12);
    EXPECT_EQ(m_counter->ItemAt(Point16{static_cast<std::int16_t>(kCounterX + 31), kCounterY}),
              apple);
    EXPECT_EQ(m_counter->PlaceItem(9), 0); // not one of the sale's things
}

TEST_F(StoreCounterTest, AHoppingThingLandsStandingOnTheCounterTop) {
    BeginWithVoice(1);
    const std::array<std::int16_t, 1> keys{kKeyBall};
    m_counter->ClearQuiet();
    m_counter->Begin(2, keys, 150);
    TakeStartedSounds();
    m_counter->PlaceItem(kKeyBall);
    CZebAnim* ball = m_counter->ItemAnim(0);
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(TakeStartedSounds(), std::vector<std::int16_t>{780});
    AnimWaitDone(ball);
    EXPECT_EQ(AnimGetImage(ball), 303);
    EXPECT_EQ(AnimGetX(ball), 369);
    EXPECT_EQ(AnimGetY(ball), kCounterY); // as high as it stood when it came
}

TEST_F(StoreCounterTest, EveryThingOnTheCounterIsDrawnInFrontOfTheCustomer) {
    BeginWithVoice(1);
    m_counter->PlaceItem(kKeyApple); // the backmost layer, over the face's lower part
    AnimWaitDone(m_counter->ItemAnim(0));
    const auto& frame = ShowWholeStage();
    EXPECT_EQ(frame.indexAt(285, 305), kAppleColour);
    EXPECT_EQ(frame.indexAt(300, 200), kFaceColour);
}

TEST_F(StoreCounterTest, ASecondThingOfAKindSendsTheFirstBackToTheShelf) {
    BeginWithVoice(1);
    m_counter->PlaceItem(kKeyApple);
    m_engine->RecordClick({kCounterX + 35, kCounterY + 5});
    TakeStartedSounds();

    m_counter->PlaceItem(kKeyPear);
    EXPECT_EQ(m_counter->ItemAnim(0), nullptr);
    ASSERT_NE(m_counter->ItemAnim(1), nullptr);
    // The reading order holds the pear alone (the apple's picture is gone; the pear's may reuse
    // its address).
    const auto& entries = m_order.Entries();
    EXPECT_EQ(std::count_if(entries.begin(), entries.end(),
                            [](const HotSpotOrderEntry& e) { return e.group == store::kGroupCounterItems; }),
              1);
    EXPECT_TRUE(InOrder(m_counter->ItemAnim(1), store::kGroupCounterItems));
    EXPECT_EQ(m_host.shown, std::vector<std::int16_t>{kKeyApple});
    EXPECT_EQ(m_host.removed, std::vector<std::int16_t>{kKeyApple});
    const std::vector<std::int16_t> sounds = TakeStartedSounds();
    ASSERT_FALSE(sounds.empty());
    EXPECT_EQ(sounds.front(), 778); // the flight back
}

TEST_F(StoreCounterTest, OnlyTheCountersThingsAreTakenByAClick) {
    BeginWithVoice(1);
    EXPECT_EQ(m_counter->OnClick(m_counter->Face(), store::kPictureFaceVoice1), 0);
    EXPECT_EQ(m_counter->IsOwnSprite(m_counter->Face()), 1);
    m_counter->PlaceItem(kKeyApple);
    CZebAnim* apple = m_counter->ItemAnim(0);
    EXPECT_EQ(m_counter->IsOwnSprite(apple), 0);

    m_counter->DisableItems();
    EXPECT_EQ(m_counter->OnClick(apple, 300), 0);
    m_counter->EnableItems();
    m_engine->RecordClick({kCounterX + 35, kCounterY + 5});
    EXPECT_EQ(m_counter->OnClick(apple, 300), 1);
    EXPECT_EQ(m_counter->ItemAnim(0), nullptr);
    EXPECT_EQ(m_host.removed, std::vector<std::int16_t>{kKeyApple});
}

TEST_F(StoreCounterTest, ThingsBoughtByQuantityFillTheBasketsPlaces) {
    BeginWithVoice(1, 5);
    // The empty basket with its overlay.
    Rows empty(24, std::string(40, '1'));
    empty[0][0] = '9';
    EXPECT_EQ(Text(m_counter->BasketSprite()), empty);

    // Four apples bought each: three more in the basket, at places 1, 6 and 8.
    m_catalogue.SetQuantity(kKeyApple, 4);
    m_catalogue.SetRole(kKeyApple, store::ItemRole::ByQuantity);
    m_counter->PlaceItem(kKeyApple);
    const Rows basket = Text(m_counter->BasketSprite());
    std::vector<Point16> copies;
    for (int y = 0; y < 24; ++y) {
        for (int x = 0; x < 40; ++x) {
            if (basket[y][x] == 'z') { // colour 35, the drag picture's
                copies.push_back(Point16{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)});
            }
        }
    }
    // A 2 x 2 copy in a 40 x 24 mask: g = 24 - 2 - 18 = 4, f = 22, m = 13 / 2 - 1 = 5:
    // place 1 at (5, 4), 6 at (9, 22) and 8 at (40 - 2 - 5, 22).
    const std::vector<Point16> expected{{5, 4},   {6, 4},   {5, 5},   {6, 5},
                                        {9, 22},  {10, 22}, {33, 22}, {34, 22},
                                        {9, 23},  {10, 23}, {33, 23}, {34, 23}};
    EXPECT_EQ(copies, expected);

    // Taken back, the basket is empty again.
    m_engine->RecordClick({kCounterX + 35, kCounterY + 5});
    m_counter->OnClick(m_counter->ItemAnim(0), 300);
    EXPECT_EQ(Text(m_counter->BasketSprite()), empty);
}

TEST_F(StoreCounterTest, ACopyTallerThanTheBasketIsClippedOnBothAxes) {
    BeginWithVoice(1, 5);
    // Eight copies of a 3 x 40 picture reach far above a 24-row basket.
    m_counter->ShowBasket(311, 8);
    const Rows basket = Text(m_counter->BasketSprite());
    ASSERT_EQ(basket.size(), 24U);
    EXPECT_EQ(basket[0].substr(1, 2), "yy"); // place 0 (under the overlay), from its 47th row
    // Nothing is drawn where the mask has no place (its right column).
    for (const std::string& row : basket) {
        EXPECT_EQ(row[39], '1');
    }
}

TEST_F(StoreCounterTest, AWeighedThingShowsTheScaleViewUntilItGoesBack) {
    BeginWithVoice(1);
    m_counter->PlaceItem(kKeyMelon);
    EXPECT_TRUE(m_counter->InScaleView());
    CZebAnim* melon = m_counter->ItemAnim(2);
    AnimWaitDone(melon);
    EXPECT_EQ(AnimGetImage(melon), 670);
    EXPECT_EQ(AnimGetX(melon), 212);
    EXPECT_EQ(AnimGetY(melon), 64);
    EXPECT_EQ(ShowWholeStage().indexAt(213, 127), kScaleColour);

    // A thing that is not weighed changes nothing of the view.
    m_counter->SetScaleView(0, kKeyApple);
    EXPECT_TRUE(m_counter->InScaleView());

    m_engine->RecordClick({215, 70});
    m_counter->OnClick(melon, 670);
    EXPECT_FALSE(m_counter->InScaleView());
    EXPECT_EQ(ShowWholeStage().indexAt(228, 172), 30); // fixture 1 again
}

TEST_F(StoreCounterTest, FlashingAKindCanSendItsThingsBack) {
    BeginWithVoice(1);
    m_counter->PlaceItem(kKeyApple);
    m_counter->PlaceItem(kKeyMelon);
    const std::array<std::int16_t, 1> kinds{7};
    m_counter->FlashKinds(kinds, 0);
    EXPECT_EQ(AnimGetImage(m_counter->ItemAnim(0)), 300); // its counter picture, shown again
    m_engine->RecordClick({kCounterX + 35, kCounterY + 5});
    m_counter->FlashKinds(kinds, 1);
    EXPECT_EQ(m_counter->ItemAnim(0), nullptr);
    EXPECT_NE(m_counter->ItemAnim(2), nullptr);
}

TEST_F(StoreCounterTest, ClearingAndDestroyingLeaveNoReadingOrderEntryBehind) {
    BeginWithVoice(1);
    m_counter->PlaceItem(kKeyApple);
    m_counter->DisableItems();
    m_counter->ClearQuiet();
    EXPECT_TRUE(m_counter->ItemsEnabled());
    EXPECT_EQ(m_counter->ItemAnim(0), nullptr);
    EXPECT_EQ(m_counter->SlotKey(0), 0);
    ASSERT_EQ(m_order.Entries().size(), 1U); // the face
    // The change tray puts the face in its own group; none of its entries outlives the counter.
    m_order.AddSprite(m_counter->Face(), 3, kNoClickPoint);
    m_counter.reset();
    EXPECT_TRUE(m_order.Entries().empty());
}

TEST(StoreBasketTest, PlacesOfEachNumberOfCopies) {
    const std::vector<std::vector<std::int16_t>> expected{
        {4}, {3, 8}, {1, 6, 8}, {0, 2, 6, 8}, {0, 2, 4, 6, 8}, {0, 1, 2, 6, 7, 8},
        {0, 1, 2, 3, 4, 5, 7}, {0, 1, 2, 3, 4, 5, 6, 8}};
    for (std::int16_t n = 1; n <= 8; ++n) {
        const auto places = store::BasketPlaces(n);
        EXPECT_EQ(std::vector<std::int16_t>(places.begin(), places.end()), expected[n - 1]) << n;
    }
    EXPECT_TRUE(store::BasketPlaces(0).empty());
    EXPECT_TRUE(store::BasketPlaces(9).empty());
}

} // namespace
