// Device contexts of the emulated display: where 8-bit bitmaps are drawn.
//
// A window's device context draws into the window's client area, which keeps 8-bit system
// palette indices (IndexedCanvas) and is shown through the system palette by the back end. A
// printer's device context draws into a page of 32-bit pixels (Rgb32Canvas). Both take
// bitmaps through StretchDIBits, with the colour table read as palette indices or as colours.
#pragma once

#include "platform/display.h"

#include <array>
#include <cstdint>
#include <functional>

namespace platform {

// The header of an 8-bit device-independent bitmap held in memory. A negative height means
// the rows lie top-down (the first picture row first), a positive one bottom-up.
struct BitmapInfoHeader {
    std::uint32_t size{40};
    std::int32_t width{0};
    std::int32_t height{0};
    std::uint16_t planes{1};
    std::uint16_t bitCount{8};
    std::uint32_t compression{0}; // BI_RGB
    std::uint32_t sizeImage{0};
    std::int32_t xPelsPerMeter{0};
    std::int32_t yPelsPerMeter{0};
    std::uint32_t clrUsed{0};
    std::uint32_t clrImportant{0};
};

// How a bitmap's colour table is read: DIB_RGB_COLORS or DIB_PAL_COLORS.
enum class ColorUsage : std::uint32_t {
    RgbColors = 0,     // the table holds colours (RgbQuad)
    PaletteIndices = 1 // the table holds 16-bit indices into the context's selected palette
};

// A bitmap header and its 256-entry colour table, kept in both forms: `colors` is read with
// ColorUsage::RgbColors, `indices` with ColorUsage::PaletteIndices.
struct BitmapInfo {
    BitmapInfoHeader header;
    std::array<RgbQuad, kPaletteSize> colors{};
    std::array<std::uint16_t, kPaletteSize> indices{};
};

// Bytes per row of an 8-bit bitmap: the width rounded up to a multiple of 4.
constexpr std::int32_t DibStride(std::int32_t width) {
    return (width * 8 + 31) / 32 * 4;
}

// A rectangle drawn on a context: top-left corner and size in pixels.
struct DrawRect {
    int x{0};
    int y{0};
    int width{0};
    int height{0};
    friend bool operator==(const DrawRect&, const DrawRect&) = default;
};

// A block of 8-bit pixels, first row first; stride in bytes. Not owned.
struct IndexedCanvas {
    std::uint8_t* pixels{nullptr};
    int width{0};
    int height{0};
    int stride{0};
};

// A block of 32-bit pixels 0xFFRRGGBB, first row first; stride in pixels. Not owned.
struct Rgb32Canvas {
    std::uint32_t* pixels{nullptr};
    int width{0};
    int height{0};
    int stride{0};
};

// The 32-bit colour 0xFFRRGGBB of each of a bitmap's 256 values: its colour table's colours, or
// with palette indices the colours of `palette` (the system palette's when null).
std::array<std::uint32_t, kPaletteSize> BitmapColours(ColorUsage usage, const BitmapInfo& info,
                                                      const LogicalPalette* palette,
                                                      const SystemPalette& display);

// A device context: what a palette is selected into and what bitmaps are drawn on.
class DeviceContext {
public:
    virtual ~DeviceContext() = default;

    // GetDeviceCaps of the device behind the context.
    virtual int GetDeviceCaps(DeviceCap cap) const = 0;

    // SelectPalette (never forced to the background): returns the palette selected before.
    LogicalPalette* SelectPalette(LogicalPalette* palette);
    LogicalPalette* SelectedPalette() const { return m_palette; }

    // RealizePalette: puts the selected palette into the system palette on a palette display.
    // Returns the number of system entries changed (0 without a palette or palette device).
    virtual int RealizePalette() { return 0; }

