/*
 * Keeps the positions, thumb places and mouse and key rules of two sliders, without drawing
 * anything. In both, Create sets the range and the pixels per step, a press on the thumb starts a
 * drag, Drag moves the thumb alone, and Release rounds its place to a position. The bitmap slider
 * uses fractional steps and treats the last three positions of its range as one stop. The tick
 * slider uses whole-pixel steps, centres its track and answers notices.
 */
#include "shell/slider_models.h"

#include <algorithm>
#include <cmath>

// ---- CBitmapSliderModel ----

void CBitmapSliderModel::Create(std::int32_t clientWidth, std::int32_t steps,
                                std::int32_t initialPosition) {
    // With steps 4 the range is 1 to 6. A client width of 114 leaves 100 usable pixels, so m_step
    // is 100 / 5 = 20 and position 3 puts the thumb at 40.
    SetRange(1, steps + 2);
    if (initialPosition == 0 || initialPosition > steps + 2) {
        initialPosition = 1;
    }
    const float usable = static_cast<float>(clientWidth - 14);
    // Steps of -1 would make the divisor zero, so the whole usable width becomes the step.
    m_step = steps == -1 ? usable : usable / static_cast<float>(steps + 1);
    m_thumbX = static_cast<std::int32_t>(static_cast<float>(initialPosition - 1) * m_step);
    m_dragging = false;
    SetPos(initialPosition);
}

std::int32_t CBitmapSliderModel::SetPos(std::int32_t position) {
    // The answer comes from m_scrollPos because MouseDown changes m_position before calling here;
    // m_scrollPos still holds the earlier value. The thumb is not moved: that takes Layout or
    // PlaceThumbAtPosition.
    const std::int32_t previous = m_scrollPos;
    // std::clamp needs its lower bound not above its upper one, hence the inner max for a reversed
    // range.
    m_position = std::clamp(position, m_min, std::max(m_min, m_max));
    m_scrollPos = m_position;
    return previous;
}

void CBitmapSliderModel::SetRange(std::int32_t minimum, std::int32_t maximum) {
    m_min = minimum;
    m_max = maximum;
}

void CBitmapSliderModel::Layout() {
    // The last three positions share one stop at m_max - 1: in a range of 1 to 6, positions 4, 5
    // and 6 all become 5.
    if (m_position > m_max - 3) {
        m_position = m_max - 1;
    }
    PlaceThumbAtPosition();
}

void CBitmapSliderModel::PlaceThumbAtPosition() {
    m_thumbX =
        std::max(0, static_cast<std::int32_t>(static_cast<float>(m_position - m_min) * m_step));
}

CBitmapSliderModel::Press CBitmapSliderModel::MouseDown(std::int32_t x, std::int32_t y) {
    if (x >= m_thumbX && x <= m_thumbX + kThumbWidth && y >= 0 && y <= kHeight) {
        if (m_nt40) {
            return Press::Nothing;
        }
        m_dragging = true;
        // Remembers where on the thumb the press fell, so that Drag does not make the thumb jump
        // to the pointer.
        m_dragOffset = x - m_thumbX;
        SetPos(m_position);
        return Press::Drag;
    }
    Press result = Press::Nothing;
    if (y >= 3 && y <= 20) {
        // From the shared last stop, a press more than one step left of the thumb goes back two,
        // from 5 to 3 in a range of 1 to 6. Going back one would give 4, which Layout turns into 5
        // again. SetPos below clamps the result.
        if (m_position > m_max - 3 &&
            static_cast<float>(x) < static_cast<float>(m_thumbX) - m_step) {
            m_position -= 2;
        } else if (x < m_thumbX) {
            if (m_position != m_min) {
                --m_position;
            }
        } else if (m_position != m_max) {
            ++m_position;
        }
        result = Press::Moved;
    }
    SetPos(m_position);
    return result;
}

void CBitmapSliderModel::Drag(std::int32_t x) {
    if (!m_dragging) {
        return;
    }
    const auto limit = static_cast<std::int32_t>(m_step * static_cast<float>(m_max - m_min));
    m_thumbX = std::clamp(x - m_dragOffset, 0, std::max(0, limit));
}

void CBitmapSliderModel::Release() {
    if (!m_dragging) {
        return;
    }
    m_dragging = false;
    // Adding 0.5 before the cut to an integer rounds to the nearest step. A zero step cannot
    // divide, so pixels then count as steps.
    float n = m_step == 0 ? static_cast<float>(m_thumbX) + 0.5F
                          : static_cast<float>(m_thumbX) / m_step + 0.5F;
    std::int32_t position = m_min + static_cast<std::int32_t>(n);
    // Applies Layout's shared stop to n, so that thumb and position agree. In a range of 1 to 6
    // with step 20, a thumb at 100 gives n 5.5 and position 6; n drops to 4.5, giving position 5
    // and thumb 80.
    if (position > m_max - 3) {
        if (position == m_max) {
            n -= 1;
        } else if (position == m_max - 2) {
            n += 1;
        }
        position = m_min + static_cast<std::int32_t>(n);
    }
    m_thumbX = static_cast<std::int32_t>(static_cast<float>(static_cast<std::int32_t>(n)) * m_step);
    SetPos(position);
}

