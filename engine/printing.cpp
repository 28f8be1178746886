// Printing a picture: the part of the stage under one hot spot, scaled to fill the page, in
// colour or as a colouring book.
#include "engine/printing.h"

#include "engine/engine.h"
#include "engine/game_calls.h"
#include "engine/prefs.h"
#include "engine/scoped_value.h"
#include "engine/spot_list.h"
#include "media/dib.h"
#include "media/palette.h"
#include "media/stage_dib.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "platform/window.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace printing {
namespace {

// Index of the colour the stage's pictures use where a printed page should show another one.
constexpr std::uint8_t kSwappedIndex = 24;
constexpr std::uint8_t kSwappedForIndex = 10;
// Squared colour distances of the colouring book.
constexpr int kDarkBelow = 1000;
// Both limits are squares, so no root is needed: 1000 stands for a distance of about 32 from
// black, 15000 for about 122 between two colours. Black and white lie 195075 apart, about 442
// before squaring.
constexpr int kFarAbove = 15000;
// Longest names the saved printer's fields and the document name hold, with their NUL.
constexpr std::size_t kNameField = 32;
// The test is size below 9, so a driver name of up to 8 characters passes.
constexpr std::size_t kDriverField = 9;

// a x b / c rounded to the nearest integer, for a, b >= 0 and c > 0.
int MulDivRound(std::int64_t a, std::int64_t b, std::int64_t c) {
    // The product is formed in 64 bits, so page dots times picture pixels do not overflow an int.
    // Adding half the divisor before the division rounds to nearest: 5 x 3 / 10 becomes (15 + 5) /
    // 10 = 2.
    return static_cast<int>((a * b + c / 2) / c);
}

int Distance(const platform::PaletteEntry& a, const platform::PaletteEntry& b) {
    const int red = a.red - b.red;
    const int green = a.green - b.green;
    const int blue = a.blue - b.blue;
    return red * red + green * green + blue * blue;
}

bool IsDark(const platform::PaletteEntry& c) {
    // This is the squared distance from black: grey 18, 18, 18 gives 972 and is dark, grey 19, 19,
    // 19 gives 1083 and is not.
    return c.red * c.red + c.green * c.green + c.blue * c.blue < kDarkBelow;
}

} // namespace

const char* PrintErrorText(PrintError error) {
    // With no default label, a compiler can warn when a new error has no text here. Unknown, or a
    // value outside the list, reaches the last return.
    switch (error) {
    case PrintError::StartDocument:
        return "Printer (or spooler) won't start a document.";
    case PrintError::StartPage:
        return "Printer (or spooler) won't start a page.";
    case PrintError::EndPage:
        return "Printer (or spooler) won't end a page.";
    case PrintError::EndDocument:
        return "Printer (or spooler) won't end a document.";
    case PrintError::InvalidSetup:
        return "Invalid printer setup.  Check settings in your Windows Control Panel.";
    case PrintError::NoGraphics:
        return "Printer can't print graphics.";
    case PrintError::NoMemory:
        return "Not enough memory to print.";
    case PrintError::Unknown:
        break;
    }
    return "Unknown Error! Unable to print.";
}

std::optional<platform::PrinterEntry> FindSavedPrinter(
    const std::vector<platform::PrinterEntry>& printers, std::string_view device,
    std::string_view port) {
    // An empty name means that no printer was saved. One of 32 characters or more cannot fit its
    // field with a NUL and is refused, not cut and compared.
    if (device.empty() || port.empty() || device.size() >= kNameField ||
        port.size() >= kNameField) {
        return std::nullopt;
    }
    for (const platform::PrinterEntry& printer : printers) {
        // Device and port must both match, and the first entry whose names also fit is taken. The
        // saved driver name is not compared; the caller goes on with the driver of the listed
        // entry.
        if (platform::equalsNoCase(printer.device, device) && platform::equalsNoCase(printer.port, port) &&
            printer.device.size() < kNameField && printer.driver.size() < kDriverField &&
            printer.port.size() < kNameField) {
            return printer;
        }
    }
    return std::nullopt;
}

