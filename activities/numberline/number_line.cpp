/*
 * Draws a scrolling number line and converts between values and stage x positions with exact
 * fractions. Nearly everything is measured from m_leftValue, the value at stage x 0, and
 * m_valuePerPixel. SetLayout derives the spacings and must succeed before values can be placed; it
 * and the centring calls only set dirty flags, which Update turns into rebuilt segments, ticks and
 * labels. Scroll works at once instead, moving the existing pieces and carrying those that leave
 * one end round to the other. Ticks are shown either by one strip picture redrawn in part or by
 * three tiles sharing a picture.
 */
#include "activities/numberline/number_line.h"

#include "activities/numberline/line_constants.h"
#include "activities/numberline/module_state.h"
#include "activities/numberline/number_label.h"
#include "activities/numberline/target_pool.h"
#include "engine/game_calls.h"
#include "kit/bitmap_font.h"
#include "kit/drawing.h"
#include "kit/sprite_actor.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <limits>

namespace {

// y of each row of the line.
constexpr std::array<std::int16_t, 5> kRowY = {166, 166, 191, 227, 295};
// The visible span by scale index.
constexpr std::array<std::int16_t, 4> kScales = {1, 10, 100, 1000};
// The first of the four segment pictures of each scale.
constexpr std::array<std::int16_t, 4> kFirstSegmentPicture = {154, 150, 158, 162};
constexpr std::int16_t kSegmentPictures = 4;
// Pixels a drawn line spans (fractions use 480, which more denominators divide).
constexpr std::int16_t kLineBase = 500;
constexpr std::int16_t kFractionLineBase = 480;
// Closer than this, labels beyond -100..100 show only every second value.
constexpr std::int16_t kDenseLabelPixels = 50;
// Tick heights.
constexpr std::int16_t kMajorTick = 14;
constexpr std::int16_t kMinorTick = 7;
constexpr std::int16_t kBaseLineLayer = 3;

// Rows outside 0..4 take the nearest end, so row 9 lies at y 295. Rows 0 and 1 share a height.
std::int16_t RowY(std::int16_t row) {
    return kRowY[static_cast<std::size_t>(std::clamp<std::int16_t>(row, 0, 4))];
}

// Holds a value at the 16-bit limits, where a plain cast would wrap round to the other sign.
std::int16_t Clamp16(std::int64_t value) {
    return static_cast<std::int16_t>(std::clamp<std::int64_t>(value, INT16_MIN, INT16_MAX));
}

// value x n, exactly.
CFraction Times(const CFraction& value, std::int64_t n) {
    // The count is narrowed to 32 bits, so callers have to keep n within that range.
    return value * CFraction(static_cast<std::int32_t>(n));
}

CFraction Reduced(CFraction value) {
    value.Reduce();
    return value;
}

} // namespace

// A negative mixed number carries its sign in the whole part: -1 3/4 gives 4 x 1 + 3 = 7 and then
// -7/4. When the whole part is 0, the sign is the numerator's own. The sum is formed in 64 bits so
// that large parts do not overflow.
ImproperValue Improper(const CFraction& value) {
    const std::int64_t size =
        std::int64_t{value.GetDenominator()} * std::llabs(value.GetWhole()) + value.GetNumerator();
    return {value.GetWhole() < 0 ? -size : size, value.GetDenominator()};
}

// Divides and rounds down, also below zero, which keeps pixel and tick steps even across 0. For
// -7/4 by 1/2 the parts are -14 and 4; division gives -3 with a remainder, and the correction
// makes it -4. The divisor b must not be zero.
std::int64_t FloorQuotient(const CFraction& a, const CFraction& b) {
    const ImproperValue x = Improper(a);
    const ImproperValue y = Improper(b);
    // a / b = (x.n y.d) / (x.d y.n); the parts are 32-bit, so each product fits in 63 bits.
    std::int64_t numerator = x.numerator * y.denominator;
    std::int64_t denominator = x.denominator * y.numerator;
    // With the denominator made positive, the numerator's sign alone tells whether the quotient is
    // negative.
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    std::int64_t quotient = numerator / denominator;
    // Integer division cuts toward zero, so an inexact negative quotient is one too high.
    if (numerator % denominator != 0 && numerator < 0) {
        --quotient;
    }
    return quotient;
}

