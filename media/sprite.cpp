/*
 * Turns stored sprite items into 8-bit pixel blocks and lets the program draw into, test and
 * recolour them. GetData, HitTest and Paste load on demand: EnsureLoaded calls Load, which reads
 * the item, decodes it with DecodeSpr and hands the finished block to TakeBlock. Blocks come from
 * a shared purge list, and an allocation there may free the pixels of other listed sprites, so a
 * pixel pointer must not be held across one unprotected. A picture changed or made by the program
 * is taken off that list, because reading its item again would not bring it back.
 */
#include "media/sprite.h"

#include "media/palette.h"
#include "media/sprite_cache.h"
#include "platform/display.h"
#include "platform/little_endian.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <zlib.h>

namespace {

// Takes a sprite off the purge list for as long as it lives, then puts it back at the tail
// (most recently used) when it was listed.
class KeptFromPurge {
public:
    // The listing is looked up in the initialiser, before the body removes the sprite; the other
    // way round it would never be found.
    KeptFromPurge(CPurgeList& list, CSprite& sprite)
        : m_list(list), m_sprite(sprite), m_listed(list.Find(&sprite)) {
        m_list.Remove(&m_sprite);
    }
    ~KeptFromPurge() {
        // A sprite that was not listed must stay off the list, or a program-changed picture could
        // be purged and lost.
        if (m_listed) {
            m_list.Touch(&m_sprite);
        }
    }
    KeptFromPurge(const KeptFromPurge&) = delete;
    KeptFromPurge& operator=(const KeptFromPurge&) = delete;

private:
    CPurgeList& m_list;
    CSprite& m_sprite;
    bool m_listed;
};

constexpr std::size_t kPlainHeader = 12;
constexpr std::size_t kPackedHeader = 16;

} // namespace

std::optional<DecodedSpr> DecodeSpr(std::span<const std::uint8_t> item) {
    if (item.size() < kPlainHeader) {
        return std::nullopt;
    }
    const platform::LittleEndianReader fields(item);
    const std::int32_t rawWidth = fields.I32(0);
    const std::int32_t height = fields.I32(4);
    const std::int32_t n = fields.I32(8);
    // The sign of the width marks the format: -100 means a zlib stream for a picture 100 wide, 100
    // means plain pixel bytes.
    const bool packed = rawWidth < 0;
    // Checked before negating, so the most negative width cannot overflow.
    if (rawWidth < -kMaxSpriteSide || rawWidth > kMaxSpriteSide || height < 0 ||
        height > kMaxSpriteSide || n < 0) {
        return std::nullopt;
    }
    DecodedSpr out;
    out.width = packed ? -rawWidth : rawWidth;
    out.height = height;
    const std::size_t needed =
        static_cast<std::size_t>(SpriteStride(out.width)) * static_cast<std::size_t>(height);

    if (!packed) {
        if (static_cast<std::size_t>(n) > item.size() - kPlainHeader) {
            return std::nullopt;
        }
        out.byteCount = static_cast<std::uint32_t>(n);
        // Short data is padded with zeros to full rows, so row access stays inside the block,
        // while byteCount keeps the stored length. With 400 bytes needed and n = 300, the last 100
        // are 0 and byteCount is 300.
        out.pixels.assign(std::max(needed, static_cast<std::size_t>(n)), 0);
        std::copy_n(item.begin() + kPlainHeader, n, out.pixels.begin());
        return out;
    }

    // Also keeps the subtraction from the item's size below from wrapping round.
    if (item.size() < kPackedHeader) {
        return std::nullopt;
    }
    const std::int32_t u = fields.I32(12);
    // A picture never holds more than the largest allowed square, so neither may the stream.
    constexpr std::size_t kMaxInflated =
        static_cast<std::size_t>(kMaxSpriteSide) * static_cast<std::size_t>(kMaxSpriteSide);
    if (u < 0 || static_cast<std::size_t>(u) > kMaxInflated ||
        static_cast<std::size_t>(n) > item.size() - kPackedHeader) {
        return std::nullopt;
    }
    out.pixels.assign(std::max(needed, static_cast<std::size_t>(u)), 0);
    // Goes in as the room allowed and comes back as the bytes written. A stream that inflates to
    // more than u makes uncompress fail; a shorter one is accepted and byteCount records its real
    // length.
    uLongf produced = static_cast<uLongf>(u);
    if (uncompress(out.pixels.data(), &produced, item.data() + kPackedHeader,
                   static_cast<uLong>(n)) != Z_OK) {
        return std::nullopt;
    }
    out.byteCount = static_cast<std::uint32_t>(produced);
    return out;
}

CSprite::CSprite(std::int32_t id, CPurgeList& purgeList) : CResItem(id), m_purgeList(purgeList) {}

CSprite::~CSprite() {
    // The list holds a plain pointer to the sprite, which must not outlive it.
    m_purgeList.Remove(this);
}