std::string DocumentName(std::string_view title, std::string_view shortName) {
    std::string name = std::string(title) + " Picture";
    // The suffix takes 8 characters, so a title of 23 still fits with its NUL (23 + 8 + 1 = 32),
    // and a title of 24 switches to the short name. The short form is not measured again.
    if (name.size() >= kNameField) {
        name = std::string(shortName) + "'s Picture";
    }
    return name;
}

std::optional<platform::DrawRect> FitToPage(int w, int h, const PageMetrics& page) {
    // These values are divisors or factors below, so a zero or negative one gives no rectangle
    // instead of a division by zero.
    if (w <= 0 || h <= 0 || page.width <= 0 || page.height <= 0 || page.widthMm <= 0 ||
        page.heightMm <= 0 || page.dpiX <= 0 || page.dpiY <= 0) {
        return std::nullopt;
    }
    // The height that goes with the full page width. The dpi ratio allows for dots that are not
    // square: a 400 x 200 picture across 2400 dots gives 1200, and at 600 dpi across and 300 down
    // that becomes 600.
    const auto acrossFits = [&] {
        return MulDivRound(MulDivRound(page.width, h, w), page.dpiY, page.dpiX);
    };
    const auto downFits = [&] {
        return MulDivRound(MulDivRound(page.height, w, h), page.dpiX, page.dpiY);
    };
    int printWidth = 0;
    int printHeight = 0;
    // Compares the two shapes by cross-multiplying in 64 bits, without fractions. A 400 x 200
    // picture on a page of 200 x 280 mm gives 40000 < 112000: the picture is relatively wider than
    // the page, so the width is the limit.
    if (std::int64_t{h} * page.widthMm < std::int64_t{w} * page.heightMm) {
        printWidth = page.width;
        printHeight = acrossFits();
    } else {
        printHeight = page.height;
        printWidth = downFits();
    }
    // The page's size in millimetres takes in its margins while the printable pixels do not, so
    // a picture almost the page's shape can come out a little larger than the printable area.
    // It then fills the other way, which fits, rather than lose its edges.
    if (printHeight > page.height) {
        printHeight = page.height;
        printWidth = downFits();
    } else if (printWidth > page.width) {
        printWidth = page.width;
        printHeight = acrossFits();
    }
    // Centres the picture. Both halves drop the same remainder while the picture fits, so the size
    // is kept exactly: a page of 101 and a print width of 50 give the edges 25 and 75.
    const int left = (page.width - printWidth) / 2;
    const int right = (page.width + printWidth) / 2;
    const int top = (page.height - printHeight) / 2;
    const int bottom = (page.height + printHeight) / 2;
    return platform::DrawRect{left, top, right - left, bottom - top};
}

std::optional<platform::DrawRect> PartOfPage(const platform::DrawRect& page,
                                             const platform::Rect& whole,
                                             const platform::Rect& part) {
    const std::int64_t w = std::int64_t{whole.right} - whole.left;
    const std::int64_t h = std::int64_t{whole.bottom} - whole.top;
    if (w <= 0 || h <= 0) {
        return std::nullopt;
    }
    // Edges are scaled, not sizes, so two parts that share an edge in the picture share it on the
    // page too. With 300 pixels on 1000 dots, edges 100 and 200 land on 333 and 667, and the
    // middle third is 334 wide.
    const auto across = [&](std::int32_t x) {
        return page.x + MulDivRound(std::int64_t{x} - whole.left, page.width, w);
    };
    const auto down = [&](std::int32_t y) {
        return page.y + MulDivRound(std::int64_t{y} - whole.top, page.height, h);
    };
    const int left = across(part.left);
    const int top = down(part.top);
    const int width = across(part.right) - left;
    const int height = down(part.bottom) - top;
    // An empty or reversed part, as a spot wholly off the stage produces, ends here, and so does a
    // part so thin that both its edges round to the same dot.
    if (width <= 0 || height <= 0) {
        return std::nullopt;
    }
    return platform::DrawRect{left, top, width, height};
}