CNumberLine::CNumberLine() {
    Rect16 stage;
    GetStageRect(&stage);
    m_stageWidth = stage.Extent(1);
    m_stripWidth = static_cast<std::int16_t>(m_stageWidth - 2 * kStripLeft);

    // All landing marks share this one picture, so it lives as long as the line and is freed in
    // the destructor.
    m_markPicture = MakePicture(1, 7);
    FillPicture(m_markPicture, kTickColour, 0);
    m_cover = std::make_unique<CSpriteActor>(Point16(21, kStripTop), 0, kCoverPicture, 0);
    m_cover->Hide(kShowAtOnce);
    const std::int16_t baseLine = MakePicture(m_stripWidth, 1);
    FillPicture(baseLine, kTickColour, 0);
    m_baseLine =
        std::make_unique<CSpriteActor>(Point16(kStripLeft, kStripTop), kBaseLineLayer, baseLine, 1);
    MakeStripActor();
    m_labelFont = std::make_unique<CBitmapFont>(kLabelFontPicture, 10, 1);
    m_fractionFont = std::make_unique<CBitmapFont>(kFractionFontPicture, 9, 1);
}

// The sprites go before the pictures they show: marks use m_markPicture, and DeleteTicks drops the
// tiles before it frees theirs.
CNumberLine::~CNumberLine() {
    m_labels.clear();
    m_marks.clear();
    m_segments.clear();
    DeleteTicks();
    SpriteFree(m_markPicture);
}

// Makes two pictures of equal size, one on show and one for ScrollStrip to draw the next state
// into. It overwrites both picture numbers, so existing ones must first go through DeleteTicks.
void CNumberLine::MakeStripActor() {
    m_stripPicture = MakePicture(m_stripWidth, m_stripHeight);
    m_stripActor = std::make_unique<CSpriteActor>(Point16(kStripLeft, kStripTop), kBaseLineLayer,
                                                  m_stripPicture, 0);
    m_spare = MakePicture(m_stripWidth, m_stripHeight);
    m_stripMode = 1;
}

void CNumberLine::DeleteTicks() {
    // The strip's two pictures belong to the line; the tiles share the tile picture (m_spare).
    m_stripActor.reset();
    m_tiles.clear();
    for (std::int16_t* picture : {&m_stripPicture, &m_spare}) {
        // -1 stands for no picture, so a repeated call frees nothing twice. m_stripMode is left as
        // it is; the caller sets it when it makes the new pictures.
        if (*picture > 0) {
            SpriteFree(*picture);
        }
        *picture = -1;
    }
}

// In tile mode m_spare holds the picture the tiles share; in strip mode it is only the hidden
// second picture.
std::int16_t CNumberLine::TickPicture() const {
    return m_stripMode != 0 ? m_stripPicture : m_spare;
}