// Null when loading fails. The block still belongs to the sprite, and a later purge may free it.
std::uint8_t* CSprite::GetData() {
    EnsureLoaded();
    return m_pixels.get();
}

// Takes over the block but leaves width, height and stride as they are, so it must hold m_stride x
// m_height bytes for the existing dimensions.
void CSprite::SetData(std::unique_ptr<std::uint8_t[]> block, std::uint32_t size) {
    FreePixels();
    m_pixels = std::move(block);
    m_byteCount = size;
    m_pixelsPresent = m_pixels != nullptr;
}

bool CSprite::Load() {
    if (m_programMade) {
        return m_pixelsPresent;
    }
    std::vector<std::uint8_t> item;
    if (!ReadItem(item)) {
        return false;
    }
    std::optional<DecodedSpr> decoded = DecodeSpr(item);
    // The raw item is released before the block is allocated, so item, decoded copy and block
    // never exist together.
    item.clear();
    item.shrink_to_fit();
    if (!decoded) {
        return false;
    }
    // Reached only after a successful decode; a failed read leaves the sprite's present pixels
    // alone.
    FreePixels();
    SetPurgeable(true);
    std::unique_ptr<std::uint8_t[]> block = AllocPixels(decoded->pixels.size());
    std::memcpy(block.get(), decoded->pixels.data(), decoded->pixels.size());
    m_purgeList.Touch(this);
    TakeBlock(std::move(block), decoded->width, decoded->height, decoded->byteCount);
    return true;
}

bool CSprite::EnsureLoaded() {
    if (m_pixels == nullptr && !m_pixelsPresent) {
        Load();
    }
    // Judged by the pixels and not by Load's answer, so a picture without width also counts as not
    // usable.
    return m_pixels != nullptr && m_stride > 0;
}

void CSprite::FreePixels() {
    m_pixels.reset();
    m_pixelsPresent = false;
}

void CSprite::CreateBlank(std::int32_t width, std::int32_t height) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    const std::uint32_t bytes =
        static_cast<std::uint32_t>(SpriteStride(width)) * static_cast<std::uint32_t>(height);
    // Allocated before the old pixels are freed: if this throws, the sprite keeps its former
    // picture.
    std::unique_ptr<std::uint8_t[]> block = AllocPixels(bytes);
    FreePixels();
    SetPurgeable(false);
    m_purgeList.Remove(this);
    TakeBlock(std::move(block), width, height, bytes);
}

bool CSprite::Paste(CSprite& source, std::int32_t x, std::int32_t y) {
    if (!source.EnsureLoaded()) {
        return false;
    }
    // The destination's own picture must be present before it is drawn into, and once changed
    // it can no longer be read back from the resource file. One that has no picture at all is
    // an empty picture that grows.
    if (!m_pixelsPresent && !m_programMade) {
        // Reading it in may purge: the source's pixels must outlive that too.
        const KeptFromPurge keep(m_purgeList, source);
        EnsureLoaded();
    }
    SetPurgeable(false);
    // Being off the list also protects this sprite's own pixels from the allocation below, which
    // needs them afterwards for the copy.
    m_purgeList.Remove(this);

    // The source's hot spot lands on (x, y), counted from this picture's top left corner: x = 10
    // with a hot spot at 4 puts the left edge at 6.
    const std::int32_t px = x - source.m_hotX;
    const std::int32_t py = y - source.m_hotY;
    const auto copy = source.m_transparent ? &CSprite::CopyRectTransparent : &CSprite::CopyRect;
    // The width is tested against the stride, so spare bytes at the row ends can be drawn into
    // without a new block. If the width is 98, the stride 100 and the paste reaches column 99, the
    // picture becomes 100 wide.
    if (m_pixels != nullptr && px >= 0 && py >= 0 && px + source.m_width <= m_stride &&
        py + source.m_height <= m_height) {
        copy(m_pixels.get(), px, py, m_stride, source.m_pixels.get(), source.m_width,
             source.m_height, source.m_stride);
        if (px + source.m_width > m_width) {
            m_width = m_stride;
        }
        return true;
    }

    const std::int32_t ownW = m_pixels != nullptr && m_width > 0 ? m_width : 1;
    const std::int32_t ownH = m_pixels != nullptr && m_height > 0 ? m_height : 1;
    // The new picture is the smallest rectangle around both. A 100 x 50 picture with a 40 x 40
    // source at px -10, py 20 becomes 110 x 60; the old pixels move to (10, 0) and the source goes
    // to (0, 20).
    const std::int32_t left = std::min(0, px);
    const std::int32_t top = std::min(0, py);
    const std::int32_t right = std::max(ownW, px + source.m_width);
    const std::int32_t bottom = std::max(ownH, py + source.m_height);
    const std::int32_t width = right - left;
    const std::int32_t height = bottom - top;
    const std::int32_t stride = SpriteStride(width);
    std::unique_ptr<std::uint8_t[]> block;
    {
        // The allocation may purge: the source's pixels must outlive it.
        const KeptFromPurge keep(m_purgeList, source);
        block = AllocPixels(static_cast<std::uint32_t>(stride) * static_cast<std::uint32_t>(height));
    }
    if (m_pixels != nullptr) {
        CopyRect(block.get(), -left, -top, stride, m_pixels.get(), std::min(m_width, width),
                 std::min(m_height, height), m_stride);
    }
    copy(block.get(), px - left, py - top, stride, source.m_pixels.get(), source.m_width,
         source.m_height, source.m_stride);
    FreePixels();
    TakeBlock(std::move(block), width, height,
              static_cast<std::uint32_t>(stride) * static_cast<std::uint32_t>(height));
    return true;
}