bool UseColouringBook(std::int32_t mode, int planes, int bitsPerPixel) {
    switch (mode) {
    case kModeColour:
        return false;
    case kModeColouringBook:
        return true;
    default:
        // Counts the colours the printer can show: one plane of 1 bit gives 1 << 1 = 2 and gets
        // outlines, one plane of 8 bits gives 256 and prints in colour. The range test must come
        // first, because a shift by a negative count or by 32 and more is undefined.
        return bitsPerPixel < 0 || bitsPerPixel >= 31 || (planes << bitsPerPixel) <= 2;
    }
}

std::vector<std::uint8_t> ColouringBookOutlines(const std::vector<std::uint8_t>& pixels, int w,
                                                int h, const platform::PaletteEntries& colours) {
    std::vector<std::uint8_t> outlines(pixels.size(), 0);
    const auto at = [w](int x, int y) {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(w) +
               static_cast<std::size_t>(x);
    };
    // Each pixel is compared with the one to its right and the one below, so both loops stop one
    // short to stay inside the picture. The last row and column therefore stay 0, and a picture
    // one pixel wide or high has no outlines.
    for (int y = 0; y + 1 < h; ++y) {
        for (int x = 0; x + 1 < w; ++x) {
            const std::uint8_t p = pixels[at(x, y)];
            const std::uint8_t r = pixels[at(x + 1, y)];
            const std::uint8_t b = pixels[at(x, y + 1)];
            bool black = false;
            if (IsDark(colours[p])) {
                black = true;
            } else if (IsDark(colours[r]) || IsDark(colours[b])) {
                black = false; // the dark neighbour is the outline
            } else {
                // Looking only right and down finds each border once, on one side of it. Red next
                // to white is 130050 apart and gets a line; grey 200, 200, 200 next to white is
                // 9075 apart and gets none.
                const bool farRight = p != r && Distance(colours[p], colours[r]) > kFarAbove;
                const bool farBelow = p != b && Distance(colours[p], colours[b]) > kFarAbove;
                black = farRight || farBelow;
            }
            outlines[at(x, y)] = black ? 1 : 0;
        }
    }
    return outlines;
}

std::vector<platform::DrawRect> OutlineRects(const std::vector<std::uint8_t>& outlines, int w,
                                             int h, const platform::DrawRect& page) {
    // Black pixels that follow one another down a column are joined into one rectangle, so the
    // printer gets one fill for each run and not one for each pixel.
    std::vector<platform::DrawRect> rects;
    if (w <= 0 || h <= 0) {
        return rects;
    }
    // At least one dot, so that lines do not vanish when the page area has fewer dots than the
    // picture has pixels.
    const int cellWidth = std::max(1, page.width / w);
    const int cellHeight = std::max(1, page.height / h);
    for (int x = 0; x < w; ++x) {
        // Each position is scaled from its own index, not added up from cell widths, so rounding
        // errors do not grow across the page.
        const int pageX = page.x + MulDivRound(x, page.width, w);
        int y = 0;
        while (y < h) {
            if (outlines[static_cast<std::size_t>(y) * w + x] == 0) {
                ++y;
                continue;
            }
            const int first = y;
            while (y + 1 < h && outlines[static_cast<std::size_t>(y + 1) * w + x] != 0) {
                ++y;
            }
            // y now stands on the last black row of the run, so one cell height is added to reach
            // its lower edge. Rows 2 to 4 of 10 on 100 dots give 20 and 40 + 10 = 50, a height of
            // 30.
            const int top = page.y + MulDivRound(first, page.height, h);
            const int bottom = page.y + MulDivRound(y, page.height, h) + cellHeight;
            rects.push_back({pageX, top, cellWidth, bottom - top});
            ++y;
        }
    }
    return rects;
}

} // namespace printing

using printing::PrintError;

namespace {

// Text of a name field of the preferences: up to its NUL, or the whole field when it has none
// (which then does not fit, and matches no printer).
template <std::size_t N> std::string FieldText(const std::array<char, N>& field) {
    return std::string(field.data(), strnlen(field.data(), N));
}

} // namespace

