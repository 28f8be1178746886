/*
 * Recolours the connected area of equal pixels around a start point, joined through shared edges
 * and not diagonals. FloodFill checks the point, fills the first horizontal run and lets SpanFill
 * work through a stack of filled runs, looking at the rows above and below each. The stack
 * replaces recursion, and its greatest size can be reported to the caller.
 */
#include "activities/shapelab/flood_fill.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Both end columns belong to the span.
struct Span {
    std::int32_t left;
    std::int32_t right;
    std::int32_t row;
};

class SpanFill {
public:
    SpanFill(std::uint8_t* const* rows, std::int32_t width, std::int32_t height,
             std::uint8_t target, std::uint8_t colour)
        : m_rows(rows), m_width(width), m_height(height), m_target(target), m_colour(colour) {}

    // Widens the run of target pixels at (x, y) to a span, fills it and keeps it to be looked
    // around later; answers the span's last column.
    std::int32_t FillSpanAt(std::int32_t x, std::int32_t y) {
        // The caller must pass a pixel that lies inside the picture and still has the target
        // colour.
        std::uint8_t* row = m_rows[y];
        std::int32_t left = x;
        while (left > 0 && row[left - 1] == m_target) {
            --left;
        }
        std::int32_t right = x;
        while (right + 1 < m_width && row[right + 1] == m_target) {
            ++right;
        }
        const std::int32_t width = right - left + 1;
        // Filling before pushing means these pixels no longer match, so no run is stacked twice.
        std::memset(row + left, m_colour, static_cast<std::size_t>(width));
        m_pending.push_back({left, right, y});
        m_peak = std::max(m_peak, m_pending.size());
        return right;
    }

    // Fills the runs of target pixels of a row that touch the columns of a span.
    void ScanRow(std::int32_t y, std::int32_t left, std::int32_t right) {
        const std::uint8_t* row = m_rows[y];
        for (std::int32_t c = left; c <= right; ++c) {
            if (row[c] == m_target) {
                // Jumps to the end of the run, which may lie beyond `right`. Scanning 2 to 9 with
                // a run at 1 to 5 sets c to 5 and resumes at 6.
                c = FillSpanAt(c, y);
            }
        }
    }

    void Run() {
        while (!m_pending.empty()) {
            const Span span = m_pending.back();
            m_pending.pop_back();
            // Both neighbours are scanned, even the row this span was found from, because the span
            // can be wider than the one that led to it.
            if (span.row + 1 < m_height) {
                ScanRow(span.row + 1, span.left, span.right);
            }
            if (span.row > 0) {
                ScanRow(span.row - 1, span.left, span.right);
            }
        }
    }

    std::size_t Peak() const { return m_peak; }

private:
    std::uint8_t* const* m_rows;
    std::int32_t m_width;
    std::int32_t m_height;
    std::uint8_t m_target;
    std::uint8_t m_colour;
    std::vector<Span> m_pending;
    std::size_t m_peak{0};
};

} // namespace

void FloodFill(std::uint8_t* const* rows, std::int32_t width, std::int32_t height, std::int32_t x,
               std::int32_t y, std::uint8_t colour, std::size_t* peakPending) {
    if (peakPending != nullptr) {
        *peakPending = 0;
    }
    if (rows == nullptr || x < 0 || y < 0 || x >= width || y >= height) {
        return;
    }
    const std::uint8_t target = rows[y][x];
    // With equal colours filled pixels would still match the target, and Run would never empty its
    // stack.
    if (target == colour) {
        return;
    }
    SpanFill fill(rows, width, height, target, colour);
    fill.FillSpanAt(x, y);
    fill.Run();
    if (peakPending != nullptr) {
        *peakPending = fill.Peak();
    }
}
