// Hot-spot panels answering clicks in every mode, with press tracking and marks, and the
// reading order that refills the switch-scanning list.
#include "engine/scan_list.h"
#include "kit/hotspot_order.h"
#include "kit/hotspot_panel.h"
#include "stage_kit_fixture.h"

#include <utility>
#include <vector>

namespace kit_test {
namespace {

// Picture ids as the panel uses them; the fixture stores each picture under a resource number 1000
// higher, each in its own colour.
constexpr std::int16_t kPanel = 5;
constexpr std::int16_t kPressed = 6;
constexpr std::int16_t kOther = 7;

// Three 10 x 10 regions side by side at the left of a 40 x 20 panel.
const HotRegion kTable[] = {{1, 0, 0, 10, 10}, {2, 10, 0, 10, 10}, {3, 20, 0, 10, 10}};

// Records what it chooses and when, and its press sounds.
class RecordingPanel : public CHotspotPanel {
public:
    RecordingPanel() : CHotspotPanel(kTable, 3, kPanel, kPressed, 0, 0) {}
    void OnRegionChosen(std::int16_t id) override {
        chosen.push_back(id);
        // The time of the choice lets a test measure how long the region was shown pressed before
        // it acted.
        chosenAt = GetTicks();
    }
    // Replaces the playing of the sound, so the tests with this panel see which region asked for
    // one.
    void PlayPressSound(std::int16_t id) override { sounds.push_back(id); }
    std::vector<std::int16_t> chosen;
    std::vector<std::int16_t> sounds;
    std::uint32_t chosenAt{0};
};

class PanelTest : public StageKitTest {
protected:
    PanelTest()
        : StageKitTest({SolidPicture(1005, 40, 20, 30), SolidPicture(1006, 40, 20, 31),
                        SolidPicture(1007, 10, 10, 32)}) {
        // With the panel at (100, 100) the regions cover x 100 to 129 and y 100 to 109. A click at
        // x 105, 115 or 125 hits region 1, 2 or 3, and 135 is on the panel but outside them all.
        m_panel.Show(100, 100);
        m_panel.SetPressSound(900);
    }

    // A press at a game point as the engine takes it in; released too unless hold.
    void Press(std::int32_t x, std::int32_t y, bool hold = false) {
        // The release is sent before the engine takes in the press, so HandleClick finds the
        // button already up, as after a quick click. With hold the button stays down and the panel
        // has to track the mouse.
        m_platform->mouseDown(m_window, platform::Point{x, y});
        if (!hold) {
            m_platform->mouseUp(m_window, platform::Point{x, y});
        }
        m_engine->OnMouseDown(platform::Point{x, y});
    }