void CZebEngine::SetPrintMode(std::int32_t mode) {
    const bool known = mode == printing::kModeAutomatic || mode == printing::kModeColour ||
                       mode == printing::kModeColouringBook;
    // An unknown number falls back to automatic, so later code meets only the three known modes.
    m_printMode = known ? mode : printing::kModeAutomatic;
}

void CZebEngine::PrintPicture(std::int16_t spotId) {
    std::unique_ptr<platform::PrinterDC> dc = StartPrinting();
    // StartPrinting has already shown the reason, so nothing is reported a second time.
    if (dc == nullptr) {
        return;
    }
    BeginWaitCursor();
    {
        // Covers EndPrinting as well, so m_printing is still true while a failure message is on
        // the screen.
        const ScopedValue<bool> printing(m_printing, true);
        std::optional<PrintError> failure;
        // Exceptions become an error value here, so that EndPrinting and EndWaitCursor still run
        // after one. The bad_alloc handler must stand first, since the second handler would catch
        // it too.
        try {
            failure = PrintSpot(*dc, spotId);
        } catch (const std::bad_alloc&) {
            failure = PrintError::NoMemory;
        } catch (const std::exception&) {
            failure = PrintError::Unknown;
        }
        EndPrinting(std::move(dc), failure);
    }
    EndWaitCursor();
}

std::unique_ptr<platform::PrinterDC> CZebEngine::StartPrinting() {
    std::unique_ptr<platform::PrinterDC> dc = OpenPrinter();
    if (dc == nullptr) {
        ReportPrintError(PrintError::InvalidSetup);
        return nullptr;
    }
    // RC_BITBLT marks a device that can transfer bitmaps. The test comes before StartDoc, so a
    // refusal leaves no document to give up.
    if ((dc->GetDeviceCaps(platform::DeviceCap::RasterCaps) & platform::RC_BITBLT) == 0) {
        ReportPrintError(PrintError::NoGraphics);
        return nullptr;
    }
    if (dc->StartDoc(printing::DocumentName(Caption(), ShortName())) <= 0) {
        ReportPrintError(PrintError::StartDocument);
        return nullptr;
    }
    if (dc->StartPage() <= 0) {
        ReportPrintError(PrintError::StartPage);
        // Leaving here destroys dc, and the document begun above goes with it.
        return nullptr;
    }
    platform::ShowPrintingNote("Printing...");
    // Set only after both starts succeeded, so the early exits above leave no note of their own on
    // the screen.
    m_printingDialogOpen = true;
    dc->SetPrinting(true);
    return dc;
}

void CZebEngine::EndPrinting(std::unique_ptr<platform::PrinterDC> dc,
                             std::optional<PrintError> failure) {
    dc->SetPrinting(false);
    // Each step runs only while nothing has failed, so the first error is the one reported, and a
    // picture that failed never reaches EndPage or EndDoc.
    if (!failure && dc->EndPage() <= 0) {
        failure = PrintError::EndPage;
    }
    if (!failure && dc->EndDoc() <= 0) {
        failure = PrintError::EndDocument;
    }
    if (failure) {
        ReportPrintError(*failure);
    }
    // A document that did not end is abandoned with its printer: nothing of it is printed.
    dc.reset();
    // After a failure ReportPrintError has already closed the note and this call does nothing;
    // after a success this is the call that closes it.
    ClosePrintingDialog();
}

