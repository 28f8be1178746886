/*
 * Turns a styled text into a picture shown on an animation object. The path is always the same:
 * Wrap fills the line list and the box size, then Relayout makes a new picture or Repaint reuses
 * the present one, and both paint the background before DrawLines. Wrap leaves the box starting at
 * (0, 0), so the drawing code uses box coordinates as picture coordinates. The text and the font
 * are borrowed pointers that must outlive their use here; the picture and the animation object
 * belong to the box until Free.
 */
#include "kit/text_box.h"

#include "kit/byte_string.h"
#include "kit/drawing.h"
#include "kit/fraction_picture.h"
#include "kit/stage_calls.h"

#include <algorithm>
#include <cmath>

namespace {

// The first set flag of a nibble in the order given, or the fallback when none is set.
std::uint8_t FirstOf(std::uint8_t flags, std::initializer_list<std::uint8_t> order,
                     std::uint8_t fallback) {
    for (const std::uint8_t flag : order) {
        if ((flags & flag) != 0) {
            return flag;
        }
    }
    return fallback;
}

std::uint8_t Horizontal(std::uint8_t flags) {
    using namespace text_align;
    return FirstOf(flags, {kLeft, kRight, kCentre, kSpread}, kLeft);
}

std::uint8_t Vertical(std::uint8_t flags) {
    using namespace text_align;
    return FirstOf(flags, {kTop, kBottom, kMiddle, kSpreadVertically}, kTop);
}

std::int16_t Width(const Rect16& r) {
    return static_cast<std::int16_t>(r.right - r.left);
}

std::int16_t Height(const Rect16& r) {
    return static_cast<std::int16_t>(r.bottom - r.top);
}

} // namespace

// Leaves exactly one horizontal and one vertical bit. For example 0x06, right and centre with no
// vertical choice, becomes 0x12: right comes before centre in the order, and top is the fallback.
std::uint8_t CTextBox::NormalizeFlags(std::uint8_t flags) {
    return static_cast<std::uint8_t>(Horizontal(flags) | Vertical(flags));
}

// Overwrites the picture id and the animation pointer without disposing what they refer to, so a
// box already in use needs Free before it is initialised again.
void CTextBox::Clear() {
    *this = CTextBox();
}

void CTextBox::Init(const CStyledString* text, CBitmapFont* font, Point16 position,
                    const Rect16* box, std::uint8_t flags, std::int16_t) {
    // Also puts margins, colours and frame back to their defaults, which this way of creating a
    // box does not set. Both font and box must be non-null.
    Clear();
    m_kind = kInBox;
    m_text = text;
    m_font = font;
    m_position = position;
    m_box = *box;
    m_flags = NormalizeFlags(flags);
    m_lineGap = static_cast<std::int16_t>(font->LargestDescent() + 3);
    m_anim = kit::NewAnim(position, 2);
    // Only the size of the rectangle counts: (10, 10, 110, 60) becomes the box (0, 0, 100, 50).
    Wrap(Height(*box), Width(*box));
    Relayout();
}

void CTextBox::InitFromSettings(const TextBoxSettings& settings) {
    Clear();
    m_text = settings.text;
    m_font = settings.font;
    m_position = settings.position;
    // A wrap width wins over a rectangle when both are given; with neither, the box is sized to
    // its text.
    if (settings.wrapWidth != -1) {
        m_kind = kWrapAtWidth;
        m_wrapWidth = settings.wrapWidth;
    } else if (settings.box != nullptr) {
        m_kind = kInBox;
        m_box = *settings.box;
    } else {
        m_kind = kOneLine;
    }
    m_flags = NormalizeFlags(static_cast<std::uint8_t>(settings.flags));
    m_margins = settings.margins;
    m_frameThickness = std::max<std::int16_t>(settings.frameThickness, 0);
    m_frameColour = settings.frameColour;
    m_backgroundPicture = settings.backgroundPicture;
    m_backgroundPictureOffset = settings.backgroundPictureOffset;
    m_textColour = settings.textColour;
    // The gap is the distance from one baseline to the top of the next line's ascent. A font whose
    // largest descent is 4 gets a gap of 7.
    m_lineGap = settings.lineGap == kFontDefault
                    ? static_cast<std::int16_t>(m_font->LargestDescent() + 3)
                    : settings.lineGap;
    m_backgroundColour = static_cast<std::uint8_t>(settings.backgroundColour & 0xFF);
    m_anim = kit::NewAnim(m_position, 2);
    // Comes after margins, font and line gap are stored, because wrapping and placing the lines
    // read all three.
    WrapForKind();
    Relayout();
}

