// Off-screen 8-bit surfaces: every picture is composed in one before it reaches the screen.
#pragma once

#include "media/display.h"
#include "media/rect_list.h"
#include "platform/display_context.h"

#include <array>
#include <cstdint>
#include <memory>
#include <new>
#include <span>
#include <stdexcept>
#include <string>

class CPalId;
class CSprite;

// What CDibG::CreateFrom reads.
enum class DibSourceKind : std::int32_t { BmpFile = 1, PcxFile = 2, BitmapResource = 4 };

// Raised when pixel memory or a row table cannot be had; reported as running out of memory.
class CMemoryException : public std::bad_alloc {
public:
    const char* what() const noexcept override { return "CMemoryException"; }
};
// Raised when a bitmap resource or picture file is missing or unreadable.
class CResourceException : public std::exception {
public:
    const char* what() const noexcept override { return "CResourceException"; }
};

// An 8-bit, 256-colour off-screen surface: one byte per pixel, a palette index.
//
// Rows are stride bytes apart (the width rounded up to a multiple of 4) and lie bottom-up or
// top-down as the display set-up says when the surface is created; every access goes through
// the row table, so row 0 is always the top picture row. Copies and sprite drawing are clipped
// against both surfaces: a block or sprite that reaches past an edge is drawn only where it
// fits, never outside the pixel blocks.
class CDibG {
public:
    CDibG() = default;
    CDibG(const CDibG&) = delete;
    CDibG& operator=(const CDibG&) = delete;
    virtual ~CDibG();

    // ---- State ----
    // True when width and height are positive and the pixels and row table exist.
    virtual bool IsValid() const;
    virtual bool IsReady() const { return IsValid(); }
    // Whether the surface is selected into the shared WinG context (never on this host).
    virtual bool IsSelected() const { return m_selected; }
    virtual bool IsCreated() const { return m_created; }

    // ---- Creation ----
    // Realises the palette and builds the surface once (no effect when already created):
    // width x height pixels (both 1 or more), rows in the display set-up's order, colour table
    // from the palette. Throws CMemoryException when memory cannot be had or a size is not
    // positive.
    virtual void Create(std::int32_t width, std::int32_t height, CPalId* palette);
    virtual void CreateRealized(std::int32_t width, std::int32_t height, CPalId* palette);
    // Builds the surface from an 8-bit .BMP picture: kind BmpFile reads the file at path name;
    // kind BitmapResource reads the program's bitmap named name, the file "<name>.bmp" (a
    // leading '#' dropped) in the program's folder. Creates the palette from the picture's
    // colours when it is not yet created. Throws CResourceException when the picture is missing
    // or unreadable, or for kind PcxFile, which this program never reads.
    virtual void CreateFrom(const std::string& name, CPalId* palette, DibSourceKind kind);
    // Builds the surface from the bytes of an 8-bit device-independent bitmap: a 40-byte header,
    // 256 colours blue-green-red-0 and the rows bottom-up. Throws CResourceException when the
    // bytes do not hold such a bitmap.
    virtual void CreateFromDibBytes(std::span<const std::uint8_t> dib, CPalId* palette);
    // Releases the pixels and the row table; nothing when not created.
    virtual void Free();

    // ---- Size and memory ----
    virtual void GetSize(std::int32_t* width, std::int32_t* height) const;
    virtual std::int32_t Width() const { return m_info.header.width; }
    // The height as a positive number, whatever the row order.
    virtual std::int32_t Height() const;
    virtual std::int32_t Stride() const { return m_stride; }
    virtual platform::RowOrder GetRowOrder() const;
    // Header and colour table, as drawn by StretchDIBits.
    virtual const platform::BitmapInfo& GetBitmapInfo() const { return m_info; }
    virtual platform::BitmapInfo& GetBitmapInfo() { return m_info; }
    virtual std::uint8_t* GetBits() const { return m_bits.get(); }
    virtual const std::int32_t* GetRowTable() const { return m_rowTable.get(); }
    // height x stride bytes.
    virtual std::int32_t ImageSize() const;
    // The palette last given to the surface; not owned.
    virtual CPalId* GetPalette() const { return m_palette; }

    // ---- Pixels (coordinates from the top-left; out-of-range reads give 0, writes nothing) --
    virtual std::int32_t RowOffset(std::int32_t y) const;
    virtual std::uint8_t* RowAddress(std::int32_t y) const;
    virtual std::uint8_t* PixelAddressXY(std::int32_t x, std::int32_t y) const;
    virtual std::uint8_t GetPixelXY(std::int32_t x, std::int32_t y) const;
    virtual void SetPixelXY(std::int32_t x, std::int32_t y, std::uint8_t index);
    // Every pixel one index.
    virtual void Fill(std::uint8_t index);
    // Every pixel the index NearestIndex gives for the colour.
    virtual void FillRGB(std::uint8_t red, std::uint8_t green, std::uint8_t blue);
    // Swaps the rows top to bottom.
    virtual void FlipRows();