// Checks everything before it changes a member, so a false result leaves the former layout in
// force. On success nothing is redrawn until Update runs.
bool CNumberLine::SetLayout(const LineLayout* layout, std::int16_t style, std::int16_t decimals) {
    if (layout == nullptr || layout->scaleIndex < 0 || layout->scaleIndex > 3) {
        return false;
    }
    const std::int16_t base = style == kFractions ? kFractionLineBase : kLineBase;
    // Every minor interval needs a pixel, every major tick and label at least one interval.
    if (layout->minorIntervals < 1 || layout->minorIntervals > base || layout->minorPerMajor < 1 ||
        layout->minorPerLabel < 1) {
        return false;
    }
    const std::int16_t firstSegment =
        kFirstSegmentPicture[static_cast<std::size_t>(layout->scaleIndex)];
    const std::int16_t segmentWidth = GetImageWidth(firstSegment);
    // All four pictures need a width, and the first one's is used as a divisor below.
    for (std::int16_t k = 0; k < kSegmentPictures; ++k) {
        if (GetImageWidth(static_cast<std::int16_t>(firstSegment + k)) <= 0) {
            return false;
        }
    }

    m_numberStyle = style;
    m_decimals = decimals;
    m_scaleIndex = layout->scaleIndex;
    m_minorSpacing = static_cast<std::int16_t>(base / layout->minorIntervals);
    const std::int32_t lineLength = std::int32_t{m_minorSpacing} * layout->minorIntervals;
    m_valuePerPixel = Reduced(CFraction(GetScale(), lineLength));
    m_lineLeft = static_cast<std::int16_t>((m_stageWidth - lineLength) / 2);
    const std::int32_t majorPixels = std::int32_t{m_minorSpacing} * layout->minorPerMajor;
    const std::int32_t labelPixels = std::int32_t{m_minorSpacing} * layout->minorPerLabel;
    m_minorValue = Reduced(Times(m_valuePerPixel, m_minorSpacing));
    m_majorValue = Reduced(Times(m_valuePerPixel, majorPixels));
    m_labelValue = Reduced(Times(m_valuePerPixel, labelPixels));
    m_denseLabels = labelPixels < kDenseLabelPixels ? 1 : 0;
    const CFraction halfStage = PixelsToValue(m_stageWidth / 2);
    // The limits apply to the middle of the stage, so the lowest and highest values can be
    // scrolled just to the centre.
    m_minLeft = CFraction(kLowestValue) - halfStage;
    m_maxLeft = CFraction(kHighestValue) - halfStage;

    if (m_majorValue < PixelsToValue(m_stripWidth)) {
        // Tile mode: one picture of the largest whole number of major intervals that fits the
        // strip, shown by three tiles that leapfrog as the line scrolls.
        DeleteTicks();
        // The strip is wider than one major interval here, so at least one fits. A strip of 600
        // with majors of 70 pixels gives 8 x 70 = 560. Whole major intervals make the tile's tick
        // pattern repeat without a seam.
        const std::int32_t tileWidth = (m_stripWidth / majorPixels) * majorPixels;
        m_tileSpan = PixelsToValue(tileWidth);
        m_spare = MakePicture(static_cast<std::int16_t>(tileWidth), m_stripHeight);
        const CFraction left = m_leftValue;
        // DrawTicks measures from m_leftValue, so it is set to 0 for a moment; the picture then
        // starts on a major tick and suits any multiple of the major value.
        m_leftValue = CFraction(0);
        DrawTicks(0, static_cast<std::int16_t>(tileWidth), m_spare, 0);
        m_leftValue = left;
        m_stripMode = 0;
    } else if (m_stripMode == 0) {
        DeleteTicks();
        MakeStripActor();
    }

    m_labels.clear();
    // The extra three cover a partial interval and the spare labels at the ends: a strip of 600
    // with labels 60 apart gets 13.
    m_labelCount = static_cast<std::int16_t>(m_stripWidth / labelPixels + 3);
    m_segments.clear();
    m_firstSegmentPicture = firstSegment;
    m_segmentSpan = PixelsToValue(segmentWidth);
    // A strip of 600 with segments of 250 gives 2 + 1, and one more for the remainder of 100, so
    // 4.
    m_segmentCount = static_cast<std::int16_t>(m_stripWidth / segmentWidth + 1 +
                                               (m_stripWidth % segmentWidth > 1 ? 1 : 0));
    m_marks.clear();
    m_dirty |= kLayoutChanged;
    return true;
}

// Before the first layout it returns with the flags still set, so a pending move is not lost. A
// layout change is tested first because its work includes that of a move, with new labels in place
// of reused ones.
void CNumberLine::Update() {
    if (m_scaleIndex < 0) {
        return;
    }
    if ((m_dirty & kLayoutChanged) != 0) {
        BuildSegments();
        BuildTicks();
        RepositionMarks();
        RebuildLabels();
    } else if ((m_dirty & kMoved) != 0) {
        BuildSegments();
        BuildTicks();
        RepositionMarks();
        RelabelFromFirst();
    }
    m_dirty = 0;
}

std::int16_t CNumberLine::GetScale() const {
    return m_scaleIndex < 0 ? 1 : kScales[static_cast<std::size_t>(m_scaleIndex)];
}

