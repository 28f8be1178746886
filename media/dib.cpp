/*
 * Keeps 8-bit pictures in memory and fills, copies, stretches and draws them. Creating a surface
 * sets its header, colours, pixel block and row table, and row access then goes through that
 * table, so callers count y from the top whichever way memory runs. Picture files pass through one
 * reader of bitmap bytes, which checks sizes and format before it creates anything. Drawing to a
 * device turns the source row back into memory order. Creation does nothing on a surface that
 * exists, so Free must come before a new size.
 */
#include "media/dib.h"

#include "media/display.h"
#include "media/palette.h"
#include "platform/file.h"
#include "platform/little_endian.h"
#include "platform/process.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace {

// Largest pixel block a surface may hold; larger requests fail as out of memory.
constexpr std::int64_t kMaxImageBytes = std::numeric_limits<std::int32_t>::max();

// A .BMP file starts with a 14-byte file header ("BM", sizes, offset) before the bitmap.
constexpr std::size_t kFileHeaderBytes = 14;
// Largest picture file read: a 640 x 480 8-bit bitmap is about 300 KB.
constexpr std::size_t kMaxBitmapFileBytes = std::size_t{16} * 1024 * 1024;

// Cuts a block copy so that both rectangles lie inside their surfaces. False when nothing is
// left.
bool ClipBlock(const CDibG& source, const CDibG& destination, POINT& from, POINT& to,
               std::int32_t& width, std::int32_t& height) {
    // What is cut off the source start also moves the destination, so each pixel keeps its
    // partner: from.x = -3, to.x = 10, width 20 become 0, 13 and 17.
    if (from.x < 0) {
        to.x -= from.x;
        width += from.x;
        from.x = 0;
    }
    if (from.y < 0) {
        to.y -= from.y;
        height += from.y;
        from.y = 0;
    }
    // Cutting the destination start only moves the source start forward, so the source cut made
    // above still holds.
    if (to.x < 0) {
        from.x -= to.x;
        width += to.x;
        to.x = 0;
    }
    if (to.y < 0) {
        from.y -= to.y;
        height += to.y;
        to.y = 0;
    }
    // The far edges come last because they need the final start points. A start beyond an edge
    // gives a negative size here, which the test below turns into false.
    width = std::min({width, source.Width() - from.x, destination.Width() - to.x});
    height = std::min({height, source.Height() - from.y, destination.Height() - to.y});
    return width > 0 && height > 0;
}

} // namespace

CDibG::~CDibG() {
    CDibG::Free();
}

bool CDibG::IsValid() const {
    return Width() > 0 && Height() > 0 && m_bits != nullptr && m_rowTable != nullptr;
}

// Realises a created palette before the surface takes its colours. With a null or uncreated
// palette that step is skipped and the surface is still made.
void CDibG::Create(std::int32_t width, std::int32_t height, CPalId* palette) {
    if (palette != nullptr && palette->IsCreated()) {
        platform::TheSystemPalette().Realize(*palette->Handle());
    }
    CreateSurface(width, height, palette);
}

void CDibG::CreateRealized(std::int32_t width, std::int32_t height, CPalId* palette) {
    Create(width, height, palette);
}

void CDibG::CreateSurface(std::int32_t width, std::int32_t height, CPalId* palette) {
    if (m_created) {
        return;
    }
    // The product is taken in 64 bits, so an oversized request is refused instead of wrapping to a
    // small number. Width is bounded before the stride is computed from it.
    if (width <= 0 || height <= 0 || width > kMaxImageBytes / 8 ||
        static_cast<std::int64_t>(platform::DibStride(width)) * height > kMaxImageBytes) {
        ThrowMemory();
    }
    const platform::RowOrder order = platform::TheDisplaySetup().GetRowOrder();
    m_info.header = platform::BitmapInfoHeader{};
    m_info.header.width = width;
    // As in Windows bitmap headers, a negative height means top-down rows. Height and GetRowOrder
    // both read this one field, so its sign must be kept.
    m_info.header.height = order == platform::RowOrder::TopDown ? -height : height;
    m_stride = platform::DibStride(width);
    SetPalette(palette);
    const auto bytes = static_cast<std::size_t>(m_stride) * static_cast<std::size_t>(height);
    // The closing parentheses set every pixel to index 0. A failed allocation gives null here and
    // is reported as the memory exception below.
    m_bits.reset(new (std::nothrow) std::uint8_t[bytes]());
    if (m_bits == nullptr) {
        ThrowMemory();
    }
    BuildRowTable();
    // Set last, so that after an exception above the surface still counts as not created and
    // creation can be tried again.
    m_created = true;
}

