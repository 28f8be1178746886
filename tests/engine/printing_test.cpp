// Printing a picture through a running test engine onto the headless back end's printers: the
// printer chosen, the page filled, colour and colouring-book pages, and every failure ending
// cleanly with its message.
#include "engine/game_calls.h"
#include "engine/spot_calls.h"
#include "media/sprite.h"
#include "platform/device_mode.h"
#include "platform/headless/headless_printers.h"
#include "platform/qt/qt_printers.h"
#include "platform/window.h"
#include "platform_qt/qt_test_application.h"
#include "test_engine.h"
#include "tools/sprite_items.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <unistd.h>

namespace enginetest {
namespace {

using platform::DrawRect;
using platform::PageFill;
using platform::PagePicture;
using platform::PrinterEntry;
using platform::PrinterMetrics;
using platform::headless::HeadlessPrinters;
using platform::headless::PrintStep;

// Module 1's palette: only full or empty channels, so the engine's gamma leaves them as they are.
constexpr std::uint8_t kGreen = 10;
constexpr std::uint8_t kWhite = 20;
constexpr std::uint8_t kRed = 21;
constexpr std::uint8_t kBlack = 22;
constexpr std::uint8_t kBlue = 24;
constexpr std::uint32_t kGreen32 = 0xFF00FF00;
constexpr std::uint32_t kRed32 = 0xFFFF0000;

FixtureItem Palette() {
    std::vector<std::uint8_t> pal{25, 0};
    for (int i = 0; i < 25; ++i) {
        const std::array<std::uint8_t, 3> rgb = i == kGreen   ? std::array<std::uint8_t, 3>{0, 255, 0}
                                                : i == kRed   ? std::array<std::uint8_t, 3>{255, 0, 0}
                                                : i == kBlack ? std::array<std::uint8_t, 3>{0, 0, 0}
                                                : i == kBlue  ? std::array<std::uint8_t, 3>{0, 0, 255}
                                                              : std::array<std::uint8_t, 3>{255, 255, 255};
        pal.insert(pal.end(), rgb.begin(), rgb.end());
    }
    return {"PAL", 1000, pal};
}

// A w x h picture: `paint` gives each pixel's index.
template <typename Paint>
FixtureItem Picture(std::uint16_t id, std::int32_t w, std::int32_t h, Paint paint) {
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(SpriteStride(w)) * h, 0);
    for (std::int32_t y = 0; y < h; ++y) {
        for (std::int32_t x = 0; x < w; ++x) {
            rows[static_cast<std::size_t>(y) * SpriteStride(w) + x] = paint(x, y);
        }
    }
    return {"SPR", id, resbuild::SprItemBytes(w, h, rows, resbuild::SprPacking::Plain)};
}

// Spot 1 covers the 40 x 30 picture 1100 stamped at (100, 100); spot 2 is 320 x 240; spot 3
// reaches past the stage on every side.
constexpr std::int16_t kSpot = 1;
constexpr std::int16_t kWideSpot = 2;
constexpr std::int16_t kStageSpot = 3;

const PrinterEntry kOffice{"Office", "QPRINT", "Office"};
const PrinterEntry kDefault{"Hall", "QPRINT", "Hall"};
// A page of 400 x 300 pixels at 100 dpi: the 40 x 30 spot fills it in cells of 10 x 10.
constexpr PrinterMetrics kSmallPage{400, 300, 100, 75, 100, 100, 1, 24, true, false};

void PrintButtonProc() {
    SetPrintMode(IsColorPrinting() != 0 ? 1 : 2);
    PrintPicture(kSpot);
}

class PrintingTest : public EngineFixture {
protected:
    PrintingTest() {
        // Left half red, right half blue, a white band along the bottom ten rows.
        WriteModuleFile(m_home.ProgramFolder(), 1, {},
                        {Palette(), Picture(1100, 40, 30, [](int x, int y) {
                             return y >= 20 ? kWhite : x < 20 ? kRed : kBlue;
                         })});
    }