// Rounds down to a pixel: with 1 at the left edge and 1/48 per pixel, value 3 lies at x 96. Points
// up to nearly a stage width outside are kept, so pieces partly in view are still placed; on a
// stage of 640 that is -639 to 1279. Anything farther gives kOffStagePoint.
Point16 CNumberLine::ValueToPosition(const CFraction& value, std::int16_t row) const {
    const std::int64_t x = FloorQuotient(value - m_leftValue, m_valuePerPixel);
    if (x <= -m_stageWidth || x >= 2 * std::int64_t{m_stageWidth}) {
        return kOffStagePoint;
    }
    return {static_cast<std::int16_t>(x), RowY(row)};
}

// Gives the exact value at the pixel's left edge, so ValueToPosition leads back to the same x.
// Positions outside the stage are allowed.
CFraction CNumberLine::PositionToValue(std::int32_t x) const {
    return m_leftValue + PixelsToValue(x);
}

// Converts a distance, so unlike PositionToValue it does not depend on the scroll.
CFraction CNumberLine::PixelsToValue(std::int32_t pixels) const {
    return Times(m_valuePerPixel, pixels);
}

std::int16_t CNumberLine::ValueToPixels(const CFraction& value) const {
    return Clamp16(FloorQuotient(value, m_valuePerPixel));
}

// The left edge counts as on the strip and the right edge does not.
std::int16_t CNumberLine::IsOnStrip(const CFraction& value) const {
    const CFraction offset = value - m_leftValue;
    return PixelsToValue(kStripLeft) <= offset && offset < PixelsToValue(kStripLeft + m_stripWidth)
               ? 1
               : 0;
}

std::int16_t CNumberLine::IsMajorValue(const CFraction& value) const {
    std::int32_t n = 0;
    return static_cast<std::int16_t>(CFraction::DivideToWhole(value, m_majorValue, n));
}

// Only multiples of the label interval qualify. When labels are dense, odd multiples from the two
// bounds outward are dropped: with an interval of 10, 110 is the 11th and stays blank while 120
// shows.
std::int16_t CNumberLine::IsLabelShown(const CFraction& value) const {
    std::int32_t n = 0;
    if (CFraction::DivideToWhole(value, m_labelValue, n) == 0) {
        return 0;
    }
    const bool beyondDense =
        CFraction(kDenseLabelLow) >= value || value >= CFraction(kDenseLabelHigh);
    // An odd negative n leaves -1, so the remainder is compared with 0 and not with 1.
    if (m_denseLabels != 0 && beyondDense && n % 2 != 0) {
        return 0;
    }
    return 1;
}

// Returns the label one step before the first that lies on the strip, so a spare waits at the
// left. With an interval of 5 and 12 at the strip's edge, the first on the strip is 15 and the
// result 10; with 10 exactly at the edge, the result is 5.
CFraction CNumberLine::FirstLabelValue() const {
    const CFraction v = m_leftValue + PixelsToValue(kStripLeft);
    std::int32_t n = 0;
    std::int64_t steps = 0;
    if (CFraction::DivideToWhole(v, m_labelValue, n) != 0) {
        steps = n;
    } else {
        steps = FloorQuotient(v, m_labelValue) + 1;
    }
    return Times(m_labelValue, steps - 1);
}

// Snaps the left edge to a whole number of pixels' worth. At 1/48 per pixel on a stage of 640,
// centring on 5 gives 240 - 320 = -80 pixels, or -1 2/3. The scroll limits are not applied here.
void CNumberLine::CenterOn(const CFraction& value) {
    m_leftValue = Times(m_valuePerPixel, FloorQuotient(value, m_valuePerPixel) - m_stageWidth / 2);
    m_dirty |= kMoved;
}

// Puts value at one end of the drawn line. At scale 10, value 20 rightward centres on 25, so the
// line spans 20 to 30; leftward it spans 10 to 20.
void CNumberLine::FrameFrom(const CFraction& value, std::int16_t rightward) {
    const CFraction half(GetScale(), 2);
    CenterOn(rightward != 0 ? value + half : value - half);
}

void CNumberLine::SetLeftValue(const CFraction& value) {
    m_leftValue = value;
    m_dirty |= kMoved;
}

