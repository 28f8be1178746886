/*
 * Draws 8-bit bitmaps as palette indices on a window canvas or as 32-bit colours on a page.
 * StretchDIBits clips and scales for both: it lists the source column of each destination pixel,
 * has MapColours fill the context's 256-entry map, passes rows to WriteRow, which reads that map,
 * and reports the changed rectangle to Drawn. MapColours must therefore run before the first
 * WriteRow of a draw, since the map otherwise still holds the previous draw's values.
 */
#include "platform/display_context.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace platform {

std::array<std::uint32_t, kPaletteSize> BitmapColours(ColorUsage usage, const BitmapInfo& info,
                                                      const LogicalPalette* palette,
                                                      const SystemPalette& display) {
    const PaletteEntries& entries = palette != nullptr ? palette->Entries() : display.Entries();
    std::array<std::uint32_t, kPaletteSize> colours{};
    for (std::size_t v = 0; v < kPaletteSize; ++v) {
        if (usage == ColorUsage::PaletteIndices) {
            const std::uint16_t index = info.indices[v];
            // An index above 255 falls back to entry 0, which keeps the read inside the palette.
            const PaletteEntry& e = entries[index < kPaletteSize ? index : 0];
            colours[v] = Rgb32(e.red, e.green, e.blue);
        } else {
            const RgbQuad& c = info.colors[v];
            colours[v] = Rgb32(c.red, c.green, c.blue);
        }
    }
    return colours;
}

// Only the pointer is stored, so the palette must outlive its selection. The system palette stays
// as it is until RealizePalette.
LogicalPalette* DeviceContext::SelectPalette(LogicalPalette* palette) {
    LogicalPalette* previous = m_palette;
    m_palette = palette;
    return previous;
}

int DeviceContext::StretchDIBits(int x, int y, int w, int h, int sx, int sy, int sw, int sh,
                                 const std::uint8_t* bits, const BitmapInfo& info,
                                 ColorUsage usage) {
    const BitmapInfoHeader& header = info.header;
    if (bits == nullptr || header.bitCount != 8 || header.width <= 0 || header.height == 0 ||
        w <= 0 || h <= 0 || sw <= 0 || sh <= 0) {
        return 0;
    }
    const int dibWidth = header.width;
    const int dibHeight = std::abs(header.height);
    const bool topDown = header.height < 0;
    const int stride = DibStride(dibWidth);

    // Destination columns inside the context, each with its source column inside the bitmap.
    std::vector<int> columns;
    columns.reserve(static_cast<std::size_t>(w));
    int firstX = -1;
    for (int i = 0; i < w; ++i) {
        const int dx = x + i;
        // The product is taken in 64 bits because i * sw can exceed an int. The division rounds
        // down: w = 3 and sw = 5 give source offsets 0, 1 and 3.
        const int srcX = sx + static_cast<int>(static_cast<std::int64_t>(i) * sw / w);
        const bool inside = dx >= 0 && dx < Width() && srcX >= 0 && srcX < dibWidth;
        if (!inside) {
            if (firstX >= 0) {
                // dx and srcX never decrease, so once the run has begun and a column falls
                // outside, no later one can be inside. The kept columns thus fill adjacent pixels
                // from firstX.
                break;
            }
            continue;
        }
        if (firstX < 0) {
            firstX = dx;
        }
        columns.push_back(srcX);
    }
    if (columns.empty()) {
        return 0;
    }

    MapColours(usage, info);
    int drawn = 0;
    int top = -1;
    for (int j = 0; j < h; ++j) {
        const int dy = y + j;
        if (dy < 0 || dy >= Height()) {
            continue;
        }
        // Row j from the top of the source rectangle, as a row in memory order.
        const int fromTop = static_cast<int>(static_cast<std::int64_t>(j) * sh / h);
        // Bottom-up, the top of the source rectangle is its highest memory row: sy = 0, sh = 3 and
        // h = 3 read rows 2, 1, 0.
        const int memoryRow = topDown ? sy + fromTop : sy + sh - 1 - fromTop;
        if (memoryRow < 0 || memoryRow >= dibHeight) {
            continue;
        }
        WriteRow(firstX, dy, bits + static_cast<std::ptrdiff_t>(memoryRow) * stride, columns.data(),
                 static_cast<int>(columns.size()));
        if (top < 0) {
            top = dy;
        }
        ++drawn;
    }
    if (drawn > 0) {
        // The drawn rows form one unbroken run, because dy and memoryRow each move in one
        // direction only, so the first row and the row count give the exact rectangle.
        Drawn({firstX, top, static_cast<int>(columns.size()), drawn});
    }
    return drawn;
}

IndexedDC::IndexedDC(IndexedCanvas canvas, DrawnHook drawn, SystemPalette& display)
    : m_canvas(canvas), m_drawn(std::move(drawn)), m_display(display) {}