// Nothing is clipped and memcpy allows no overlap: the caller must make sure the rectangle fits
// both blocks and that they are distinct memory.
void CSprite::CopyRect(std::uint8_t* dst, std::int32_t dx, std::int32_t dy, std::int32_t dstStride,
                       const std::uint8_t* src, std::int32_t width, std::int32_t height,
                       std::int32_t srcStride) {
    for (std::int32_t row = 0; row < height; ++row) {
        std::memcpy(dst + static_cast<std::ptrdiff_t>(dy + row) * dstStride + dx,
                    src + static_cast<std::ptrdiff_t>(row) * srcStride,
                    static_cast<std::size_t>(width));
    }
}

void CSprite::CopyRectTransparent(std::uint8_t* dst, std::int32_t dx, std::int32_t dy,
                                  std::int32_t dstStride, const std::uint8_t* src,
                                  std::int32_t width, std::int32_t height, std::int32_t srcStride) {
    for (std::int32_t row = 0; row < height; ++row) {
        std::uint8_t* d = dst + static_cast<std::ptrdiff_t>(dy + row) * dstStride + dx;
        const std::uint8_t* s = src + static_cast<std::ptrdiff_t>(row) * srcStride;
        for (std::int32_t col = 0; col < width; ++col) {
            // Index 0 is the transparent one and leaves the destination as it was; HitTest treats
            // it as a miss in the same way.
            if (s[col] != 0) {
                d[col] = s[col];
            }
        }
    }
}

bool CSprite::PointInBounds(std::int32_t x, std::int32_t y) const {
    const std::int32_t px = m_hotX + x;
    const std::int32_t py = m_hotY + y;
    return px >= 0 && px < m_width && py >= 0 && py < m_height;
}

bool CSprite::HitTest(std::int32_t x, std::int32_t y) {
    if (!EnsureLoaded() || !PointInBounds(x, y)) {
        return false;
    }
    // PointInBounds has ruled out negative sums, which would turn into huge offsets in the
    // unsigned arithmetic here.
    return m_pixels[static_cast<std::size_t>(m_hotY + y) * m_stride + (m_hotX + x)] != 0;
}

void CSprite::RemapPalette(const CPaletteItem& from, const CPaletteItem& to) {
    if (m_pixels == nullptr) {
        return;
    }
    std::uint8_t map[256];
    const platform::PaletteEntries& source = from.Colours();
    // The nearest colour is searched once per palette index, 256 times in all, and the pixels then
    // need only a table lookup.
    for (std::size_t v = 0; v < 256; ++v) {
        map[v] = static_cast<std::uint8_t>(
            platform::NearestEntry(to.Colours(), source[v].red, source[v].green, source[v].blue));
    }
    RemapPixels(map);
    // The pixels now differ from the item: reading them again would bring back the old colours,
    // and mapping those a second time would give wrong ones.
    SetPurgeable(false);
    m_purgeList.Remove(this);
}

void CSprite::RemapPixels(const std::uint8_t (&map)[256]) {
    if (m_pixels == nullptr) {
        return;
    }
    // Covers the full stride, padding included, since Paste can later widen the picture into those
    // bytes. Each byte is mapped once, so with 1 to 2 and 2 to 3 in the map a 1 ends as 2.
    const std::size_t bytes = static_cast<std::size_t>(m_stride) * m_height;
    for (std::size_t i = 0; i < bytes; ++i) {
        m_pixels[i] = map[m_pixels[i]];
    }
}

std::unique_ptr<std::uint8_t[]> CSprite::AllocPixels(std::uint32_t bytes) {
    std::unique_ptr<std::uint8_t[]> block = m_purgeList.Alloc(bytes);
    if (block == nullptr) {
        // Thrown in place of a null result, so the callers can use the block unchecked.
        throw std::bad_alloc();
    }
    return block;
}

// Sets block, size and stride together so they cannot disagree. The block must hold at least
// SpriteStride(width) x height bytes; byteCount may be smaller, as after a padded load.
void CSprite::TakeBlock(std::unique_ptr<std::uint8_t[]> block, std::int32_t width,
                        std::int32_t height, std::uint32_t byteCount) {
    m_pixels = std::move(block);
    m_width = width;
    m_height = height;
    m_stride = SpriteStride(width);
    m_byteCount = byteCount;
    m_pixelsPresent = true;
}
