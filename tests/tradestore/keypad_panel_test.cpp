// The keypad on a started engine: its keys as scanning stops at their centres while shown, the
// marks that take keys out of scanning, and the sounds of its keys.
#include "activities/tradestore/keypad_panel.h"
#include "engine/game_calls.h"
#include "kit/hotspot_order.h"
#include "kit/stage_kit_fixture.h"

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

namespace {

// Drives a keypad against a scanning order and reads the effect back from the order's entries, so
// showing, hiding, marking and deleting are judged by which click points remain. Each test gets a
// fresh order, still empty, and a keypad not yet shown. Every sound the fixture loads is filled
// with one sample value of its own, so the samples the audio device records tell which key sound
// was played.
constexpr std::uint8_t kPressSample = 60;
constexpr std::uint8_t kRubOutSample = 200;
constexpr std::uint8_t kCheckSample = 240;

class KeypadPanelTest : public kit_test::StageKitTest {
protected:
    // The pictures are large enough for the farthest key edges: the check key ends at 163 + 55 =
    // 218 across and 77 + 26 = 103 down.
    KeypadPanelTest()
        : StageKitTest({enginetest::SolidPicture(1021, 230, 110, 30),
                        enginetest::SolidPicture(1022, 230, 110, 31),
                        enginetest::SolidSound(1515, 1100, kPressSample),
                        enginetest::SolidSound(1517, 1100, kRubOutSample),
                        enginetest::SolidSound(1522, 1100, kCheckSample)}) {}

    // The scanning stops of the keypad, as (x, y) click points.
    std::set<std::pair<int, int>> Stops() const {
        // A set merges equal points, so when its size matches the entry count no two keys stop at
        // the same place.
        std::set<std::pair<int, int>> stops;
        for (const HotSpotOrderEntry& e : m_order.Entries()) {
            EXPECT_EQ(e.group, kKeypadScanGroup);
            EXPECT_EQ(e.anim, m_keypad.PanelAnim());
            stops.insert({e.clickPoint.x, e.clickPoint.y});
        }
        return stops;
    }

    CHotSpotOrder m_order;
    // Declared after the order and so destroyed before it: the keypad takes its entries out when
    // deleted and needs the order still alive.
    CKeypadPanel m_keypad{m_order};
};

TEST_F(KeypadPanelTest, ShownKeysAreScannedAtTheirCentresUntilHidden) {
    EXPECT_TRUE(m_order.Entries().empty());
    m_keypad.Show(3, 318);
    ASSERT_EQ(m_order.Entries().size(), 12u);
    const std::set<std::pair<int, int>> stops = Stops();
    EXPECT_EQ(stops.size(), 12u);
    // Digit 1 (55, 52, 46 x 21), the check key (163, 77, 55 x 26), digit 7 (74, 15, 35 x 14).
    EXPECT_TRUE(stops.contains({3 + 55 + 23, 318 + 52 + 10}));
    // Halves round down: 55 / 2 gives 27 and 26 / 2 gives 13, so this stop is (193, 408).
    EXPECT_TRUE(stops.contains({3 + 163 + 27, 318 + 77 + 13}));
    EXPECT_TRUE(stops.contains({3 + 74 + 17, 318 + 15 + 7}));
    for (std::int16_t id = 0; id < kKeypadKeyCount; ++id) {
        EXPECT_TRUE(m_keypad.IsScanned(id)) << id;
    }

    m_keypad.Hide();
    EXPECT_TRUE(m_order.Entries().empty());
    EXPECT_FALSE(m_keypad.IsScanned(0));
}

TEST_F(KeypadPanelTest, MarkedKeysLeaveScanningAndUnmarkedOnesComeBack) {
    m_keypad.Show(3, 318);
    m_keypad.MarkRegion(kKeypadCheck, 0);
    EXPECT_EQ(m_order.Entries().size(), 11u);
    EXPECT_FALSE(m_keypad.IsScanned(kKeypadCheck));
    EXPECT_FALSE(Stops().contains({3 + 163 + 27, 318 + 77 + 13}));

    m_keypad.MarkAll(0);
    EXPECT_TRUE(m_order.Entries().empty());
    m_keypad.UnmarkRegion(4, 0);
    EXPECT_EQ(Stops(), (std::set<std::pair<int, int>>{{3 + 65 + 20, 318 + 31 + 9}}));
    m_keypad.UnmarkAll(0);
    // Key 4 is already back in the order; adding it a second time here would make 13 entries.
    EXPECT_EQ(m_order.Entries().size(), 12u) << "each key once";
}

TEST_F(KeypadPanelTest, AHiddenKeypadIsNotScannedWhenUnmarked) {
    m_keypad.Show(3, 318);
    m_keypad.Hide();
    // Unmarking must not bring entries back while the keypad is hidden, or scanning would stop at
    // keys that are not shown.
    m_keypad.UnmarkAll(0);
    m_keypad.UnmarkRegion(2, 0);
    EXPECT_TRUE(m_order.Entries().empty());
}

TEST_F(KeypadPanelTest, TheKeypadLeavesTheOrderWhenDeleted) {
    CHotSpotOrder order;
    {
        CKeypadPanel keypad(order);
        keypad.Show(3, 318);
        EXPECT_EQ(order.Entries().size(), 12u);
    }
    EXPECT_TRUE(order.Entries().empty());
}

TEST_F(KeypadPanelTest, RubOutAndCheckSoundTheirOwnSounds) {
    const struct {
        std::int16_t key;
        std::uint8_t sample;
    } cases[] = {{7, kPressSample}, {0, kPressSample}, {kKeypadRubOut, kRubOutSample},
                 {kKeypadCheck, kCheckSample}};
    m_keypad.Show(3, 318);
    for (const auto& c : cases) {
        m_keypad.PlayPressSound(c.key);
        while (IsSoundPlaying(-1) != 0) {
            WaitTicks(1);
        }
        // The device may still hand over the end of the sound before; the last one counts.
        const std::vector<std::uint8_t> played = m_platform.backend().audio().played();
        // Searching from the back passes over samples that belong to none of the three sounds,
        // such as trailing silence.
        const auto last = std::find_if(played.rbegin(), played.rend(), [](std::uint8_t s) {
            return s == kPressSample || s == kRubOutSample || s == kCheckSample;
        });
        ASSERT_NE(last, played.rend()) << "key " << c.key;
        EXPECT_EQ(*last, c.sample) << "key " << c.key;
    }
}

} // namespace
