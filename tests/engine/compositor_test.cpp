/*
 * Composes small scenes of two overlapping sprites and reads back single pixels as palette
 * indices. The fixture builds surfaces, animations and a view window by hand and sets the module,
 * busy and running state itself, since no test here calls Startup. Tests mark rectangles dirty
 * with Invalidate, then call Update to bring them to the view or RedrawOffscreen to compose on the
 * stage surface alone. Others hand Redraw or Transition a context that draws into m_window, so the
 * result can be read without a window.
 */
#include "engine/engine_test_access.h"
#include "media/anim.h"
#include "media/palette.h"
#include "media/sprite.h"
#include "media/stage_dib.h"
#include "media/static.h"
#include "engine/stage_fixture.h"
#include "platform/display_context.h"
#include "platform/display_window.h"
#include "platform/window.h"

#include <gtest/gtest.h>
#include <vector>

namespace media_test {
namespace {

constexpr std::int32_t kBack = 1100;  // 20 x 20 of 40
constexpr std::int32_t kFront = 1101; // 20 x 20 of 41, its left half clear

class CompositorTest : public MediaTest {
protected:
    void SetUp() override {
        MediaTest::SetUp();
        AddSprite(kBack, 20, 20, Filled(20, 20, 40));
        std::vector<std::uint8_t> front = Filled(20, 20, 41);
        for (int y = 0; y < 20; ++y) {
            // Index 0 is the clear colour, so columns 0 to 9 of each row let whatever lies behind
            // show through.
            std::fill_n(front.begin() + y * 20, 10, 0);
        }
        AddSprite(kFront, 20, 20, front);
        WriteItems();
        EngineTestAccess::SetCurrentModule(*m_engine, 1);
        EngineTestAccess::MakeAnimations(*m_engine);
        m_engine->StageSurface()->Create(640, 480, nullptr);
        m_engine->BackSurface()->Create(640, 480, nullptr);
        // The scene's colours all differ, so one pixel tells its source: 15 background, 40 back
        // sprite, 41 front sprite, and 0 nothing drawn.
        m_engine->BackSurface()->Fill(15);
        EngineTestAccess::SetBusy(*m_engine, false);
        EngineTestAccess::SetRunning(*m_engine, true);

        m_window.assign(640 * 480, 0);
        platform::WindowParams view;
        view.title = "stage";
        view.width = 640;
        view.height = 480;
        m_view = platform::CreateWindow(view);
        m_engine->SetStageView(m_view);
    }

    void TearDown() override {
        // The engine lets go of the view before the window is destroyed, so it does not keep the
        // handle of a window that is gone.
        m_engine->SetStageView(platform::kNoWindow);
        platform::DestroyWindow(m_view);
        MediaTest::TearDown();
    }

    // What the view shows; 0 where nothing was drawn on it.
    std::uint8_t Shown(int x, int y) const {
        const platform::ClientPixels* shown = platform::GetClientPixels(m_view);
        if (shown == nullptr || shown->pixels.empty()) {
            return 0;
        }
        return shown->pixels[static_cast<std::size_t>(y) * shown->width + x];
    }
    // What a test context drew into m_window.
    std::uint8_t Canvas(int x, int y) const {
        return m_window[static_cast<std::size_t>(y) * 640 + x];
    }
    std::uint8_t Stage(int x, int y) const { return *m_engine->StageSurface()->PixelAddressXY(x, y); }

