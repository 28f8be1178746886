// The frog played through the whole program on the headless back end with the built module
// files: it stands on the line when the number line opens, a typed answer sends it swimming
// there, splashing and speaking, and a far answer sends it on a long jump over the water.
#include "activities/numberline/module_state.h"
#include "activities/numberline/number_line_activity.h"
#include "activities/numberline/number_line.h"
#include "activities/numberline/piece.h"
#include "engine/game_calls.h"
#include "play_screen.h"
#include "shell/program_fixture.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace {

class PiecePlayTest : public shelltest::ProgramFixture {
protected:
    void EnterNumberLine() {
        Start();
        m_title.GoToModule(2);
        RunFor(4000);
        ASSERT_EQ(m_title.CurrentModule(), 2);
        ASSERT_NE(g_pieces[0], nullptr);
        // The module opens on the one-player game; these tests play free play, started as its
        // button starts it.
        g_activity->StartRound(&CNumberLineActivity::kFreePlayLayout, kGoToMode, kWholeNumbers);
        RunFor(1000);
    }
    // The window's picture now, every presented update laid over the screen before it.
    numberline_test::PlayScreen LastFrame() {
        return numberline_test::PlayScreen(m_platform->frames());
    }
    // The left edge of the frog's picture in a frame: the first column, left to right, whose
    // pixels between the portraits and the line differ from the frame before the move.
    // With BREL_FRAME_DIR set, the screen is kept there as a PPM picture to look at.
    void KeepFrame(const std::string& name) { LastFrame().Keep(name); }
    // Pixels of the frame inside a rectangle that differ from a plain reference frame.
    static std::int32_t Changed(const platform::headless::CapturedFrame& a,
                                const platform::headless::CapturedFrame& b, Rect16 r) {
        std::int32_t n = 0;
        for (std::int32_t y = r.top; y < r.bottom; ++y) {
            for (std::int32_t x = r.left; x < r.right; ++x) {
                n += a.indexAt(x, y) != b.indexAt(x, y) ? 1 : 0;
            }
        }
        return n;
    }
    void Type(std::uint32_t key) {
        m_platform->pressKey(key);
        RunFor(200);
    }
    // The window's picture once the frames up to `end` were shown: each frame paints its part.
    struct WindowPicture {
        static constexpr std::int32_t kWidth = 640;
        static constexpr std::int32_t kHeight = 480;
        std::vector<platform::Rgb> pixels =
            std::vector<platform::Rgb>(kWidth * kHeight);
        void Paint(const platform::headless::CapturedFrame& frame) {
            for (std::int32_t y = 0; y < frame.height; ++y) {
                for (std::int32_t x = 0; x < frame.width; ++x) {
                    const std::int32_t wx = frame.offset.x + x;
                    const std::int32_t wy = frame.offset.y + y;
                    if (wx >= 0 && wx < kWidth && wy >= 0 && wy < kHeight) {
                        pixels[static_cast<std::size_t>(wy * kWidth + wx)] = frame.colourAt(x, y);
                    }
                }
            }
        }
        const platform::Rgb& At(std::int32_t x, std::int32_t y) const {
            return pixels[static_cast<std::size_t>(y * kWidth + x)];
        }
        static std::uint32_t Packed(const platform::Rgb& c) {
            return (std::uint32_t{c.red} << 16) | (std::uint32_t{c.green} << 8) | c.blue;
        }
        std::set<std::uint32_t> ColoursIn(Rect16 r) const {
            std::set<std::uint32_t> colours;
            for (std::int32_t y = r.top; y < r.bottom; ++y) {
                for (std::int32_t x = r.left; x < r.right; ++x) {
                    colours.insert(Packed(At(x, y)));
                }
            }
            return colours;
        }
        // Pixels inside r of one of the colours.
        std::int32_t CountIn(Rect16 r, const std::set<std::uint32_t>& colours) const {
            std::int32_t n = 0;
            for (std::int32_t y = r.top; y < r.bottom; ++y) {
                for (std::int32_t x = r.left; x < r.right; ++x) {
                    n += colours.contains(Packed(At(x, y))) ? 1 : 0;
                }
            }
            return n;
        }
        void Keep(const std::string& name) const {
            const char* dir = std::getenv("BREL_FRAME_DIR");
            if (dir == nullptr) {
                return;
            }
            FILE* out = std::fopen((std::string(dir) + "/" + name + ".ppm").c_str(), "wb");
            ASSERT_NE(out, nullptr);
            std::fprintf(out, "P6\n%d %d\n255\n", kWidth, kHeight);
            for (const auto& c : pixels) {
                const unsigned char rgb[3] = {c.red, c.green, c.blue};
                std::fwrite(rgb, 1, 3, out);
            }
            std::fclose(out);
        }
    };
    // Pixels between the portraits and the line that the window shows otherwise than a repaint
    // of the whole stage does: what a move left behind.
    std::int32_t StalePixelsAboveTheLine() {
        const WindowPicture shown = WindowAfter(m_platform->frames().size());
        Rect16 stage;
        GetStageRect(&stage);
        InvalidateRect16(&stage);
        RunFor(100);
        const WindowPicture repainted = WindowAfter(m_platform->frames().size());
        std::int32_t stale = 0;
        for (std::int32_t y = 100; y < 166; ++y) {
            for (std::int32_t x = 0; x < WindowPicture::kWidth; ++x) {
                stale += shown.At(x, y) == repainted.At(x, y) ? 0 : 1;
            }
        }
        return stale;
    }
    WindowPicture WindowAfter(std::size_t frames) {
        WindowPicture picture;
        for (std::size_t k = 0; k < frames && k < m_platform->frames().size(); ++k) {
            picture.Paint(m_platform->frames()[k]);
        }
        return picture;
    }
};