    void Start(const std::vector<PrinterEntry>& printers = {kOffice},
               std::optional<PrinterEntry> fallback = kDefault,
               const PrinterMetrics& metrics = kSmallPage) {
        for (const PrinterEntry& printer : printers) {
            Printers().addPrinter(printer, metrics);
        }
        if (fallback) {
            Printers().addPrinter(*fallback, metrics);
        }
        Printers().setDefaultPrinter(fallback);
        EngineFixture::Start();
        m_engine->SetStageView(m_window);
        SpriteStamp(100, 100, 100);
        Rect16 rect(100, 100, 140, 130);
        AddSpot(kSpot, &rect);
        Rect16 wide(0, 0, 320, 240);
        AddSpot(kWideSpot, &wide);
        Rect16 stage(-5, -5, 700, 500);
        AddSpot(kStageSpot, &stage);
    }

    // Preferences naming a saved printer and its settings, as the adult options keep them.
    void SavePrinter(const std::string& device, const std::string& port,
                     const std::optional<platform::DeviceMode>& mode = std::nullopt) {
        std::vector<std::uint8_t> record(284, 0);
        record[8] = 1;  // printing allowed
        record[40] = 1; // colour printing
        if (mode) {
            const platform::DeviceModeBytes bytes = platform::EncodeDeviceMode(*mode);
            std::copy(bytes.begin(), bytes.end(), record.begin() + 56);
        }
        std::copy(device.begin(), device.end(), record.begin() + 217);
        std::copy(port.begin(), port.end(), record.begin() + 249);
        std::ofstream file(m_home.ProgramFolder() / "Brel.PRF", std::ios::binary);
        file.write(reinterpret_cast<const char*>(record.data()),
                   static_cast<std::streamsize>(record.size()));
    }

    HeadlessPrinters& Printers() { return m_platform->printers(); }

    std::vector<std::string> BoxTexts() {
        std::vector<std::string> texts;
        for (const auto& box : m_platform->boxes()) {
            texts.push_back(box.request.text);
        }
        return texts;
    }