// Returns 0 and changes nothing if the step would pass the limit ahead. Only the direction of
// travel is tested, so a line already beyond a limit can still come back.
std::int16_t CNumberLine::Scroll(std::int16_t forward, std::int16_t pixels) {
    const CFraction distance = PixelsToValue(pixels);
    const CFraction left = forward != 0 ? m_leftValue + distance : m_leftValue - distance;
    if ((forward != 0 && left > m_maxLeft) || (forward == 0 && left < m_minLeft)) {
        return 0;
    }
    // The new left value must be stored first, since the calls below place and draw from it. The
    // dirty flags stay untouched because the pieces are moved here directly.
    m_leftValue = left;
    ScrollSegments(forward != 0);
    if (m_stripMode != 0) {
        ScrollStrip(forward != 0, pixels);
    } else {
        ScrollTiles(forward != 0);
    }
    ScrollLabels(forward != 0);
    RepositionMarks();
    RepositionTargets();
    return 1;
}

void CNumberLine::RepositionTargets() {
    if (g_targetPool != nullptr) {
        g_targetPool->RepositionAll();
    }
}

std::int16_t CNumberLine::SegmentPicture(const CFraction& value) const {
    // The picture follows the value, so a value keeps its picture whatever the scroll.
    const std::int64_t k = FloorQuotient(value, m_segmentSpan);
    // The second addition keeps the remainder in 0..3 for negative values: k = -1 gives -1 + 4 =
    // 3, the last picture, just before picture 0.
    return static_cast<std::int16_t>(
        m_firstSegmentPicture + ((k % kSegmentPictures) + kSegmentPictures) % kSegmentPictures);
}

// Starts at the segment boundary at or before the stage's left edge. Existing segments are reused,
// which holds because SetLayout empties the list whenever their number or span may change.
void CNumberLine::BuildSegments() {
    CFraction value = Times(m_segmentSpan, FloorQuotient(m_leftValue, m_segmentSpan));
    if (!m_segments.empty()) {
        for (const std::unique_ptr<CLineMarker>& segment : m_segments) {
            segment->SetImage(SegmentPicture(value));
            segment->SetValue(value, kKeepRow);
            value = value + m_segmentSpan;
        }
        return;
    }
    for (std::int16_t i = 0; i < m_segmentCount; ++i) {
        m_segments.push_back(
            std::make_unique<CLineMarker>(value, 0, SegmentPicture(value), 0, kOrigin));
        value = value + m_segmentSpan;
    }
}

void CNumberLine::BuildTicks() {
    if (m_stripMode != 0) {
        FillPicture(m_stripPicture, 0, 0);
        DrawTicks(kStripLeft, static_cast<std::int16_t>(kStripLeft + m_stripWidth), m_stripPicture,
                  0);
        // The picture was redrawn in place under the same number, so the actor has to be told that
        // it changed.
        m_stripActor->Invalidate();
        return;
    }
    // The tile picture starts on a major tick, so tiles may only be placed at multiples of the
    // major value.
    const CFraction first =
        Times(m_majorValue, FloorQuotient(m_leftValue + PixelsToValue(kStripLeft), m_majorValue));
    if (m_tiles.empty()) {
        MakeTiles(first);
        return;
    }
    CFraction value = first;
    for (const std::unique_ptr<CLineMarker>& tile : m_tiles) {
        tile->SetValue(value, kKeepRow);
        value = value + m_tileSpan;
    }
}

void CNumberLine::MakeTiles(const CFraction& first) {
    // Tiles are clipped to the strip, so the ticks show exactly where strip mode draws them.
    const Rect16 strip(kStripLeft, kStripTop, static_cast<std::int16_t>(kStripLeft + m_stripWidth),
                       static_cast<std::int16_t>(kStripTop + m_stripHeight));
    CFraction value = first;
    // Three are enough at any scroll. With a strip of 600 and a major interval of 350, the tile is
    // 350 wide; the first begins less than 350 before the strip, so at most 950 pixels must be
    // covered and three reach 1050.
    for (int i = 0; i < 3; ++i) {
        auto tile = std::make_unique<CLineMarker>(value, 1, m_spare, kBaseLineLayer, kOrigin);
        // The tiles share one picture, which DeleteTicks frees once; none of them may free it
        // alone.
        tile->SetOwnsPicture(false);
        AnimSetClip(tile->Anim(), &strip);
        m_tiles.push_back(std::move(tile));
        value = value + m_tileSpan;
    }
}

