// The four Stepple ladders of the activity page: how a stored level (from 0) sits on a ladder
// slider and back, and the topics picture in which an adult picks a level by its topic.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

struct LadderInfo {
    const char* title;          // the activity's name on the page
    std::int32_t steps;         // slider steps (every step is one level)
    std::int32_t trackPicture;  // bitmap of the slider's track
    std::int32_t trackWidth;    // pixels
    std::int32_t topicsCaption; // string id of the topics dialog's title
    std::int32_t basePicture;   // topics picture
    std::int32_t highlightPicture;
    std::int32_t leftTopics;
    std::int32_t rightTopics;
};

// Modules 2 (number line), 3 (shapes lab), 4 (trading) and 5 (store), in that order.
const std::array<LadderInfo, 4>& Ladders();

// Level v sits at position v + 1; a level past the ladder at steps + 1 (the top stop).
std::int32_t LevelToSliderPos(std::int32_t steps, std::int32_t level);
// Position p is level p - 1, every position from steps upward the last level steps - 1.
std::int32_t SliderPosToLevel(std::int32_t steps, std::int32_t position);

// The topics picture: a column of left topics and one of right topics, one band each; the left
// column may run on at the top of the right half (the overflow).
class CSteppleTopicsLayout {
public:
    static constexpr std::int32_t kPictureWidth = 377;
    static constexpr std::int32_t kPictureHeight = 199;
    static constexpr std::int32_t kRowHeight = 15;
    static constexpr std::int32_t kTopMargin = 3;

    struct Band {
        std::int32_t x, y, width, height; // picture coordinates
    };

    // rowsPerTopic: L + R entries (one row each in this program). The ladder's position,
    // limited to L + R, is the selected topic.
    void SetTopics(std::int32_t left, std::int32_t right, std::vector<std::int32_t> rowsPerTopic,
                   std::int32_t ladderPosition);

    std::int32_t Selected() const { return m_selected; }
    std::int32_t LeftHeight() const { return m_leftHeight; }
    std::int32_t RightHeight() const { return m_rightHeight; }
    std::int32_t Overflow() const { return m_overflow; }

    // The picture's top-left corner in a client area of that size.
    static std::int32_t OriginX(std::int32_t clientWidth) {
        return (clientWidth - kPictureWidth) / 2;
    }
    static std::int32_t OriginY(std::int32_t clientHeight) {
        return (clientHeight - kPictureHeight) / 2 - 14;
    }

    std::int32_t LeftTopicTop(std::int32_t topic) const;
    std::int32_t RightTopicTop(std::int32_t topic) const;
    // The highlighted bands of the selected topic (two when the left column runs on and its
    // last topic is selected); none without a selection.
    std::vector<Band> Highlight() const;

    // The topic under a client point; 0 outside both halves. A hit selects the topic.
    std::int32_t HitTest(std::int32_t x, std::int32_t y, std::int32_t clientWidth,
                         std::int32_t clientHeight);

    // The ladder position that OK sets: selected topic + minimum - 1.
    std::int32_t LadderPosition(std::int32_t ladderMinimum) const {
        return m_selected + ladderMinimum - 1;
    }

private:
    std::int32_t Rows(std::int32_t topic) const;

    std::int32_t m_left{0};
    std::int32_t m_right{0};
    std::vector<std::int32_t> m_rows;
    std::int32_t m_leftHeight{0};
    std::int32_t m_rightHeight{0};
    std::int32_t m_overflow{0};
    std::int32_t m_selected{-1};
};
