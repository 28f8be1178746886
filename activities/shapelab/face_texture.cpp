/*
 * Keeps the pixels of one face and paints into them with brushes, lines and rectangles. SetBox
 * comes first, as it sizes the rows and creates the picture and anim. DrawRect is made of DrawLine
 * calls, DrawLine of a PlotPoint for each point, and PlotPoint turns a net point into a row and
 * column for PlotBrush. The region buffer tells which net points belong to the face, so a stroke
 * across several faces leaves only its own part in each texture. Painting changes the texture rows
 * and m_changed, not the picture.
 */
#include "activities/shapelab/face_texture.h"

#include "activities/shapelab/region_buffer.h"
#include "engine/game_calls.h"

#include <algorithm>
#include <utility>

namespace {

// The square each thickness paints around a pixel: rows r + top .. r + bottom, columns
// c + left .. c + right (rows count upwards).
struct BrushSquare {
    std::int32_t rowFrom, rowTo, columnFrom, columnTo;
};
// Indexed by thickness: 2 x 2, 3 x 3, 4 x 4 and 5 x 5 pixels. The even sizes have no middle pixel,
// so they reach one further up and to the left.
constexpr BrushSquare kBrushes[4] = {
    {0, 1, -1, 0},
    {-1, 1, -1, 1},
    {-1, 2, -2, 1},
    {-2, 2, -2, 2},
};

} // namespace

CFaceTexture::CFaceTexture(CFaceTexture&& other) noexcept {
    *this = std::move(other);
}

CFaceTexture& CFaceTexture::operator=(CFaceTexture&& other) noexcept {
    if (this != &other) {
        // Picture and anim pass to this record and the source forgets them, so that one record
        // alone frees them. What this record held on the stage is overwritten, not freed, so Free
        // has to run on it first.
        m_picture = std::exchange(other.m_picture, -1);
        m_anim = std::exchange(other.m_anim, nullptr);
        m_backup = std::move(other.m_backup);
        m_changed = std::exchange(other.m_changed, false);
        m_width = std::exchange(other.m_width, 0);
        m_height = std::exchange(other.m_height, 0);
        m_box = std::exchange(other.m_box, FaceBox{});
        m_index = std::exchange(other.m_index, -1);
        m_texture = std::move(other.m_texture);
        m_colour = other.m_colour;
    }
    return *this;
}

std::int32_t CFaceTexture::SetBox(const FaceBox& box, std::int32_t index) {
    // An inverted box is refused before Free runs, so the old face stays as it was.
    if (box.right < box.left || box.top < box.bottom) {
        return 0;
    }
    // Free resets the index and empties the rows, so it must come before the new values are set.
    Free();
    m_box = box;
    m_index = index;
    m_width = box.right - box.left;
    m_height = box.top - box.bottom;
    const auto size = static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height);
    m_texture.assign(size, 0);
    m_backup.assign(size, 0);
    m_picture = SpriteNew(static_cast<std::int16_t>(m_width + 1),
                          static_cast<std::int16_t>(m_height + 1), 1);
    // Net y counts upwards and stage y downwards, so the box's top edge gives the anim's upper
    // edge.
    m_anim = AnimNew(static_cast<std::int16_t>(box.left),
                     static_cast<std::int16_t>(kNetFlip + 1 - box.top), m_picture);
    return 1;
}

void CFaceTexture::Free() {
    // The anim shows the picture, so it is disposed before the picture is freed.
    if (m_anim != nullptr) {
        AnimDispose(m_anim);
        m_anim = nullptr;
    }
    if (m_picture > 0) {
        SpriteFree(m_picture);
    }
    m_picture = -1;
    m_texture.clear();
    m_texture.shrink_to_fit();
    m_backup.clear();
    m_backup.shrink_to_fit();
    // PlotPoint draws nothing while the index is negative.
    m_index = -2;
    m_changed = false;
}

void CFaceTexture::CopyFrom(const CFaceTexture& other) {
    m_box = other.m_box;
    m_width = other.m_width;
    m_height = other.m_height;
    m_index = other.m_index;
    m_texture = other.m_texture;
    // The picture, anim, backup rows and current colour of this record stay as they were.
    m_changed = false;
}

void CFaceTexture::CopyPixels(const CFaceTexture& other) {
    if (other.m_texture.size() == m_texture.size()) {
        m_texture = other.m_texture;
    }
}

bool CFaceTexture::Covers(std::int32_t row, std::int32_t column) const {
    // With a box at left 10 and bottom 5, row 3 and column 4 ask for net point (14, 8).
    return Contains(row, column) &&
           RegionAt(m_box.left + column, m_box.bottom + row) == m_index;
}

void CFaceTexture::PutPixel(std::int32_t row, std::int32_t column) {
    if (Covers(row, column)) {
        m_texture[Offset(row, column)] = m_colour;
        m_changed = true;
    }
}

void CFaceTexture::PlotBrush(std::int32_t row, std::int32_t column, std::uint8_t colour,
                             std::int32_t thickness) {
    m_colour = colour;
    // A thickness outside the table takes the nearest entry, so 7 paints as 3.
    const BrushSquare& square = kBrushes[std::clamp(thickness, 0, 3)];
    for (std::int32_t r = row + square.rowFrom; r <= row + square.rowTo; ++r) {
        for (std::int32_t c = column + square.columnFrom; c <= column + square.columnTo; ++c) {
            if (Covers(r, c)) {
                m_texture[Offset(r, c)] = colour;
            }
        }
    }
    // The centre is a point found on the face; it is written even where a region pixel
    // at the face's edge disagrees, but never outside the texture.
    if (Contains(row, column)) {
        m_texture[Offset(row, column)] = colour;
    }
    m_changed = true;
}

std::int32_t CFaceTexture::PlotPoint(std::int32_t x, std::int32_t y, std::uint8_t colour,
                                     std::int32_t thickness) {
    if (RegionAt(x, y) != m_index || m_index < 0) {
        return 0;
    }
    PlotBrush(y - m_box.bottom, x - m_box.left, colour, thickness);
    return 1;
}

std::int32_t CFaceTexture::DrawLine(std::int32_t x1, std::int32_t y1, std::int32_t x2,
                                    std::int32_t y2, std::uint8_t colour,
                                    std::int32_t thickness) {
    std::int32_t drawn = 0;
    // Each point is tested on its own, so the ends may lie off the face; one point on it is enough
    // for an answer of 1.
    WalkLine(x1, y1, x2, y2, [&](std::int32_t x, std::int32_t y) {
        drawn |= PlotPoint(x, y, colour, thickness);
    });
    return drawn;
}

std::int32_t CFaceTexture::DrawRect(std::int32_t x1, std::int32_t y1, std::int32_t x2,
                                    std::int32_t y2, std::uint8_t colour,
                                    std::int32_t thickness) {
    std::int32_t drawn = DrawLine(x1, y1, x2, y1, colour, thickness);
    drawn |= DrawLine(x2, y1, x2, y2, colour, thickness);
    drawn |= DrawLine(x2, y2, x1, y2, colour, thickness);
    drawn |= DrawLine(x1, y2, x1, y1, colour, thickness);
    return drawn;
}