void CTextBox::Free() {
    // The object goes before the picture it shows. Both fields are reset, so a second call
    // disposes nothing twice.
    if (m_anim != nullptr) {
        kit::DisposeAnim(m_anim);
        m_anim = nullptr;
    }
    if (m_picture != 0) {
        kit::FreePicture(m_picture);
        m_picture = 0;
    }
    m_lines.Free();
}

void CTextBox::WrapForKind() {
    switch (m_kind) {
    case kInBox:
        Wrap(Height(m_box), Width(m_box));
        break;
    case kWrapAtWidth:
        // Wrap stores this width in the box, which is where the next call finds it again.
        Wrap(-1, m_wrapWidth == -1 ? Width(m_box) : m_wrapWidth);
        m_wrapWidth = -1; // later refreshes wrap at the box's width
        break;
    case kOneLine: {
        // A text 80 wide with a side margin of 5 makes a box 90 wide. This kind reads the item
        // count straight from the text, so the text must not be null.
        const kit::TextBytes text = Text();
        const std::int16_t width = static_cast<std::int16_t>(
            m_font->MeasureWidth(text, m_text->ItemCount()) + 2 * m_margins.x);
        Wrap(-1, width);
        // Replaces the height that Wrap worked out by one based on the font's line height.
        m_box = Rect16(0, 0, width,
                       static_cast<std::int16_t>(m_font->LineHeight() + 2 * m_margins.y));
        break;
    }
    }
}

void CTextBox::Refresh() {
    // The size of this kind does not depend on the text, so the present picture still fits. The
    // other kinds may change size and need a new picture from Relayout.
    if (m_kind == kInBox) {
        Wrap(Height(m_box), Width(m_box));
        Repaint();
        return;
    }
    WrapForKind();
    Relayout();
}

void CTextBox::Repaint() {
    if (m_picture == 0) {
        return;
    }
    // The old text has to be painted over before the new lines are drawn. The picture keeps its
    // id, so the animation object must be told to draw again.
    m_font->SetTarget(m_picture);
    ClearBackground();
    DrawLines();
    kit::QueueAnimRedraw(m_anim);
}

void CTextBox::Relayout() {
    // At least 1 x 1, since an empty text can leave a box with no height.
    const std::int16_t picture =
        kit::NewPicture(std::max<std::int32_t>(Width(m_box), 1), std::max<std::int32_t>(Height(m_box), 1));
    if (picture < 0) {
        return;
    }
    m_font->SetTarget(picture);
    const std::int16_t old = m_picture;
    // Set before anything is painted, because ClearBackground and DrawLines draw into m_picture.
    m_picture = picture;
    // A new picture is all 0, so with colour 0, no background picture and no frame there is
    // nothing to paint.
    if (m_backgroundColour != 0 || m_backgroundPicture != -1 || m_frameThickness > 0) {
        ClearBackground();
    }
    DrawLines();
    kit::SwapAnimImage(m_anim, picture);
    // The old picture is freed only after the animation object has stopped showing it.
    if (old != 0) {
        kit::FreePicture(old);
    }
}

std::int16_t CTextBox::ScrollLines(std::int16_t delta) {
    // The upper limit is the line count itself, not the last line. With 5 lines, first visible 3
    // and delta 4, the result is 5 and no line is drawn.
    const std::int32_t wanted = std::clamp<std::int32_t>(m_firstVisible + delta, 0, LineCount());
    if (wanted == m_firstVisible) {
        return 0;
    }
    m_firstVisible = static_cast<std::int16_t>(wanted);
    Repaint();
    return 1;
}

void CTextBox::SetFlags(std::uint8_t flags) {
    m_flags = NormalizeFlags(flags);
    // Line breaks do not depend on alignment, so only the copies kept in the lines are brought
    // into step.
    for (std::int32_t i = 0; i < LineCount(); ++i) {
        m_lines.GetAt(i)->flags = m_flags;
    }
    Repaint();
}

void CTextBox::MoveTo(Point16 position) {
    m_position = position;
    kit::MoveAnim(m_anim, position);
    Refresh();
}

// The box starts at 0, so its right edge is its width. For a box 100 wide, a line of 30 and a side
// margin of 5, right alignment gives 65, centre 35 and left 5.
std::int32_t CTextBox::AlignedX(std::int32_t width) const {
    const std::uint8_t horizontal = Horizontal(m_flags);
    if (horizontal == text_align::kRight) {
        return m_box.right - m_margins.x - width;
    }
    if (horizontal == text_align::kCentre) {
        return m_box.right / 2 - width / 2; // margins ignored
    }
    return m_margins.x;
}