    // The one page of the one document printed.
    const platform::PrintedPage& OnlyPage() {
        EXPECT_EQ(Printers().documents().size(), 1u);
        EXPECT_EQ(Printers().documents().at(0).pages.size(), 1u);
        return Printers().documents().at(0).pages.at(0);
    }
};

bool BlackAt(const platform::PrintedPage& page, int x, int y) {
    for (const auto& drawing : page) {
        const auto* fill = std::get_if<PageFill>(&drawing);
        if (fill != nullptr && fill->colour == 0xFF000000 && x >= fill->rect.x &&
            x < fill->rect.x + fill->rect.width && y >= fill->rect.y &&
            y < fill->rect.y + fill->rect.height) {
            return true;
        }
    }
    return false;
}

TEST_F(PrintingTest, AWideSpotFillsThePageAcrossCentredDown) {
    const PrinterMetrics letter{4800, 6600, 203, 279, 600, 600, 1, 24, true, false};
    Start({}, kDefault, letter);
    SetPrintMode(1);
    PrintPicture(kWideSpot);

    const platform::PrintedPage& page = OnlyPage();
    ASSERT_EQ(page.size(), 1u);
    const auto& picture = std::get<PagePicture>(page[0]);
    EXPECT_EQ(picture.destination, (DrawRect{0, 1500, 4800, 3600}));
    EXPECT_EQ(picture.width, 320);
    EXPECT_EQ(picture.height, 240);
    EXPECT_EQ(Printers().documents()[0].name, "Brel Picture");
    EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(PrintingTest, TheColourPageShowsTheStageWithItsOneColourSwapped) {
    Start();
    SetPrintMode(1);
    PrintPicture(kSpot);

    const auto& picture = std::get<PagePicture>(OnlyPage().at(0));
    EXPECT_EQ(picture.destination, (DrawRect{0, 0, 400, 300}));
    ASSERT_EQ(picture.width, 40);
    ASSERT_EQ(picture.height, 30);
    EXPECT_EQ(picture.pixels[0], kRed32);
    // Index 24 prints as index 10.
    EXPECT_EQ(picture.pixels[39], kGreen32);
    EXPECT_EQ(picture.pixels[29 * 40], 0xFFFFFFFF);
    // The note was shown while the page was built, and is gone.
    EXPECT_EQ(Printers().notesShown(), std::vector<std::string>{"Printing..."});
    EXPECT_FALSE(Printers().noteShowing());
}

TEST_F(PrintingTest, TheColourSwapOfThePageLeavesTheStageAsItWas) {
    Start();
    SetPrintMode(1);
    PrintPicture(kSpot);
    ASSERT_EQ(Printers().documents().size(), 1u);

    // A wipe shows the whole stage as composed, not only the part redrawn.
    m_platform->clearFrames();
    Rect16 corner(0, 0, 4, 4);
    InvalidateRect16(&corner);
    UpdateStage(2);
    // The index last shown at a stage point.
    const auto shown = [&](int x, int y) -> int {
        const auto& frames = m_platform->frames();
        for (auto frame = frames.rbegin(); frame != frames.rend(); ++frame) {
            const int fx = x - frame->offset.x;
            const int fy = y - frame->offset.y;
            if (fx >= 0 && fx < frame->width && fy >= 0 && fy < frame->height) {
                return frame->indexAt(fx, fy);
            }
        }
        return -1;
    };
    EXPECT_EQ(shown(130, 105), kBlue);
    EXPECT_EQ(shown(105, 105), kRed);
}

TEST_F(PrintingTest, ASpotReachingPastTheStagePrintsTheStageInItsPlaceAndShape) {
    // The 705 x 505 spot fills the 400 x 300 page as 400 x 287 from y = 6; the stage is the
    // part from (5, 5) to (645, 485) of it, so it prints 363 x 273 (640 x 480 within a pixel)
    // from (3, 9), not stretched over the whole spot's place.
    Start();
    SetPrintMode(1);
    PrintPicture(kStageSpot);
    const auto& picture = std::get<PagePicture>(OnlyPage().at(0));
    EXPECT_EQ(picture.width, 640);
    EXPECT_EQ(picture.height, 480);
    EXPECT_EQ(picture.destination, (DrawRect{3, 9, 363, 273}));

    SetPrintMode(2);
    PrintPicture(kStageSpot);
    ASSERT_EQ(Printers().documents().size(), 2u);
    const platform::PrintedPage& outlines = Printers().documents()[1].pages.at(0);
    ASSERT_FALSE(outlines.empty());
    for (const auto& drawing : outlines) {
        const DrawRect& cell = std::get<PageFill>(drawing).rect;
        EXPECT_GE(cell.x, 3);
        EXPECT_GE(cell.y, 9);
        EXPECT_LE(cell.x + cell.width, 3 + 363 + 1);
        EXPECT_LE(cell.y + cell.height, 9 + 273 + 1);
    }
}

TEST_F(PrintingTest, TheColouringBookOutlinesEachColourWhereItMeetsAFarOne) {
    Start();
    SetPrintMode(2);
    PrintPicture(kSpot);

    const platform::PrintedPage& page = OnlyPage();
    ASSERT_FALSE(page.empty());
    // Picture pixel (x, y) is the page's 10 x 10 cell at (10x, 10y); sample its middle.
    const auto black = [&](int x, int y) { return BlackAt(page, x * 10 + 5, y * 10 + 5); };
    EXPECT_FALSE(black(5, 5));   // inside the red
    EXPECT_TRUE(black(19, 5));   // red meets blue on its right
    EXPECT_FALSE(black(20, 5));  // blue, its right neighbour blue too
    EXPECT_TRUE(black(5, 19));   // red meets white below
    EXPECT_FALSE(black(5, 25));  // inside the white
    EXPECT_FALSE(black(39, 5));  // the last column stays white
    EXPECT_FALSE(black(5, 29));  // and so does the last row
}

TEST_F(PrintingTest, TheAutomaticModeFollowsThePrintersColours) {
    struct Case {
        std::int16_t mode;
        int bitsPerPixel;
        bool outlines;
    };
    const Case cases[] = {
        {0, 24, false}, {0, 1, true}, {3, 1, true}, {3, 24, false}, {1, 1, false}, {2, 24, true},
    };
    Start({});
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " bits " << c.bitsPerPixel);
        PrinterMetrics metrics = kSmallPage;
        metrics.bitsPerPixel = c.bitsPerPixel;
        HeadlessPrinters printers;
        printers.addPrinter(kDefault, metrics);
        printers.setDefaultPrinter(kDefault);
        m_platform->usePrinterHost(&printers);
        SetPrintMode(c.mode);
        PrintPicture(kSpot);
        m_platform->usePrinterHost(nullptr);
        ASSERT_EQ(printers.documents().size(), 1u);
        const platform::PrintedPage& page = printers.documents()[0].pages.at(0);
        ASSERT_FALSE(page.empty());
        EXPECT_EQ(std::holds_alternative<PageFill>(page[0]), c.outlines);
    }
}

