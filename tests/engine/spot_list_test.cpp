// Hot spots: the SPT and SP# readers, masks, and the list's click order.
#include "engine/engine_test_access.h"
#include "engine/spot_list.h"
#include "engine/stage_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using media_test::MediaTest;

void Put16(std::vector<std::uint8_t>& bytes, std::int32_t value) {
    bytes.push_back(static_cast<std::uint8_t>(value & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

// An SPT item: the rectangle, then the mask bytes as given.
std::vector<std::uint8_t> SptItem(std::int16_t left, std::int16_t top, std::int16_t right,
                                  std::int16_t bottom, std::vector<std::uint8_t> mask = {}) {
    std::vector<std::uint8_t> bytes;
    for (const std::int16_t v : {left, top, right, bottom}) {
        Put16(bytes, v);
    }
    bytes.insert(bytes.end(), mask.begin(), mask.end());
    return bytes;
}

// An SP# item listing ids.
std::vector<std::uint8_t> SpListItem(const std::vector<std::int32_t>& ids) {
    std::vector<std::uint8_t> bytes;
    Put16(bytes, static_cast<std::int32_t>(ids.size()));
    for (const std::int32_t id : ids) {
        Put16(bytes, id);
    }
    return bytes;
}

TEST(SpotShape, ItemsShorterThanTheRectangleAreRefused) {
    for (std::size_t size = 0; size < 8; ++size) {
        const std::vector<std::uint8_t> item(size, 0x11);
        EXPECT_FALSE(DecodeSpotShape(item).has_value()) << size << " bytes";
    }
}

TEST(SpotShape, MaskRowsAreEvenByteCounts) {
    struct Case {
        std::int16_t right;
        std::int32_t stride;
    };
    // Width = right - left + 1.
    for (const Case c : {Case{0, 2}, Case{8, 2}, Case{15, 2}, Case{16, 4}, Case{31, 4},
                         Case{32, 6}}) {
        const std::vector<std::uint8_t> mask(static_cast<std::size_t>(c.stride) * 2, 0xFF);
        const auto shape = DecodeSpotShape(SptItem(0, 0, c.right, 1, mask));
        ASSERT_TRUE(shape.has_value());
        EXPECT_EQ(shape->maskStride, c.stride) << "width " << c.right + 1;
        EXPECT_EQ(shape->mask.size(), mask.size());
    }
}

TEST(SpotShape, ReadsNoMaskBytesPastTheMask) {
    // 2 rows of 2 bytes, then bytes that belong to no row.
    const auto shape = DecodeSpotShape(SptItem(0, 0, 3, 1, {1, 2, 3, 4, 5, 6, 7}));
    ASSERT_TRUE(shape.has_value());
    EXPECT_EQ(shape->mask, (std::vector<std::uint8_t>{1, 2, 3, 4}));
}

TEST(SpotIds, HeaderThenIdsToTheEnd) {
    EXPECT_FALSE(DecodeSpotIds(std::vector<std::uint8_t>{}).has_value());
    EXPECT_FALSE(DecodeSpotIds(std::vector<std::uint8_t>{7}).has_value());
    EXPECT_EQ(*DecodeSpotIds(std::vector<std::uint8_t>{2, 0}), std::vector<std::int32_t>{});
    // A trailing odd byte is not read as half an id.
    EXPECT_EQ(*DecodeSpotIds(std::vector<std::uint8_t>{2, 0, 0xE9, 0x03, 0xFF, 0xFF, 0x12}),
              (std::vector<std::int32_t>{1001, 65535}));
}

class SpotTest : public MediaTest {
protected:
    static void Handler(std::int16_t id) { s_handled.push_back(id); }

    CSpotList& Spots() { return *m_engine->Spots(); }

    void SetUp() override {
        MediaTest::SetUp();
        EngineTestAccess::MakeSpots(*m_engine);
        s_handled.clear();
    }

    static inline std::vector<std::int16_t> s_handled;
};

TEST_F(SpotTest, RightAndBottomEdgesMissAndTheOriginMovesTheRectangle) {
    AddItem("SPT", 2005, SptItem(10, 20, 30, 40));
    WriteItems();
    EngineTestAccess::SetStageOrigin(*m_engine, 5, 7);
    CSpot spot(2005);
    ASSERT_TRUE(spot.Load());
    EXPECT_FALSE(spot.HasMask());
    EXPECT_TRUE(spot.HitTest(POINT{15, 27}));
    EXPECT_TRUE(spot.HitTest(POINT{34, 46}));
    EXPECT_FALSE(spot.HitTest(POINT{35, 30}));
    EXPECT_FALSE(spot.HitTest(POINT{20, 47}));
    EXPECT_FALSE(spot.HitTest(POINT{14, 30}));
}

TEST_F(SpotTest, MaskStridesOfWidthsNineAndSeventeen) {
    // Mask width = right - left + 1, though the right column and bottom row lie outside the
    // rectangle. Only the first pixel of row 1 is set: found only with the right row stride.
    AddItem("SPT", 1, SptItem(0, 0, 8, 2, {0, 0, 0x80, 0, 0, 0}));
    AddItem("SPT", 2, SptItem(0, 0, 16, 2, {0, 0, 0, 0, 0x80, 0, 0, 0, 0, 0, 0, 0}));
    WriteItems();
    for (const std::int32_t id : {1, 2}) {
        CSpot spot(id);
        ASSERT_TRUE(spot.Load());
        EXPECT_TRUE(spot.HasMask());
        EXPECT_TRUE(spot.HitTest(POINT{0, 1})) << id;
        EXPECT_FALSE(spot.HitTest(POINT{0, 0})) << id;
        EXPECT_FALSE(spot.HitTest(POINT{1, 1})) << id;
    }
}

TEST_F(SpotTest, ShortMaskLeavesTheMissingRowsOutside) {
    // Four rows of 2 bytes announced, one and a half given (all bits set).
    AddItem("SPT", 3, SptItem(0, 0, 15, 3, {0xFF, 0xFF, 0xFF}));
    WriteItems();
    CSpot spot(3);
    ASSERT_TRUE(spot.Load());
    EXPECT_TRUE(spot.HitTest(POINT{14, 0}));
    EXPECT_TRUE(spot.HitTest(POINT{7, 1}));
    EXPECT_FALSE(spot.HitTest(POINT{8, 1}));
    EXPECT_FALSE(spot.HitTest(POINT{0, 2}));
}

TEST_F(SpotTest, ShortItemLoadsNothing) {
    AddItem("SPT", 4, {1, 0, 2, 0, 3});
    WriteItems();
    CSpot spot(4);
    spot.SetRect(RECT{1, 2, 3, 4});
    EXPECT_FALSE(spot.Load());
    EXPECT_EQ(spot.Rect(), (RECT{1, 2, 3, 4}));
}

TEST_F(SpotTest, FirstSpotLoadedTakesTheClickAndMaskHolesFallThrough) {
    // 1001: row 0 of a 16-pixel mask with only its left half set; 1002 under all of it; 1003
    // is listed but has no item, so it is skipped.
    AddItem("SPT", 1001, SptItem(0, 0, 15, 1, {0xFF, 0x00, 0xFF, 0x00}));
    AddItem("SPT", 1002, SptItem(0, 0, 100, 100));
    AddItem("SP#", 1000, SpListItem({1001, 1003, 1002}));
    WriteItems();
    ASSERT_EQ(Spots().LoadList(1000), 1);
    ASSERT_EQ(Spots().GetCount(), 2u);
    Spots().Find(1001)->m_handler = Handler;
    Spots().Find(1002)->m_handler = Handler;

    EXPECT_EQ(Spots().Click(POINT{3, 0}), 1);
    EXPECT_EQ(Spots().Click(POINT{12, 0}), 1);
    EXPECT_EQ(s_handled, (std::vector<std::int16_t>{1, 2}));
    EXPECT_EQ(Spots().HitId(POINT{12, 0}), 1002);

    // Disabled and without a goto module: the spot below gets the click.
    Spots().Find(1001)->m_enabled = 0;
    s_handled.clear();
    EXPECT_EQ(Spots().Click(POINT{3, 0}), 1);
    EXPECT_EQ(s_handled, (std::vector<std::int16_t>{2}));
    // A disabled spot is still found by the hit test.
    EXPECT_EQ(Spots().HitId(POINT{3, 0}), 1001);
    EXPECT_EQ(Spots().Click(POINT{200, 200}), 0);
}

TEST_F(SpotTest, GotoSpotEntersItsModule) {
    AddItem("SPT", 1004, SptItem(0, 0, 10, 10));
    AddItem("SP#", 1000, SpListItem({1004}));
    WriteItems();
    ASSERT_EQ(Spots().LoadList(1000), 1);
    Spots().Find(1004)->m_gotoModule = 4;
    Spots().Find(1004)->m_enabled = 0;
    EXPECT_EQ(Spots().Click(POINT{5, 5}), 1);
    EXPECT_EQ(m_engine->entered, std::vector<std::int32_t>{4});
}

TEST_F(SpotTest, RemoveListDeletesTheListedSpotsOnly) {
    AddItem("SPT", 1001, SptItem(0, 0, 10, 10));
    AddItem("SPT", 1002, SptItem(0, 0, 10, 10));
    AddItem("SP#", 1000, SpListItem({1001}));
    AddItem("SP#", 1001, SpListItem({1001, 1002}));
    AddItem("SP#", 1002, {9});
    WriteItems();
    ASSERT_EQ(Spots().LoadList(1001), 1);
    ASSERT_EQ(Spots().RemoveList(1000), 1);
    EXPECT_EQ(Spots().Find(1001), nullptr);
    EXPECT_NE(Spots().Find(1002), nullptr);
    // A missing or short list reads as nothing.
    EXPECT_EQ(Spots().LoadList(1005), 0);
    EXPECT_EQ(Spots().LoadList(1002), 0);
    EXPECT_EQ(Spots().RemoveList(1002), 0);
    EXPECT_EQ(Spots().GetCount(), 1u);
}

} // namespace