std::int16_t CTextBox::GetItemX(std::int16_t n) const {
    const kit::TextBytes text = Text();
    // The whole text is measured as a single line, then the width of its first n items is added.
    // At position 200 with left alignment, margin 5 and 24 pixels of items before n, the answer is
    // 229. The text must not be null.
    const std::int32_t offset = AlignedX(m_font->MeasureWidth(text, m_text->ItemCount()));
    return static_cast<std::int16_t>(m_position.x + offset + m_font->MeasureWidth(text, n));
}

kit::TextBytes CTextBox::Text() const {
    return m_text != nullptr ? kit::BytesOf(*m_text) : kit::TextBytes();
}

// The bytes run on to the end of the text, not of the line; callers stop at the line's item count.
// The check on start covers a text that became shorter since it was wrapped.
kit::TextBytes CTextBox::LineBytes(const TextBoxLine& line) const {
    const kit::TextBytes text = Text();
    return line.start <= static_cast<std::int32_t>(text.size())
               ? text.subspan(static_cast<std::size_t>(line.start))
               : kit::TextBytes();
}

void CTextBox::Wrap(std::int16_t height, std::int16_t width) {
    m_lines.Free();
    const kit::TextBytes text = Text();
    // A null, empty or zero-led text gives no lines at all, and a free height of -1 becomes 0. Any
    // other text gets at least one line, which SetBoxSize relies on.
    if (text.empty() || text[0] == 0) {
        m_box = Rect16(0, 0, width, std::max<std::int16_t>(height, 0));
        m_firstVisible = 0;
        return;
    }
    const int escapes = m_font->EscapeCount();
    const std::int32_t spacing = m_font->LetterSpacing();
    std::size_t start = 0;
    // For the current line, w is the width so far, k the items so far, and c the items up to the
    // last one that is not a space, so trailing spaces are not part of a line.
    std::int32_t w = 0;
    std::int32_t k = 0;
    std::int32_t c = 0;
    std::size_t breakAt = 0; // the space of the last break + 1; 0 = none
    std::int32_t breakCount = 0;
    const auto endLine = [&](std::int32_t count, std::size_t next) {
        m_lines.Add({static_cast<std::int32_t>(start), count, 0, m_flags});
        start = next;
        w = 0;
        k = 0;
        c = 0;
        breakAt = 0;
    };

    std::size_t pos = 0;
    while (pos < text.size() && text[pos] != 0) {
        const std::uint8_t byte = text[pos];
        // Each of the two bytes ends a line by itself, so a pair of them adds an empty line.
        if (byte == '\n' || byte == '\r') {
            endLine(c, pos + 1);
            ++pos;
            continue;
        }
        if (byte == ' ' && pos == start) {
            start = ++pos; // a space that would begin a line is dropped
            continue;
        }
        const kit::TextBytes item = kit::ItemAt(text, pos, escapes);
        if (item.empty()) {
            break; // a run cut off by the end of the text
        }
        // Recorded before the width test, so a space that overflows can itself be the break. The
        // line then ends before it and the next begins after it.
        if (byte == ' ') {
            breakAt = pos + 1;
            breakCount = c;
        }
        w += m_font->IsEscape(byte) ? m_font->GetEscapeSize(item).width
                                     : m_font->Glyph(byte).advance;
        ++k;
        // Letter spacing is added only after this test, so the gap behind a line's last item does
        // not count. Take width 50, no margins, advance 10 and spacing 1: in "ab cdef" the d would
        // reach 54, so the first line gets 2 items from byte 0 and the second 4 items from byte 3.
        if (w + 2 * m_margins.x > width) {
            if (breakAt != 0) {
                const std::size_t next = breakAt;
                endLine(breakCount, next);
                pos = next;
            } else if (c > 0) {
                endLine(c, pos); // the item that overflowed starts the next line
            } else {
                // The first item of the line is too wide by itself. It gets a line of its own, as
                // otherwise the loop would never move past it.
                pos += item.size();
                endLine(1, pos);
            }
            continue;
        }
        if (byte != ' ') {
            // Spaces inside the line are counted here, once an item follows them.
            c = k;
        }
        w += spacing;
        pos += item.size();
    }
    // Runs even with nothing left over, so a text that ends in a line break has an empty last
    // line.
    endLine(c, pos);
    // A scrolled box keeps its first visible line, as far as the new text reaches.
    m_firstVisible = std::min(m_firstVisible, LineCount());

    // The order matters: pictures shift the baselines set first, and a free height is taken from
    // the final baseline of the last line.
    SetLineBaselines();
    FitInlinePictures();
    SetBoxSize(height, width);
}

