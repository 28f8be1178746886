/*
 * Runs FloodFill over small byte grids and compares each grid afterwards with the result it should
 * have. Grid owns the pixels and hands the fill a table of row pointers, so the fill writes
 * straight into the grid that is then compared. The expected result is either drawn by hand as
 * rows of digits or made by ReferenceFill, a breadth-first walk over a second copy of the same
 * grid. The net-sized shapes also bound the peak that FloodFill reports through its optional last
 * argument.
 */
#include "activities/shapelab/flood_fill.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <queue>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

// A byte grid written as rows of digits.
class Grid {
public:
    Grid(std::int32_t width, std::int32_t height, std::uint8_t value = 0)
        : m_width(width), m_height(height),
          m_pixels(static_cast<std::size_t>(width) * height, value) {
        // The rows can be set only once m_pixels has its full size: they are raw pointers into its
        // buffer, and a later resize would leave them dangling.
        PointRows();
    }
    // A copy's rows point into its own pixels.
    Grid(const Grid& other)
        : m_width(other.m_width), m_height(other.m_height), m_pixels(other.m_pixels) {
        PointRows();
    }
    // A default assignment would copy m_rows as it stands and leave this grid's rows pointing into
    // the other grid's pixels.
    Grid& operator=(const Grid&) = delete;
    // Takes at least one row, since front() gives the width, and no row may be shorter than the
    // first. Each character is a digit: '7' becomes the value 7.
    explicit Grid(const std::vector<std::string>& text)
        : Grid(static_cast<std::int32_t>(text.front().size()), static_cast<std::int32_t>(text.size())) {
        for (std::int32_t y = 0; y < m_height; ++y) {
            for (std::int32_t x = 0; x < m_width; ++x) {
                At(x, y) = static_cast<std::uint8_t>(text[y][x] - '0');
            }
        }
    }

    std::uint8_t& At(std::int32_t x, std::int32_t y) { return m_rows[y][x]; }
    std::uint8_t* const* Rows() { return m_rows.data(); }
    std::int32_t Width() const { return m_width; }
    std::int32_t Height() const { return m_height; }
    std::vector<std::string> Text() const {
        std::vector<std::string> text;
        for (std::int32_t y = 0; y < m_height; ++y) {
            std::string row;
            for (std::int32_t x = 0; x < m_width; ++x) {
                row += static_cast<char>('0' + m_rows[y][x]);
            }
            text.push_back(row);
        }
        return text;
    }
    // Compares the pixels alone, not the dimensions, so it tells grids apart reliably only when
    // both have the same size.
    bool operator==(const Grid& other) const { return m_pixels == other.m_pixels; }

private:
    void PointRows() {
        for (std::int32_t y = 0; y < m_height; ++y) {
            m_rows.push_back(m_pixels.data() + static_cast<std::size_t>(y) * m_width);
        }
    }

    std::int32_t m_width;
    std::int32_t m_height;
    std::vector<std::uint8_t> m_pixels;
    std::vector<std::uint8_t*> m_rows;
};

// The 4-connected region by a plain breadth-first walk, to compare against.
void ReferenceFill(Grid& grid, std::int32_t x, std::int32_t y, std::uint8_t colour) {
    const std::uint8_t target = grid.At(x, y);
    // Without this return a painted cell would still match the target, and neighbours would queue
    // each other without end.
    if (target == colour) {
        return;
    }
    std::queue<std::pair<std::int32_t, std::int32_t>> queue;
    grid.At(x, y) = colour;
    queue.emplace(x, y);
    while (!queue.empty()) {
        const auto [cx, cy] = queue.front();
        queue.pop();
        const std::pair<std::int32_t, std::int32_t> next[] = {{cx - 1, cy}, {cx + 1, cy}, {cx, cy - 1}, {cx, cy + 1}};
        for (const auto& [nx, ny] : next) {
            // The bounds come first because At does no checking of its own.
            if (nx >= 0 && ny >= 0 && nx < grid.Width() && ny < grid.Height() && grid.At(nx, ny) == target) {
                // Painting a cell as it is queued, not as it is taken out, keeps it from being
                // queued again by another neighbour.
                grid.At(nx, ny) = colour;
                queue.emplace(nx, ny);
            }
        }
    }
}

struct FillCase {
    const char* name;
    std::vector<std::string> before;
    std::int32_t x, y;
    std::uint8_t colour;
    std::vector<std::string> after;
};

TEST(FloodFill, FillsExactlyTheFourConnectedRegionOfTheSeed) {
    // In the U case the seed (4, 0) runs down column 4, along the bottom row and up columns 2 and
    // 0, while the walls in columns 1 and 3 keep their 1s.
    const FillCase cases[] = {
        {"a grid all of the target colour fills whole", {"000", "000"}, 1, 1, 7, {"777", "777"}},
        {"a seed on the fill colour changes nothing", {"010", "111"}, 1, 0, 1, {"010", "111"}},
        {"diagonal neighbours are not joined", {"010", "101", "010"}, 0, 0, 5, {"510", "101", "010"}},
        {"a ring keeps its inside and outside apart", {"00000", "01110", "01010", "01110", "00000"}, 0, 0, 4,
         {"44444", "41114", "41014", "41114", "44444"}},
        {"both arms of a U from the bottom", {"01010", "01010", "00000"}, 4, 0, 3,
         {"31313", "31313", "33333"}},
        {"runs below and above the first span", {"0001000", "0100010", "0000000", "1010101"}, 3, 2, 9,
         {"9991999", "9199919", "9999999", "1919191"}},
        {"the seed's own colour, not only 0", {"222", "202", "222"}, 0, 0, 6, {"666", "606", "666"}},
    };
    for (const FillCase& c : cases) {
        Grid grid(c.before);
        FloodFill(grid.Rows(), grid.Width(), grid.Height(), c.x, c.y, c.colour);
        EXPECT_EQ(grid.Text(), c.after) << c.name;
    }
}