    // BitBlt of the context onto itself with SRCCOPY: the w x h block at (sx, sy) is copied to
    // (x, y), as if through a buffer when the two overlap; parts outside the context are
    // skipped. Contexts that cannot read their own pixels do nothing.
    virtual void CopyWithin(int x, int y, int w, int h, int sx, int sy) {
        (void)x, (void)y, (void)w, (void)h, (void)sx, (void)sy;
    }

    // Marks a context that draws on a printer page.
    bool IsPrinting() const { return m_printing; }
    void SetPrinting(bool printing) { m_printing = printing; }

    // StretchDIBits with SRCCOPY: draws the source rectangle (sx, sy, sw, sh) of an 8-bit
    // bitmap into the destination rectangle (x, y, w, h), scaling by nearest pixel. Source y
    // counts rows in memory order: for a bottom-up bitmap from its last picture row, for a
    // top-down one from its first. Pixels outside the bitmap or the context are skipped.
    // Returns the number of destination rows drawn; 0 for a bitmap that is not 8-bit, a
    // null bits pointer, or a rectangle that is empty or has a negative size.
    virtual int StretchDIBits(int x, int y, int w, int h, int sx, int sy, int sw, int sh,
                              const std::uint8_t* bits, const BitmapInfo& info, ColorUsage usage);

protected:
    // The context's size in pixels.
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    // Prepares the colour of each of the 256 bitmap values for one draw.
    virtual void MapColours(ColorUsage usage, const BitmapInfo& info) = 0;
    // Writes count pixels of row y from column x: pixel i is bitmap value sourceRow[columns[i]].
    virtual void WriteRow(int x, int y, const std::uint8_t* sourceRow, const int* columns,
                          int count) = 0;
    // Called once after a draw changed the rectangle.
    virtual void Drawn(const DrawRect&) {}

private:
    LogicalPalette* m_palette{nullptr};
    bool m_printing{false};
};

// The device context of a window's client area on the emulated palette display. Pixels are
// system palette indices: palette-index tables map through the selected logical palette one
// to one (identity palettes); colour tables map to the nearest system colour.
class IndexedDC final : public DeviceContext {
public:
    using DrawnHook = std::function<void(const DrawRect&)>;
    // canvas: the client area's pixels; drawn: called after each draw (the back end presents).
    explicit IndexedDC(IndexedCanvas canvas, DrawnHook drawn = {},
                       SystemPalette& display = TheSystemPalette());

    int GetDeviceCaps(DeviceCap cap) const override { return m_display.GetDeviceCaps(cap); }
    int RealizePalette() override;
    void CopyWithin(int x, int y, int w, int h, int sx, int sy) override;

private:
    int Width() const override { return m_canvas.width; }
    int Height() const override { return m_canvas.height; }
    void MapColours(ColorUsage usage, const BitmapInfo& info) override;
    void WriteRow(int x, int y, const std::uint8_t* sourceRow, const int* columns,
                  int count) override;
    void Drawn(const DrawRect& rect) override;

    IndexedCanvas m_canvas;
    DrawnHook m_drawn;
    SystemPalette& m_display;
    std::array<std::uint8_t, kPaletteSize> m_map{};
    // The map leaves every value as it is (the usual case for identity palettes).
    bool m_identity{false};
};

// The device context of a printer page (or any 32-bit target): 24-bit colour, no palette.
// Palette-index tables read the selected palette's colours, or the system palette's when
// none is selected.
class Rgb32DC final : public DeviceContext {
public:
    explicit Rgb32DC(Rgb32Canvas canvas, SystemPalette& display = TheSystemPalette());

    int GetDeviceCaps(DeviceCap cap) const override;

private:
    int Width() const override { return m_canvas.width; }
    int Height() const override { return m_canvas.height; }
    void MapColours(ColorUsage usage, const BitmapInfo& info) override;
    void WriteRow(int x, int y, const std::uint8_t* sourceRow, const int* columns,
                  int count) override;

    Rgb32Canvas m_canvas;
    SystemPalette& m_display;
    std::array<std::uint32_t, kPaletteSize> m_map{};
};

} // namespace platform
