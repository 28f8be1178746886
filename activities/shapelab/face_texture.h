// One face's texture: the face's pixels in the face's own box, painted by the painting tools,
// mapped onto the solid by the renderer and shown over the net by an anim of its own.
#pragma once

#include <cstdint>
#include <vector>

class CZebAnim;

// A box of net space: left and bottom inside, right and top just outside.
struct FaceBox {
    std::int32_t left{0};
    std::int32_t bottom{0};
    std::int32_t right{0};
    std::int32_t top{0};
};

class CFaceTexture {
public:
    CFaceTexture() = default;
    CFaceTexture(const CFaceTexture&) = delete;
    CFaceTexture& operator=(const CFaceTexture&) = delete;
    CFaceTexture(CFaceTexture&& other) noexcept;
    CFaceTexture& operator=(CFaceTexture&& other) noexcept;
    // Frees nothing of the stage: Free does, while the engine runs.
    ~CFaceTexture() = default;

    // Sets the box (net space) and the face number; allocates the texture rows (cleared to 0)
    // and the backup rows, and replaces the picture by a transparent (width + 1) x (height + 1)
    // one shown by an anim at stage (left, 479 - top). Answers 0 for an empty box.
    std::int32_t SetBox(const FaceBox& box, std::int32_t index);
    // Disposes the anim, frees the picture and both row sets; index -2, changed 0.
    void Free();
    // This record becomes a copy of the other's box, size, index and texture rows, without
    // backup rows, picture or anim; changed 0.
    void CopyFrom(const CFaceTexture& other);
    // Copies the other's texture pixels (same size) into this one.
    void CopyPixels(const CFaceTexture& other);

    // Writes the current colour at a texture pixel when its net point lies on this face.
    void PutPixel(std::int32_t row, std::int32_t column);
    // A line between two net points drawn into this face only; 1 when any point was drawn.
    std::int32_t DrawLine(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                          std::uint8_t colour, std::int32_t thickness);
    // The brush at a net point when it lies on this face (1), else 0.
    std::int32_t PlotPoint(std::int32_t x, std::int32_t y, std::uint8_t colour,
                           std::int32_t thickness);
    // Sets the current colour and writes it to a square of the thickness (0..3) around a texture
    // pixel, each pixel only when its net point lies on this face.
    void PlotBrush(std::int32_t row, std::int32_t column, std::uint8_t colour,
                   std::int32_t thickness);
    // The outline of the box of two net points as four lines into this face; 1 when any drew.
    std::int32_t DrawRect(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                          std::uint8_t colour, std::int32_t thickness);

    // Whether the texture pixel's net point lies on this face (false outside the texture).
    bool Covers(std::int32_t row, std::int32_t column) const;

    std::int32_t Width() const { return m_width; }
    std::int32_t Height() const { return m_height; }
    const FaceBox& Box() const { return m_box; }
    std::int32_t Index() const { return m_index; }
    std::int16_t Picture() const { return m_picture; }
    CZebAnim* Anim() const { return m_anim; }
    bool Changed() const { return m_changed; }
    void MarkChanged() { m_changed = true; }
    void ClearChanged() { m_changed = false; }
    std::uint8_t CurrentColour() const { return m_colour; }
    void SetCurrentColour(std::uint8_t colour) { m_colour = colour; }

    // Texture row r holds net y = bottom + r (rows count upwards); 0 marks a pixel outside the
    // face. Row pointers are valid until the next SetBox or Free.
    std::uint8_t* Row(std::int32_t row) { return m_texture.data() + Offset(row, 0); }
    const std::uint8_t* Row(std::int32_t row) const { return m_texture.data() + Offset(row, 0); }
    std::uint8_t Texel(std::int32_t row, std::int32_t column) const {
        return m_texture[Offset(row, column)];
    }
    bool Contains(std::int32_t row, std::int32_t column) const {
        return row >= 0 && row < m_height && column >= 0 && column < m_width;
    }
    std::vector<std::uint8_t>& Pixels() { return m_texture; }
    const std::vector<std::uint8_t>& Pixels() const { return m_texture; }
    std::vector<std::uint8_t>& Backup() { return m_backup; }

private:
    std::size_t Offset(std::int32_t row, std::int32_t column) const {
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(m_width) +
               static_cast<std::size_t>(column);
    }

    std::int16_t m_picture{-1};
    CZebAnim* m_anim{nullptr};
    std::vector<std::uint8_t> m_backup;
    bool m_changed{false};
    std::int32_t m_width{0};
    std::int32_t m_height{0};
    FaceBox m_box;
    std::int32_t m_index{-1};
    std::vector<std::uint8_t> m_texture;
    std::uint8_t m_colour{0};
};

// Visits every point of the integer line between two net points, ordered by x.
template <typename Visit>
void WalkLine(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, Visit visit) {
    if (x1 > x2) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    const std::int32_t dx = x2 - x1;
    const std::int32_t dy = y2 > y1 ? y2 - y1 : y1 - y2;
    const std::int32_t stepY = y2 > y1 ? 1 : -1;
    std::int32_t x = x1;
    std::int32_t y = y1;
    if (dx >= dy) {
        std::int32_t error = 2 * dy - dx;
        for (std::int32_t i = 0; i <= dx; ++i) {
            visit(x, y);
            if (error > 0) {
                y += stepY;
                error -= 2 * dx;
            }
            error += 2 * dy;
            ++x;
        }
    } else {
        std::int32_t error = 2 * dx - dy;
        for (std::int32_t i = 0; i <= dy; ++i) {
            visit(x, y);
            if (error > 0) {
                ++x;
                error -= 2 * dy;
            }
            error += 2 * dx;
            y += stepY;
        }
    }
}
