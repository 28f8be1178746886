// CNumberLine: the one horizontal number line of module 2, model and view. It maps exact values
// to stage pixels and back, draws the line's body, its ticks and its number labels, keeps the
// landing marks the pieces leave, and scrolls sideways. Everything standing on the line keeps a
// value and a row and asks the line where that lies (g_numberLine).
//
// Geometry (stage pixels): the ticks are drawn in the strip x 38..601, y 166..179; the line's
// rows put y at 166 (rows 0 and 1: the body, ticks, marks, pieces), 191 (2: labels), 227 and 295
// (3 and 4: targets). Values are exact fractions; the value at the stage's centre stays within
// -9999..9999.
#pragma once

#include "activities/numberline/line_marker.h"
#include "kit/fraction.h"
#include "media/point16.h"

#include <cstdint>
#include <deque>
#include <memory>

class CBitmapFont;
class CNumberLabel;
class CSpriteActor;

// The first 8 bytes of a problem record: scale index 0..3 (the visible span 1, 10, 100 or 1000),
// minor intervals across the drawn line, minor intervals per major tick and per label.
struct LineLayout {
    std::int16_t scaleIndex{0};
    std::int16_t minorIntervals{0};
    std::int16_t minorPerMajor{0};
    std::int16_t minorPerLabel{0};
};

// Number styles of labels and entry rows.
inline constexpr std::int16_t kWholeNumbers = 0;
inline constexpr std::int16_t kDecimals = 1;
inline constexpr std::int16_t kFractions = 2;

// A value as one fraction numerator / denominator, in 64 bits.
struct ImproperValue {
    std::int64_t numerator{0};
    std::int64_t denominator{1};
};
ImproperValue Improper(const CFraction& value);

// floor(a / b), exactly, in 64 bits; b must not be 0.
std::int64_t FloorQuotient(const CFraction& a, const CFraction& b);

class CNumberLine {
public:
    static constexpr std::int16_t kStripLeft = 38;
    static constexpr std::int16_t kStripTop = 166;
    static constexpr std::int16_t kStripHeight = 14;
    static constexpr std::int16_t kTickColour = 10;
    static constexpr std::int16_t kCoverPicture = 20;
    static constexpr std::int16_t kHighlightColour = 171;
    static constexpr std::int16_t kLabelFontPicture = 203;
    static constexpr std::int16_t kFractionFontPicture = 202;

    // Strip mode, no layout yet (nothing drawn until the first SetLayout and Update).
    CNumberLine();
    ~CNumberLine();
    CNumberLine(const CNumberLine&) = delete;
    CNumberLine& operator=(const CNumberLine&) = delete;

    // A new geometry from the layout, the labels' number style (0 whole numbers, 1 decimals,
    // 2 fractions) and decimals; the labels, segments and landing marks go, and the next Update
    // rebuilds them. A layout the line cannot draw (a scale index outside 0..3, no minor
    // intervals or more than fit a pixel each, none per major tick or label, or a scale whose
    // segment pictures are missing) is refused: nothing changes and the answer is false.
    bool SetLayout(const LineLayout* layout, std::int16_t style, std::int16_t decimals);
    // Rebuilds what the layout change or the last recentring asks for.
    void Update();

    // The visible span: 1, 10, 100 or 1000 (1 before the first layout).
    std::int16_t GetScale() const;
    // The stage point of value on a row, or kOffStagePoint when its x lies outside
    // -W < x < 2W. Positions are worked out in 64 bits before that test.
    Point16 ValueToPosition(const CFraction& value, std::int16_t row) const;
    CFraction PositionToValue(std::int32_t x) const;
    CFraction PixelsToValue(std::int32_t pixels) const;
    // floor(value / value per pixel), within the 16-bit range.
    std::int16_t ValueToPixels(const CFraction& value) const;
    // Whether value lies over the strip (x 38..601).
    std::int16_t IsOnStrip(const CFraction& value) const;
    std::int16_t IsMajorValue(const CFraction& value) const;
    std::int16_t IsLabelShown(const CFraction& value) const;
    // The label value one label step left of the strip.
    CFraction FirstLabelValue() const;

    void CenterOn(const CFraction& value);
    // Centres so that value sits near the left end of the drawn line (rightward not 0) or the
    // right end.
    void FrameFrom(const CFraction& value, std::int16_t rightward);
    void SetLeftValue(const CFraction& value);
    // Moves the view by pixels toward larger values (forward not 0) or smaller; a step that
    // would take the centre value outside -9999..9999 moves nothing and answers 0.
    std::int16_t Scroll(std::int16_t forward, std::int16_t pixels);

