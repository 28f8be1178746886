/*
 * Converts stored levels to slider positions and back, and works out where the bands of the topics
 * picture lie and which topic a press picks. SetTopics has to run first: it stores the row counts,
 * the overflow and the selection that Highlight and HitTest read. Topics count from 1, left column
 * first, so topic m_left + 1 heads the right column. A hit changes the selection, and the next
 * Highlight follows it.
 */
#include "shell/stepple_ladders.h"

#include <algorithm>
#include <numeric>

const std::array<LadderInfo, 4>& Ladders() {
    // Each trackWidth is 13 * (steps + 1) + 14, which gives a CBitmapSliderModel of that width a
    // step of 13 pixels: 26 steps make 13 * 27 + 14 = 365. Change the two values together.
    static const std::array<LadderInfo, 4> ladders = {{
        {"Skerrin", 26, 188, 365, 61272, 233, 234, 13, 13},
        {"Plinthor", 25, 190, 352, 61273, 202, 194, 13, 12},
        {"Marrowby", 22, 200, 313, 61274, 201, 196, 13, 13},
        {"Glimmory", 25, 191, 352, 61275, 197, 198, 13, 12},
    }};
    return ladders;
}

// With 22 steps, level 21 goes to position 22, while level 22 and above stop at 23. A negative
// level is placed like level 0.
std::int32_t LevelToSliderPos(std::int32_t steps, std::int32_t level) {
    return level < 0 ? 1 : std::min(level + 1, steps + 1);
}

// With 22 steps, positions 22 and 23 both give level 21, so a level past the ladder comes back as
// the last one. Positions below 1 give level 0.
std::int32_t SliderPosToLevel(std::int32_t steps, std::int32_t position) {
    return std::max(std::min(position, steps) - 1, 0);
}

void CSteppleTopicsLayout::SetTopics(std::int32_t left, std::int32_t right,
                                     std::vector<std::int32_t> rowsPerTopic,
                                     std::int32_t ladderPosition) {
    m_left = left;
    m_right = right;
    m_rows = std::move(rowsPerTopic);
    // A short list is filled up with one-row topics and a long one is cut, so Rows finds an entry
    // for each topic. This comes before leftEnd is taken because resizing can invalidate
    // iterators.
    m_rows.resize(static_cast<std::size_t>(left) + static_cast<std::size_t>(right), 1);
    const auto leftEnd = m_rows.begin() + left;
    m_leftHeight = std::accumulate(m_rows.begin(), leftEnd, 0) * kRowHeight;
    m_rightHeight = std::accumulate(leftEnd, m_rows.end(), 0) * kRowHeight;
    m_overflow = 0;
    // The room is 199 - 6 + 1 = 194 pixels. Thirteen rows take 195, and an excess of 1 is less
    // than a row, so they count as fitting; fourteen take 210 and run on by 16.
    const std::int32_t room = kPictureHeight - 2 * kTopMargin + 1;
    if (m_leftHeight > room) {
        m_overflow = m_leftHeight - room;
        if (m_overflow < kRowHeight) {
            m_overflow = 0;
        }
        m_leftHeight = kPictureHeight - 2 * kTopMargin;
    }
    // Only the upper end is limited: a position below 1 is kept, and Highlight then returns no
    // band.
    m_selected = std::min(ladderPosition, left + right);
}

std::int32_t CSteppleTopicsLayout::Rows(std::int32_t topic) const {
    return m_rows[static_cast<std::size_t>(topic - 1)];
}

std::int32_t CSteppleTopicsLayout::LeftTopicTop(std::int32_t topic) const {
    std::int32_t top = kTopMargin;
    for (std::int32_t s = 1; s < topic; ++s) {
        top += Rows(s) * kRowHeight;
    }
    return top;
}

std::int32_t CSteppleTopicsLayout::RightTopicTop(std::int32_t topic) const {
    std::int32_t top = kTopMargin + m_overflow;
    for (std::int32_t s = m_left + 1; s < topic; ++s) {
        top += Rows(s) * kRowHeight;
    }
    return top;
}

std::vector<CSteppleTopicsLayout::Band> CSteppleTopicsLayout::Highlight() const {
    std::vector<Band> bands;
    // The width is odd, so the left half gets 188 pixels and the right half 189.
    const std::int32_t half = kPictureWidth / 2;
    if (m_selected >= 1 && m_selected <= m_left) {
        bands.push_back({0, LeftTopicTop(m_selected), half, Rows(m_selected) * kRowHeight});
        if (m_overflow > 0 && m_selected == m_left) {
            bands.push_back({half, kTopMargin, kPictureWidth - half, m_overflow});
        }
    } else if (m_selected > m_left && m_selected <= m_left + m_right) {
        bands.push_back(
            {half, RightTopicTop(m_selected), kPictureWidth - half, Rows(m_selected) * kRowHeight});
    }
    return bands;
}

std::int32_t CSteppleTopicsLayout::HitTest(std::int32_t x, std::int32_t y, std::int32_t clientWidth,
                                           std::int32_t clientHeight) {
    const std::int32_t x0 = OriginX(clientWidth);
    const std::int32_t yy = y - OriginY(clientHeight);
    const std::int32_t half = kPictureWidth / 2;
    std::int32_t topic = 0;
    if (x >= x0 && x <= x0 + half && yy >= kTopMargin && yy <= m_leftHeight - 1) {
        topic = m_left;
        for (std::int32_t s = 1, b = kTopMargin; s <= m_left; b += Rows(s) * kRowHeight, ++s) {
            // Both ends are included and the first match wins, so a shared edge belongs to the
            // upper topic: with one-row topics, yy 18 picks topic 1 although topic 2 starts there.
            if (yy >= b && yy <= b + Rows(s) * kRowHeight) {
                topic = s;
                break;
            }
        }
    } else if (x >= x0 + half && x <= x0 + kPictureWidth && yy >= kTopMargin &&
               yy <= m_overflow + m_rightHeight + kTopMargin - 1) {
        topic = m_left + m_right;
        // This strip continues the left column, so a press on it picks the last left topic.
        if (yy < kTopMargin + m_overflow) {
            topic = m_left;
        } else {
            for (std::int32_t s = m_left + 1, b = kTopMargin + m_overflow; s <= m_left + m_right;
                 b += Rows(s) * kRowHeight, ++s) {
                if (yy >= b && yy <= b + Rows(s) * kRowHeight) {
                    topic = s;
                    break;
                }
            }
        }
    }
    // A miss leaves the earlier selection in place.
    if (topic != 0) {
        m_selected = topic;
    }
    return topic;
}