void CDibG::BuildRowTable() {
    const std::int32_t height = Height();
    // A table that is already there is refilled, not resized, so it must have been made for the
    // same height.
    if (m_rowTable == nullptr) {
        m_rowTable.reset(new (std::nothrow) std::int32_t[static_cast<std::size_t>(height)]);
        if (m_rowTable == nullptr) {
            ThrowMemory();
        }
    }
    const bool topDown = GetRowOrder() == platform::RowOrder::TopDown;
    for (std::int32_t y = 0; y < height; ++y) {
        // With height 3 and stride 8, bottom-up rows 0, 1 and 2 start at 16, 8 and 0; top-down
        // they start at 0, 8 and 16.
        m_rowTable[static_cast<std::size_t>(y)] = (topDown ? y : height - 1 - y) * m_stride;
    }
}

void CDibG::CreateFrom(const std::string& name, CPalId* palette, DibSourceKind kind) {
    std::string path;
    switch (kind) {
    case DibSourceKind::BmpFile:
        path = name;
        break;
    case DibSourceKind::BitmapResource:
        // A leading '#' is dropped, so "#120" becomes "120.bmp" in the program folder.
        path =
            platform::GetProgramFolder() + (name.starts_with('#') ? name.substr(1) : name) + ".bmp";
        break;
    default:
        ThrowResource();
    }
    const std::optional<std::string> file = platform::readWholeFile(path, kMaxBitmapFileBytes);
    // A file that could not be read, is too short or does not start with "BM" ends in the resource
    // exception. The length is tested before the two letters are read.
    if (!file || file->size() < kFileHeaderBytes || (*file)[0] != 'B' || (*file)[1] != 'M') {
        ThrowResource();
    }
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(file->data());
    // The pixel offset stored in the file header is not used: the reader expects the pixels
    // directly behind the colour table.
    CreateFromDibBytes({bytes + kFileHeaderBytes, file->size() - kFileHeaderBytes}, palette);
}

