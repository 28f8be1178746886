/*
 * Keeps a sprite, and the number label it may carry, at a value's place on the number line.
 * Positions come from g_numberLine at each call, so the line must exist before a marker is made or
 * moved. PlaceAt works out the point and stores the anchor, Reposition and SetImageAt move the
 * sprite there, and the queries compare stage x positions or the stored row and value.
 */
#include "activities/numberline/line_marker.h"

#include "activities/numberline/line_constants.h"
#include "activities/numberline/module_state.h"
#include "activities/numberline/number_label.h"
#include "activities/numberline/number_line.h"
#include "engine/game_calls.h"
#include "media/anim.h"

// A 51 x 20 picture gives (-25, -10).
Point16 CentreAnchorOf(std::int16_t picture) {
    std::int16_t width = 0;
    std::int16_t height = 0;
    SpriteGetSize(picture, &width, &height);
    return {static_cast<std::int16_t>(-(width / 2)), static_cast<std::int16_t>(-(height / 2))};
}

Point16 MarkerPoint(const CFraction& value, std::int16_t row, Point16 anchor) {
    Point16 point = g_numberLine->ValueToPosition(value, row);
    // The off-stage point gets no anchor, so it stays equal to kOffStagePoint whatever the
    // picture.
    if (point != kOffStagePoint) {
        point += anchor;
    }
    return point;
}

namespace {

Point16 ResolvedAnchor(std::int16_t picture, Point16 anchor) {
    return anchor == kCentreAnchor ? CentreAnchorOf(picture) : anchor;
}

} // namespace

// The base class is built before m_anchor, so the anchor is resolved once for the sprite's point
// and again for the member.
CLineMarker::CLineMarker(const CFraction& value, std::int16_t row, std::int16_t picture,
                         std::int16_t layer, Point16 anchor)
    : CSpriteActor(MarkerPoint(value, row, ResolvedAnchor(picture, anchor)), layer, picture, 1),
      m_value(value), m_row(row), m_anchor(ResolvedAnchor(picture, anchor)) {}

// Defined here, where CNumberLabel is a complete type, as the label's unique_ptr needs to delete
// it.
CLineMarker::~CLineMarker() = default;

void CLineMarker::Hide(std::int32_t mode) {
    if (m_label) {
        m_label->Clear();
    }
    CSpriteActor::Hide(mode);
}

void CLineMarker::Show(std::int32_t mode) {
    CSpriteActor::Show(mode);
    if (m_label) {
        m_label->Refresh();
    }
}

void CLineMarker::SetValue(const CFraction& value, std::int16_t row) {
    m_value = value;
    if (row != kKeepRow) {
        m_row = row;
    }
    Reposition();
}

void CLineMarker::Reposition() {
    MoveSpriteTo(PlaceAt(GetImage(), m_value, m_row, m_anchor));
    if (m_label) {
        m_label->Reposition();
    }
}

void CLineMarker::SetImageAt(std::int16_t picture, Point16 anchor) {
    // PlaceAt measures the new picture by its id, so a centred anchor fits it before it is shown.
    const Point16 point = PlaceAt(picture, m_value, m_row, anchor);
    SetImage(picture);
    SendAnimOp(kOpMoveTo, PackHalves(point.x, point.y));
}

Point16 CLineMarker::PlaceAt(std::int16_t picture, const CFraction& value, std::int16_t row,
                             Point16 anchor) {
    // The resolved offset replaces kCentreAnchor, so a later Reposition keeps this picture's
    // centring.
    m_anchor = ResolvedAnchor(picture, anchor);
    return MarkerPoint(value, row, m_anchor);
}

void CLineMarker::MoveSpriteTo(Point16 point) {
    std::int16_t x = 0;
    std::int16_t y = 0;
    AnimGetPos(m_anim, &x, &y);
    if (x != point.x || y != point.y) {
        SendAnimOp(kOpMoveTo, PackHalves(point.x, point.y));
    }
}

std::int16_t CLineMarker::CoversValue(const CFraction& value) const {
    if (!IsShown()) {
        return 0;
    }
    const std::int32_t x = g_numberLine->ValueToPosition(value, 1).x;
    Point16 left{};
    Point16 right{};
    GetAnchorPoint(&left, kAnchorTopLeft);
    GetAnchorPoint(&right, kAnchorBottomRight);
    // With edges at 100 and 140, x = 100 is covered and 140 is not, so two sprites that only touch
    // do not both claim a value.
    return left.x <= x && x < right.x ? 1 : 0;
}

// Expects low <= high: the range misses the sprite when it starts at or past the right edge or
// ends before the left one.
std::int16_t CLineMarker::OverlapsRange(const CFraction& low, const CFraction& high) const {
    if (!IsShown()) {
        return 0;
    }
    Point16 left{};
    Point16 right{};
    GetAnchorPoint(&left, kAnchorTopLeft);
    GetAnchorPoint(&right, kAnchorBottomRight);
    if (g_numberLine->ValueToPosition(low, 1).x >= right.x) {
        return 0;
    }
    return g_numberLine->ValueToPosition(high, 1).x >= left.x ? 1 : 0;
}

void CLineMarker::ShowLabel() {
    if (m_label) {
        return;
    }
    // Plates show as many digits as the line's span needs.
    std::int16_t style = kWholeNumbers;
    std::int16_t decimals = 0;
    switch (g_numberLine->GetScale()) {
    case 1:
        style = kDecimals;
        decimals = 2;
        break;
    case 10:
        style = kDecimals;
        decimals = 1;
        break;
    default:
        break;
    }
    m_label = std::make_unique<CMarkerLabel>(m_value, g_numberLine->LabelFont(), style, decimals, 3,
                                             m_row);
}

void CLineMarker::DeleteLabel() {
    m_label.reset();
}

std::int16_t CLineMarker::Precedes(const CLineMarker& other) const {
    // The row decides first: value 9 on row 1 precedes value 3 on row 2. With equal row and value
    // neither precedes the other.
    return m_row < other.m_row || (m_row == other.m_row && m_value < other.m_value) ? 1 : 0;
}

std::int16_t CLineMarker::SamePlace(const CLineMarker& other) const {
    return m_row == other.m_row && m_value == other.m_value ? 1 : 0;
}