bool CBitmapSliderModel::KeyDown(Key key) {
    switch (key) {
    case Key::Up:
    case Key::Down:
        return true;
    case Key::Right:
        if (m_position != m_max) {
            SetPos(m_position + 1);
        }
        return false;
    case Key::Left:
        if (m_position != m_min) {
            // Skips m_max - 2, which Layout would push back to m_max - 1, leaving the key without
            // effect.
            SetPos(m_position == m_max - 1 ? m_position - 2 : m_position - 1);
        }
        return false;
    case Key::Other:
        return false;
    }
    return false;
}

// ---- CTickSliderModel ----

void CTickSliderModel::Create(std::int32_t clientWidth, std::int32_t clientHeight,
                              std::int32_t minimum, std::int32_t maximum,
                              std::int32_t initialPosition, std::int32_t labelStep, bool notify,
                              bool labels, std::int32_t textHeight) {
    m_min = minimum;
    m_max = maximum;
    if (initialPosition == 0 || initialPosition > maximum || initialPosition < minimum) {
        initialPosition = minimum;
    }
    const std::int32_t span = maximum - minimum;
    // Eight pixels of width stay off the track, and a range of one value gets step 0 instead of a
    // division by zero. Width 117 with range 0 to 10 gives 109 / 10 = 10, and the margin below is
    // (117 - 100 - 8) / 2 = 4.
    m_step = span > 0 ? std::max(0, clientWidth - 8) / span : 0;
    m_thumbOffset = (initialPosition - minimum) * m_step;
    m_margin = (clientWidth - span * m_step - 8) / 2;
    std::int32_t rowRoom = clientHeight - 21;
    m_labels = labels;
    if (m_labels) {
        rowRoom -= textHeight + 2;
    }
    m_thumbTop = rowRoom / 2;
    m_position = initialPosition;
    // A label step of 0 would keep the loop in Ticks from advancing and make it divide by zero.
    m_labelStep = labelStep == 0 ? 1 : labelStep;
    m_notify = notify;
    m_captured = false;
}

std::int32_t CTickSliderModel::SetPos(std::int32_t position) {
    // Out-of-range positions are refused with -1 and change nothing, unlike the bitmap slider,
    // which clamps them.
    if (position < m_min || position > m_max) {
        return -1;
    }
    const std::int32_t previous = m_position;
    m_position = position;
    m_thumbOffset = (m_position - m_min) * m_step;
    return previous;
}

std::vector<CTickSliderModel::Tick> CTickSliderModel::Ticks() const {
    std::vector<Tick> ticks;
    if (m_step == 0) {
        return ticks;
    }
    // With range 0 to 10, step 10, margin 4 and label step 5, the ticks fall at x 8, 58 and 108
    // with labels 0, 1 and 2.
    for (std::int32_t k = 0; k <= m_max - m_min; k += m_labelStep) {
        ticks.push_back({m_margin + k * m_step + 4,
                         static_cast<std::int32_t>(static_cast<std::uint32_t>(m_min + k) /
                                                   static_cast<std::uint32_t>(m_labelStep))});
    }
    return ticks;
}

CTickSliderModel::Notice CTickSliderModel::MouseDown(std::int32_t x, std::int32_t y) {
    // m_thumbOffset is counted from the margin, so the pointer is brought to the same origin
    // before comparing.
    const std::int32_t dx = x - m_margin;
    const std::int32_t dy = y - m_thumbTop;
    if (dx >= m_thumbOffset && dx <= m_thumbOffset + kThumbWidth && dy >= 0 && dy <= kThumbHeight) {
        m_captured = true;
        m_grabOffset = dx - m_thumbOffset;
        return {};
    }
    // A press beside the thumb moves one position towards the pointer, however far away it is. The
    // notice is left to Release, which answers m_notify even when no drag took place.
    if (dy >= 0 && dy <= 28) {
        if (dx < m_thumbOffset) {
            if (m_position > m_min) {
                SetPos(m_position - 1);
            }
        } else if (m_position < m_max) {
            SetPos(m_position + 1);
        }
    }
    return {};
}

void CTickSliderModel::Drag(std::int32_t x) {
    if (m_captured) {
        m_thumbOffset = std::clamp(x - m_margin - m_grabOffset, 0, TrackLength());
    }
}

CTickSliderModel::Notice CTickSliderModel::Release() {
    // Rounds to the nearest step and snaps the thumb there: step 10 and offset 34 give n 3 and
    // offset 30. With step 0 the position stays as it was.
    if (m_captured && m_step > 0) {
        const auto n = static_cast<std::int32_t>(
            std::lround(static_cast<double>(m_thumbOffset) / static_cast<double>(m_step)));
        m_thumbOffset = n * m_step;
        m_position = m_min + n;
    }
    m_captured = false;
    return {m_notify, false};
}

CTickSliderModel::Notice CTickSliderModel::KeyDown(Key key) {
    // NOLINTNEXTLINE(clang-analyzer-deadcode.DeadStores): a key outside the list stays put.
    std::int32_t target = m_position;
    switch (key) {
    case Key::Up:
    case Key::Down:
        return {false, true};
    case Key::Left:
        target = m_position > m_min ? m_position - 1 : m_position;
        break;
    case Key::Right:
        target = m_position < m_max ? m_position + 1 : m_position;
        break;
    case Key::Other:
        return {};
    }
    // A key pressed at the end of the range changes nothing, so it returns an empty notice.
    if (target == m_position) {
        return {};
    }
    SetPos(target);
    return {m_notify, false};
}