struct SavedPrinterCase {
    const char* name;
    std::string device;
    std::string port;
    std::string printedOn;
};

class SavedPrinterTest : public PrintingTest,
                         public testing::WithParamInterface<SavedPrinterCase> {};

TEST_P(SavedPrinterTest, TheSavedPrinterIsUsedOnlyWhenItsNameAndPortStillMatch) {
    const SavedPrinterCase& c = GetParam();
    SavePrinter(c.device, c.port, platform::DeviceMode{platform::PageOrientation::Portrait, platform::PrintColour::Colour, ""});
    Start();
    PrintPicture(kSpot);
    ASSERT_EQ(Printers().documents().size(), 1u);
    EXPECT_EQ(Printers().documents()[0].printer.device, c.printedOn);
    // The saved settings go with the saved printer only.
    const auto& mode = Printers().documents()[0].mode;
    EXPECT_EQ(mode.has_value() && mode->orientation == platform::PageOrientation::Portrait,
              c.printedOn == "Office");
}

INSTANTIATE_TEST_SUITE_P(
    Printers, SavedPrinterTest,
    testing::Values(SavedPrinterCase{"SavedPrinter", "office", "OFFICE", "Office"},
                    SavedPrinterCase{"NameGone", "Attic", "Office", "Hall"},
                    SavedPrinterCase{"PortChanged", "Office", "Cellar", "Hall"},
                    SavedPrinterCase{"NothingSaved", "", "", "Hall"},
                    SavedPrinterCase{"NameFillsItsField", std::string(32, 'O'), "Office", "Hall"}),
    [](const testing::TestParamInfo<SavedPrinterCase>& info) { return info.param.name; });

TEST_F(PrintingTest, WithoutAnyPrinterTheSetupMessageShowsAndNothingPrints) {
    Start({}, std::nullopt);
    PrintPicture(kSpot);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{
                              "Invalid printer setup.  Check settings in your Windows Control Panel."});
    EXPECT_TRUE(Printers().documents().empty());
    EXPECT_TRUE(Printers().opened().empty());
    EXPECT_TRUE(Printers().notesShown().empty());
}

TEST_F(PrintingTest, EveryFailureEndsCleanlyWithItsMessage) {
    struct Case {
        PrintStep step;
        bool canBlit;
        std::int16_t spot;
        const char* text;
    };
    const Case cases[] = {
        {PrintStep::Open, true, kSpot,
         "Invalid printer setup.  Check settings in your Windows Control Panel."},
        {PrintStep::None, false, kSpot, "Printer can't print graphics."},
        {PrintStep::StartDocument, true, kSpot, "Printer (or spooler) won't start a document."},
        {PrintStep::StartPage, true, kSpot, "Printer (or spooler) won't start a page."},
        {PrintStep::EndPage, true, kSpot, "Printer (or spooler) won't end a page."},
        {PrintStep::EndDocument, true, kSpot, "Printer (or spooler) won't end a document."},
        // A spot that does not exist.
        {PrintStep::None, true, 77, "Unknown Error! Unable to print."},
    };
    Start({});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        PrinterMetrics metrics = kSmallPage;
        metrics.canBlit = c.canBlit;
        HeadlessPrinters printers;
        printers.addPrinter(kDefault, metrics);
        printers.setDefaultPrinter(kDefault);
        printers.failAt(c.step);
        m_platform->usePrinterHost(&printers);
        m_platform->scriptAnswers({platform::IDOK});
        const std::size_t boxes = m_platform->boxes().size();
        PrintPicture(c.spot);
        m_platform->usePrinterHost(nullptr);

        ASSERT_EQ(m_platform->boxes().size(), boxes + 1);
        EXPECT_EQ(m_platform->boxes().back().request.text, c.text);
        EXPECT_EQ(m_platform->boxes().back().request.caption, "Brel");
        EXPECT_TRUE(printers.documents().empty());
        EXPECT_FALSE(printers.noteShowing());
        // The game goes on: the wait cursor is gone and a redraw shows again.
        EXPECT_EQ(m_platform->shownCursor(), platform::CursorShape::Arrow);
        m_platform->clearFrames();
        Rect16 area(0, 0, 10, 10);
        InvalidateRect16(&area);
        UpdateStage(0);
        EXPECT_FALSE(m_platform->frames().empty());
    }
}

