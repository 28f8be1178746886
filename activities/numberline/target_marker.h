// The targets on the number line and their hover tag. A target is a marker worth points that a
// playing piece collects by landing on it; the one hover tag shows, while the mouse is over a
// target, a bubble with its points (in a game) and highlights the part of the line it covers.
#pragma once

#include "activities/numberline/line_marker.h"
#include "kit/text_label.h"

#include <cstdint>
#include <memory>

class CTargetMarker : public CLineMarker {
public:
    static constexpr std::int16_t kLayer = 2;

    CTargetMarker(const CFraction& value, std::int16_t row, std::int16_t picture,
                  std::int16_t points);
    ~CTargetMarker() override;

    void OnMouseEnter() override;
    void OnMouseLeave() override;
    void Reposition() override;

    std::int16_t Points() const { return m_points; }

private:
    std::int16_t m_points;
};

class CTargetTag : public CLineMarker {
public:
    static constexpr std::int16_t kLayer = 4;
    static constexpr std::int16_t kLeftBubble = 498;
    static constexpr std::int16_t kRightBubble = 499;

    CTargetTag();
    ~CTargetTag() override;

    // Shows the tag for target (nothing when it is already the tag's).
    void ShowFor(CTargetMarker* target);
    void HideTag();
    void Reposition() override;

    CTargetMarker* Current() const { return m_current; }
    // 0 no bubble, 1 the bubble right of the target, 2 left of it.
    std::int32_t Side() const { return m_side; }
    const CTextLabel& TagText() const { return *m_tagText; }
    const CLineMarker& Span() const { return *m_span; }

private:
    std::unique_ptr<CTextLabel> m_tagText;
    Point16 m_textOffset{0, 0};
    std::unique_ptr<CLineMarker> m_span;
    std::int32_t m_side{0};
    std::int16_t m_middleX;
    CTargetMarker* m_current{nullptr};
};
