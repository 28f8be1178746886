// CTextBox lays a styled text out in a bitmap font inside a rectangle: it breaks the text into
// lines at spaces and line breaks, places the lines by alignment flags, makes room for inline
// pictures, paints an optional background, background picture and frame, draws everything
// into a picture of its own and shows that picture on an animation object at a stage position.
// It scrolls by whole lines.
#pragma once

#include "media/point16.h"
#include "kit/bitmap_font.h"

#include <cstdint>
#include <memory>
#include <vector>

class CZebAnim;
class CStyledString;

// Alignment flags: one horizontal and one vertical choice; within each nibble the first set
// bit in this order wins.
namespace text_align {
constexpr std::uint8_t kLeft = 0x01;
constexpr std::uint8_t kRight = 0x02;
constexpr std::uint8_t kCentre = 0x04;
constexpr std::uint8_t kSpread = 0x08;
constexpr std::uint8_t kTop = 0x10;
constexpr std::uint8_t kBottom = 0x20;
constexpr std::uint8_t kMiddle = 0x40;
constexpr std::uint8_t kSpreadVertically = 0x80;
constexpr std::uint8_t kDefault = kLeft | kTop;
} // namespace text_align

// One wrapped line: its first item's byte offset in the text, its item count, its baseline row
// in the box picture and a copy of the box's alignment.
struct TextBoxLine {
    std::int32_t start{0};
    std::int32_t count{0};
    std::int16_t baseline{0};
    std::uint8_t flags{text_align::kDefault};
};

// The box's lines, only ever appended.
class CTextLineList {
public:
    void Add(const TextBoxLine& line) { m_lines.push_back(std::make_unique<TextBoxLine>(line)); }
    // The line at a position, null outside 0..count-1.
    TextBoxLine* GetAt(std::int32_t i) const {
        return i >= 0 && i < GetCount() ? m_lines[static_cast<std::size_t>(i)].get() : nullptr;
    }
    std::int16_t GetCount() const { return static_cast<std::int16_t>(m_lines.size()); }
    void Free() { m_lines.clear(); }

private:
    std::vector<std::unique_ptr<TextBoxLine>> m_lines;
};

// The creation record of CTextBox::InitFromSettings; SetDefaults writes the defaults listed.
struct TextBoxSettings {
    const CStyledString* text{nullptr};
    CBitmapFont* font{nullptr};
    Point16 position{0, 0};
    std::int16_t wrapWidth{-1};     // width for a box wrapped at a width, -1 none
    const Rect16* box{nullptr};     // the rectangle of a box wrapped inside it
    std::int16_t flags{text_align::kDefault};
    std::int16_t reserved1{0};
    Point16 margins{0, 0};
    std::int16_t frameThickness{0}; // negative counts as 0
    std::int16_t frameColour{999};  // 999: the font's ink colour
    std::int16_t backgroundPicture{-1};
    Point16 backgroundPictureOffset{0, 0};
    std::int16_t textColour{999};   // 999: the font's own colours
    std::int16_t lineGap{999};      // 999: the font's largest descent + 3
    std::int16_t backgroundColour{0};
    std::int16_t reserved2{1};

    void SetDefaults() { *this = TextBoxSettings(); }
};

class CTextBox {
public:
    // The value of colours and line gaps that means "the font's own".
    static constexpr std::int16_t kFontDefault = 999;

    // What a box is: sized to its one line of text, wrapped at a width with a free height, or
    // wrapped inside its box rectangle (every box of the program).
    enum Kind : std::uint8_t { kOneLine = 1, kWrapAtWidth = 2, kInBox = 3 };

    // Lays text out inside box (its size; the picture is shown at position) and shows it.
    void Init(const CStyledString* text, CBitmapFont* font, Point16 position, const Rect16* box,
              std::uint8_t flags, std::int16_t reserved);
    void InitFromSettings(const TextBoxSettings& settings);
    // Disposes the animation object, the picture and the lines. The owner calls it before
    // deleting the box.
    void Free();

    bool OwnsAnim(const CZebAnim* anim) const { return anim != nullptr && anim == m_anim; }
    // After the text changed: wraps again, repaints and draws into the same picture.
    void Refresh();
    // Makes a new picture of the box's size and draws into it; keeps the old picture when none
    // can be made.
    void Relayout();
    // Moves the first visible line by delta, kept within 0..line count; 1 when it moved.
    std::int16_t ScrollLines(std::int16_t delta);
    // Back to the first line, without drawing.
    void ScrollToTop() { m_firstVisible = 0; }
    // New alignment; repaints without wrapping again.
    void SetFlags(std::uint8_t flags);
    void MoveTo(Point16 position);
    // Stores the margins only; the caller refreshes.
    void SetMargins(Point16 margins) { m_margins = margins; }
    // For a one-line box: the stage x of the left edge of item n.
    std::int16_t GetItemX(std::int16_t n) const;
    std::int16_t LineCount() const { return m_lines.GetCount(); }

    // Breaks the text into lines for a height (-1 = free) and a width, then places baselines,
    // room for inline pictures and the box size. A first visible line beyond the new line
    // count is brought down to it.
    void Wrap(std::int16_t height, std::int16_t width);
    // Draws the visible lines into the picture at their baselines.
    void DrawLines();
    static std::uint8_t NormalizeFlags(std::uint8_t flags);

    const TextBoxLine* Line(std::int32_t i) const { return m_lines.GetAt(i); }
    const Rect16& Box() const { return m_box; }
    std::int16_t Picture() const { return m_picture; }
    CZebAnim* Anim() const { return m_anim; }
    std::int16_t FirstVisibleLine() const { return m_firstVisible; }
    std::int16_t LineGap() const { return m_lineGap; }
    std::uint8_t Flags() const { return m_flags; }
    Point16 Position() const { return m_position; }

    std::uint8_t m_backgroundColour{0};
    std::int16_t m_textColour{kFontDefault};
    std::int16_t m_frameThickness{0};
    std::int16_t m_frameColour{kFontDefault};
    std::int16_t m_backgroundPicture{-1};
    Point16 m_backgroundPictureOffset{0, 0};

private:
    void Clear();
    kit::TextBytes Text() const;
    kit::TextBytes LineBytes(const TextBoxLine& line) const;
    void SetLineBaselines();
    void FitInlinePictures();
    void SetBoxSize(std::int16_t height, std::int16_t width);
    std::int16_t SpareHeight() const;
    // Where a line of that width starts by the horizontal alignment (spread starts at the
    // margin).
    std::int32_t AlignedX(std::int32_t width) const;
    void DrawLine(const TextBoxLine& line, std::int16_t baseline);
    void ClearBackground();
    void DrawFrame();
    // Paints and draws into the picture and asks for the animation object to be redrawn.
    void Repaint();
    // Wraps as the kind asks.
    void WrapForKind();

    Kind m_kind{kOneLine};
    CTextLineList m_lines;
    const CStyledString* m_text{nullptr};
    CBitmapFont* m_font{nullptr};
    Point16 m_position{0, 0};
    Rect16 m_box;
    std::int16_t m_picture{0};
    std::int16_t m_lineGap{0};
    std::uint8_t m_flags{text_align::kDefault};
    CZebAnim* m_anim{nullptr};
    std::int16_t m_firstVisible{0};
    Point16 m_margins{0, 0};
    std::int16_t m_wrapWidth{-1};
};