TEST_F(PiecePlayTest, TheFrogStandsOnZeroWithItsPortrait) {
    EnterNumberLine();
    KeepFrame("frog_on_zero");
    CPlayerPiece& frog = *g_pieces[0];
    EXPECT_EQ(g_currentPiece, &frog);
    EXPECT_EQ(frog.GetValue(), CFraction(0));
    Point16 corner{};
    frog.GetAnchorPoint(&corner, 0);
    EXPECT_EQ(corner, g_numberLine->ValueToPosition(CFraction(0), 1) + Point16(-40, -53));
    // The frog and its portrait are drawn: the stage there is not the background's one colour.
    const auto& frame = LastFrame();
    std::set<std::uint8_t> frogColours;
    for (std::int32_t y = corner.y; y < corner.y + 50; ++y) {
        for (std::int32_t x = corner.x + 10; x < corner.x + 74; ++x) {
            frogColours.insert(frame.indexAt(x, y));
        }
    }
    EXPECT_GT(frogColours.size(), 4u);
    std::set<std::uint8_t> portraitColours;
    for (std::int32_t y = 30; y < 90; ++y) {
        for (std::int32_t x = 25; x < 85; ++x) {
            portraitColours.insert(frame.indexAt(x, y));
        }
    }
    EXPECT_GT(portraitColours.size(), 4u);
}

TEST_F(PiecePlayTest, TypingSevenAndEnterSendsTheFrogThereWithSound) {
    EnterNumberLine();
    const std::size_t framesBefore = m_platform->frames().size();
    ClearStartedSounds();
    Type('7');
    Type(platform::VK_RETURN);
    RunFor(8000);
    KeepFrame("frog_on_seven");
    CPlayerPiece& frog = *g_pieces[0];
    EXPECT_EQ(frog.GetValue(), CFraction(7));
    Point16 corner{};
    frog.GetAnchorPoint(&corner, 0);
    EXPECT_EQ(corner, g_numberLine->ValueToPosition(CFraction(7), 1) + Point16(-40, -53));
    // It moved in steps the frames show, and splashed: sound 4 started, among others.
    ASSERT_GT(m_platform->frames().size(), framesBefore + 3);
    bool splashed = false;
    for (const auto& sound : StartedSounds()) {
        splashed = splashed || sound.id % 1000 == 4;
    }
    EXPECT_TRUE(splashed);
    EXPECT_EQ(StalePixelsAboveTheLine(), 0);
}

