// Raster text: a text item draws its lines in one of the font file's raster faces into a sprite
// of its own and shows it on the stage. Nothing in the game makes one (the game's own text goes
// through the kit's bitmap fonts); the engine keeps the list and consults it all the same.
#pragma once

#include "media/rect_list.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CDibG;
class CPurgeList;
class CSprite;

// One face of the font file, by the font number text items use.
struct RasterFont {
    std::int32_t number;
    const char* face;
    std::int32_t height;
    std::int32_t width;
    bool bold;
    bool italic;
};

// The font with that number; null for a number the table does not hold.
const RasterFont* FindRasterFont(std::int32_t number);

// A text item: its lines drawn in ink on a transparent sprite, placed at a stage point.
class CText {
public:
    // One line as laid out: its text, where it starts in the item and its width in pixels.
    struct Line {
        std::string text;
        std::int32_t x{0};
        std::int32_t y{0};
        std::int32_t width{0};
    };

    // Lays the text (Latin-1; lines end at CR, LF or CR LF) out in the font and draws it into
    // the item's sprite in palette index ink. An unknown font number leaves the item empty.
    // Raises std::bad_alloc when the sprite's pixels cannot be had.
    CText(std::string_view text, std::int32_t font, POINT position, std::uint8_t ink,
          CPurgeList& purgeList);
    ~CText();
    CText(const CText&) = delete;
    CText& operator=(const CText&) = delete;

    const std::vector<Line>& Lines() const { return m_lines; }
    std::int32_t Font() const { return m_font; }
    POINT Position() const { return m_position; }
    std::int32_t Width() const { return m_width; }
    std::int32_t Height() const { return m_height; }
    const CSprite* Sprite() const { return m_sprite.get(); }

    // The index of the line whose box holds the stage point: from half a space before the line
    // to half a space after it, and the font's height down. -1 for none.
    std::int32_t LineAt(POINT p) const;
    // The index, counted over all lines, of the word (words separated by single blanks) whose
    // span widened by half a space on each side holds the stage point; -1 for none.
    std::int32_t WordAt(POINT p) const;
    // The number of words separated by blanks, carriage returns or line feeds.
    std::int32_t WordCount() const;
    // Draws the item on the surface, cut to the clip rectangle (null: the whole surface).
    void Draw(CDibG& surface, const RECT* clip) const;
    // Whether the item's box holds the stage point.
    bool Contains(POINT p) const;

private:
    std::string m_text;
    std::int32_t m_font{0};
    POINT m_position{};
    std::int32_t m_width{0};
    std::int32_t m_height{0};
    std::int32_t m_spaceWidth{0};
    std::vector<Line> m_lines;
    std::unique_ptr<CSprite> m_sprite;
};