void CTextBox::SetLineBaselines() {
    // With a top margin of 2, ascent 10 and gap 7 the baselines are 12, 29 and 46.
    std::int32_t baseline = m_margins.y + m_font->LargestAscent();
    for (std::int32_t i = 0; i < LineCount(); ++i) {
        if (i > 0) {
            baseline += m_lineGap + m_font->LargestAscent();
        }
        m_lines.GetAt(i)->baseline = static_cast<std::int16_t>(baseline);
    }
}

// Moves lines down where an inline picture is taller or deeper than the font, and carries each
// move on to the lines below through shift. With baselines 12, 29 and 46, gap 7 and largest
// descent 4, a picture of height 20 and descent 6 in the second line needs 7 + 14 below the first,
// so that line moves to 33. Its 2 extra rows of descent join the 4 rows moved, and the third line
// lands on 52.
void CTextBox::FitInlinePictures() {
    const int escapes = m_font->EscapeCount();
    std::int32_t shift = 0;
    std::int32_t previousBaseline = 0;
    std::int32_t previousExtra = 0;
    for (std::int32_t i = 0; i < LineCount(); ++i) {
        TextBoxLine& line = *m_lines.GetAt(i);
        std::int32_t baseline = line.baseline + shift;
        const std::int32_t placed = baseline;
        std::int32_t extra = 0;
        const kit::TextBytes bytes = LineBytes(line);
        std::size_t pos = 0;
        for (std::int32_t n = 0; n < line.count; ++n) {
            const kit::TextBytes item = kit::ItemAt(bytes, pos, escapes);
            if (item.empty()) {
                break;
            }
            pos += item.size();
            if (item[0] != kit::kEscapeInlinePicture) {
                continue;
            }
            const kit::ItemSize size = m_font->GetEscapeSize(item);
            const std::int32_t h = size.height;
            const std::int32_t d = size.descent;
            // The first line has no line above it; the part of the picture above the baseline only
            // has to fit below row 0.
            if (i == 0) {
                baseline = std::max(baseline, h - d);
            } else if (baseline - previousBaseline - previousExtra < m_lineGap - d + h) {
                baseline = previousExtra - d + previousBaseline + m_lineGap + h;
            }
            extra = std::max(extra, d - m_font->LargestDescent());
        }
        line.baseline = static_cast<std::int16_t>(baseline);
        if (baseline != placed || extra > 0) {
            shift += baseline - placed + extra;
        }
        previousBaseline = baseline;
        previousExtra = extra;
    }
}

void CTextBox::SetBoxSize(std::int16_t height, std::int16_t width) {
    if (height != -1) {
        m_box = Rect16(0, 0, width, height);
        return;
    }
    // The bottom edge is exclusive, hence the 1: last baseline 52, margin 2 and descent 4 give a
    // height of 59.
    const TextBoxLine* last = m_lines.GetAt(LineCount() - 1);
    const std::int32_t bottom =
        last->baseline + m_margins.y + m_font->MaxDescent(LineBytes(*last), last->count) + 1;
    m_box = Rect16(0, 0, width, static_cast<std::int16_t>(bottom));
}

// Rows left under the last line, never negative. A box 100 high with its last baseline at 46 and
// descent 4 has 49 to spare.
std::int16_t CTextBox::SpareHeight() const {
    const TextBoxLine* last = m_lines.GetAt(LineCount() - 1);
    if (last == nullptr) {
        return 0;
    }
    const std::int32_t descent =
        std::max(m_font->MaxDescent(LineBytes(*last), last->count), m_font->LargestDescent());
    return static_cast<std::int16_t>(std::max(m_box.bottom - last->baseline - descent - 1, 0));
}