TEST_F(PrintingTest, TheRightCornerButtonRunsTheModulesPrint) {
    std::vector<FixtureItem> buttons;
    for (std::uint16_t id = 100; id <= 107; ++id) {
        buttons.push_back(Picture(id, 32, 32, [](int, int) { return kWhite; }));
    }
    WriteModuleFile(m_home.ProgramFolder(), 0, {}, buttons);
    SavePrinter("", "");
    Start();
    m_engine->GetModuleProcs(1)->PrintButton = PrintButtonProc;
    ShowPrintButton(1);
    m_engine->OnMouseDown(platform::Point{610, 450});

    // Colour printing is on in the preferences, so the page is in colour.
    const auto& picture = std::get<PagePicture>(OnlyPage().at(0));
    EXPECT_EQ(picture.pixels[0], kRed32);
    m_engine->GetModuleProcs(1)->PrintButton = nullptr;
}

// A page as pdftoppm renders it: rows of red, green and blue bytes.
struct Raster {
    int width{0};
    int height{0};
    std::vector<std::uint8_t> rgb;

    std::array<int, 3> At(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 3;
        return {rgb[i], rgb[i + 1], rgb[i + 2]};
    }
};

bool IsWhite(const std::array<int, 3>& c) {
    return c[0] > 230 && c[1] > 230 && c[2] > 230;
}

// The first page of a PDF file at dpi, read back from a binary PPM.
std::optional<Raster> RenderFirstPage(const std::filesystem::path& pdf, int dpi) {
    const std::filesystem::path stem = pdf.parent_path() / "page";
    const std::string command = "pdftoppm -r " + std::to_string(dpi) + " -f 1 -l 1 -singlefile '" +
                                pdf.string() + "' '" + stem.string() + "'";
    if (std::system(command.c_str()) != 0) {
        return std::nullopt;
    }
    std::ifstream file(stem.string() + ".ppm", std::ios::binary);
    std::string magic;
    int maxValue = 0;
    Raster raster;
    file >> magic >> raster.width >> raster.height >> maxValue;
    file.get();
    if (magic != "P6" || maxValue != 255 || raster.width <= 0 || raster.height <= 0) {
        return std::nullopt;
    }
    raster.rgb.resize(static_cast<std::size_t>(raster.width) * raster.height * 3);
    file.read(reinterpret_cast<char*>(raster.rgb.data()),
              static_cast<std::streamsize>(raster.rgb.size()));
    return file ? std::optional(raster) : std::nullopt;
}