    platform::WindowHandle m_view;
    std::vector<std::uint8_t> m_window;
};

TEST_F(CompositorTest, LayersAreDrawnBackgroundThenAnimsInListOrder) {
    m_engine->Animations()->Create(POINT{100, 100}, kBack);
    m_engine->Animations()->Create(POINT{105, 100}, kFront);
    m_engine->Invalidate(nullptr);
    m_engine->Update(0);
    EXPECT_EQ(Shown(50, 50), 15) << "background";
    EXPECT_EQ(Shown(101, 101), 40) << "back anim";
    // x 112 is column 7 of the front sprite, in its clear half; x 118 is column 13, opaque; x 122
    // lies past the back sprite, which ends at 119.
    EXPECT_EQ(Shown(112, 101), 40) << "through the front anim's clear half";
    EXPECT_EQ(Shown(118, 101), 41) << "front anim over the back one";
    EXPECT_EQ(Shown(122, 101), 41);
    EXPECT_TRUE(m_engine->DirtyList()->IsEmpty());
}

TEST_F(CompositorTest, AnObjectBehindNeverCoversACleanPartOfOneInFront) {
    m_engine->Animations()->Create(POINT{100, 100}, kBack);  // 100..119
    m_engine->Animations()->Create(POINT{105, 105}, kFront); // 105..124, opaque from x 115
    m_engine->Invalidate(nullptr);
    m_engine->RedrawOffscreen();
    ASSERT_EQ(Stage(116, 110), 41);
    // Two dirty corners of the back object; their bounding box holds clean parts of the front.
    RECT a{100, 100, 102, 102};
    // Right and bottom are exclusive, so this covers 118 and 119. The box around a and b spans 100
    // to 119 and includes (116, 110), which is in neither: drawing the back sprite clipped only to
    // that box would turn the pixel to 40.
    RECT b{118, 118, 120, 120};
    m_engine->Invalidate(&a);
    m_engine->Invalidate(&b);
    m_engine->RedrawOffscreen();
    EXPECT_EQ(Stage(116, 110), 41);
    EXPECT_EQ(Stage(119, 119), 41);
    EXPECT_EQ(Stage(101, 101), 40);
}

TEST_F(CompositorTest, OnlyDirtyRectanglesReachTheWindow) {
    RECT part{0, 0, 10, 10};
    m_engine->Invalidate(&part);
    m_engine->Update(0);
    EXPECT_EQ(Shown(5, 5), 15);
    EXPECT_EQ(Shown(15, 5), 0) << "outside the dirty rectangle";
}

TEST_F(CompositorTest, OffscreenComposesWithoutShowingAndOtherKindsShowLikeZero) {
    m_engine->Invalidate(nullptr);
    m_engine->RedrawOffscreen();
    EXPECT_EQ(Stage(5, 5), 15);
    EXPECT_EQ(Shown(5, 5), 0);

    for (std::int16_t kind : {4, 6, 11}) {
        // Cleared for each kind, or the 15 left by the previous one would satisfy the check.
        m_window.assign(m_window.size(), 0);
        platform::IndexedDC dc(platform::IndexedCanvas{m_window.data(), 640, 480, 640});
        CRectList list;
        list.Add(RECT{0, 0, 8, 8});
        m_engine->Redraw(&dc, &list, 0, kind);
        EXPECT_EQ(Canvas(5, 5), 15) << kind;
        EXPECT_EQ(Canvas(9, 9), 0) << kind;
    }
}

TEST_F(CompositorTest, RedrawIsGated) {
    // Busy: nothing, and Update keeps the dirty rectangles for later.
    EngineTestAccess::SetBusy(*m_engine, true);
    m_engine->Invalidate(nullptr);
    m_engine->Update(0);
    EXPECT_EQ(platform::GetClientPixels(m_view), nullptr) << "nothing drawn";
    EXPECT_FALSE(m_engine->DirtyList()->IsEmpty());

    // Not running: the first paint begins the engine instead of drawing.
    EngineTestAccess::SetBusy(*m_engine, false);
    EngineTestAccess::SetRunning(*m_engine, false);
    platform::IndexedDC dc(platform::IndexedCanvas{m_window.data(), 640, 480, 640});
    m_engine->Redraw(&dc, nullptr, 0, 0);
    // The begun engine enters module 1, the one SetUp made current, and the same call leaves the
    // canvas untouched.
    EXPECT_EQ(m_engine->entered, (std::vector<std::int32_t>{1}));
    EXPECT_EQ(Canvas(5, 5), 0);
    EXPECT_EQ(m_engine->IsBusy(), 0);

    // Adult options: the list is replaced but nothing is drawn.
    EngineTestAccess::SetRunning(*m_engine, true);
    EngineTestAccess::SetInAdultOptions(*m_engine, true);
    m_engine->Redraw(&dc, nullptr, 0, 0);
    EXPECT_EQ(Canvas(5, 5), 0);
    EXPECT_FALSE(m_engine->DirtyList()->IsEmpty());
}

TEST_F(CompositorTest, APaletteChangedByTheRedrawIsTheSurfacesPalette) {
    // Two PAL items of one colour each.
    AddItem("PAL", 1000, {1, 0, 200, 10, 10});
    AddItem("PAL", 1001, {1, 0, 10, 200, 10});
    WriteItems();
    ASSERT_EQ(m_engine->SetPalette(1000, 1), 1);
    // The switch to 1001 is only requested here; the redraw inside Update carries it out. Both
    // surfaces must then point at the new palette's own CPalId, which is why addresses are
    // compared.
    EngineTestAccess::SetPaletteToShow(*m_engine, 1001);
    m_engine->Invalidate(nullptr);
    m_engine->Update(0);
    ASSERT_EQ(EngineTestAccess::PaletteId(*m_engine), 1001);
    CPalId* current = &m_engine->StagePalette()->GetPalId();
    EXPECT_EQ(m_engine->StageSurface()->GetPalette(), current);
    EXPECT_EQ(m_engine->BackSurface()->GetPalette(), current);
}

TEST_F(CompositorTest, PushTransitionShowsTheNewPictureInCapturedFrames) {
    std::uint32_t now = 0;
    // A fake clock: reading it returns now and each wait adds 1 ms, so the transition runs without
    // real delay and its length is exact: 78 * 12 = 936.
    m_engine->SetTransitionClock(TransitionClock{[&] { return now; }, [&] { ++now; }});
    std::fill(m_window.begin(), m_window.end(), 7); // the old picture
    m_engine->StageSurface()->Fill(20);                 // the new one
    platform::IndexedDC dc(platform::IndexedCanvas{m_window.data(), 640, 480, 640});
    EXPECT_EQ(m_engine->Transition(dc, *m_engine->StageSurface(), kTransitionPushFromLeft), 1);
    // The fake clock refers to the local now, so the real one must be back in place before the
    // test returns.
    m_engine->SetTransitionClock(
        TransitionClock{[] { return platform::timeGetTime(); }, [] { platform::Sleep(1); }});
    EXPECT_EQ(std::count(m_window.begin(), m_window.end(), 20),
              static_cast<std::ptrdiff_t>(m_window.size()));
    EXPECT_EQ(now, 78u * 12u) << "79 steps of 12 ms, the first at 0";
}

} // namespace
} // namespace media_test