// Expects a 40-byte header, 256 colours of four bytes and then the pixels, which therefore start
// at byte 1064. The checks all come before the palette or the surface is touched, so a refused
// picture changes neither.
void CDibG::CreateFromDibBytes(std::span<const std::uint8_t> dib, CPalId* palette) {
    constexpr std::size_t kHeaderBytes = 40;
    constexpr std::size_t kTableBytes = std::size_t{4} * 256;
    const platform::LittleEndianReader fields(dib);
    // This length test also keeps the unsigned subtraction further down from going below zero.
    if (dib.size() < kHeaderBytes + kTableBytes || fields.U32(0) != kHeaderBytes) {
        ThrowResource();
    }
    const auto width = static_cast<std::int32_t>(fields.U32(4));
    const auto height = static_cast<std::int32_t>(fields.U32(8));
    const std::uint16_t bitCount = fields.U16(14);
    const std::uint32_t compression = fields.U32(16);
    // Only uncompressed 8-bit pictures pass. Refusing a negative height rules out top-down files,
    // which the row copy at the end relies on.
    if (width <= 0 || height <= 0 || bitCount != 8 || compression != 0) {
        ThrowResource();
    }
    const std::int64_t rowBytes = platform::DibStride(width);
    // Rows count with their padding: a picture 10 wide and 4 high has rows of 12 bytes and needs
    // 48.
    if (static_cast<std::int64_t>(dib.size() - kHeaderBytes - kTableBytes) < rowBytes * height) {
        ThrowResource();
    }
    // An uncreated palette takes the file's colours, stored as blue, green, red; one already
    // created keeps its own, and the file's table is ignored. This must come before Create, which
    // uses only a palette that is already created.
    if (palette != nullptr && !palette->IsCreated()) {
        std::array<platform::RgbQuad, 256> quads{};
        for (std::size_t i = 0; i < quads.size(); ++i) {
            const std::size_t at = kHeaderBytes + 4 * i;
            quads[i] = {dib[at], dib[at + 1], dib[at + 2], 0};
        }
        palette->CreateFromRGBQuad(quads);
    }
    Create(width, height, palette);
    // The bitmap's rows lie bottom-up: memory row k is picture row height - 1 - k.
    const std::uint8_t* rows = dib.data() + kHeaderBytes + kTableBytes;
    for (std::int32_t k = 0; k < std::min(height, Height()); ++k) {
        std::memcpy(
            RowAddress(height - 1 - k), rows + k * rowBytes,
            static_cast<std::size_t>(std::min(m_stride, static_cast<std::int32_t>(rowBytes))));
    }
}

// The header is left alone, so the old size can still be read; IsValid turns false because the
// pixels and row table are gone.
void CDibG::Free() {
    if (!m_created) {
        return;
    }
    m_bits.reset();
    m_rowTable.reset();
    m_created = false;
    m_selected = false;
}

void CDibG::GetSize(std::int32_t* width, std::int32_t* height) const {
    if (width != nullptr) {
        *width = Width();
    }
    if (height != nullptr) {
        *height = Height();
    }
}

std::int32_t CDibG::Height() const {
    const std::int32_t h = m_info.header.height;
    return h < 0 ? -h : h;
}

platform::RowOrder CDibG::GetRowOrder() const {
    return m_info.header.height < 0 ? platform::RowOrder::TopDown : platform::RowOrder::BottomUp;
}

// The result fits 32 bits because CreateSurface refuses larger blocks.
std::int32_t CDibG::ImageSize() const {
    return Height() * m_stride;
}

// Answers 0 for a row outside the picture, which is also the true offset of one row, so 0 does not
// tell the caller that the row was bad.
std::int32_t CDibG::RowOffset(std::int32_t y) const {
    if (m_rowTable == nullptr || y < 0 || y >= Height()) {
        return 0;
    }
    return m_rowTable[static_cast<std::size_t>(y)];
}

// Null for a row outside the picture or a surface without pixels. The copying methods clip or test
// their rows first and then use the result unchecked.
std::uint8_t* CDibG::RowAddress(std::int32_t y) const {
    if (m_bits == nullptr || y < 0 || y >= Height()) {
        return nullptr;
    }
    return m_bits.get() + m_rowTable[static_cast<std::size_t>(y)];
}

std::uint8_t* CDibG::PixelAddressXY(std::int32_t x, std::int32_t y) const {
    std::uint8_t* row = RowAddress(y);
    if (row == nullptr || x < 0 || x >= Width()) {
        return nullptr;
    }
    return row + x;
}

// Outside the picture the answer is 0, the same index that CopyRectFromTransparent treats as
// see-through.
std::uint8_t CDibG::GetPixelXY(std::int32_t x, std::int32_t y) const {
    const std::uint8_t* pixel = PixelAddressXY(x, y);
    return pixel != nullptr ? *pixel : 0;
}

void CDibG::SetPixelXY(std::int32_t x, std::int32_t y, std::uint8_t index) {
    if (std::uint8_t* pixel = PixelAddressXY(x, y)) {
        *pixel = index;
    }
}

// Sets the whole block at once, row padding included, so the row order does not matter.
void CDibG::Fill(std::uint8_t index) {
    if (m_bits != nullptr) {
        std::memset(m_bits.get(), index, static_cast<std::size_t>(ImageSize()));
    }
}

