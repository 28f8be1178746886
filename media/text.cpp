/*
 * Renders a string once into a sprite of its own and then answers which line or word lies under a
 * point. The constructor finds the font, splits and measures the lines, and copies their rendered
 * pixels in the ink colour onto a transparent picture. LineAt and WordAt use the kept line boxes,
 * and WordAt measures prefixes with the same font request, so hits follow the widths used for
 * layout. Draw only passes the finished sprite to the surface.
 */
#include "media/text.h"

#include "media/dib.h"
#include "media/sprite.h"
#include "platform/font_resources.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

constexpr std::array<RasterFont, 12> kFonts = {{
    {0, "FONTSYS", 15, 4, false, false},
    {10, "Wobblet", 12, 7, false, false},
    {13, "FONT0013", 13, 5, false, false},
    {15, "FONT0015", 15, 6, false, false},
    {16, "FONT0016", 15, 6, true, false},
    {17, "FONT0017", 15, 7, false, true},
    {21, "FONT0021", 21, 9, false, false},
    {22, "FONT0022", 21, 9, true, false},
    {27, "FONT0027", 24, 10, false, false},
    {28, "FONT0028", 24, 10, true, false},
    {35, "FONT0035", 35, 16, false, false},
    {36, "FONT0036", 36, 16, false, false},
}};

platform::FontRequest RequestFor(const RasterFont& font) {
    return {font.face, font.height, font.width, font.bold, font.italic};
}

// The text's lines: split at CR LF, CR or LF.
std::vector<std::string> SplitLines(std::string_view text) {
    // Starting with one line means empty text yields one empty line, and a final break yields an
    // empty last line.
    std::vector<std::string> lines(1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            // Skipping the LF makes CR LF one break; otherwise each such pair would add a blank
            // line.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
            lines.emplace_back();
        } else {
            lines.back().push_back(c);
        }
    }
    return lines;
}

} // namespace

const RasterFont* FindRasterFont(std::int32_t number) {
    const auto found = std::find_if(kFonts.begin(), kFonts.end(),
                                    [number](const RasterFont& f) { return f.number == number; });
    return found != kFonts.end() ? &*found : nullptr;
}

CText::CText(std::string_view text, std::int32_t font, POINT position, std::uint8_t ink,
             CPurgeList& purgeList)
    : m_text(text), m_font(font), m_position(position) {
    const RasterFont* face = FindRasterFont(font);
    // An unknown font leaves no lines and no sprite, so LineAt finds nothing and Draw does
    // nothing.
    if (face == nullptr) {
        return;
    }
    const platform::FontRequest request = RequestFor(*face);
    m_spaceWidth = platform::MeasureText(request, " ");
    std::int32_t y = 0;
    for (std::string& line : SplitLines(text)) {
        // Measured here because the string is moved into m_lines below.
        const std::int32_t width = platform::MeasureText(request, line);
        m_width = std::max(m_width, width);
        m_lines.push_back({std::move(line), 0, y, width});
        // Blank lines take a full row too: three lines in font 15, 15 pixels high, start at 0, 15
        // and 30 and make a height of 45.
        y += face->height;
    }
    m_height = y;
    if (m_width <= 0 || m_height <= 0) {
        return;
    }

    // CreateBlank makes the sprite not purgeable, as it must be: its pixels come from no item and
    // could not be reloaded.
    m_sprite = std::make_unique<CSprite>(0, purgeList);
    m_sprite->CreateBlank(m_width, m_height);
    m_sprite->SetProgramMade(true);
    m_sprite->SetTransparent(true);
    for (const Line& line : m_lines) {
        const platform::TextLine drawn = platform::RenderText(request, line.text);
        // Rendered text may exceed the picture, and copying it whole would write past the pixel
        // block. A 17-row rendering at y 30 of 45 is cut to 15 rows.
        const std::int32_t rows = std::min(drawn.height, m_height - line.y);
        const std::int32_t columns = std::min(drawn.width, m_width - line.x);
        for (std::int32_t row = 0; row < rows; ++row) {
            // The two row lengths differ: sprite rows are padded to a multiple of 4, so width 13
            // takes 16 bytes, while rendered rows are exactly drawn.width bytes.
            std::uint8_t* out = m_sprite->Pixels() +
                                static_cast<std::size_t>(line.y + row) * m_sprite->Stride() + line.x;
            const std::uint8_t* in = drawn.pixels.data() + static_cast<std::size_t>(row) * drawn.width;
            for (std::int32_t x = 0; x < columns; ++x) {
                // Writing only set pixels keeps the background at 0, and keeps what another line
                // has already drawn where renderings overlap.
                if (in[x] != 0) {
                    out[x] = ink;
                }
            }
        }
    }
}

