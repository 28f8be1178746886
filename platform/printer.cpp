/*
 * Implements the printer's device context and the calls that reach the installed back end's
 * printer host. The order is StartDoc, then for each page StartPage, drawing and EndPage, then
 * EndDoc; m_inDocument and m_inPage refuse calls made out of turn. Drawing does not reach the job
 * at once: it gathers in m_page, which EndPage hands over whole.
 */
#include "platform/printer.h"

#include "platform/backend.h"

#include <cstdlib>

namespace platform {

PrinterDC::PrinterDC(std::unique_ptr<PrintJob> job) : m_job(std::move(job)) {
    // The metrics are read once, so later answers about the device come from this copy; job must
    // not be null.
    m_metrics = m_job->metrics();
}

PrinterDC::~PrinterDC() = default;

int PrinterDC::GetDeviceCaps(DeviceCap cap) const {
    switch (cap) {
    case DeviceCap::RasterCaps:
        // A printer that takes bitmaps and has no palette answers 0x2001, the two blit flags
        // together.
        return (m_metrics.canBlit ? RC_BITBLT | RC_STRETCHDIB : 0) |
               (m_metrics.palette ? RC_PALETTE : 0);
    case DeviceCap::SizePalette:
        return m_metrics.palette ? kPaletteSize : 0;
    case DeviceCap::NumReserved:
        return 0;
    case DeviceCap::BitsPixel:
        return m_metrics.bitsPerPixel;
    case DeviceCap::Planes:
        return m_metrics.planes;
    case DeviceCap::HorzRes:
        return m_metrics.width;
    case DeviceCap::VertRes:
        return m_metrics.height;
    case DeviceCap::HorzSize:
        return m_metrics.widthMm;
    case DeviceCap::VertSize:
        return m_metrics.heightMm;
    case DeviceCap::LogPixelsX:
        return m_metrics.dpiX;
    case DeviceCap::LogPixelsY:
        return m_metrics.dpiY;
    }
    return 0;
}

int PrinterDC::StartDoc(const std::string& name) {
    if (m_inDocument || !m_job->startDocument(name)) {
        return SP_ERROR;
    }
    // Set after the job has agreed, so a refused start leaves the context ready for another try.
    m_inDocument = true;
    return 1;
}

int PrinterDC::StartPage() {
    if (!m_inDocument || m_inPage || !m_job->startPage()) {
        return SP_ERROR;
    }
    m_inPage = true;
    m_page.clear();
    return 1;
}

int PrinterDC::EndPage() {
    if (!m_inPage) {
        return SP_ERROR;
    }
    // The page is closed before the job answers, so even when it refuses, the drawing is dropped
    // and EndDoc or a new StartPage is possible.
    m_inPage = false;
    const bool printed = m_job->endPage(m_page);
    m_page.clear();
    return printed ? 1 : SP_ERROR;
}

int PrinterDC::EndDoc() {
    if (!m_inDocument || m_inPage || !m_job->endDocument()) {
        return SP_ERROR;
    }
    m_inDocument = false;
    return 1;
}

int PrinterDC::StretchDIBits(int x, int y, int w, int h, int sx, int sy, int sw, int sh,
                             const std::uint8_t* bits, const BitmapInfo& info, ColorUsage usage) {
    const BitmapInfoHeader& header = info.header;
    // The extents are compared by subtraction because sx + sw could overflow an int; sx and sy are
    // already known not to be negative at that point.
    if (!m_inPage || bits == nullptr || header.bitCount != 8 || header.width <= 0 ||
        header.height == 0 || w <= 0 || h <= 0 || sw <= 0 || sh <= 0 || sx < 0 || sy < 0 ||
        sw > header.width - sx || sh > std::abs(header.height) - sy) {
        return 0;
    }
    const std::array<std::uint32_t, kPaletteSize> colours =
        BitmapColours(usage, info, SelectedPalette(), TheSystemPalette());
    const bool topDown = header.height < 0;
    const int stride = DibStride(header.width);
    PagePicture picture{{x, y, w, h}, sw, sh, {}};
    picture.pixels.reserve(static_cast<std::size_t>(sw) * static_cast<std::size_t>(sh));
    for (int row = 0; row < sh; ++row) {
        // A bottom-up bitmap stores its lowest row first and sy counts from there. With sy = 10
        // and sh = 20, the first output row reads memory row 29 and the last reads row 10, giving
        // a picture with its top row first.
        const int memoryRow = topDown ? sy + row : sy + sh - 1 - row;
        const std::uint8_t* source = bits + static_cast<std::ptrdiff_t>(memoryRow) * stride + sx;
        for (int column = 0; column < sw; ++column) {
            // Palette indices become colours now, so the stored page no longer depends on the
            // palettes or on the caller's bits.
            picture.pixels.push_back(colours[source[column]]);
        }
    }
    m_page.emplace_back(std::move(picture));
    return h;
}

void PrinterDC::FillSolidRect(const DrawRect& rect, std::uint32_t colour) {
    if (m_inPage && rect.width > 0 && rect.height > 0) {
        m_page.emplace_back(PageFill{rect, colour});
    }
}

std::vector<PrinterEntry> EnumPrinters() {
    return CurrentBackend().printerHost().printers();
}

std::optional<PrinterEntry> GetDefaultPrinter() {
    return CurrentBackend().printerHost().defaultPrinter();
}

std::unique_ptr<PrinterDC> CreatePrinterDC(const std::string& driver, const std::string& device,
                                           const std::string& port, const DeviceModeBytes* mode) {
    std::optional<DeviceMode> settings = mode != nullptr ? DecodeDeviceMode(*mode) : std::nullopt;
    if (!settings) {
        settings = ApplicationDeviceMode();
    }
    // PrinterEntry takes device, driver, port, while this function's parameters start with the
    // driver. The settings are a local copy, so the pointer passed to open is good just for that
    // call.
    std::unique_ptr<PrintJob> job = CurrentBackend().printerHost().open(
        PrinterEntry{device, driver, port}, settings ? &*settings : nullptr);
    if (job == nullptr) {
        return nullptr;
    }
    return std::make_unique<PrinterDC>(std::move(job));
}

void SetApplicationDeviceMode(const DeviceMode& mode) {
    CurrentBackend().applicationDeviceMode() = mode;
}

std::optional<DeviceMode> ApplicationDeviceMode() {
    return CurrentBackend().applicationDeviceMode();
}

void ShowPrintingNote(const std::string& text) {
    CurrentBackend().printerHost().showPrintingNote(text);
}

void ClosePrintingNote() {
    CurrentBackend().printerHost().closePrintingNote();
}

} // namespace platform