void CDibG::FillRGB(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    Fill(NearestIndex(red, green, blue));
}

// Swaps rows from the outside in; with an odd height the middle row stays put. The header keeps
// its row order, so the picture itself turns upside down.
void CDibG::FlipRows() {
    if (!IsValid()) {
        return;
    }
    for (std::int32_t top = 0, bottom = Height() - 1; top < bottom; ++top, --bottom) {
        std::swap_ranges(RowAddress(top), RowAddress(top) + m_stride, RowAddress(bottom));
    }
}

void CDibG::CopyRectFrom(const CDibG& source, POINT sourcePoint, POINT destinationPoint,
                         std::int32_t width, std::int32_t height) {
    if (!IsValid() || !source.IsValid() ||
        !ClipBlock(source, *this, sourcePoint, destinationPoint, width, height)) {
        return;
    }
    // Within one surface a block moving down is copied from its last row up, so that no row
    // is overwritten before it is read.
    const bool upward = &source == this && destinationPoint.y > sourcePoint.y;
    for (std::int32_t i = 0; i < height; ++i) {
        const std::int32_t row = upward ? height - 1 - i : i;
        // The two spans can overlap when a block moves sideways within one surface, which memmove
        // allows and memcpy does not.
        std::memmove(RowAddress(destinationPoint.y + row) + destinationPoint.x,
                     source.RowAddress(sourcePoint.y + row) + sourcePoint.x,
                     static_cast<std::size_t>(width));
    }
}

// Picks one source pixel for each destination pixel, without blending. An empty or reversed
// rectangle, or the surface itself as source, does nothing.
void CDibG::StretchFrom(const CDibG& source, const RECT& sourceRect, const RECT& destinationRect) {
    const std::int32_t sw = sourceRect.right - sourceRect.left;
    const std::int32_t sh = sourceRect.bottom - sourceRect.top;
    const std::int32_t dw = destinationRect.right - destinationRect.left;
    const std::int32_t dh = destinationRect.bottom - destinationRect.top;
    if (!IsValid() || !source.IsValid() || &source == this || sw <= 0 || sh <= 0 || dw <= 0 ||
        dh <= 0) {
        return;
    }
    // Steps are source pixels per destination pixel in 16.16 fixed point. Stretching 3 columns to
    // 6 gives a step of 32768, and columns 0 to 5 read 0, 0, 1, 1, 2, 2. The division rounds down,
    // so the last read stays inside the source rectangle.
    const std::int64_t stepX = (static_cast<std::int64_t>(sw) << 16) / dw;
    const std::int64_t stepY = (static_cast<std::int64_t>(sh) << 16) / dh;
    for (std::int32_t j = 0; j < dh; ++j) {
        const std::int32_t y = destinationRect.top + j;
        const auto sy = static_cast<std::int32_t>(sourceRect.top + ((j * stepY) >> 16));
        // Rows outside either surface are skipped one by one instead of cutting the rectangles
        // first, so the visible part keeps the scale and alignment of the whole.
        if (y < 0 || y >= Height() || sy < 0 || sy >= source.Height()) {
            continue;
        }
        const std::uint8_t* in = source.RowAddress(sy);
        std::uint8_t* out = RowAddress(y);
        for (std::int32_t i = 0; i < dw; ++i) {
            const std::int32_t x = destinationRect.left + i;
            const auto sx = static_cast<std::int32_t>(sourceRect.left + ((i * stepX) >> 16));
            if (x >= 0 && x < Width() && sx >= 0 && sx < source.Width()) {
                out[x] = in[sx];
            }
        }
    }
}

