// The drag manager's drop and its endings, behind a fake engine: where the object goes back in
// the list, where a stamped static lands, and what a drag without a drop puts back.
#include "media/drag_mgr.h"
#include "media/media_fixture.h"
#include "media/stage_dib.h"
#include "platform/message_queue.h"

#include <gtest/gtest.h>

#include <vector>

namespace media_test {
namespace {

constexpr RECT kTrack{100, 200, 300, 220};
// Spot 1000 goes on where the track ends; a second id that is a multiple of 1000 names no spot.
constexpr RECT kSpotZero{300, 200, 500, 220};

// The engine's side: spots 1005 (the track) and 1000, and a record of the rest.
class FakeDragHost final : public DragHost {
public:
    FakeDragHost() { m_stage.Create(640, 480, nullptr); }

    bool SpotRect(std::int32_t id, RECT* rect) override {
        if (id != 1005 && id != 1000) {
            return false;
        }
        *rect = id == 1005 ? kTrack : kSpotZero;
        return true;
    }
    CStageDib& Stage() override { return m_stage; }
    platform::WindowHandle View() override { return platform::kNoWindow; }
    platform::WindowHandle Frame() override { return platform::kNoWindow; }
    POINT MousePosition() override { return m_mouse; }
    void RedrawOffscreen() override {}
    void Update() override {}
    void UpdateScene() override {}
    bool SetBusy(bool busy) override { return std::exchange(m_busy, busy); }
    void ShowStageArea(const RECT&) override {}
    void AddStatic(std::int32_t imageId, POINT at) override { m_statics.push_back({imageId, at}); }
    bool PreTranslateMessage(const platform::Message&) override { return false; }

    struct Stamped {
        std::int32_t imageId;
        POINT at;
    };
    CStageDib m_stage;
    POINT m_mouse{};
    bool m_busy{false};
    std::vector<Stamped> m_statics;
};

// Three 20 x 20 objects: the knob (backmost), a middle one and a front one; the knob's picture
// has its hot point at (10, 10).
class DragMgrTest : public MediaTest {
protected:
    void SetUp() override {
        MediaTest::SetUp();
        AddSprite(1010, 20, 20, Filled(20, 20, 40));
        AddSprite(1011, 20, 20, Filled(20, 20, 41));
        WriteItems();
        CAnimList& anims = *m_host.m_anims;
        m_knob = anims.Create(POINT{110, 210}, 1010);
        m_knob->GetSprite()->SetHotPoint(10, 10);
        m_middle = anims.Create(POINT{400, 100}, 1011);
        m_front = anims.Create(POINT{400, 300}, 1011);
    }

    // Presses at `press`, moves to `to` and ends with `ending` there.
    std::int32_t Drag(POINT press, POINT to, std::uint32_t ending, std::int32_t spot = 1005) {
        m_drag.m_mouse = press;
        platform::PostMessage(platform::kNoWindow, platform::WM_MOUSEMOVE, 0,
                              platform::MakePointParam(to.x, to.y));
        platform::PostMessage(platform::kNoWindow, ending, 0, platform::MakePointParam(to.x, to.y));
        return m_drags.StartDrag(m_drag, m_knob, spot, 1000, 0x7FFF, nullptr);
    }

    std::vector<CZebAnim*> Order() const { return m_host.m_anims->Objects(); }

    FakeDragHost m_drag;
    CDragMgr m_drags;
    CZebAnim* m_knob{nullptr};
    CZebAnim* m_middle{nullptr};
    CZebAnim* m_front{nullptr};
};

TEST_F(DragMgrTest, ADropOnTheTrackKeepsTheBackmostObjectAtTheBack) {
    EXPECT_EQ(Drag(POINT{105, 205}, POINT{155, 205}, platform::WM_LBUTTONUP), 0);
    EXPECT_EQ(Order(), (std::vector<CZebAnim*>{m_knob, m_middle, m_front}));
    EXPECT_EQ(m_knob->GetPosition(), (POINT{160, 210})) << "top-left 150 plus the hot point";
    EXPECT_EQ(m_drags.GetKind(), 0);
    EXPECT_FALSE(m_drag.m_busy);
}

TEST_F(DragMgrTest, ASecondIdThatIsAMultipleOf1000AddsNoSpot) {
    Drag(POINT{105, 205}, POINT{455, 205}, platform::WM_LBUTTONUP);
    EXPECT_EQ(m_knob->GetPosition(), (POINT{290, 210})) << "stopped at the track's end";
}

TEST_F(DragMgrTest, AMiddleObjectGoesBackBetweenItsNeighbours) {
    CAnimList& anims = *m_host.m_anims;
    std::unique_ptr<CZebAnim> middle = anims.Unlink(m_middle);
    anims.InsertBefore(m_knob, std::move(middle));
    ASSERT_EQ(Order(), (std::vector<CZebAnim*>{m_middle, m_knob, m_front}));
    Drag(POINT{105, 205}, POINT{155, 205}, platform::WM_LBUTTONUP);
    EXPECT_EQ(Order(), (std::vector<CZebAnim*>{m_middle, m_knob, m_front}));
}

TEST_F(DragMgrTest, APressOffTheTrackStampsAStaticWhereThePictureWasDropped) {
    // The press lies left of the track, 10 pixels left of the picture; the picture moves to a
    // top-left of (165, 200).
    m_host.m_origin = POINT{40, 20};
    Drag(POINT{90, 205}, POINT{155, 205}, platform::WM_LBUTTONUP);
    ASSERT_EQ(m_drag.m_statics.size(), 1U);
    EXPECT_EQ(m_drag.m_statics[0].imageId, 1010);
    // A static puts the hot point at its point: game (125, 180) + (10, 10) lands at (165, 200).
    EXPECT_EQ(m_drag.m_statics[0].at, (POINT{135, 190}));
    EXPECT_EQ(Order(), (std::vector<CZebAnim*>{m_middle, m_front})) << "the object is gone";
}

TEST_F(DragMgrTest, ADragEndedByTheWindowPutsTheObjectBackWhereItWas) {
    for (const std::uint32_t ending : {platform::WM_CLOSE, platform::WM_DESTROY}) {
        EXPECT_EQ(Drag(POINT{105, 205}, POINT{155, 205}, ending), 0) << ending;
        EXPECT_EQ(Order(), (std::vector<CZebAnim*>{m_knob, m_middle, m_front})) << ending;
        EXPECT_EQ(m_knob->GetPosition(), (POINT{110, 210})) << ending;
        EXPECT_EQ(m_drags.GetKind(), 0) << ending;
        EXPECT_FALSE(m_drag.m_busy) << ending;
    }
}

TEST_F(DragMgrTest, AMissingFirstSpotIsRefusedBeforeTheObjectLeavesTheList) {
    platform::PostMessage(platform::kNoWindow, platform::WM_LBUTTONUP, 0, 0);
    EXPECT_EQ(m_drags.StartDrag(m_drag, m_knob, 1006, 1000, 0x7FFF, nullptr), 0);
    EXPECT_EQ(Order(), (std::vector<CZebAnim*>{m_knob, m_middle, m_front}));
    EXPECT_EQ(m_drags.GetKind(), 0);
    platform::Message left;
    EXPECT_TRUE(platform::PeekMessage(left, platform::kNoWindow, platform::WM_LBUTTONUP,
                                      platform::WM_LBUTTONUP, platform::Peek::Remove))
        << "no loop ran";
}

} // namespace
} // namespace media_test
