// The position logic of the adult options' two self-drawn sliders, kept apart from the widgets
// so that it can be tested without a display. Coordinates are control pixels.
//
// CBitmapSliderModel: a ladder slider drawn from a track picture and a 15 x 24 thumb. Its range
// is 1 to steps + 2, and every position above maximum - 3 shows at maximum - 1 (the top stop),
// two steps right of position steps - 1: a caller turning positions into levels treats every
// position from steps upward as the last level.
//
// CTickSliderModel: a slider with a groove, tick marks and a 9 x 16 thumb; dragging snaps to
// the nearest position on release and the parent hears of every change.
#pragma once

#include <cstdint>
#include <vector>

class CBitmapSliderModel {
public:
    static constexpr std::int32_t kThumbWidth = 15;
    static constexpr std::int32_t kHeight = 24;

    enum class Key { Left, Right, Up, Down, Other };
    enum class Press { Nothing, Drag, Moved };

    // Range 1 to steps + 2; an initial position of 0 or above steps + 2 becomes 1. The step is
    // (width - 14) / (steps + 1) pixels (width - 14 when steps is -1).
    void Create(std::int32_t clientWidth, std::int32_t steps, std::int32_t initialPosition);

    // Clamps into the range and sets both positions; answers the previous scroll position.
    std::int32_t SetPos(std::int32_t position);
    void SetRange(std::int32_t minimum, std::int32_t maximum);
    // The scroll bar's position, which the page reads.
    std::int32_t GetPos() const { return m_scrollPos; }
    std::int32_t Minimum() const { return m_min; }
    std::int32_t Maximum() const { return m_max; }
    float Step() const { return m_step; }

    // What painting does first: applies the top stop and places the thumb.
    void Layout();
    std::int32_t ThumbX() const { return m_thumbX; }
    bool Dragging() const { return m_dragging; }

    // Left button down (or double click). On the thumb it starts a drag (except under the
    // NT 4.0 flag); beside it, between y 3 and 20, it moves one step (two to the left from the
    // top stop when the press is more than a step away).
    Press MouseDown(std::int32_t x, std::int32_t y);
    // Mouse move during a drag: the thumb follows, kept on the track; the position waits.
    void Drag(std::int32_t x);
    // Button up during a drag: the thumb snaps to the nearest step and sets the position.
    void Release();
    // Up and Down answer true: the focus moves on. Left and Right move one step (Left from the
    // top stop two).
    bool KeyDown(Key key);

    void SetNt40(bool nt40) { m_nt40 = nt40; }

private:
    void PlaceThumbAtPosition();

    std::int32_t m_position{1}; // the control's own copy
    std::int32_t m_scrollPos{1};
    std::int32_t m_min{1};
    std::int32_t m_max{1};
    float m_step{0};
    std::int32_t m_thumbX{0};
    std::int32_t m_dragOffset{0};
    bool m_dragging{false};
    bool m_nt40{false};
};

class CTickSliderModel {
public:
    static constexpr std::int32_t kThumbWidth = 9;
    static constexpr std::int32_t kThumbHeight = 16;

    enum class Key { Left, Right, Up, Down, Other };
    // What the parent hears after an event.
    struct Notice {
        bool positionChanged{false}; // WM_SLIDER_POSCHANGED with the position
        bool upDown{false};          // WM_SLIDER_UPDOWN
    };

    // textHeight counts only when labels is set: the thumb row then leaves room for the labels.
    void Create(std::int32_t clientWidth, std::int32_t clientHeight, std::int32_t minimum,
                std::int32_t maximum, std::int32_t initialPosition, std::int32_t labelStep,
                bool notify, bool labels = false, std::int32_t textHeight = 0);

    // -1 for a position outside the range (nothing changes), else the previous position.
    std::int32_t SetPos(std::int32_t position);
    std::int32_t GetPos() const { return m_position; }
    std::int32_t Minimum() const { return m_min; }
    std::int32_t Maximum() const { return m_max; }

    std::int32_t Step() const { return m_step; }
    std::int32_t Margin() const { return m_margin; }
    std::int32_t ThumbTop() const { return m_thumbTop; }
    // The thumb's left edge from the track's start.
    std::int32_t ThumbOffset() const { return m_thumbOffset; }
    // Track length in pixels: (maximum - minimum) x step.
    std::int32_t TrackLength() const { return (m_max - m_min) * m_step; }
    bool Captured() const { return m_captured; }

    void SetLabels(bool labels) { m_labels = labels; }
    bool Labels() const { return m_labels; }
    struct Tick {
        std::int32_t x;     // client x of the tick line
        std::int32_t label; // the number shown under it
    };
    std::vector<Tick> Ticks() const;

    // Left button down: on the thumb the drag starts; elsewhere within 28 pixels below the
    // thumb row the position moves one towards the press.
    Notice MouseDown(std::int32_t x, std::int32_t y);
    void Drag(std::int32_t x);
    // Button up: a drag snaps to the nearest position; the parent hears of it either way.
    Notice Release();
    Notice KeyDown(Key key);

private:
    std::int32_t m_position{0};
    std::int32_t m_min{0};
    std::int32_t m_max{0};
    std::int32_t m_step{0};
    std::int32_t m_margin{0};
    std::int32_t m_thumbTop{0};
    std::int32_t m_thumbOffset{0};
    std::int32_t m_grabOffset{0};
    std::int32_t m_labelStep{1};
    bool m_notify{false};
    bool m_labels{false};
    bool m_captured{false};
};