// Labels are kept in rising order of value, which the scrolling relies on. Each is made with
// checkShown set, so one that the line does not label stays blank but keeps its place in the row.
void CNumberLine::RebuildLabels() {
    m_labels.clear();
    CFraction value = FirstLabelValue();
    for (std::int16_t i = 0; i < m_labelCount; ++i) {
        m_labels.push_back(std::make_unique<CNumberLabel>(
            value, m_labelFont.get(), m_fractionFont.get(), m_numberStyle, m_decimals, 1, 7,
            kBaseLineLayer, 2, kOrigin));
        value = value + m_labelValue;
    }
}

void CNumberLine::RelabelFromFirst() {
    CFraction value = FirstLabelValue();
    for (const std::unique_ptr<CNumberLabel>& label : m_labels) {
        label->SetValue(value);
        value = value + m_labelValue;
    }
}

void CNumberLine::ScrollSegments(bool forward) {
    if (m_segments.empty()) {
        return;
    }
    for (const std::unique_ptr<CLineMarker>& segment : m_segments) {
        segment->Reposition();
    }
    // A recycled segment takes the picture its new value has in the four-picture cycle.
    const auto recycle = [this](CLineMarker& segment, const CFraction& value) {
        segment.SetImage(SegmentPicture(value));
        segment.SetValue(value, kKeepRow);
    };
    if (forward) {
        const CFraction rightEdge = PositionToValue(m_stageWidth) - m_segmentSpan;
        // The last segment's start is compared with the right edge less one span, so the loop runs
        // while that segment ends short of the stage's edge. Being a loop, it also serves a step
        // longer than one segment.
        while (m_segments.back()->GetValue() < rightEdge) {
            std::unique_ptr<CLineMarker> segment = std::move(m_segments.front());
            m_segments.pop_front();
            // The old front is already out of the list, so back() is the neighbour it now follows.
            recycle(*segment, m_segments.back()->GetValue() + m_segmentSpan);
            m_segments.push_back(std::move(segment));
        }
    } else {
        while (m_segments.front()->GetValue() > m_leftValue) {
            std::unique_ptr<CLineMarker> segment = std::move(m_segments.back());
            m_segments.pop_back();
            recycle(*segment, m_segments.front()->GetValue() - m_segmentSpan);
            m_segments.push_front(std::move(segment));
        }
    }
}

void CNumberLine::ScrollStrip(bool forward, std::int16_t pixels) {
    // The strip's ticks move by the scroll distance into the second picture; only the columns
    // that come into view are drawn, then the two pictures change places.
    const std::int16_t shown = m_stripPicture;
    const std::int16_t next = m_spare;
    // The second picture still holds the ticks of an earlier scroll position.
    FillPicture(next, 0, 0);
    // With a strip of 600 and a step of 8, 592 columns are kept. A step of the strip's width or
    // more keeps none, and the whole strip is drawn anew.
    const std::int16_t kept = static_cast<std::int16_t>(std::max(0, m_stripWidth - pixels));
    if (kept > 0) {
        const Rect16 from = forward ? Rect16(pixels, 0, m_stripWidth, m_stripHeight)
                                    : Rect16(0, 0, kept, m_stripHeight);
        const Point16 to = forward ? Point16(0, 0) : Point16(pixels, 0);
        CopyPictureRect(shown, from, next, to, kCopyOpaque);
    }
    const std::int16_t stripRight = static_cast<std::int16_t>(kStripLeft + m_stripWidth);
    // Forward, the new columns lie at the right and start at column kept; backward, they are the
    // first ones, starting at column 0.
    if (forward) {
        DrawTicks(static_cast<std::int16_t>(kStripLeft + kept), stripRight, next, kept);
    } else {
        DrawTicks(kStripLeft, static_cast<std::int16_t>(stripRight - kept), next, 0);
    }
    m_stripActor->SetImage(next);
    m_stripPicture = next;
    m_spare = shown;
}

