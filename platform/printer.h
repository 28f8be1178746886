// Printers: the system's list of printers, the default one, and a printer's device context.
//
// The program prints through a device context as it draws on a window. A printer's context
// collects the drawing of a page (8-bit pictures stretched onto it and solid rectangles) and
// hands the page to the printer when the page ends; the back end turns it into a print job (a
// QPrinter on the desktop, recorded pages in tests). A document that never ends is abandoned:
// nothing of it is printed and nothing of it is left behind.
#pragma once

#include "platform/device_mode.h"
#include "platform/display_context.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace platform {

// A printer as the system lists it: the name, the driver and the port it prints through.
struct PrinterEntry {
    std::string device;
    std::string driver;
    std::string port;
    friend bool operator==(const PrinterEntry&, const PrinterEntry&) = default;
};

// What an open printer reports of its page and its abilities.
struct PrinterMetrics {
    int width{0};    // printable area in device pixels
    int height{0};
    int widthMm{0};  // physical page size in millimetres
    int heightMm{0};
    int dpiX{0};     // device pixels per inch
    int dpiY{0};
    int planes{1};
    int bitsPerPixel{24};
    bool canBlit{true};    // takes bitmaps
    bool palette{false};   // a palette device
};

// A w x h picture of 0xFFRRGGBB pixels (rows packed, top first) stretched onto `destination`.
struct PagePicture {
    DrawRect destination;
    int width{0};
    int height{0};
    std::vector<std::uint32_t> pixels;
};
// A solid rectangle of one colour 0xFFRRGGBB.
struct PageFill {
    DrawRect rect;
    std::uint32_t colour{0};
};
using PageDrawing = std::variant<PagePicture, PageFill>;
// The drawing of one page, in the order drawn, in device pixels of the printable area.
using PrintedPage = std::vector<PageDrawing>;

// The host side of one open printer. Destroying a job whose document has not ended abandons
// it: nothing is printed and no file of it is left.
class PrintJob {
public:
    virtual ~PrintJob() = default;
    virtual PrinterMetrics metrics() const = 0;
    // Each answers false when the printer refuses.
    virtual bool startDocument(const std::string& name) = 0;
    virtual bool startPage() = 0;
    virtual bool endPage(const PrintedPage& page) = 0;
    virtual bool endDocument() = 0;
};

// What a back end gives for printers.
class PrinterHost {
public:
    virtual ~PrinterHost() = default;
    // The printers the system knows, by name.
    virtual std::vector<PrinterEntry> printers() = 0;
    // The default printer; nothing when there is none.
    virtual std::optional<PrinterEntry> defaultPrinter() = 0;
    // Opens the printer named printer.device with the settings (null: the printer's own). Null
    // when there is no such printer or it cannot be opened.
    virtual std::unique_ptr<PrintJob> open(const PrinterEntry& printer, const DeviceMode* mode) = 0;
    // The modeless "Printing..." note shown while a page is built.
    virtual void showPrintingNote(const std::string& text) = 0;
    virtual void closePrintingNote() = 0;
};

// GetDeviceCaps values of a printer.
inline constexpr int RC_BITBLT = 0x0001;
inline constexpr int RC_STRETCHDIB = 0x2000;

// Printer error answer of StartDoc, StartPage, EndPage and EndDoc.
inline constexpr int SP_ERROR = -1;

// The device context of an open printer.
class PrinterDC final : public DeviceContext {
public:
    explicit PrinterDC(std::unique_ptr<PrintJob> job);
    // Abandons a document that has not ended.
    ~PrinterDC() override;
    PrinterDC(const PrinterDC&) = delete;
    PrinterDC& operator=(const PrinterDC&) = delete;

    int GetDeviceCaps(DeviceCap cap) const override;

    // Each gives a positive number, or SP_ERROR when the printer refuses or the call comes out
    // of order (a page outside a document, a page ended twice).
    int StartDoc(const std::string& name);
    int StartPage();
    int EndPage();
    int EndDoc();

    // Draws the source rectangle of an 8-bit bitmap onto the page rectangle. The source
    // rectangle must lie inside the bitmap (0 drawn otherwise). Gives the rows drawn (h).
    int StretchDIBits(int x, int y, int w, int h, int sx, int sy, int sw, int sh,
                      const std::uint8_t* bits, const BitmapInfo& info, ColorUsage usage) override;
    // A solid rectangle of colour 0xFFRRGGBB; nothing for an empty rectangle.
    void FillSolidRect(const DrawRect& rect, std::uint32_t colour);

private:
    int Width() const override { return m_metrics.width; }
    int Height() const override { return m_metrics.height; }
    void MapColours(ColorUsage, const BitmapInfo&) override {}
    void WriteRow(int, int, const std::uint8_t*, const int*, int) override {}

    std::unique_ptr<PrintJob> m_job;
    PrinterMetrics m_metrics;
    bool m_inDocument{false};
    bool m_inPage{false};
    PrintedPage m_page;
};

// The printers the system knows (the [devices] list of the Windows profile).
std::vector<PrinterEntry> EnumPrinters();
// The default printer (the [windows] "device" value); nothing when there is none.
std::optional<PrinterEntry> GetDefaultPrinter();
// CreateDC for a printer: opens the printer named device with the settings in mode (null or
// not holding our settings: the application's settings when set, else the printer's own).
// Driver and port are not used on this host. Null when the printer cannot be opened.
std::unique_ptr<PrinterDC> CreatePrinterDC(const std::string& driver, const std::string& device,
                                           const std::string& port, const DeviceModeBytes* mode);

// The application's own printer settings, used where no saved settings apply (none at start).
void SetApplicationDeviceMode(const DeviceMode& mode);
std::optional<DeviceMode> ApplicationDeviceMode();

// Shows or closes the modeless printing note.
void ShowPrintingNote(const std::string& text);
void ClosePrintingNote();

} // namespace platform