void CTextBox::DrawLines() {
    if (m_picture == 0) {
        return;
    }
    m_font->SetTarget(m_picture);
    // The font is only borrowed, so its colour is put back after drawing.
    const std::uint8_t savedColour = m_font->m_currentColour;
    if (m_textColour != kFontDefault) {
        m_font->m_currentColour = static_cast<std::uint8_t>(m_textColour & 0xFF);
    }
    const std::int32_t count = LineCount();
    std::int32_t scrolled = 0;
    std::int32_t spare = 0;
    const std::uint8_t vertical = Vertical(m_flags);
    if (m_firstVisible > 0) {
        scrolled = m_lines.GetAt(m_firstVisible - 1)->baseline - m_margins.y + m_lineGap;
    } else if (m_kind == kInBox && vertical != text_align::kTop) {
        spare = SpareHeight();
    }
    for (std::int32_t i = m_firstVisible; i < count; ++i) {
        const TextBoxLine& line = *m_lines.GetAt(i);
        std::int32_t baseline = line.baseline - scrolled;
        if (vertical == text_align::kBottom) {
            baseline += spare;
        } else if (vertical == text_align::kMiddle) {
            baseline += spare >> 1;
        } else if (vertical == text_align::kSpreadVertically) {
            // The last line takes all the spare rows exactly, and a single line therefore sits at
            // the bottom. Four lines with 10 spare rows move by 0, 3, 7 and 10; the rounded step
            // would give the last one 11.
            if (count == 1 || i == count - 1) {
                baseline += spare;
            } else {
                const double step = static_cast<double>(spare) / (count - 1) + 0.5;
                baseline += static_cast<std::int32_t>(step * i);
            }
        }
        DrawLine(line, static_cast<std::int16_t>(baseline));
    }
    m_font->m_currentColour = savedColour;
}

void CTextBox::DrawLine(const TextBoxLine& line, std::int16_t baseline) {
    const kit::TextBytes bytes = LineBytes(line);
    const std::int32_t x = AlignedX(m_font->MeasureWidth(bytes, line.count));
    m_font->SetPen(static_cast<std::int16_t>(x), baseline);
    if (Horizontal(m_flags) == text_align::kSpread) {
        // Each line is stretched to the width between the margins, the last line of the text
        // included.
        const std::int32_t lineWidth = std::max(Width(m_box) - 2 * m_margins.x, 0);
        m_font->DrawJustified(bytes, line.count, static_cast<std::int16_t>(lineWidth));
    } else {
        m_font->DrawItems(bytes, line.count);
    }
}

void CTextBox::ClearBackground() {
    const kit::PictureBits bits = kit::PicturePixels(m_picture);
    if (!bits) {
        return;
    }
    const auto fill = [&](const Rect16& r) {
        // Clipped to the picture, so a box larger than its picture writes no byte outside it. A
        // rectangle turned inside out by a thick frame fills nothing.
        for (std::int32_t y = std::max<std::int32_t>(r.top, 0); y < std::min<std::int32_t>(r.bottom, bits.height); ++y) {
            const std::int32_t left = std::max<std::int32_t>(r.left, 0);
            const std::int32_t right = std::min<std::int32_t>(r.right, bits.width);
            if (left < right) {
                std::fill(bits.Row(y) + left, bits.Row(y) + right, m_backgroundColour);
            }
        }
    };
    if (m_backgroundPicture == -1) {
        if (m_frameThickness > 0) {
            fill(Rect16(static_cast<std::int16_t>(m_box.left + m_frameThickness),
                        static_cast<std::int16_t>(m_box.top + m_frameThickness),
                        static_cast<std::int16_t>(m_box.right - m_frameThickness),
                        static_cast<std::int16_t>(m_box.bottom - m_frameThickness)));
            DrawFrame();
        } else {
            fill(m_box);
        }
        return;
    }
    // Fetching this picture may load it and make the pixels in bits invalid, so fill must not be
    // used from here on.
    const std::int16_t pictureHeight = static_cast<std::int16_t>(kit::PicturePixels(m_backgroundPicture).height);
    m_font->SetTarget(m_picture);
    // The row passed is that of the picture's bottom edge: offset 0 and height 40 give 39.
    m_font->BlitPicture(m_backgroundPictureOffset.x,
                        static_cast<std::int16_t>(m_backgroundPictureOffset.y + pictureHeight - 1),
                        m_backgroundPicture, 0, true);
    if (m_frameThickness > 0) {
        DrawFrame();
    }
}

void CTextBox::DrawFrame() {
    // Limited to half the box, so the rings never cross: thickness 8 in a box 10 high draws 5.
    const std::int32_t thickness =
        std::min({static_cast<std::int32_t>(m_frameThickness), Width(m_box) / 2, Height(m_box) / 2});
    // The font's default colour stands for its ink.
    const std::uint8_t colour = m_frameColour == kFontDefault
                                    ? m_font->InkColour()
                                    : static_cast<std::uint8_t>(m_frameColour & 0xFF);
    Rect16 r = m_box;
    for (std::int32_t i = 0; i < thickness; ++i) {
        FramePictureRect(m_picture, &r, colour);
        r = Rect16(static_cast<std::int16_t>(r.left + 1), static_cast<std::int16_t>(r.top + 1),
                   static_cast<std::int16_t>(r.right - 1), static_cast<std::int16_t>(r.bottom - 1));
    }
}
