// The rules of printing that need no printer: the page rectangle, the document's name, the
// saved printer's match and the colouring book's outlines.
#include "engine/printing.h"

#include <gtest/gtest.h>

namespace printing {
namespace {

using platform::DrawRect;

TEST(PrintingRulesTest, ThePictureFillsThePageWhereItsShapeMeetsItFirst) {
    struct Case {
        const char* name;
        int w;
        int h;
        PageMetrics page;
        std::optional<DrawRect> expected;
    };
    const PageMetrics letter{4800, 6600, 203, 279, 600, 600};
    const Case cases[] = {
        {"wide on a tall page", 320, 240, letter, DrawRect{0, 1500, 4800, 3600}},
        {"tall on a tall page", 100, 400, letter, DrawRect{1575, 0, 1650, 6600}},
        {"wide on a wide page", 640, 480, {6600, 4800, 279, 203, 600, 600},
         DrawRect{100, 0, 6400, 4800}},
        // Pixels twice as tall as wide: the height in pixels halves.
        {"oblong pixels", 320, 240, {4800, 3300, 203, 279, 600, 300},
         DrawRect{0, 750, 4800, 1800}},
        // A4 less its margins at 300 dpi: the page's millimetres call 640 x 450 wider than the
        // page, yet filling the printable width would run 13 rows past its height.
        {"wide, almost the page's shape", 640, 450, {3424, 2395, 297, 210, 300, 300},
         DrawRect{9, 0, 3406, 2395}},
        {"tall, almost the page's shape", 450, 640, {2395, 3424, 210, 297, 300, 300},
         DrawRect{0, 9, 2395, 3406}},
        {"empty spot", 0, 240, letter, std::nullopt},
        {"upside-down spot", 320, -1, letter, std::nullopt},
        {"no resolution", 320, 240, {4800, 6600, 203, 279, 0, 600}, std::nullopt},
        {"no page size", 320, 240, {4800, 6600, 0, 279, 600, 600}, std::nullopt},
        {"no printable area", 320, 240, {0, 0, 203, 279, 600, 600}, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FitToPage(c.w, c.h, c.page), c.expected) << c.name;
    }
}

TEST(PrintingRulesTest, ALongTitleNamesTheDocumentAfterTheShortName) {
    // 23 characters + " Picture" = 31; 25 + 8 = 33.
    EXPECT_EQ(DocumentName(std::string(23, 't'), "Brel"), std::string(23, 't') + " Picture");
    EXPECT_EQ(DocumentName(std::string(24, 't'), "Brel"), "Brel's Picture");
    EXPECT_EQ(DocumentName(std::string(25, 't'), "Brel"), "Brel's Picture");
}

TEST(PrintingRulesTest, TheSavedPrinterMatchesByNameAndPortWithinTheFieldSizes) {
    const std::vector<platform::PrinterEntry> printers = {
        {"Office", "QPRINT", "Office"},
        {"Wide", "LONGDRIVER", "Wide"},
        {std::string(31, 'L'), "QPRINT", "Long"},
    };
    struct Case {
        std::string device;
        std::string port;
        bool found;
    };
    const Case cases[] = {
        {"OFFICE", "office", true},  {"Office", "Hall", false}, {"Office", "", false},
        {"", "Office", false},       {"Wide", "Wide", false},   {std::string(31, 'l'), "long", true},
        {std::string(32, 'L'), "Long", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FindSavedPrinter(printers, c.device, c.port).has_value(), c.found)
            << c.device << " on " << c.port;
    }
}

TEST(PrintingRulesTest, TheModeAndThePrintersColoursChooseTheColouringBook) {
    struct Case {
        std::int32_t mode;
        int planes;
        int bits;
        bool book;
    };
    const Case cases[] = {
        {kModeColour, 1, 1, false},      {kModeColouringBook, 1, 24, true},
        {kModeAutomatic, 1, 1, true},    {kModeAutomatic, 1, 24, false},
        {kModeAutomatic, 2, 1, false},   {3, 1, 1, true},
        {-1, 1, 24, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UseColouringBook(c.mode, c.planes, c.bits), c.book)
            << "mode " << c.mode << " planes " << c.planes << " bits " << c.bits;
    }
}

TEST(PrintingRulesTest, OutlinesFollowDarknessAndDistance) {
    platform::PaletteEntries colours{};
    colours[1] = {255, 255, 255, 0}; // white
    colours[2] = {250, 250, 250, 0}; // near white: 75 away
    colours[3] = {255, 0, 0, 0};     // red: far from white
    colours[4] = {20, 20, 20, 0};    // near black: 1200, not dark
    colours[5] = {10, 10, 10, 0};    // dark: 300
    // 5 x 4 pixels, rows top first.
    const std::vector<std::uint8_t> pixels = {
        1, 2, 3, 3, 1, //
        1, 1, 3, 5, 1, //
        4, 1, 1, 1, 5, //
        1, 1, 1, 1, 1, //
    };
    const std::vector<std::uint8_t> outlines = ColouringBookOutlines(pixels, 5, 4, colours);
    struct Pixel {
        int x;
        int y;
        std::uint8_t black;
        const char* why;
    };
    const Pixel checks[] = {
        {0, 0, 0, "white beside near white, above white"},
        {1, 0, 1, "near white beside red"},
        {2, 0, 0, "red beside red, above red"},
        {3, 0, 0, "red above a dark pixel"},
        {0, 1, 1, "white above a near black that is not dark but far away"},
        {1, 1, 1, "white beside red"},
        {2, 1, 0, "red beside a dark pixel"},
        {3, 1, 1, "a dark pixel is black"},
        {0, 2, 1, "near black far from white"},
        {3, 2, 0, "white beside a dark pixel"},
        {4, 0, 0, "last column"},
        {4, 1, 0, "last column, even dark"},
        {0, 3, 0, "last row"},
    };
    for (const Pixel& p : checks) {
        EXPECT_EQ(outlines[static_cast<std::size_t>(p.y) * 5 + p.x], p.black)
            << p.x << "," << p.y << ": " << p.why;
    }
}

TEST(PrintingRulesTest, EachRunDownAColumnPrintsAsOneRectangle) {
    // 3 x 4 picture on a 30 x 40 page at (100, 200): cells of 10 x 10.
    const std::vector<std::uint8_t> outlines = {
        1, 0, 0, //
        1, 0, 1, //
        0, 0, 1, //
        1, 0, 0, //
    };
    const std::vector<DrawRect> rects = OutlineRects(outlines, 3, 4, DrawRect{100, 200, 30, 40});
    const std::vector<DrawRect> expected = {
        {100, 200, 10, 20}, // column 0, rows 0-1
        {100, 230, 10, 10}, // column 0, row 3
        {120, 210, 10, 20}, // column 2, rows 1-2
    };
    EXPECT_EQ(rects, expected);
    // A page smaller than the picture still prints cells of one pixel.
    const std::vector<DrawRect> tiny = OutlineRects(outlines, 3, 4, DrawRect{0, 0, 1, 1});
    ASSERT_FALSE(tiny.empty());
    EXPECT_EQ(tiny[0].width, 1);
}

} // namespace
} // namespace printing
