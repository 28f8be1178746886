/*
 * Covers pictures stamped into a background surface and the clicks they take. Adding one to
 * CStaticList draws it at once and marks its rectangle dirty on the host, and the list keeps it
 * for later hit tests and redraws. HitTest passes a click on a solid pixel to the host's callback,
 * which StaticLog stands behind and records. Items and hot points have to be ready before the
 * first Add, because placement depends on them.
 */
#include "media/sprite.h"
#include "media/stage_dib.h"
#include "media/static.h"
#include "media_fixture.h"

#include <gtest/gtest.h>
#include <vector>

namespace media_test {
namespace {

constexpr std::int32_t kHot = 1017;    // 10 x 10, hot point (10, 5), opaque
constexpr std::int32_t kEdge = 1018;   // 10 x 20 at its place, only the top-left pixel clear
constexpr std::int32_t kHollow = 1019; // 10 x 10, all clear

// The callback is a static function with no object behind it, so its record is static too and
// survives from test to test unless SetUp clears it.
struct StaticLog {
    static inline std::vector<std::pair<CZebStatic*, std::int16_t>> offers;
    static inline bool take = true;
    static std::int16_t StaticClick(CZebStatic* s, std::int16_t number) {
        offers.emplace_back(s, number);
        // A result of 1 means the click was taken, 0 that it was refused.
        return take ? 1 : 0;
    }
};

class StaticTest : public MediaTest {
protected:
    void SetUp() override {
        MediaTest::SetUp();
        AddSprite(kHot, 10, 10, Filled(10, 10, 30));
        std::vector<std::uint8_t> edge = Filled(10, 20, 31);
        edge[0] = 0;
        AddSprite(kEdge, 10, 20, edge);
        AddSprite(kHollow, 10, 10, Filled(10, 10, 0));
        // One record: 0xF9 0x03 is id 1017, then hot point x 10 and y 5.
        AddItem("HT#", 1000, {0xF9, 0x03, 10, 0, 5, 0});
        WriteItems();
        // Runs after WriteItems, which supplies the record, and before any Add, which places kHot
        // by this hot point.
        Cache().ApplyHotspots(1000);
        m_back.Create(640, 480, nullptr);
        m_host.m_staticClick = &StaticLog::StaticClick;
        StaticLog::offers.clear();
        StaticLog::take = true;
    }

    std::uint8_t Pixel(std::int32_t x, std::int32_t y) { return *m_back.PixelAddressXY(x, y); }

    CStageDib m_back;
    CStaticList m_list;
};

TEST_F(StaticTest, PlacedByHotPointAndStampedIntoTheSurface) {
    const std::int32_t slot = m_list.Add(m_back, POINT{100, 100}, kHot, 1, true);
    ASSERT_GE(slot, 0);
    const CZebStatic* s = m_list.GetAt(slot);
    // The hot point lands on the given point, so the corner is (100 - 10, 100 - 5), and the 10 x
    // 10 rectangle ends at (100, 105).
    EXPECT_EQ(s->GetPosition(), (POINT{90, 95}));
    EXPECT_EQ(Pixel(90, 95), 30);
    EXPECT_EQ(Pixel(89, 95), 0);
    EXPECT_TRUE(m_host.m_dirtyList.Intersects(RECT{90, 95, 100, 105}));

    EXPECT_TRUE(m_list.HitTest(POINT{90, 95}, false));
    ASSERT_EQ(StaticLog::offers.size(), 1u);
    EXPECT_EQ(StaticLog::offers[0].second, 17) << "id 1017 gives number 17";
}

TEST_F(StaticTest, ClearPixelOfTheTopStaticGoesToTheOneBelow) {
    m_list.Add(m_back, POINT{110, 105}, kHot, 1, true); // older, at (100..109, 100..109)
    // The hollow picture has no hot point and covers the same square as the older one. Its index 0
    // at the clicked pixel lets the click through without an offer.
    m_list.Add(m_back, POINT{100, 100}, kHollow, 1, true);
    EXPECT_TRUE(m_list.HitTest(POINT{102, 102}, false));
    ASSERT_EQ(StaticLog::offers.size(), 1u);
    EXPECT_EQ(StaticLog::offers[0].second, 17);
}

TEST_F(StaticTest, FullListStillDrawsAndAnswersMinusOne) {
    ASSERT_TRUE(m_list.Init(2));
    m_list.Add(m_back, POINT{10, 10}, kHot, 1, true);
    m_list.Add(m_back, POINT{30, 10}, kHot, 1, true);
    // Init(2) left room for two, so the third gets no slot.
    EXPECT_EQ(m_list.Add(m_back, POINT{300, 300}, kHot, 1, true), -1);
    EXPECT_EQ(Pixel(290, 295), 30) << "drawn all the same";
    EXPECT_FALSE(m_list.HitTest(POINT{290, 295}, false)) << "but takes no clicks";
}

TEST_F(StaticTest, MissingPictureShowsNothingAndModuleWithoutCallbackTakesNothing) {
    const std::int32_t slot = m_list.Add(m_back, POINT{50, 50}, 1099, 1, true);
    ASSERT_GE(slot, 0);
    EXPECT_EQ(m_list.GetAt(slot)->GetSprite(), nullptr);
    // With no picture the click number is 2, not one drawn from the id as 1017 gives 17.
    EXPECT_EQ(m_list.GetAt(slot)->ClickNumber(), 2);
    m_list.Add(m_back, POINT{100, 100}, kHot, 1, true);
    m_host.m_staticClick = nullptr;
    // Point (95, 95) lies on a solid pixel of the second static, so only the absent callback stops
    // the hit.
    EXPECT_FALSE(m_list.HitTest(POINT{95, 95}, true));
    EXPECT_EQ(m_list.TrackHit(POINT{95, 95}), -1);
}

TEST_F(StaticTest, RedrawAllPutsThePicturesBackOldestFirst) {
    m_list.Add(m_back, POINT{110, 105}, kHot, 1, true);
    m_list.Add(m_back, POINT{105, 100}, kEdge, 1, true); // newer, over part of the first
    // Wiping the surface and the dirty list first means that what is checked below was done by
    // RedrawAll alone.
    m_back.Fill(0);
    m_host.m_dirtyList.RemoveAll();
    m_list.RedrawAll(m_back, false);
    EXPECT_EQ(Pixel(101, 101), 30);
    // Both pictures cover this pixel, so drawing newest first would leave 30 here.
    EXPECT_EQ(Pixel(106, 101), 31) << "the newer one on top";
    EXPECT_EQ(m_host.m_dirtyList.GetCount(), 1u) << "both rectangles, merged";
}

} // namespace
} // namespace media_test