// Index 0 in the source leaves the destination pixel as it was. Unlike CopyRectFrom, a copy within
// the same surface does nothing.
void CDibG::CopyRectFromTransparent(const CDibG& source, POINT sourcePoint, POINT destinationPoint,
                                    std::int32_t width, std::int32_t height) {
    if (!IsValid() || !source.IsValid() || &source == this ||
        !ClipBlock(source, *this, sourcePoint, destinationPoint, width, height)) {
        return;
    }
    for (std::int32_t row = 0; row < height; ++row) {
        std::uint8_t* out = RowAddress(destinationPoint.y + row) + destinationPoint.x;
        const std::uint8_t* in = source.RowAddress(sourcePoint.y + row) + sourcePoint.x;
        for (std::int32_t x = 0; x < width; ++x) {
            if (in[x] != 0) {
                out[x] = in[x];
            }
        }
    }
}

void CDibG::SetPalette(CPalId* palette) {
    m_palette = palette;
    // Entry i holds i, so a pixel value used through this table selects the palette entry of the
    // same number.
    for (std::size_t i = 0; i < m_info.indices.size(); ++i) {
        m_info.indices[i] = static_cast<std::uint16_t>(i);
    }
    // Without a created palette the colour table keeps what it held before.
    if (palette != nullptr && palette->IsCreated()) {
        palette->GetColorTable(m_info.colors);
        SetSharedColorTables(*palette);
    }
}

// Searches the display's shared colours, not this surface's own table. Entry 0 is passed over, and
// of equal colours the lowest index wins. Without a match it falls back to the nearest colour.
std::uint8_t CDibG::ExactIndex(std::uint8_t red, std::uint8_t green, std::uint8_t blue) const {
    const auto& table = platform::TheDisplaySetup().SharedRgbInfo().colors;
    for (std::size_t i = 1; i < table.size(); ++i) {
        // The entry's own reserved byte is put into the compared value, so only the three colours
        // decide.
        if (table[i] == platform::RgbQuad{blue, green, red, table[i].reserved}) {
            return static_cast<std::uint8_t>(i);
        }
    }
    return NearestIndex(red, green, blue);
}

// Distance is the sum of the three channel differences: for (10, 10, 10), an entry (12, 10, 10) is
// 2 away and beats (10, 15, 10) at 5. On a tie the lower index stays, because only a smaller
// distance replaces it. Entry 0 is never considered.
std::uint8_t CDibG::NearestIndex(std::uint8_t red, std::uint8_t green, std::uint8_t blue) const {
    const auto& table = platform::TheDisplaySetup().SharedRgbInfo().colors;
    int best = 255;
    // Lies above 765, the largest distance between two 8-bit colours, so the first entry compared
    // always replaces it.
    int bestDistance = 29999;
    for (std::size_t i = 1; i < table.size(); ++i) {
        const int distance = std::abs(table[i].red - red) + std::abs(table[i].green - green) +
                             std::abs(table[i].blue - blue);
        if (distance < bestDistance) {
            best = static_cast<int>(i);
            bestDistance = distance;
        }
    }
    return static_cast<std::uint8_t>(best);
}

void CDibG::SetColorEntries(int, int, const platform::PaletteEntry*) {}

bool CDibG::SelectIntoWinGDC() {
    return false;
}

// Sizes are passed separately for the two rectangles, so the picture is stretched when they
// differ.
int CDibG::BlitRectToDC(platform::DeviceContext& dc, const RECT& destination, const RECT& source,
                        int flag) {
    return StretchToDC(dc, destination.left, destination.top, destination.right - destination.left,
                       destination.bottom - destination.top, source.left, source.top,
                       source.right - source.left, source.bottom - source.top, flag);
}

int CDibG::DrawAtPoint(platform::DeviceContext& dc, POINT point) {
    return StretchToDC(dc, point.x, point.y, Width(), Height(), 0, 0, Width(), Height(), 0);
}