    // A landing mark at value (only in a game, never in free play).
    void AddLandingMark(const CFraction& value);
    void RepositionMarks();
    void DeleteMarks();
    void HideMarks();
    void ShowMarks();

    // Covers the line (ticks, body, marks, labels, targets) or shows it again.
    void HideLine();
    void ShowLine();

    // Gives target the picture of the line between stage x fromX and toX, highlighted.
    void MakeSpanPicture(std::int16_t fromX, std::int16_t toX, CLineMarker* target);
    // Draws the ticks between stage x fromX and toX into picture, whose column pictureX stands
    // for stage x fromX.
    void DrawTicks(std::int16_t fromX, std::int16_t toX, std::int16_t picture,
                   std::int16_t pictureX);

    const CFraction& LeftValue() const { return m_leftValue; }
    const CFraction& ValuePerPixel() const { return m_valuePerPixel; }
    const CFraction& MinorValue() const { return m_minorValue; }
    const CFraction& MajorValue() const { return m_majorValue; }
    const CFraction& LabelValue() const { return m_labelValue; }
    std::int16_t ScaleIndex() const { return m_scaleIndex; }
    std::int16_t MinorSpacing() const { return m_minorSpacing; }
    std::int16_t LineLeft() const { return m_lineLeft; }
    std::int16_t NumberStyle() const { return m_numberStyle; }
    std::int16_t Decimals() const { return m_decimals; }
    bool InStripMode() const { return m_stripMode != 0; }
    bool IsHidden() const;
    std::int32_t StageWidth() const { return m_stageWidth; }
    CBitmapFont* LabelFont() const { return m_labelFont.get(); }
    CBitmapFont* FractionFont() const { return m_fractionFont.get(); }

    // What is on the line, for its tests and benchmarks.
    const std::deque<std::unique_ptr<CLineMarker>>& Segments() const { return m_segments; }
    const std::deque<std::unique_ptr<CLineMarker>>& Tiles() const { return m_tiles; }
    const std::deque<std::unique_ptr<CNumberLabel>>& Labels() const { return m_labels; }
    const std::deque<std::unique_ptr<CLineMarker>>& Marks() const { return m_marks; }
    // The picture the ticks are drawn in: the strip's in strip mode, the tile's in tile mode.
    std::int16_t TickPicture() const;

private:
    enum DirtyBits : std::int16_t { kLayoutChanged = 1, kMoved = 2 };

    // The segment picture of the segment starting at value.
    std::int16_t SegmentPicture(const CFraction& value) const;
    void BuildSegments();
    void BuildTicks();
    void RebuildLabels();
    void RelabelFromFirst();
    void ScrollSegments(bool forward);
    void ScrollStrip(bool forward, std::int16_t pixels);
    void ScrollTiles(bool forward);
    void ScrollLabels(bool forward);
    void DeleteTicks();
    void MakeStripActor();
    void MakeTiles(const CFraction& first);
    void RepositionTargets();

    std::int16_t m_markPicture{-1};
    std::deque<std::unique_ptr<CLineMarker>> m_marks;
    std::unique_ptr<CSpriteActor> m_cover;
    std::deque<std::unique_ptr<CLineMarker>> m_segments;
    CFraction m_segmentSpan{0};
    std::int16_t m_segmentCount{0};
    std::int16_t m_firstSegmentPicture{150};
    std::unique_ptr<CSpriteActor> m_baseLine;
    std::int16_t m_stripMode{1};
    std::unique_ptr<CSpriteActor> m_stripActor;
    std::int16_t m_stripPicture{-1};
    std::int16_t m_spare{-1};
    CFraction m_tileSpan{0};
    std::deque<std::unique_ptr<CLineMarker>> m_tiles;
    std::deque<std::unique_ptr<CNumberLabel>> m_labels;
    std::int16_t m_denseLabels{0};
    std::unique_ptr<CBitmapFont> m_labelFont;
    std::unique_ptr<CBitmapFont> m_fractionFont;
    std::int32_t m_stageWidth{640};
    std::int16_t m_stripWidth{564};
    std::int16_t m_stripHeight{kStripHeight};
    std::int16_t m_dirty{kLayoutChanged};
    std::int16_t m_scaleIndex{-1};
    CFraction m_leftValue{0};
    CFraction m_minLeft{0};
    CFraction m_maxLeft{0};
    CFraction m_valuePerPixel{1};
    std::int16_t m_minorSpacing{500};
    std::int16_t m_labelCount{0};
    std::int16_t m_lineLeft{0};
    CFraction m_minorValue{500};
    CFraction m_majorValue{500};
    CFraction m_labelValue{500};
    std::int16_t m_numberStyle{kWholeNumbers};
    std::int16_t m_decimals{0};
};
