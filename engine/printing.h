// The pieces of printing a picture that need no printer: finding the saved printer among the
// system's, fitting the picture to the page, the document's name and the colouring-book
// outlines. The engine's PrintPicture (engine/printing.cpp) puts them together.
#pragma once

#include "platform/display.h"
#include "platform/printer.h"
#include "platform/window.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace printing {

// Print modes of SetPrintMode.
inline constexpr std::int32_t kModeAutomatic = 0;
inline constexpr std::int32_t kModeColour = 1;
inline constexpr std::int32_t kModeColouringBook = 2;

// Error codes of a print, each with its message.
enum class PrintError : int {
    StartDocument = 0,
    StartPage = 1,
    EndPage = 2,
    EndDocument = 3,
    InvalidSetup = 4,
    NoGraphics = 5,
    NoMemory = 6,
    Unknown = 7,
};
const char* PrintErrorText(PrintError error);

// The saved printer among the system's: the entry named saved device (ignoring case) whose
// port equals the saved port (ignoring case), with a name under 32 characters, a driver under 9
// and a port under 32. Nothing when either saved name is empty or 32 characters or longer.
std::optional<platform::PrinterEntry> FindSavedPrinter(
    const std::vector<platform::PrinterEntry>& printers, std::string_view device,
    std::string_view port);

// "<title> Picture", or "<short name>'s Picture" when that would be 32 characters or longer.
std::string DocumentName(std::string_view title, std::string_view shortName);

// What the printer reports of its page.
struct PageMetrics {
    int width{0}; // printable pixels
    int height{0};
    int widthMm{0};
    int heightMm{0};
    int dpiX{0};
    int dpiY{0};
};

// The page rectangle a w x h picture fills: the printable width or height, whichever the
// picture's shape meets first, corrected for pixels that are not square, centred. It never
// runs past the printable area: where the page's millimetres and its printable pixels disagree
// on which way the picture meets the page first, the way that fits is taken. Nothing for a
// picture or page with a size or resolution that is not positive.
std::optional<platform::DrawRect> FitToPage(int w, int h, const PageMetrics& page);

// Where part of a picture lands when the whole picture fills the page rectangle: the same
// share of the page, so a part keeps its proportions (a spot reaching off the stage prints
// its stage pixels at the scale of the whole spot). Nothing when it comes to no device pixel.
std::optional<platform::DrawRect> PartOfPage(const platform::DrawRect& page,
                                             const platform::Rect& whole,
                                             const platform::Rect& part);

// The stage's pixels under a spot, copied out for printing: w x h palette indices (rows
// packed, top first) and the colours of the stage palette.
struct StagePicture {
    int width{0};
    int height{0};
    std::vector<std::uint8_t> pixels;
    platform::PaletteEntries colours{};
};

// Whether the mode (anything else counts as automatic) prints a colouring book: automatic does
// on a printer of 2 colours or fewer (planes shifted left by bits per pixel).
bool UseColouringBook(std::int32_t mode, int planes, int bitsPerPixel);

// The outlines of a colouring book: one byte per pixel of a w x h picture of palette indices
// (rows packed, top first), 1 black, 0 white. A near-black pixel is black; a pixel beside a
// near-black one to its right or below stays white; any other pixel is black where its colour
// is far from the one to its right or the one below. The last column and row stay white.
std::vector<std::uint8_t> ColouringBookOutlines(const std::vector<std::uint8_t>& pixels, int w,
                                                int h, const platform::PaletteEntries& colours);

// The black rectangles that print the outlines of a w x h picture on the page rectangle: one
// per run of black pixels down each column, each cell at least one device pixel.
std::vector<platform::DrawRect> OutlineRects(const std::vector<std::uint8_t>& outlines, int w,
                                             int h, const platform::DrawRect& page);

} // namespace printing