int IndexedDC::RealizePalette() {
    return SelectedPalette() != nullptr ? m_display.Realize(*SelectedPalette()) : 0;
}

// Palette indices become system indices without a look at the selected palette, so they show its
// colours only while it is realised. Colour tables are matched to the system colours of this
// moment; pixels already written are not matched again after a palette change.
void IndexedDC::MapColours(ColorUsage usage, const BitmapInfo& info) {
    for (std::size_t v = 0; v < kPaletteSize; ++v) {
        if (usage == ColorUsage::PaletteIndices) {
            const std::uint16_t index = info.indices[v];
            m_map[v] = static_cast<std::uint8_t>(index < kPaletteSize ? index : 0);
        } else {
            const RgbQuad& c = info.colors[v];
            m_map[v] = static_cast<std::uint8_t>(
                NearestEntry(m_display.Entries(), c.red, c.green, c.blue));
        }
    }
    m_identity = true;
    for (std::size_t v = 0; v < kPaletteSize; ++v) {
        m_identity = m_identity && m_map[v] == v;
    }
}

void IndexedDC::WriteRow(int x, int y, const std::uint8_t* sourceRow, const int* columns,
                         int count) {
    std::uint8_t* out = m_canvas.pixels + static_cast<std::ptrdiff_t>(y) * m_canvas.stride + x;
    // Columns only ever grow, so the last one count - 1 past the first means a 1:1 row.
    if (columns[count - 1] - columns[0] == count - 1) {
        // Steps between neighbouring columns differ by at most one, so a repeated and a skipped
        // column cannot cancel out and pass for a 1:1 row.
        const std::uint8_t* in = sourceRow + columns[0];
        if (m_identity) {
            std::memcpy(out, in, static_cast<std::size_t>(count));
        } else {
            for (int i = 0; i < count; ++i) {
                out[i] = m_map[in[i]];
            }
        }
        return;
    }
    for (int i = 0; i < count; ++i) {
        out[i] = m_map[sourceRow[columns[i]]];
    }
}

void IndexedDC::CopyWithin(int x, int y, int w, int h, int sx, int sy) {
    // Cut the block so that both its source and its destination lie on the canvas.
    const int left = std::max({0, -x, -sx});
    const int top = std::max({0, -y, -sy});
    const int right = std::min({w, m_canvas.width - x, m_canvas.width - sx});
    const int bottom = std::min({h, m_canvas.height - y, m_canvas.height - sy});
    if (right <= left || bottom <= top) {
        return;
    }
    // The cut bounds are offsets within the block, shared by source and destination: x = -2 with
    // sx = 0 gives left = 2, so column 2 is copied to column 0.
    const auto row = [&](int r, int originX, int originY) {
        return m_canvas.pixels + static_cast<std::ptrdiff_t>(originY + r) * m_canvas.stride +
               originX + left;
    };
    const auto width = static_cast<std::size_t>(right - left);
    // Moving down, copy the last row first so no source row is overwritten before it is read.
    if (y > sy) {
        for (int r = bottom - 1; r >= top; --r) {
            std::memmove(row(r, x, y), row(r, sx, sy), width);
        }
    } else {
        // This order also serves y == sy, where a row may overlap itself sideways; memmove handles
        // that.
        for (int r = top; r < bottom; ++r) {
            std::memmove(row(r, x, y), row(r, sx, sy), width);
        }
    }
    Drawn(DrawRect{x + left, y + top, right - left, bottom - top});
}

void IndexedDC::Drawn(const DrawRect& rect) {
    if (m_drawn) {
        m_drawn(rect);
    }
}

Rgb32DC::Rgb32DC(Rgb32Canvas canvas, SystemPalette& display)
    : m_canvas(canvas), m_display(display) {}

// RasterCaps is among the 0 answers, so RC_PALETTE is clear and callers see a device without a
// palette.
int Rgb32DC::GetDeviceCaps(DeviceCap cap) const {
    switch (cap) {
    case DeviceCap::BitsPixel:
        return 24;
    case DeviceCap::Planes:
        return 1;
    default:
        return 0;
    }
}

void Rgb32DC::MapColours(ColorUsage usage, const BitmapInfo& info) {
    m_map = BitmapColours(usage, info, SelectedPalette(), m_display);
}

void Rgb32DC::WriteRow(int x, int y, const std::uint8_t* sourceRow, const int* columns, int count) {
    std::uint32_t* out = m_canvas.pixels + static_cast<std::ptrdiff_t>(y) * m_canvas.stride + x;
    for (int i = 0; i < count; ++i) {
        out[i] = m_map[sourceRow[columns[i]]];
    }
}

} // namespace platform
