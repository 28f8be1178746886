/*
 * Gives the targets a hover tag that follows them on the line. Their mouse events go to the one
 * shared tag, g_targetTag, whose ShowFor picks the bubble's side, writes the points and highlights
 * the covered span, and whose HideTag undoes this. The tag keeps a plain pointer to its current
 * target, so a target that is destroyed or repositioned while hovered has to tell the tag.
 */
#include "activities/numberline/target_marker.h"

#include "activities/numberline/line_constants.h"
#include "activities/numberline/module_state.h"
#include "activities/numberline/number_line.h"
#include "engine/game_calls.h"
#include "kit/stage_calls.h"

#include <cstdio>

namespace {

constexpr std::int16_t kTagFontPicture = 203;
constexpr std::uint8_t kCentredFlags = 68;
constexpr std::int16_t kSpanLayer = 3;
// Where the bubble goes from the target's side, and the text from the bubble.
const Point16 kLeftBubbleOffset{-36, -54};
const Point16 kLeftTextOffset{0, 8};
const Point16 kRightBubbleOffset{0, -54};
const Point16 kRightTextOffset{2, 8};

Point16 AnchorPoint(const CSpriteActor& actor, std::int16_t kind) {
    Point16 point{};
    actor.GetAnchorPoint(&point, kind);
    return point;
}

void MoveText(CTextLabel& text, Point16 point) {
    kit::MoveAnim(text.Box().Anim(), point);
}

} // namespace

CTargetMarker::CTargetMarker(const CFraction& value, std::int16_t row, std::int16_t picture,
                             std::int16_t points)
    : CLineMarker(value, row, picture, kLayer, kCentreAnchor), m_points(points) {}

CTargetMarker::~CTargetMarker() {
    // A target can be deleted with the mouse still on it; leaving here clears the tag's m_current,
    // which would otherwise point at freed memory.
    if (IsHoverSprite(this)) {
        CTargetMarker::OnMouseLeave();
    }
}

void CTargetMarker::OnMouseEnter() {
    if (IsScanning() == 0 && g_targetTag != nullptr) {
        g_targetTag->ShowFor(this);
    }
}

void CTargetMarker::OnMouseLeave() {
    if (g_targetTag != nullptr) {
        g_targetTag->HideTag();
    }
    CLineMarker::OnMouseLeave();
}

void CTargetMarker::Reposition() {
    CLineMarker::Reposition();
    if (IsHoverSprite(this) && g_targetTag != nullptr) {
        g_targetTag->Reposition();
    }
}

CTargetTag::CTargetTag()
    : CLineMarker(CFraction(0), 1, 2, kLayer, kCentreAnchor),
      m_middleX(static_cast<std::int16_t>(g_numberLine->StageWidth() / 2)) {
    const Rect16 box(0, 0, 34, 18);
    m_tagText = std::make_unique<CTextLabel>(kTagFontPicture, &box, kCentredFlags);
    PutLabelInSpriteLayer(m_tagText.get(), kLayer);
    m_span = std::make_unique<CLineMarker>(CFraction(0), 1, 2, kSpanLayer, kCentreAnchor);
}

CTargetTag::~CTargetTag() = default;

void CTargetTag::ShowFor(CTargetMarker* target) {
    if (target == m_current) {
        return;
    }
    if (CurrentGameMode() != kFreePlay) {
        const Point16 middle = AnchorPoint(*target, kAnchorCentre);
        std::int16_t picture = kRightBubble;
        Point16 bubble{};
        // A target in the right half gets its bubble on the left, towards the middle of the stage.
        // If the target is 20 wide, its left side is at (-10, 0) from its centre, so the bubble's
        // offset is (-46, -54) and the text's (-46, -46).
        if (middle.x >= m_middleX) {
            bubble = AnchorPoint(*target, kAnchorLeftMiddle) - middle + kLeftBubbleOffset;
            m_textOffset = bubble + kLeftTextOffset;
            m_side = 2;
            picture = kLeftBubble;
        } else {
            bubble = AnchorPoint(*target, kAnchorRightMiddle) - middle + kRightBubbleOffset;
            m_textOffset = bubble + kRightTextOffset;
            m_side = 1;
        }
        SetValue(target->GetValue(), target->Row());
        SetImageAt(picture, bubble);
        MoveText(*m_tagText, middle + m_textOffset);
        char text[16];
        std::snprintf(text, sizeof text, "$%d", target->Points());
        m_tagText->SetText(text);
        m_tagText->Refresh();
    }
    // Runs in free play too, where the span is highlighted without a bubble.
    g_numberLine->MakeSpanPicture(AnchorPoint(*target, kAnchorTopLeft).x,
                                  AnchorPoint(*target, kAnchorBottomRight).x, m_span.get());
    m_current = target;
}

void CTargetTag::HideTag() {
    if (m_side != 0) {
        SetImage(2);
        m_tagText->SetText("");
        m_tagText->Refresh();
        m_side = 0;
    }
    m_span->SetImage(2);
    // Cleared so that ShowFor does not take the same target for already shown when the mouse comes
    // back.
    m_current = nullptr;
}

void CTargetTag::Reposition() {
    const Point16 point = g_numberLine->ValueToPosition(m_value, m_row);
    if (point == kOffStagePoint) {
        HideTag();
    } else if (m_side != 0) {
        CLineMarker::Reposition();
        // The text is a separate label, so it has to be moved along with the bubble.
        MoveText(*m_tagText, point + m_textOffset);
    }
    m_span->Reposition();
}