// The source position is given in picture rows from the top. In a bottom-up surface 100 high, 20
// rows from row 10 start at memory row 100 - 10 - 20 = 70, since picture row 29 lies there and row
// 10 at 89.
int CDibG::StretchToDC(platform::DeviceContext& dc, std::int32_t x, std::int32_t y, std::int32_t w,
                       std::int32_t h, std::int32_t sourceX, std::int32_t sourceY,
                       std::int32_t sourceW, std::int32_t sourceH, int) {
    if (m_bits == nullptr) {
        return 0;
    }
    // StretchDIBits counts source rows in memory order: bottom-up rows from the last one.
    const std::int32_t memoryY =
        GetRowOrder() == platform::RowOrder::BottomUp ? Height() - sourceY - sourceH : sourceY;
    return dc.StretchDIBits(x, y, w, h, sourceX, memoryY, sourceW, sourceH, m_bits.get(), m_info,
                            platform::TheDisplaySetup().GetColorUsage());
}

int CDibG::StretchDIBitsToDC(platform::DeviceContext& dc, std::int32_t x, std::int32_t y,
                             std::int32_t w, std::int32_t h, std::int32_t sourceX,
                             std::int32_t sourceY, std::int32_t sourceW, std::int32_t sourceH,
                             int) {
    if (!IsValid()) {
        return 0;
    }
    platform::DisplaySetup& setup = platform::TheDisplaySetup();
    // The shared headers must take this surface's size and row order before the call, because
    // StretchDIBits reads the layout of the pixels from the header it is given. They keep these
    // values afterwards.
    for (platform::BitmapInfo* shared : {&setup.SharedRgbInfo(), &setup.SharedIndexInfo()}) {
        shared->header.width = m_info.header.width;
        shared->header.height = m_info.header.height;
    }
    // The colour usage decides how the table behind the header is read, so the table and the usage
    // passed on must match.
    const platform::ColorUsage usage = setup.GetColorUsage();
    const platform::BitmapInfo& info = usage == platform::ColorUsage::PaletteIndices
                                           ? setup.SharedIndexInfo()
                                           : setup.SharedRgbInfo();
    const std::int32_t memoryY =
        GetRowOrder() == platform::RowOrder::BottomUp ? Height() - sourceH - sourceY : sourceY;
    return dc.StretchDIBits(x, y, w, h, sourceX, memoryY, sourceW, sourceH, m_bits.get(), info,
                            usage);
}

void CDibG::ThrowMemory() {
    throw CMemoryException();
}

void CDibG::ThrowResource() {
    throw CResourceException();
}

// Answers the number of bytes written; the destination must have room for count times the bytes
// per pixel. The palette holds red, green and blue for 256 colours, so each source byte finds an
// entry. Null pointers give 0.
std::size_t ConvertPixelsToDepth(int bitsPerPixel, std::span<const std::uint8_t, 768> palette,
                                 const std::uint8_t* source, std::uint8_t* destination,
                                 std::size_t count) {
    if (source == nullptr || destination == nullptr) {
        return 0;
    }
    std::uint8_t* out = destination;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = 3 * std::size_t{source[i]};
        const std::uint8_t red = palette[at];
        const std::uint8_t green = palette[at + 1];
        const std::uint8_t blue = palette[at + 2];
        switch (bitsPerPixel) {
        case 8:
            *out++ = source[i];
            break;
        case 16: {
            // Packs 5 bits of red, 6 of green and 5 of blue, low byte first: (255, 128, 0) becomes
            // 31, 32 and 0, which is 0xFC00, stored as 00 FC.
            const auto value =
                static_cast<std::uint16_t>(((red >> 3) << 11) | ((green >> 2) << 5) | (blue >> 3));
            *out++ = static_cast<std::uint8_t>(value & 0xFF);
            *out++ = static_cast<std::uint8_t>(value >> 8);
            break;
        }
        case 24:
            *out++ = blue;
            *out++ = green;
            *out++ = red;
            break;
        case 32:
            *out++ = blue;
            *out++ = green;
            *out++ = red;
            *out++ = 0;
            break;
        default:
            // An unknown depth stops at the first pixel, before anything is written.
            return 0;
        }
    }
    return static_cast<std::size_t>(out - destination);
}