    // ---- Copies ----
    // Copies a width x height block from source at sourcePoint to this surface at
    // destinationPoint. The block is cut to what lies inside both surfaces.
    virtual void CopyRectFrom(const CDibG& source, POINT sourcePoint, POINT destinationPoint,
                              std::int32_t width, std::int32_t height);
    // Copies the source rectangle of source scaled into the destination rectangle of this
    // surface (nearest pixel, 16.16 fixed-point steps). Destination pixels outside this surface
    // and source pixels outside source are left out.
    virtual void StretchFrom(const CDibG& source, const RECT& sourceRect,
                             const RECT& destinationRect);
    // As CopyRectFrom, leaving destination pixels under source bytes 0 unchanged.
    virtual void CopyRectFromTransparent(const CDibG& source, POINT sourcePoint,
                                         POINT destinationPoint, std::int32_t width,
                                         std::int32_t height);

    // ---- Sprites ----
    // Draw a sprite at point (minus its hot point when useHotSpot). A sprite whose pixels
    // cannot be had beeps and draws nothing. A transparent sprite skips its bytes 0.
    // DrawSprite clips to this surface; DrawSpriteClipped and DrawSpriteMapped also to clip.
    void DrawSprite(CSprite* sprite, const POINT* point, bool useHotSpot);
    void DrawSpriteClipped(CSprite* sprite, const POINT* point, const RECT* clip, bool useHotSpot);
    // Writes map[byte] for each drawn byte (a transparent sprite still skips bytes 0).
    void DrawSpriteMapped(CSprite* sprite, const POINT* point, const RECT* clip, bool useHotSpot,
                          const std::array<std::uint8_t, 256>& map);

    // ---- Colours ----
    // The first entry of 1..255 of the shared colour table equal to the colour, else
    // NearestIndex.
    virtual std::uint8_t ExactIndex(std::uint8_t red, std::uint8_t green, std::uint8_t blue) const;
    // The entry of 1..255 of the shared colour table with the smallest sum of absolute channel
    // differences, the first of equals; 255 when every entry is 29999 or more away (never).
    virtual std::uint8_t NearestIndex(std::uint8_t red, std::uint8_t green,
                                      std::uint8_t blue) const;
    // Remembers the palette and builds the colour table from it (indices 0..255 with palette-
    // index usage, its colours otherwise); refills the shared colour tables.
    virtual void SetPalette(CPalId* palette);
    // Sets colours of the surface's WinG bitmap; nothing without WinG (always on this host).
    virtual void SetColorEntries(int first, int count, const platform::PaletteEntry* entries);
    // Selects the WinG bitmap into the shared WinG context; nothing without WinG (gives false).
    virtual bool SelectIntoWinGDC();

    // ---- Drawing to a device context ----
    // The source rectangle of the surface into the destination rectangle (flag unused).
    // Returns what the drawing call returns (rows drawn; 0 for nothing).
    virtual int BlitRectToDC(platform::DeviceContext& dc, const RECT& destination,
                             const RECT& source, int flag);
    // The whole surface 1:1 at point.
    virtual int DrawAtPoint(platform::DeviceContext& dc, POINT point);
    // The common path of both: StretchDIBits with the surface's own header and table, the
    // display set-up's colour usage and the source y counted in memory order.
    virtual int StretchToDC(platform::DeviceContext& dc, std::int32_t x, std::int32_t y,
                            std::int32_t w, std::int32_t h, std::int32_t sourceX,
                            std::int32_t sourceY, std::int32_t sourceW, std::int32_t sourceH,
                            int flag);
    // StretchDIBits through the shared records; 0 for an invalid surface.
    virtual int StretchDIBitsToDC(platform::DeviceContext& dc, std::int32_t x, std::int32_t y,
                                  std::int32_t w, std::int32_t h, std::int32_t sourceX,
                                  std::int32_t sourceY, std::int32_t sourceW, std::int32_t sourceH,
                                  int flag);

    [[noreturn]] static void ThrowMemory();
    [[noreturn]] static void ThrowResource();

private:
    void CreateSurface(std::int32_t width, std::int32_t height, CPalId* palette);
    void BuildRowTable();
    template <typename WritePixel>
    void DrawSpriteRows(CSprite* sprite, const POINT* point, const RECT* clip, bool useHotSpot,
                        WritePixel write);

    platform::BitmapInfo m_info;
    std::int32_t m_stride{0};
    std::unique_ptr<std::uint8_t[]> m_bits;
    std::unique_ptr<std::int32_t[]> m_rowTable;
    bool m_created{false};
    bool m_selected{false};
    CPalId* m_palette{nullptr};
};

// Converts count 8-bit indices to pixels of a display depth through palette (256 triples red,
// green, blue): 8 bits copies the indices; 16 bits (red >> 3) << 11 | (green >> 2) << 5 |
// (blue >> 3) low byte first; 24 bits blue, green, red; 32 bits blue, green, red, 0. Returns
// the bytes written to destination (which must hold count x bits / 8 bytes); 0 for any other
// depth.
std::size_t ConvertPixelsToDepth(int bitsPerPixel, std::span<const std::uint8_t, 768> palette,
                                 const std::uint8_t* source, std::uint8_t* destination,
                                 std::size_t count);