std::unique_ptr<platform::PrinterDC> CZebEngine::OpenPrinter() {
    std::unique_ptr<platform::PrinterDC> dc;
    if (m_prefs) {
        const platform::DeviceModeBytes mode = m_prefs->m_printerSettings;
        const std::optional<platform::PrinterEntry> saved = printing::FindSavedPrinter(
            platform::EnumPrinters(), FieldText(m_prefs->m_printerDevice),
            FieldText(m_prefs->m_printerPort));
        if (saved) {
            // Three attempts, each asking for less: with the saved settings, then without them in
            // case the driver refuses them, then by device name alone.
            dc = platform::CreatePrinterDC(saved->driver, saved->device, saved->port, &mode);
            if (dc == nullptr) {
                dc = platform::CreatePrinterDC(saved->driver, saved->device, saved->port, nullptr);
            }
            if (dc == nullptr) {
                dc = platform::CreatePrinterDC({}, saved->device, {}, nullptr);
            }
        }
    }
    // Reached without preferences, with a saved printer that is no longer listed, or after all
    // attempts failed. The saved settings are left out, since they were made for the saved
    // printer.
    if (dc == nullptr) {
        const std::optional<platform::PrinterEntry> fallback = platform::GetDefaultPrinter();
        if (fallback && !fallback->device.empty() && !fallback->driver.empty() &&
            !fallback->port.empty()) {
            dc = platform::CreatePrinterDC(fallback->driver, fallback->device, fallback->port,
                                           nullptr);
        }
    }
    return dc;
}

std::optional<PrintError> CZebEngine::PrintSpot(platform::PrinterDC& dc, std::int16_t spotId) {
    const CSpot* spot = m_spots ? m_spots->Find(MapResId(spotId)) : nullptr;
    if (spot == nullptr || !m_stageDib || !m_stageDib->IsValid()) {
        return PrintError::Unknown;
    }
    // The reference points into the spot found above, so the spot must stay in the list while this
    // method uses it.
    const RECT& area = spot->Rect();
    // The whole spot is fitted to the page; the part of it on the stage is printed where it
    // lies in the spot, at the same scale.
    const RECT source{std::max<std::int32_t>(area.left, 0), std::max<std::int32_t>(area.top, 0),
                      std::min(area.right, m_stageDib->Width()),
                      std::min(area.bottom, m_stageDib->Height())};
    const printing::PageMetrics metrics{
        dc.GetDeviceCaps(platform::DeviceCap::HorzRes),
        dc.GetDeviceCaps(platform::DeviceCap::VertRes),
        dc.GetDeviceCaps(platform::DeviceCap::HorzSize),
        dc.GetDeviceCaps(platform::DeviceCap::VertSize),
        dc.GetDeviceCaps(platform::DeviceCap::LogPixelsX),
        dc.GetDeviceCaps(platform::DeviceCap::LogPixelsY)};
    // The scale comes from the whole spot, not from its visible part. For a spot from -100 to 300
    // across, the visible part starts a quarter of the way into the fitted width, and the strip
    // before it stays blank paper.
    const std::optional<platform::DrawRect> spotPage =
        printing::FitToPage(area.right - area.left, area.bottom - area.top, metrics);
    const std::optional<platform::DrawRect> page =
        spotPage ? printing::PartOfPage(*spotPage, area, source) : std::nullopt;
    // No rectangle means that the printer gave unusable measures or that no part of the spot lies
    // on the stage.
    if (!page) {
        return PrintError::Unknown;
    }
    return PrintStage(dc, source, *page);
}

std::optional<PrintError> CZebEngine::PrintStage(platform::PrinterDC& dc, const RECT& source,
                                                 const platform::DrawRect& page) {
    // The stage as it looks now, composed without being shown.
    Invalidate(nullptr);
    ::UpdateStage(kTransitionOffscreen);

    printing::StagePicture picture;
    // PrintSpot has cut source to the stage, and PartOfPage has refused an empty one, so both
    // sizes are positive here.
    picture.width = source.right - source.left;
    picture.height = source.bottom - source.top;
    picture.pixels.resize(static_cast<std::size_t>(picture.width) *
                          static_cast<std::size_t>(picture.height));
    // Copied row by row, because rows on the stage need not follow one another without gaps or
    // from top to bottom; in the copy they do.
    for (int y = 0; y < picture.height; ++y) {
        const std::uint8_t* row = m_stageDib->PixelAddressXY(source.left, source.top + y);
        std::memcpy(picture.pixels.data() + static_cast<std::size_t>(y) * picture.width, row,
                    static_cast<std::size_t>(picture.width));
    }
    // The system palette comes first, so the colours are defined even when the stage has no
    // palette of its own.
    picture.colours = platform::TheSystemPalette().Entries();
    if (const CPalId* palette = m_stageDib->GetPalette(); palette != nullptr) {
        palette->GetEntries(0, platform::kPaletteSize, picture.colours.data());
    }

    if (printing::UseColouringBook(m_printMode, dc.GetDeviceCaps(platform::DeviceCap::Planes),
                                   dc.GetDeviceCaps(platform::DeviceCap::BitsPixel))) {
        return PrintStageColouringBook(dc, picture, page);
    }
    // The colour path changes the pixels, so it takes the picture over by value; the colouring
    // book only reads it.
    return PrintStageColour(dc, std::move(picture), page);
}