// Works as the segments do, but against the strip's edges, and with no picture to change because
// all tiles look alike.
void CNumberLine::ScrollTiles(bool forward) {
    for (const std::unique_ptr<CLineMarker>& tile : m_tiles) {
        tile->Reposition();
    }
    if (forward) {
        const CFraction edge = PositionToValue(kStripLeft + m_stripWidth) - m_tileSpan;
        while (m_tiles.back()->GetValue() < edge) {
            std::unique_ptr<CLineMarker> tile = std::move(m_tiles.front());
            m_tiles.pop_front();
            tile->SetValue(m_tiles.back()->GetValue() + m_tileSpan, kKeepRow);
            m_tiles.push_back(std::move(tile));
        }
    } else {
        const CFraction edge = PositionToValue(kStripLeft);
        while (m_tiles.front()->GetValue() > edge) {
            std::unique_ptr<CLineMarker> tile = std::move(m_tiles.back());
            m_tiles.pop_back();
            tile->SetValue(m_tiles.front()->GetValue() - m_tileSpan, kKeepRow);
            m_tiles.push_front(std::move(tile));
        }
    }
}

void CNumberLine::ScrollLabels(bool forward) {
    for (const std::unique_ptr<CNumberLabel>& label : m_labels) {
        label->Reposition();
    }
    // All but one of the labels that left the strip at one end go round to the other, so one
    // spare label always waits just outside each end.
    std::size_t off = 0;
    // Counts the labels lying wholly before the strip, from the front. With three of them, two go
    // round to the back and the nearest stays as the spare.
    if (forward) {
        while (off < m_labels.size() && IsOnStrip(m_labels[off]->GetValue()) == 0 &&
               m_labels[off]->GetValue() < m_leftValue + PixelsToValue(kStripLeft)) {
            ++off;
        }
        for (; off > 1; --off) {
            std::unique_ptr<CNumberLabel> label = std::move(m_labels.front());
            m_labels.pop_front();
            label->SetValue(m_labels.back()->GetValue() + m_labelValue);
            m_labels.push_back(std::move(label));
        }
    } else {
        // The mirror case counts from the back; a label exactly on the right edge is already off
        // the strip.
        const CFraction rightEdge = PositionToValue(kStripLeft + m_stripWidth);
        while (off < m_labels.size() &&
               IsOnStrip(m_labels[m_labels.size() - 1 - off]->GetValue()) == 0 &&
               m_labels[m_labels.size() - 1 - off]->GetValue() >= rightEdge) {
            ++off;
        }
        for (; off > 1; --off) {
            std::unique_ptr<CNumberLabel> label = std::move(m_labels.back());
            m_labels.pop_back();
            label->SetValue(m_labels.front()->GetValue() - m_labelValue);
            m_labels.push_front(std::move(label));
        }
    }
}

// Does nothing in free play. Elsewhere the marks share one picture, so none of them may own it.
void CNumberLine::AddLandingMark(const CFraction& value) {
    if (CurrentGameMode() == kFreePlay) {
        return;
    }
    auto mark = std::make_unique<CLineMarker>(value, 1, m_markPicture, kBaseLineLayer, kOrigin);
    mark->SetOwnsPicture(false);
    m_marks.push_back(std::move(mark));
}

void CNumberLine::RepositionMarks() {
    for (const std::unique_ptr<CLineMarker>& mark : m_marks) {
        mark->Reposition();
    }
}

void CNumberLine::DeleteMarks() {
    m_marks.clear();
}

void CNumberLine::HideMarks() {
    for (const std::unique_ptr<CLineMarker>& mark : m_marks) {
        mark->Hide(kShowAtOnce);
    }
}

void CNumberLine::ShowMarks() {
    for (const std::unique_ptr<CLineMarker>& mark : m_marks) {
        mark->Show(kShowAtOnce);
    }
}

// The cover's visibility is itself the record of the hidden state; no separate flag exists.
bool CNumberLine::IsHidden() const {
    return m_cover->IsShown();
}