    RecordingPanel m_panel;
};

// HandleClick gives two answers. The return value says whether the click was the panel's, and the
// result says which region was chosen. A click between regions is therefore taken, answer 1, with
// kNoRegionChosen, while another picture gives 0 and leaves the click to others.
TEST_F(PanelTest, ClicksAnswerByImageRegionAndMode) {
    struct Case {
        const char* name;
        std::int32_t x;
        std::int16_t image;
        std::int32_t mode;
        std::int16_t answer;
        std::int16_t result;
        std::uint32_t minimumTicks;
    };
    const Case cases[] = {
        {"choose at once", 105, kPanel, kRegionChooseAtOnce, 1, 1, 0},
        {"flash", 115, kPanel, kRegionFlash, 1, 2, 6},
        {"press and release", 125, kPanel, kRegionPressRelease, 1, 3, 6},
        {"press and stay", 105, kPanel, kRegionPressStay, 1, 1, 6},
        {"outside every region", 135, kPanel, kRegionChooseAtOnce, 1, kNoRegionChosen, 0},
        {"another picture", 105, kOther, kRegionChooseAtOnce, 0, kNoRegionChosen, 0},
        {"the pressed picture", 105, kPressed, kRegionChooseAtOnce, 1, kNoRegionChosen, 0},
        {"an unknown mode", 105, kPanel, 7, 1, kNoRegionChosen, 0},
    };
    // One panel serves all the cases, so the mode is set and the records are emptied each time.
    for (const Case& c : cases) {
        m_panel.SetAllRegionModes(c.mode);
        m_panel.chosen.clear();
        m_panel.sounds.clear();
        Press(c.x, 105);
        // 99 is no region and no expected result, so it shows that HandleClick writes the result
        // even when nothing is chosen.
        std::int16_t result = 99;
        const std::uint32_t start = GetTicks();
        EXPECT_EQ(m_panel.HandleClick(m_panel.PanelAnim(), c.image, &result), c.answer) << c.name;
        EXPECT_EQ(result, c.result) << c.name;
        if (c.result > 0) {
            EXPECT_EQ(m_panel.chosen, std::vector<std::int16_t>{c.result}) << c.name;
            EXPECT_EQ(m_panel.sounds, std::vector<std::int16_t>{c.result}) << c.name;
            // Choosing at once has no minimum wait; the flashing and pressing modes act only after
            // 6 ticks or more, so that the pressed look can be seen.
            EXPECT_GE(m_panel.chosenAt - start, c.minimumTicks) << c.name;
        } else {
            EXPECT_TRUE(m_panel.chosen.empty()) << c.name;
        }
    }
}

// A disabled region still takes the click, so nothing behind the panel gets it, but it makes no
// sound and chooses nothing.
TEST_F(PanelTest, ADisabledRegionTakesTheClickAndDoesNothing) {
    m_panel.EnableRegion(2, 0);
    Press(115, 105);
    std::int16_t result = 99;
    EXPECT_EQ(m_panel.HandleClick(m_panel.PanelAnim(), kPanel, &result), 1);
    EXPECT_EQ(result, kNoRegionChosen);
    EXPECT_TRUE(m_panel.sounds.empty());
    EXPECT_TRUE(m_panel.chosen.empty());
    EXPECT_EQ(m_panel.HandleClick(m_panel.PanelAnim(), kPanel, nullptr), 1) << "no result wanted";
}

TEST_F(PanelTest, AShortPressLastsFiveTicksWithoutTheIdlePump) {
    m_panel.SetAllRegionModes(kRegionPressRelease);
    int idles = 0;
    m_engine->m_hooks[1].idle = [&] { ++idles; };
    Press(105, 105);
    // Press may have run the pump as well; only the calls during HandleClick are to be counted.
    idles = 0;
    const std::uint32_t start = GetTicks();
    m_panel.HandleClick(m_panel.PanelAnim(), kPanel, nullptr);
    EXPECT_GT(GetTicks() - start, 5u);
    EXPECT_EQ(m_panel.chosen, std::vector<std::int16_t>{1});
    // Only the wait for the press sound's end runs the pump.
    EXPECT_LE(idles, 2);
    // The hook refers to the local idles, so it must be gone before this function ends.
    m_engine->m_hooks[1].idle = nullptr;
}

TEST_F(PanelTest, DraggingOutChoosesNothingAndComingBackInChooses) {
    struct Case {
        const char* name;
        std::int32_t mode;
        platform::Point letGo;
        std::vector<std::int16_t> chosen;
        std::int16_t pressImage;
    };
    const Case cases[] = {
        {"let go outside", kRegionPressRelease, {300, 300}, {}, 2},
        {"back in, released", kRegionPressRelease, {105, 105}, {1}, 2},
        {"back in, staying", kRegionPressStay, {105, 105}, {1}, kPressed},
    };
    for (const Case& c : cases) {
        m_panel.SetAllRegionModes(c.mode);
        m_panel.chosen.clear();
        // The button is held and the mouse moved out of the region before HandleClick starts, so
        // tracking begins with the pointer outside.
        Press(105, 105, true);
        m_platform->mouseMove(m_window, platform::Point{300, 300});
        // The pause on leaving the region runs the pump: the child lets go then.
        bool done = false;
        // The pump can run this many times; done keeps the move and release to a single one.
        // HandleClick returns only after the button is up, so the release has to come from inside
        // it.
        m_engine->m_hooks[1].idle = [&] {
            if (!done) {
                done = true;
                m_platform->mouseMove(m_window, c.letGo);
                m_platform->mouseUp(m_window, c.letGo);
            }
        };
        m_panel.HandleClick(m_panel.PanelAnim(), kPanel, nullptr);
        // The hook refers to this round's c and done and must not outlive them.
        m_engine->m_hooks[1].idle = nullptr;
        EXPECT_TRUE(done) << c.name;
        EXPECT_EQ(m_panel.chosen, c.chosen) << c.name;
        // Image changes are queued on the animation, so the image is final only after the wait.
        AnimWaitDone(m_panel.PressAnim());
        EXPECT_EQ(AnimGetImage(m_panel.PressAnim()), c.pressImage) << c.name;
        // The staying mode leaves the pressed picture up; this puts the animation back to image 2
        // so that one case cannot colour the next.
        AnimQueueImage(m_panel.PressAnim(), 2);
    }
}

TEST_F(PanelTest, MarkAllLeavesExistingMarksAndHideRemovesThem) {
    m_panel.MarkRegion(1, 0);
    m_panel.MarkRegion(3, 0);
    // The marker pointers are kept to show that MarkAll adds only the missing mark and does not
    // replace these two.
    CZebAnim* first = m_panel.Regions()[0].marker;
    CZebAnim* third = m_panel.Regions()[2].marker;
    ASSERT_NE(first, nullptr);
    m_panel.MarkAll(1);
    EXPECT_EQ(m_panel.Regions()[0].marker, first);
    EXPECT_EQ(m_panel.Regions()[2].marker, third);
    EXPECT_NE(m_panel.Regions()[1].marker, nullptr);
    // A mark shows the pressed picture inside its region only.
    const platform::headless::CapturedFrame& frame = ShowWholeStage();
    // (115, 105) is in region 2 and shows the pressed picture's colour 31. Ten rows lower the
    // point is below the region, so the panel's own colour 30 must show.
    EXPECT_EQ(frame.indexAt(115, 105), 31);
    EXPECT_EQ(frame.indexAt(115, 115), 30);
    m_panel.UnmarkRegion(2, 0);
    EXPECT_EQ(m_panel.Regions()[1].marked, 0);
    m_panel.Hide();
    // Hide has to clear the marker pointers too, or a later MarkRegion could take a stale one for
    // a mark still in place.
    for (const HotRegion& region : m_panel.Regions()) {
        EXPECT_EQ(region.marker, nullptr);
        EXPECT_EQ(region.marked, 0);
    }
    EXPECT_EQ(m_panel.IsShown(), 0);
}

// A panel with the engine's own press sound, beside a long sound on another channel.
class PanelSoundTest : public StageKitTest {
protected:
    // The two sounds have 11025 and 55125 samples, which last one second and five.
    PanelSoundTest()
        : StageKitTest({SolidPicture(1005, 40, 20, 30), SolidPicture(1006, 40, 20, 31),
                        enginetest::SolidSound(1500, 11025, 150),
                        enginetest::SolidSound(1501, 55125, 150)}) {}
};

TEST_F(PanelSoundTest, AClickWaitsForItsOwnPressSoundOnly) {
    // The plain panel is used because RecordingPanel only notes its press sounds, and here a real
    // one must be waited for.
    CHotspotPanel panel(kTable, 3, kPanel, kPressed, 0, 0);
    panel.Show(100, 100);
    panel.SetPressSound(500); // one second
    // Five seconds on another channel, as a looping sound would hold it.
    ASSERT_GT(PlaySoundOnChannel(501, 8), 0);
    m_platform->mouseDown(m_window, platform::Point{105, 105});
    m_platform->mouseUp(m_window, platform::Point{105, 105});
    m_engine->OnMouseDown(platform::Point{105, 105});
    std::int16_t result = 0;
    const std::uint32_t start = GetTicks();
    EXPECT_EQ(panel.HandleClick(panel.PanelAnim(), kPanel, &result), 1);
    // The two bounds work together: the lower one fails if the click does not wait at all, the
    // upper one if it waits for the five-second sound.
    const std::uint32_t took = GetTicks() - start;
    EXPECT_EQ(result, 1);
    EXPECT_GE(took, 20u) << "the press sound is heard out";
    EXPECT_LT(took, 150u) << "the other channel's sound is not waited for";
    EXPECT_EQ(IsSoundPlaying(8), 1);
    StopAllSounds();
}

// Owns the sprites its tests make. A CHotSpotOrder holds plain pointers to them, but each one is a
// local of its test and is gone before this destructor disposes the sprites.
class OrderTest : public StageKitTest {
protected:
    // A sprite showing a blank picture of a size at a game point.
    CZebAnim* Sprite(std::int16_t x, std::int16_t y, std::int16_t width, std::int16_t height) {
        CZebAnim* anim = AnimNew(x, y, Blank(width, height));
        m_anims.push_back(anim);
        return anim;
    }
    ~OrderTest() override {
        for (CZebAnim* anim : m_anims) {
            AnimDispose(anim);
        }
    }
    std::vector<CZebAnim*> m_anims;
};

// The sprites in reading order, without the other fields of the entries.
std::vector<CZebAnim*> Order(const CHotSpotOrder& order) {
    std::vector<CZebAnim*> anims;
    for (const HotSpotOrderEntry& e : order.Entries()) {
        anims.push_back(e.anim);
    }
    return anims;
}

TEST_F(OrderTest, SpritesOverlappingMoreThanSeventyPercentShareARow) {
    struct Case {
        std::int16_t laterTop; // the later sprite lies to the left
        bool laterFirst;
    };
    // The first sprite spans rows 0..100; the later one 100 rows from laterTop.
    const Case cases[] = {{30, false}, {29, true}, {0, true}, {101, false}, {-29, true}};
    // Both sprites are 100 rows high, so a later top of 30 leaves 70 rows in common, which is not
    // more than seventy percent, and the sprites stay in separate rows. At 29 or -29 the overlap
    // is 71, they share a row, and the left one goes first although it was added last.
    for (const Case& c : cases) {
        CHotSpotOrder order;
        CZebAnim* right = Sprite(200, 0, 10, 100);
        CZebAnim* left = Sprite(0, c.laterTop, 10, 100);
        order.AddSprite(right, 0, kNoClickPoint);
        order.AddSprite(left, 0, kNoClickPoint);
        const std::vector<CZebAnim*> expected =
            c.laterFirst ? std::vector{left, right} : std::vector{right, left};
        EXPECT_EQ(Order(order), expected) << c.laterTop;
    }
}

TEST_F(OrderTest, ClickPointsOrderTheirSprites) {
    CHotSpotOrder order;
    CZebAnim* low = Sprite(0, 200, 20, 20);
    CZebAnim* high = Sprite(300, 0, 20, 20);
    CZebAnim* pointed = Sprite(0, 0, 400, 400); // one big picture, known by its click point
    order.AddSprite(low, 0, kNoClickPoint);
    order.AddSprite(high, 0, kNoClickPoint);
    // Judged by its picture this sprite would cover both rows. Its click point at y 210 puts it
    // within low's rows 200 to 220 instead, and x 350 puts it to the right of low.
    order.AddSprite(pointed, 0, Point16(350, 210)); // on low's row, right of it
    EXPECT_EQ(Order(order), (std::vector{high, low, pointed}));
    CZebAnim* point2 = Sprite(0, 0, 5, 5);
    order.AddSprite(point2, 0, Point16(10, 210)); // same row as the first point, left of it
    EXPECT_EQ(Order(order), (std::vector{high, low, point2, pointed}));
    // Slots follow the order.
    for (std::size_t i = 0; i < order.Entries().size(); ++i) {
        // point2 went in before pointed, so pointed had to move from slot 2 to slot 3. A slot that
        // did not follow would make scanning stop on the wrong sprite.
        EXPECT_EQ(order.Entries()[i].scanSlot, static_cast<std::int32_t>(i));
    }
}

TEST_F(OrderTest, ASwitchedOffGroupKeepsItsPlacesAndAMissingSpriteIsNoBox) {
    CHotSpotOrder order;
    CZebAnim* a = Sprite(0, 0, 10, 10);
    CZebAnim* b = Sprite(0, 50, 10, 10);
    CZebAnim* c = Sprite(0, 100, 10, 10);
    // The sprites are added out of order on purpose: c stands lowest but comes first, so the order
    // a, b, c must come from their positions.
    order.AddSprite(c, 1, kNoClickPoint);
    order.AddSprite(a, 0, kNoClickPoint);
    order.AddSprite(b, 1, kNoClickPoint);
    // The scanning list: each entry's anim in its slot, and whether the scan may stop on it.
    const auto scanned = [&] {
        std::vector<std::pair<CZebAnim*, std::int32_t>> targets;
        for (const HotSpotOrderEntry& e : order.Entries()) {
            // A slot that is empty or holds another kind of target is recorded as null and -1,
            // which differs from a disabled sprite's 0.
            const auto* target =
                dynamic_cast<const CScanObjectTarget*>(m_engine->Scanning()->GetAt(e.scanSlot));
            targets.emplace_back(target != nullptr ? target->m_anim : nullptr,
                                 target != nullptr ? target->IsEnabled() : -1);
        }
        return targets;
    };
    using Targets = std::vector<std::pair<CZebAnim*, std::int32_t>>;
    // Switching group 1 off leaves b and c in their slots and only stops the scan from resting on
    // them, so switching it on again needs no new sorting.
    order.SetGroupEnabled(1, 0);
    EXPECT_EQ(Order(order), (std::vector{a, b, c}));
    EXPECT_EQ(scanned(), (Targets{{a, 1}, {b, 0}, {c, 0}}));
    order.SetGroupEnabled(1, 1);
    EXPECT_EQ(Order(order), (std::vector{a, b, c}));
    EXPECT_EQ(scanned(), (Targets{{a, 1}, {b, 1}, {c, 1}}));
    EXPECT_EQ(order.Entries()[2].scanSlot, 2);

    // An entry is found by its sprite, group and click point together. b was added under group 1,
    // so this call removes nothing, and it must pass without a message box.
    order.RemoveSprite(b, 0, kNoClickPoint); // wrong group: not this entry
    EXPECT_EQ(order.Entries().size(), 3u);
    EXPECT_TRUE(m_platform->boxes().empty());
    order.RemoveSprite(b, 1, kNoClickPoint);
    EXPECT_EQ(Order(order), (std::vector{a, c}));
    // With b gone, c moves up from slot 2 to slot 1, leaving no gap in the scanning list.
    EXPECT_EQ(order.Entries()[1].scanSlot, 1);
}

TEST_F(OrderTest, SuspendWithScanningOffDoesNothing) {
    CHotSpotOrder order;
    order.AddSprite(Sprite(0, 0, 10, 10), 0, kNoClickPoint);
    // With scanning off there is nothing to suspend, so the flag stays clear, and a Resume without
    // a matching Suspend changes nothing.
    order.Suspend();
    EXPECT_FALSE(order.IsSuspended());
    order.Resume();
    EXPECT_FALSE(order.IsSuspended());
}

} // namespace
} // namespace kit_test