// The smallest rectangle holding every pixel that is not white.
DrawRect InkBox(const Raster& raster) {
    int left = raster.width, top = raster.height, right = -1, bottom = -1;
    for (int y = 0; y < raster.height; ++y) {
        for (int x = 0; x < raster.width; ++x) {
            if (!IsWhite(raster.At(x, y))) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    return right < 0 ? DrawRect{} : DrawRect{left, top, right - left + 1, bottom - top + 1};
}

class PdfPrintingTest : public PrintingTest {
protected:
    PdfPrintingTest() {
        char folder[] = "/tmp/brel-pdf-XXXXXX";
        m_folder = mkdtemp(folder);
    }
    ~PdfPrintingTest() override {
        m_platform->usePrinterHost(nullptr);
        std::filesystem::remove_all(m_folder);
    }

    // Prints spot 1 in the mode to a PDF file and renders its first page at kDpi.
    std::optional<Raster> PrintToPdf(std::int16_t mode) {
        platform::qt::QtPrinterHost pdf(m_folder / "print.pdf", 300);
        m_platform->usePrinterHost(&pdf);
        SetPrintMode(mode);
        PrintPicture(kSpot);
        m_platform->usePrinterHost(nullptr);
        EXPECT_TRUE(BoxTexts().empty());
        return RenderFirstPage(m_folder / "print.pdf", kDpi);
    }

    // The page size the PDF printer gives in these settings, in pixels at kDpi.
    std::pair<int, int> PageSize(platform::PageOrientation orientation) {
        platform::qt::QtPrinterHost pdf(m_folder / "unused.pdf", 300);
        const platform::DeviceMode mode{orientation, platform::PrintColour::Colour, ""};
        const platform::PrinterMetrics metrics =
            pdf.open({platform::qt::QtPrinterHost::kPdfPrinter, "", ""}, &mode)->metrics();
        return {metrics.widthMm * kDpi * 10 / 254, metrics.heightMm * kDpi * 10 / 254};
    }

    static constexpr int kDpi = 30;
    std::filesystem::path m_folder;
};

TEST_F(PdfPrintingTest, AColourPrintIsALandscapePageOfTheStagesColours) {
    Start({});
    platform::SetApplicationDeviceMode({platform::PageOrientation::Landscape,
                                        platform::PrintColour::Colour, ""});
    const std::optional<Raster> page = PrintToPdf(1);
    ASSERT_TRUE(page.has_value());
    const auto [width, height] = PageSize(platform::PageOrientation::Landscape);
    EXPECT_GT(page->width, page->height);
    EXPECT_NEAR(page->width, width, 2);
    EXPECT_NEAR(page->height, height, 2);

    // Red and swapped blue over the upper two thirds of a 4 : 3 picture; the rest is white.
    const DrawRect ink = InkBox(*page);
    EXPECT_NEAR(static_cast<double>(ink.width) / ink.height, 2.0, 0.1);
    const std::array<int, 3> left = page->At(ink.x + ink.width / 4, ink.y + ink.height / 2);
    const std::array<int, 3> right = page->At(ink.x + ink.width * 3 / 4, ink.y + ink.height / 2);
    EXPECT_GT(left[0], 200);
    EXPECT_LT(left[1], 60);
    EXPECT_LT(right[0], 60);
    EXPECT_GT(right[1], 200);
    EXPECT_LT(right[2], 60);
}

TEST_F(PdfPrintingTest, AnOutlinePrintIsBlackOnWhiteInTheSavedOrientation) {
    SavePrinter(platform::qt::QtPrinterHost::kPdfPrinter, platform::qt::QtPrinterHost::kPdfPrinter,
                platform::DeviceMode{platform::PageOrientation::Portrait,
                                     platform::PrintColour::Colour, ""});
    Start({});
    const std::optional<Raster> page = PrintToPdf(2);
    ASSERT_TRUE(page.has_value());
    const auto [width, height] = PageSize(platform::PageOrientation::Portrait);
    EXPECT_LT(page->width, page->height);
    EXPECT_NEAR(page->width, width, 2);
    EXPECT_NEAR(page->height, height, 2);

    const DrawRect ink = InkBox(*page);
    ASSERT_GT(ink.width, 0);
    int black = 0;
    for (int y = ink.y; y < ink.y + ink.height; ++y) {
        for (int x = ink.x; x < ink.x + ink.width; ++x) {
            const std::array<int, 3> c = page->At(x, y);
            // Grey at most where a line's edge meets the white: never a colour.
            EXPECT_LE(std::max({c[0], c[1], c[2]}) - std::min({c[0], c[1], c[2]}), 30);
            black += c[0] < 60 ? 1 : 0;
        }
    }
    EXPECT_GT(black, 0);
    // Inside the red area the page stays white.
    EXPECT_TRUE(IsWhite(page->At(ink.x + ink.width / 4, ink.y + ink.height / 2)));
}

} // namespace
} // namespace enginetest
