// The shapes lab's painting screen played as a child plays it, on the headless back end with our
// built resource files: the opening talk cut short, a colour picked, a stroke on the cube's net,
// the bucket, undo and redo, the next solid, a stamp and the palette button.
#include "activities/shapelab/net_space.h"
#include "activities/shapelab/paint_state.h"
#include "engine/game_calls.h"
#include "shapelab/lab_program_fixture.h"

#include <algorithm>
#include <vector>

namespace shelltest {
namespace {

using platform::headless::CapturedFrame;

class LabPaintTest : public LabProgramFixture {
protected:
    // Enters the lab: the cube's net with its six faces.
    void EnterLab() {
        LabProgramFixture::EnterLab();
        ASSERT_EQ(g_faceTextures.size(), 6u);
    }

    platform::WindowHandle View() { return platform::GetFocus(); }

    // A press, moves through the points with the button held, and the release at the last.
    void Drag(const std::vector<platform::Point>& points) {
        m_platform->mouseDown(View(), points.front());
        RunFor(100);
        for (const platform::Point& point : points) {
            m_platform->mouseMove(View(), point);
            RunFor(60);
        }
        m_platform->mouseUp(View(), points.back());
        RunFor(400);
    }

    // The 3-D view's pixels as shown.
    std::vector<platform::Rgb> ViewPixels() {
        std::vector<platform::Rgb> pixels;
        for (std::int32_t y = 131; y < 330; y += 3) {
            for (std::int32_t x = 440; x < 639; x += 3) {
                pixels.push_back(ShownAt(x, y));
            }
        }
        return pixels;
    }
    bool ViewShows(platform::Rgb colour) {
        const auto pixels = ViewPixels();
        return std::find(pixels.begin(), pixels.end(), colour) != pixels.end();
    }
    std::size_t SoundsStarted(std::int32_t id) const {
        return static_cast<std::size_t>(std::count_if(StartedSounds().begin(), StartedSounds().end(),
                                                      [id](const StartedSound& sound) { return sound.id == id; }));
    }
};

// A stage point well inside a face of the current net: the face pixel nearest its box's
// centre whose neighbours 12 pixels to the left and right are on the face too.
platform::Point OnFace(std::size_t f) {
    const CFaceTexture& face = g_faceTextures.at(f);
    const std::int32_t cr = face.Height() / 2;
    const std::int32_t cc = face.Width() / 2;
    for (std::int32_t d = 0; d < std::max(face.Width(), face.Height()); ++d) {
        for (std::int32_t r = cr - d; r <= cr + d; ++r) {
            for (std::int32_t c = cc - d; c <= cc + d; ++c) {
                if (face.Covers(r, c) && face.Covers(r, c - 12) && face.Covers(r, c + 12)) {
                    return {face.Box().left + c, 478 - (face.Box().bottom + r)};
                }
            }
        }
    }
    ADD_FAILURE() << "no room on face " << f;
    return {0, 0};
}

TEST_F(LabPaintTest, PaintsTheCubesNetWithTheBrushAndTheBucketAndUndoes) {
    EnterLab();
    // The colour popup: press on the swatch, move to cell 5, release.
    Drag({{40, 86}, {35, 145}});
    EXPECT_EQ(g_paint.colourIndex, 5);
    const std::uint8_t colour = g_paint.colour;
    ASSERT_NE(colour, 0);
    EXPECT_FALSE(g_paint.colourPopupOpen);

    // A brush stroke across face 0.
    const platform::Point face0 = OnFace(0);
    const platform::Point face4 = OnFace(4);
    Drag({face0, {face0.x + 5, face0.y}, {face0.x + 10, face0.y}});
    EXPECT_EQ(TexelAt(0, face0.x, face0.y), colour);
    EXPECT_EQ(TexelAt(0, face0.x + 10, face0.y), colour);
    EXPECT_EQ(ShownAt(face0.x + 10, face0.y), StageColour(colour));
    // Face 0 faces the child at the start: the 3-D view shows the stroke too.
    EXPECT_TRUE(ViewShows(StageColour(colour)));

    // The bucket on face 4 changes face 4 only, to the colour, with its sound.
    ClearStartedSounds();
    PressAndRelease({20, 215});
    EXPECT_EQ(g_paint.tool, kToolBucket);
    const auto before = AllTextures();
    PressAndRelease(face4);
    const auto after = AllTextures();
    for (std::size_t f = 0; f < after.size(); ++f) {
        if (f == 4) {
            EXPECT_NE(after[f], before[f]);
        } else {
            EXPECT_EQ(after[f], before[f]) << "face " << f;
        }
    }
    EXPECT_EQ(TexelAt(4, face4.x, face4.y), colour);
    EXPECT_TRUE(SoundStarted(3525));
    EXPECT_EQ(ShownAt(face4.x, face4.y), StageColour(colour));

    // Undo takes the fill back and the button turns into redo; redo puts it back.
    PressAndRelease({400, 458});
    EXPECT_EQ(AllTextures(), before);
    EXPECT_EQ(AnimGetImage(g_paint.undoButton), 60);
    PressAndRelease({400, 458});
    EXPECT_EQ(AllTextures(), after);
    EXPECT_EQ(AnimGetImage(g_paint.undoButton), 70);
}

TEST_F(LabPaintTest, TheSolidTurnsByDraggingAndWithAHeldArrowThatClicks) {
    EnterLab();
    const auto start = ViewPixels();
    Drag({{540, 230}, {560, 240}, {580, 250}});
    const auto dragged = ViewPixels();
    EXPECT_NE(dragged, start);
    // The right arrow held for three seconds: three clicks at the press, then one every 75 ticks.
    ClearStartedSounds();
    PressAndRelease({572, 396}, 3000, 500);
    EXPECT_NE(ViewPixels(), dragged);
    EXPECT_GE(SoundsStarted(3515), 3u);
    EXPECT_FALSE(g_paint.arrowHeld);
}

TEST_F(LabPaintTest, TheSolidButtonShowsTheNextSolidWithAClearPainting) {
    EnterLab();
    const platform::Point face0 = OnFace(0);
    Drag({face0, {face0.x + 10, face0.y}});
    PressAndRelease({560, 75});
    EXPECT_EQ(g_paint.paintType, 2);
    // The pentagonal prism: seven faces, all unpainted.
    ASSERT_EQ(g_faceTextures.size(), 7u);
    for (const CFaceTexture& face : g_faceTextures) {
        for (const std::uint8_t pixel : face.Pixels()) {
            EXPECT_TRUE(pixel == 0 || pixel == kUnpaintedColour);
        }
    }
    EXPECT_FALSE(g_paint.undoArmed);
}

TEST_F(LabPaintTest, ADroppedStampChangesTheFacesUnderIt) {
    EnterLab();
    const platform::Point face0 = OnFace(0);
    const auto before = AllTextures();
    Drag({{114, 31}, {150, 100}, {face0.x, face0.y}});
    EXPECT_FALSE(g_paint.stampDragging);
    EXPECT_NE(AllTextures()[0], before[0]);
    EXPECT_TRUE(SoundStarted(3532));
    EXPECT_TRUE(SoundStarted(3533));
}

TEST_F(LabPaintTest, ThePaletteButtonChangesOnlyTheShadingEntries) {
    EnterLab();
    std::array<platform::PaletteEntry, 256> before{};
    GetStagePalette(0, 256, before.data());
    const CapturedFrame shownBefore = m_platform->frames().back();
    PressAndRelease({575, 17});
    EXPECT_EQ(g_paint.paletteSet, 4);
    std::array<platform::PaletteEntry, 256> after{};
    GetStagePalette(0, 256, after.data());
    const CapturedFrame& shownAfter = m_platform->frames().back();
    bool changed = false;
    for (std::size_t i = 0; i < 256; ++i) {
        if (i < 135 || i > 230) {
            EXPECT_EQ(after[i], before[i]) << i;
            EXPECT_EQ(shownAfter.palette[i], shownBefore.palette[i]) << i;
        } else {
            changed = changed || !(after[i] == before[i]);
        }
    }
    EXPECT_TRUE(changed);
    // The unpainted net shows the new ramp's colour.
    const platform::Point face0 = OnFace(0);
    EXPECT_EQ(ShownAt(face0.x, face0.y), StageColour(kUnpaintedColour));
}

TEST_F(LabPaintTest, TheBackButtonReturnsToTheHubAndTheNextVisitTalksAgain) {
    EnterLab();
    PressAndRelease({48, 447});
    RunFor(2000);
    EXPECT_EQ(m_title.CurrentModule(), 1);
    EXPECT_TRUE(g_paint.firstVisit);
    EXPECT_TRUE(g_faceTextures.empty());
}

} // namespace
} // namespace shelltest