std::optional<PrintError> CZebEngine::PrintStageColouringBook(
    platform::PrinterDC& dc, const printing::StagePicture& picture,
    const platform::DrawRect& page) {
    const std::vector<std::uint8_t> outlines = printing::ColouringBookOutlines(
        picture.pixels, picture.width, picture.height, picture.colours);
    for (const platform::DrawRect& rect :
         printing::OutlineRects(outlines, picture.width, picture.height, page)) {
        // Only the black cells are drawn; the bare paper serves as white.
        dc.FillSolidRect(rect, platform::Rgb32(0, 0, 0));
    }
    return std::nullopt;
}

std::optional<PrintError> CZebEngine::PrintStageColour(platform::PrinterDC& dc,
                                                       printing::StagePicture picture,
                                                       const platform::DrawRect& page) {
    const int w = picture.width;
    const int h = picture.height;
    // The copy, not the stage, takes the printed page's colour swap.
    std::replace(picture.pixels.begin(), picture.pixels.end(), printing::kSwappedIndex,
                 printing::kSwappedForIndex);
    platform::BitmapInfo info;
    info.header.width = w;
    // In a Windows bitmap a negative height means that the first row is the top one, as in
    // picture.pixels. A positive height would print the picture upside down.
    info.header.height = -h;
    for (int i = 0; i < platform::kPaletteSize; ++i) {
        const platform::PaletteEntry& colour = picture.colours[i];
        // The bitmap's colour table wants blue first, so the order of the components is turned
        // round here.
        info.colors[i] = {colour.blue, colour.green, colour.red, 0};
    }
    // Bitmap rows are padded to a multiple of four bytes while the picture's rows are not: a width
    // of 641 needs 644. That is why the rows are copied one at a time below.
    const int stride = platform::DibStride(w);
    std::vector<std::uint8_t> bits(static_cast<std::size_t>(stride) * static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y) {
        std::memcpy(bits.data() + static_cast<std::size_t>(y) * stride,
                    picture.pixels.data() + static_cast<std::size_t>(y) * w,
                    static_cast<std::size_t>(w));
    }
    if (dc.StretchDIBits(page.x, page.y, page.width, page.height, 0, 0, w, h, bits.data(), info,
                         platform::ColorUsage::RgbColors) <= 0) {
        return PrintError::Unknown;
    }
    return std::nullopt;
}

void CZebEngine::ReportPrintError(PrintError error) {
    {
        // Held while the message box is open and until the stage under it has been marked for
        // redrawing.
        const ScopedValue<bool> busy(m_busy, true);
        platform::MessageBox(platform::kNoWindow, printing::PrintErrorText(error), Caption(),
                             platform::MB_OK);
        Invalidate(nullptr);
    }
    // Stands outside the inner block, so the hold on m_busy has ended before the focus goes back
    // to the stage.
    ClosePrintingDialog();
}

void CZebEngine::ClosePrintingDialog() {
    if (!m_printingDialogOpen) {
        return;
    }
    // Cleared before the note is closed, so a call that comes in meanwhile returns at the test
    // above.
    m_printingDialogOpen = false;
    platform::ClosePrintingNote();
    if (m_stageView) {
        platform::SetFocus(m_stageView);
    }
}

void SetPrintMode(std::int16_t mode) {
    // The engine must already exist when this or the function below is called, since neither tests
    // theEngine.
    theEngine->SetPrintMode(mode);
}

void PrintPicture(std::int16_t spotId) {
    theEngine->PrintPicture(spotId);
}