TEST_F(PiecePlayTest, AnswerFourHundredIsALongJumpThatRecentresTheLine) {
    EnterNumberLine();
    CPlayerPiece& frog = *g_pieces[0];
    ASSERT_EQ(g_numberLine->IsOnStrip(CFraction(400)), 0);
    Point16 home{};
    frog.GetAnchorPoint(&home, 0);
    ClearStartedSounds();
    for (const std::uint32_t key : {'4', '0', '0'}) {
        Type(key);
    }
    const std::size_t framesBefore = m_platform->frames().size();
    Type(platform::VK_RETURN);
    RunFor(15000);
    EXPECT_EQ(frog.GetValue(), CFraction(400));
    EXPECT_FALSE(frog.IsMoving());
    // The line is centred on the answer and the frog stands there, facing right.
    EXPECT_NE(g_numberLine->IsOnStrip(CFraction(400)), 0);
    EXPECT_EQ(g_numberLine->ValueToPosition(CFraction(400), 1).x, 320);
    Point16 corner{};
    frog.GetAnchorPoint(&corner, 0);
    EXPECT_EQ(corner, Point16(320 - 40, 166 - 53));
    EXPECT_EQ(frog.GetImage(), frog.Pictures()[1]);
    // In the window: the frog's own colours (those of where it stood before the move that the
    // water there lacks after it) leave that place, are out of sight for a while, and stand on
    // the answer at the end.
    const auto box = [](Point16 at) {
        return Rect16(static_cast<std::int16_t>(at.x + 10), at.y,
                      static_cast<std::int16_t>(at.x + 74), static_cast<std::int16_t>(at.y + 50));
    };
    const WindowPicture before = WindowAfter(framesBefore);
    const WindowPicture after = WindowAfter(m_platform->frames().size());
    std::set<std::uint32_t> frogColours = before.ColoursIn(box(home));
    for (const std::uint32_t colour : after.ColoursIn(box(home))) {
        frogColours.erase(colour);
    }
    const std::int32_t atHome = before.CountIn(box(home), frogColours);
    EXPECT_GT(atHome, 500);
    EXPECT_GT(after.CountIn(box(corner), frogColours), atHome * 3 / 4);
    WindowPicture window = before;
    bool outOfSight = false;
    for (std::size_t k = framesBefore; k < m_platform->frames().size(); ++k) {
        window.Paint(m_platform->frames()[k]);
        outOfSight = outOfSight || (window.CountIn(box(home), frogColours) < atHome / 10 &&
                                    window.CountIn(box(corner), frogColours) < atHome / 10);
        if ((k - framesBefore) % 8 == 0) {
            window.Keep("four_hundred_" + std::to_string(k - framesBefore));
        }
    }
    EXPECT_TRUE(outOfSight);
    // It splashed off and splashed down: the splash sound started at least twice.
    const auto splashes = std::count_if(StartedSounds().begin(), StartedSounds().end(),
                                        [](const auto& sound) { return sound.id % 1000 == 4; });
    EXPECT_GE(splashes, 2);
    EXPECT_EQ(StalePixelsAboveTheLine(), 0);
}

TEST_F(PiecePlayTest, TurningBackTheFrogShowsItselfHalfWayRound) {
    EnterNumberLine();
    CPlayerPiece& frog = *g_pieces[0];
    Type('7');
    Type(platform::VK_RETURN);
    RunFor(8000);
    ASSERT_EQ(frog.GetValue(), CFraction(7));
    std::vector<std::int16_t> shown;
    m_platform->setLookHook([&] {
        const std::int16_t image = AnimGetImage(frog.Anim());
        if (shown.empty() || shown.back() != image) {
            shown.push_back(image);
        }
    });
    Type(platform::VK_BACK);
    Type('3');
    Type(platform::VK_RETURN);
    RunFor(8000);
    m_platform->setLookHook(nullptr);
    EXPECT_EQ(frog.GetValue(), CFraction(3));
    EXPECT_EQ(frog.CurrentFacing(), numberline::Facing::Left);
    // Between standing to the right and standing to the left, pictures of neither.
    const numberline::PictureTable& pictures = frog.Pictures();
    const auto right = std::find(shown.begin(), shown.end(), pictures[1]);
    ASSERT_NE(right, shown.end());
    const auto left = std::find(right, shown.end(), pictures[0]);
    ASSERT_NE(left, shown.end());
    EXPECT_GT(std::distance(right, left), 1) << "the frog turned without turning round";
    EXPECT_EQ(StalePixelsAboveTheLine(), 0);
}

} // namespace
