// Movie windows over the stage: their rectangles are left out when the stage is shown, and they
// hide while the adult options are open.
#include "engine/game_calls.h"
#include "engine/movie_list.h"
#include "test_engine.h"

#include <gtest/gtest.h>

namespace enginetest {
namespace {

// Stands in for a movie with a fixed rectangle and turns show and hide calls into log lines. The
// log may be null, which lets the list be tested without an engine.
class FakeMovie : public CMovieWindow {
public:
    FakeMovie(RECT rect, TestEngine* log) : m_rect(rect), m_log(log) {}
    RECT Rect() const override { return m_rect; }
    void Show(bool shown) override {
        if (m_log != nullptr) {
            m_log->Log(shown ? "movie shown" : "movie hidden");
        }
    }

private:
    RECT m_rect;
    TestEngine* m_log;
};

// The comparisons are strict because right and bottom lie outside a rectangle. One ending at x =
// 100 and one starting there give 100 < 100, so they only touch.
bool Overlaps(const RECT& a, const RECT& b) {
    return std::max(a.left, b.left) < std::min(a.right, b.right) &&
           std::max(a.top, b.top) < std::min(a.bottom, b.bottom);
}

std::int64_t Area(const RECT& r) {
    return std::int64_t{r.right - r.left} * (r.bottom - r.top);
}

TEST(MovieListTest, TheUncoveredPartsTileWhatNoWindowCovers) {
    CMovieList movies;
    movies.Add(std::make_unique<FakeMovie>(RECT{100, 100, 200, 200}, nullptr));
    movies.Add(std::make_unique<FakeMovie>(RECT{150, 0, 160, 480}, nullptr));
    struct Case {
        RECT area;
        std::int64_t uncovered;
    };
    // The windows cover 10000 and 10 x 480 = 4800 pixels. They share 1000, so the second adds 3800
    // and the whole stage keeps 307200 - 13800 = 293400.
    const Case cases[] = {
        {{0, 0, 50, 50}, 2500},                       // touches neither
        {{120, 120, 140, 140}, 0},                    // inside the first
        {{0, 0, 640, 480}, 640 * 480 - 10000 - 3800}, // both; they share 10 x 100
        {{90, 90, 110, 110}, 400 - 100},              // a corner of the first
    };
    for (const Case& c : cases) {
        const std::vector<RECT> parts = movies.Uncovered(c.area);
        // The sum means little without the overlap checks below: a part counted twice could make
        // up for a gap of the same size.
        std::int64_t total = 0;
        for (std::size_t i = 0; i < parts.size(); ++i) {
            total += Area(parts[i]);
            EXPECT_FALSE(Overlaps(parts[i], RECT{100, 100, 200, 200}));
            EXPECT_FALSE(Overlaps(parts[i], RECT{150, 0, 160, 480}));
            for (std::size_t j = i + 1; j < parts.size(); ++j) {
                EXPECT_FALSE(Overlaps(parts[i], parts[j]));
            }
        }
        EXPECT_EQ(total, c.uncovered) << c.area.left << "," << c.area.top;
    }
}

class MovieEngineTest : public EngineFixture {
protected:
    MovieEngineTest() {
        Start();
        m_engine->SetStageView(m_window);
        m_engine->AddMovie(std::make_unique<FakeMovie>(kMovie, m_engine.get()));
    }
    static constexpr RECT kMovie{100, 100, 200, 200};
};

TEST_F(MovieEngineTest, TheStageIsShownAroundAMovie) {
    // Frames left from the setup would otherwise be added to the area counted below.
    m_platform->clearFrames();
    Rect16 all(0, 0, 640, 480);
    InvalidateRect16(&all);
    UpdateStage(0);
    ASSERT_FALSE(m_platform->frames().empty());
    std::int64_t shown = 0;
    for (const auto& frame : m_platform->frames()) {
        const RECT drawn{frame.offset.x, frame.offset.y, frame.offset.x + frame.width,
                         frame.offset.y + frame.height};
        EXPECT_FALSE(Overlaps(drawn, kMovie));
        shown += Area(drawn);
    }
    // 307200 - 10000 = 297200. Frames are summed without removing overlaps, so a region drawn
    // twice would also break this equality.
    EXPECT_EQ(shown, 640 * 480 - 100 * 100);
}

TEST_F(MovieEngineTest, MoviesHideWhileTheAdultOptionsAreOpen) {
    m_engine->m_log.clear();
    m_engine->RunAdultOptionsSequence();
    const std::vector<std::string> lines = m_engine->LogLines("movie");
    ASSERT_EQ(lines, (std::vector<std::string>{"movie hidden", "movie shown"}));
    const auto& log = m_engine->m_log;
    // Finds the first line starting with the text, or the end of the log. If RunAdultOptions were
    // never logged, its position would be the end and the second comparison below would fail.
    const auto at = [&](const std::string& line) {
        return std::find_if(log.begin(), log.end(),
                            [&](const std::string& l) { return l.rfind(line, 0) == 0; });
    };
    EXPECT_LT(at("movie hidden"), at("RunAdultOptions"));
    EXPECT_GT(at("movie shown"), at("RunAdultOptions"));
}

} // namespace
} // namespace enginetest