// The cover goes up before the pieces vanish, and ShowLine takes it down last. The strip actor is
// missing in tile mode and the tile list is empty in strip mode, so both can be handled without
// asking the mode. Labels are emptied, not hidden.
void CNumberLine::HideLine() {
    m_cover->Show(kShowAtOnce);
    for (const std::unique_ptr<CLineMarker>& segment : m_segments) {
        segment->Hide(kShowAtOnce);
    }
    if (m_stripActor) {
        m_stripActor->Hide(kShowAtOnce);
    }
    for (const std::unique_ptr<CLineMarker>& tile : m_tiles) {
        tile->Hide(kShowAtOnce);
    }
    HideMarks();
    for (const std::unique_ptr<CNumberLabel>& label : m_labels) {
        label->Clear();
    }
    if (g_targetPool != nullptr) {
        g_targetPool->HideTargets();
    }
}

void CNumberLine::ShowLine() {
    if (g_targetPool != nullptr) {
        g_targetPool->ShowTargets();
    }
    ShowMarks();
    if (m_stripActor) {
        m_stripActor->Show(kShowAtOnce);
    }
    for (const std::unique_ptr<CLineMarker>& tile : m_tiles) {
        tile->Show(kShowAtOnce);
    }
    // Refresh writes each text again from the stored value, since Clear emptied it.
    for (const std::unique_ptr<CNumberLabel>& label : m_labels) {
        label->Refresh();
    }
    for (const std::unique_ptr<CLineMarker>& segment : m_segments) {
        segment->Show(kShowAtOnce);
    }
    m_cover->Hide(kShowAtOnce);
}

void CNumberLine::MakeSpanPicture(std::int16_t fromX, std::int16_t toX, CLineMarker* target) {
    // An empty span has no width to make a picture of, so a fixed picture is set and the target's
    // value stays as it was.
    if (fromX == toX) {
        target->SetImage(2);
        return;
    }
    const std::int16_t width = static_cast<std::int16_t>(std::abs(toX - fromX));
    const std::int16_t picture = MakePicture(width, m_stripHeight);
    DrawPictureLine(picture, 0, 0, width, 0, static_cast<std::uint8_t>(kTickColour));
    DrawTicks(fromX, toX, picture, 0);
    for (const std::unique_ptr<CLineMarker>& mark : m_marks) {
        // Marks are found by where they now stand on the stage, so they must have been
        // repositioned since the last move. Their x is then taken relative to fromX, the picture's
        // column 0.
        Point16 left{};
        mark->GetAnchorPoint(&left, kAnchorTopLeft);
        if (fromX <= left.x && left.x < toX) {
            const auto x = static_cast<std::int16_t>(left.x - fromX);
            DrawPictureLine(picture, x, 0, x, kMinorTick, static_cast<std::uint8_t>(kTickColour));
        }
    }
    // Comes after all the drawing so that base line, ticks and marks all take the highlight
    // colour.
    SilhouettePicture(picture, kHighlightColour);
    target->RaiseInLayer();
    target->SetValue(PositionToValue(fromX), kKeepRow);
    target->SetImage(picture);
}

// Draws the ticks from fromX up to but not including toX, with fromX landing on column pictureX.
// Neighbouring ranges therefore join without a tick drawn twice or lost.
void CNumberLine::DrawTicks(std::int16_t fromX, std::int16_t toX, std::int16_t picture,
                            std::int16_t pictureX) {
    const CFraction from = PositionToValue(fromX);
    const CFraction to = PositionToValue(toX);
    // Finds the first minor value at or after the start: with an interval of 5 and a start of 12,
    // rounding down gives 10 and one step more 15.
    CFraction t = Times(m_minorValue, FloorQuotient(from, m_minorValue));
    if (t < from) {
        t = t + m_minorValue;
    }
    std::int32_t x = static_cast<std::int32_t>(FloorQuotient(t - m_leftValue, m_valuePerPixel)) +
                     pictureX - fromX;
    const auto colour = static_cast<std::uint8_t>(kTickColour);
    // Value and column advance together. A minor interval is exactly m_minorSpacing pixels, so x
    // needs computing only once and does not drift.
    for (; t < to; t = t + m_minorValue, x += m_minorSpacing) {
        const std::int16_t height = IsMajorValue(t) != 0 ? kMajorTick : kMinorTick;
        DrawPictureLine(picture, static_cast<std::int16_t>(x), 0, static_cast<std::int16_t>(x),
                        height, colour);
    }
}
