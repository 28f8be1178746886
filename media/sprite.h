// Sprites: 8-bit palette-indexed pictures with a hot point, read from SPR items or made by the
// program.
#pragma once

#include "media/res_item.h"
#include "platform/display_context.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

class CPurgeList;
class CPaletteItem;

// Largest width or height an SPR item may declare; larger items are refused.
constexpr std::int32_t kMaxSpriteSide = 4096;

// Bytes per pixel row for a width: sprites keep the rows of an 8-bit bitmap (the width rounded
// up to a multiple of 4).
constexpr std::int32_t SpriteStride(std::int32_t width) {
    return platform::DibStride(width);
}

// The pixels of an SPR item once read and, for the packed form, inflated.
struct DecodedSpr {
    std::int32_t width{0};
    std::int32_t height{0};
    // Bytes the item gave: n for the plain form, what inflation produced for the packed form.
    std::uint32_t byteCount{0};
    // At least stride x height bytes (zero-padded when the item gave fewer), rows top-down.
    std::vector<std::uint8_t> pixels;
};

// Reads an SPR item (little-endian): i32 width (negative = zlib-packed, width = magnitude),
// i32 height, i32 n; plain: n bytes of rows; packed: i32 u (inflated size), then n bytes of
// zlib stream. Answers nothing for a malformed item: truncated, n or u negative or past the
// item, a side above kMaxSpriteSide, or a stream that does not inflate into u bytes.
std::optional<DecodedSpr> DecodeSpr(std::span<const std::uint8_t> item);

// One picture. Pixels are one palette index per byte, rows top-down, SpriteStride(width) bytes
// each. Index 0 is transparent when the transparency flag is set, and never hits.
class CSprite : public CResItem {
public:
    // A sprite for the full resource id, without pixels. Loaded pixel blocks are listed in
    // purgeList, which must outlive the sprite.
    CSprite(std::int32_t id, CPurgeList& purgeList);
    ~CSprite() override;
    CSprite(const CSprite&) = delete;
    CSprite& operator=(const CSprite&) = delete;

    // The pixels, reloading them first when they were purged; null when that fails.
    std::uint8_t* GetData() override;
    void SetData(std::unique_ptr<std::uint8_t[]> block, std::uint32_t size) override;
    std::int32_t GetResType() const override { return kResTypeSPR; }
    // Reads the SPR item. On success the sprite is purgeable, listed at the purge list's tail,
    // with fresh pixels; its transparency flag and hot point stay as they were, so a purge and
    // reload changes nothing visible. On failure (missing, unreadable or malformed item)
    // nothing changes. Raises std::bad_alloc when no pixel block can be had after purging.
    bool Load() override;

    // Loads when no pixels are held; answers whether pixels are present.
    bool EnsureLoaded();
    void FreePixels();
    // Replaces the picture by a zero-filled (wholly transparent) program-owned block of
    // width x height; the sprite becomes not purgeable. Hot point unchanged. Raises
    // std::bad_alloc when no block can be had.
    void CreateBlank(std::int32_t width, std::int32_t height);
    // Draws source with its hot point at (x, y) of this picture, growing this picture when the
    // source does not fit. The destination is loaded first and becomes program-owned and
    // unlisted; one without pixels or picture item is taken as an empty 1 x 1 picture that
    // grows. False when the source has no pixels. The source stays loaded throughout, even when
    // the growing picture's allocation purges.
    bool Paste(CSprite& source, std::int32_t x, std::int32_t y);

    // Copies a width x height block row by row; the transparent form leaves destination bytes
    // where the source byte is 0.
    static void CopyRect(std::uint8_t* dst, std::int32_t dx, std::int32_t dy,
                         std::int32_t dstStride, const std::uint8_t* src, std::int32_t width,
                         std::int32_t height, std::int32_t srcStride);
    static void CopyRectTransparent(std::uint8_t* dst, std::int32_t dx, std::int32_t dy,
                                    std::int32_t dstStride, const std::uint8_t* src,
                                    std::int32_t width, std::int32_t height,
                                    std::int32_t srcStride);

    // Whether hot point + (x, y) lies on the picture.
    bool PointInBounds(std::int32_t x, std::int32_t y) const;
    // Loads when needed; whether hot point + (x, y) lies on the picture over a non-zero pixel.
    bool HitTest(std::int32_t x, std::int32_t y);
    // Rewrites every pixel through the map from the colours of one palette item to the nearest
    // colours of another (squared distance over all 256 entries). The sprite is then kept
    // loaded: it is no longer what its item holds. Nothing without pixels.
    void RemapPalette(const CPaletteItem& from, const CPaletteItem& to);
    // Rewrites every pixel through a 256-entry map.
    void RemapPixels(const std::uint8_t (&map)[256]);

    std::uint8_t* Pixels() const { return m_pixels.get(); }
    std::int32_t Width() const { return m_width; }
    std::int32_t Height() const { return m_height; }
    std::int32_t Stride() const { return m_stride; }
    std::uint32_t ByteCount() const { return m_byteCount; }
    std::int32_t HotX() const { return m_hotX; }
    std::int32_t HotY() const { return m_hotY; }
    void SetHotPoint(std::int32_t x, std::int32_t y) {
        m_hotX = x;
        m_hotY = y;
    }
    bool IsTransparent() const { return m_transparent; }
    void SetTransparent(bool transparent) { m_transparent = transparent; }
    bool HasPixels() const { return m_pixelsPresent; }
    bool IsProgramMade() const { return m_programMade; }
    void SetProgramMade(bool made) { m_programMade = made; }

private:
    // Takes a zero-filled block through the purge list; throws std::bad_alloc when none.
    std::unique_ptr<std::uint8_t[]> AllocPixels(std::uint32_t bytes);
    void TakeBlock(std::unique_ptr<std::uint8_t[]> block, std::int32_t width, std::int32_t height,
                   std::uint32_t byteCount);

    CPurgeList& m_purgeList;
    std::unique_ptr<std::uint8_t[]> m_pixels;
    std::int32_t m_width{0};
    std::int32_t m_height{0};
    std::int32_t m_hotX{0};
    std::int32_t m_hotY{0};
    std::int32_t m_stride{0};
    std::uint32_t m_byteCount{0};
    bool m_transparent{true};
    bool m_pixelsPresent{false};
    bool m_programMade{false};
};