TEST(FloodFill, RefusesASeedOutsideTheGridOnEitherSide) {
    // The grid is 3 wide and 2 high, so (3, 0) and (0, 2) lie just one step past the right and
    // bottom edges.
    const std::pair<std::int32_t, std::int32_t> seeds[] = {{-1, 0}, {0, -1}, {3, 0}, {0, 2}, {-5, -5}, {3, 2}};
    for (const auto& [x, y] : seeds) {
        Grid grid({"000", "000"});
        FloodFill(grid.Rows(), grid.Width(), grid.Height(), x, y, 1);
        EXPECT_EQ(grid.Text(), (std::vector<std::string>{"000", "000"})) << x << "," << y;
    }
}

// Random grids of two colours against the breadth-first walk, seeded on every kind of pixel.
TEST(FloodFill, AgreesWithABreadthFirstWalkOnRandomGrids) {
    // A fixed seed gives the same grids on every run, so a failing round can be repeated.
    std::mt19937 random(29);
    for (int round = 0; round < 200; ++round) {
        // Sizes run from 1 to 40, which takes in single rows, single columns and single pixels.
        const std::int32_t width = 1 + static_cast<std::int32_t>(random() % 40);
        const std::int32_t height = 1 + static_cast<std::int32_t>(random() % 40);
        Grid grid(width, height);
        for (std::int32_t y = 0; y < height; ++y) {
            for (std::int32_t x = 0; x < width; ++x) {
                grid.At(x, y) = static_cast<std::uint8_t>(random() % 100 < 40 ? 1 : 0);
            }
        }
        Grid expected(grid);
        const auto x = static_cast<std::int32_t>(random() % width);
        const auto y = static_cast<std::int32_t>(random() % height);
        // Colour 2 occurs nowhere in the grid, so no round ends early on a seed that already has
        // the fill colour.
        ReferenceFill(expected, x, y, 2);
        FloodFill(grid.Rows(), grid.Width(), grid.Height(), x, y, 2);
        ASSERT_EQ(grid.Text(), expected.Text()) << "round " << round;
    }
}

// Net-sized worst cases: a comb (a bar along the top with teeth one pixel wide hanging from it)
// and a serpentine (one long zigzag path between walls with gaps at alternate ends).
Grid Comb(std::int32_t width, std::int32_t height) {
    Grid grid(width, height, 1);
    for (std::int32_t x = 0; x < width; ++x) {
        for (std::int32_t y = 0; y < height; ++y) {
            // Even columns are open over the full height, odd ones in the top row only: a width of
            // 5 gives teeth at 0, 2 and 4.
            if (y == 0 || x % 2 == 0) {
                grid.At(x, y) = 0;
            }
        }
    }
    return grid;
}

Grid Serpentine(std::int32_t width, std::int32_t height) {
    Grid grid(width, height, 0);
    for (std::int32_t x = 1; x < width; x += 2) {
        // Walls stand in the odd columns. Column 1 gives 1 / 2 = 0, even, so its gap is at the
        // bottom; column 3 gives 1, odd, so its gap is at the top.
        const std::int32_t gap = (x / 2) % 2 == 0 ? height - 1 : 0;
        for (std::int32_t y = 0; y < height; ++y) {
            if (y != gap) {
                grid.At(x, y) = 1;
            }
        }
    }
    return grid;
}

TEST(FloodFill, FillsNetSizedCombsAndSerpentinesWithABoundedStack) {
    constexpr std::int32_t kWidth = 349;
    constexpr std::int32_t kHeight = 395;
    const std::pair<const char*, Grid> shapes[] = {{"comb", Comb(kWidth, kHeight)},
                                                   {"serpentine", Serpentine(kWidth, kHeight)}};
    for (const auto& [name, shape] : shapes) {
        Grid grid = shape;
        Grid expected = shape;
        ReferenceFill(expected, 0, 0, 5);
        std::size_t peak = 0;
        FloodFill(grid.Rows(), grid.Width(), grid.Height(), 0, 0, 5, &peak);
        EXPECT_TRUE(grid == expected) << name;
        // At most one pending span per run a row can hold.
        EXPECT_GT(peak, 0u) << name;
        // Two runs in a row need a wall pixel between them, so 349 pixels hold at most (349 + 1) /
        // 2 = 175 runs.
        EXPECT_LE(peak, static_cast<std::size_t>((kWidth + 1) / 2)) << name;
    }
}

} // namespace