CText::~CText() = default;

bool CText::Contains(POINT p) const {
    return p.x >= m_position.x && p.x < m_position.x + m_width && p.y >= m_position.y &&
           p.y < m_position.y + m_height;
}

std::int32_t CText::LineAt(POINT p) const {
    const RasterFont* face = FindRasterFont(m_font);
    if (face == nullptr) {
        return -1;
    }
    const std::int32_t x = p.x - m_position.x;
    const std::int32_t y = p.y - m_position.y;
    const std::int32_t half = m_spaceWidth / 2;
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        const Line& line = m_lines[i];
        if (x >= line.x - half && x < line.x + line.width + half && y >= line.y &&
            y < line.y + face->height) {
            return static_cast<std::int32_t>(i);
        }
    }
    return -1;
}

std::int32_t CText::WordAt(POINT p) const {
    const std::int32_t lineIndex = LineAt(p);
    if (lineIndex < 0) {
        return -1;
    }
    // LineAt found a line, so the font is known and the pointer is not null.
    const platform::FontRequest request = RequestFor(*FindRasterFont(m_font));
    const std::int32_t half = m_spaceWidth / 2;
    std::int32_t word = 0;
    for (std::int32_t i = 0; i < lineIndex; ++i) {
        const std::string& text = m_lines[static_cast<std::size_t>(i)].text;
        // Words are numbered through the whole text, each line holding one more than its spaces:
        // in "go on" followed by "now", the second line starts at word 2.
        word += static_cast<std::int32_t>(std::count(text.begin(), text.end(), ' ')) + 1;
    }
    const Line& line = m_lines[static_cast<std::size_t>(lineIndex)];
    const std::int32_t x = p.x - m_position.x;
    std::size_t start = 0;
    // The equal case admits the empty word after a trailing space; the next start is then past the
    // end and stops the loop.
    while (start <= line.text.size()) {
        std::size_t end = line.text.find(' ', start);
        if (end == std::string::npos) {
            end = line.text.size();
        }
        const std::int32_t left =
            line.x + platform::MeasureText(request, std::string_view(line.text).substr(0, start));
        const std::int32_t right =
            line.x + platform::MeasureText(request, std::string_view(line.text).substr(0, end));
        // With a space of 4, a word ending at 30 takes x up to 31 and one starting at 34 takes it
        // from 32. The first match wins.
        if (x >= left - half && x < right + half) {
            return word;
        }
        ++word;
        start = end + 1;
    }
    return -1;
}

std::int32_t CText::WordCount() const {
    std::int32_t count = 0;
    bool inWord = false;
    for (const char c : m_text) {
        const bool separator = c == ' ' || c == '\r' || c == '\n';
        // Counts where a word begins, so a run of separators adds nothing: "a", two spaces, "b"
        // gives 2.
        if (!separator && !inWord) {
            ++count;
        }
        inWord = !separator;
    }
    return count;
}

void CText::Draw(CDibG& surface, const RECT* clip) const {
    if (!m_sprite) {
        return;
    }
    const RECT whole{0, 0, surface.Width(), surface.Height()};
    surface.DrawSpriteClipped(m_sprite.get(), &m_position, clip != nullptr ? clip : &whole, false);
}
