/*
 * Lists print queues, runs jobs on them and shows a small window while printing goes on. A host
 * given a PDF path answers from that path alone and does not ask the system for printers. open
 * hands back a QtPrintJob, which owns its QPrinter and QPainter and goes through startDocument,
 * then startPage and endPage for each sheet, then endDocument. The painter doubles as state: it is
 * active from the first startPage until the document ends, and drawing or ending without it fails.
 */
#include "platform/qt/qt_printers.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScreen>
#include <QStyle>
#include <cmath>
#include <system_error>

namespace platform::qt {
namespace {

// Queues are listed with their own name as the port; the driver is the print system's.
constexpr const char* kDriver = "QPRINT";

PrinterEntry EntryOf(const QPrinterInfo& info) {
    const std::string name = info.printerName().toStdString();
    return {name, kDriver, name};
}

class QtPrintJob : public PrintJob {
public:
    // pdfFile empty: the system printer `info`.
    QtPrintJob(const QPrinterInfo& info, const std::filesystem::path& pdfFile, int pdfDpi,
               const DeviceMode* mode)
        : m_printer(QPrinter::HighResolution), m_pdfFile(pdfFile) {
        bool colour = true;
        if (pdfFile.empty()) {
            m_printer.setPrinterName(info.printerName());
            colour = info.supportedColorModes().contains(QPrinter::Color);
        } else {
            m_printer.setOutputFormat(QPrinter::PdfFormat);
            m_printer.setOutputFileName(QString::fromStdString(pdfFile.string()));
            m_printer.setResolution(pdfDpi);
        }
        if (mode != nullptr) {
            m_printer.setPageOrientation(mode->orientation == PageOrientation::Landscape
                                             ? QPageLayout::Landscape
                                             : QPageLayout::Portrait);
            // Colour needs both sides to agree: the printer must support it and a given mode must
            // ask for it. Without a mode the printer's ability decides, and a PDF starts as
            // colour.
            colour = colour && mode->colour == PrintColour::Colour;
        }
        m_printer.setColorMode(colour ? QPrinter::Color : QPrinter::GrayScale);
        m_colour = colour;
    }

    ~QtPrintJob() override {
        // A painter still active means the document was not ended, so the run is aborted before
        // the painter lets go of the printer.
        if (m_painter.isActive()) {
            m_printer.abort();
            m_painter.end();
        }
        // m_started still set means the document did not end well, so its partial PDF is deleted.
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        if (m_started && !m_pdfFile.empty()) {
            std::error_code ignored;
            std::filesystem::remove(m_pdfFile, ignored);
        }
    }

    PrinterMetrics metrics() const override {
        const int dpi = m_printer.resolution();
        const QRect paint = m_printer.pageLayout().paintRectPixels(dpi);
        const QRectF full = m_printer.pageLayout().fullRect(QPageLayout::Millimeter);
        PrinterMetrics metrics;
        metrics.width = paint.width();
        metrics.height = paint.height();
        // Millimetres cover the whole sheet, while the pixels above cover its printable part.
        // Rounding makes US Letter's 215.9 by 279.4 mm into 216 by 279.
        metrics.widthMm = static_cast<int>(std::lround(full.width()));
        metrics.heightMm = static_cast<int>(std::lround(full.height()));
        metrics.dpiX = dpi;
        metrics.dpiY = dpi;
        metrics.bitsPerPixel = m_colour ? 24 : 1;
        return metrics;
    }

    bool startDocument(const std::string& name) override {
        m_printer.setDocName(QString::fromStdString(name));
        m_started = true;
        return m_printer.isValid();
    }

    bool startPage() override {
        // The first page opens the job; the next ones turn the sheet.
        if (!m_painter.isActive()) {
            return m_painter.begin(&m_printer);
        }
        return m_printer.newPage();
    }

    // Paints the items in order, so later ones cover earlier ones. The sheet stays open until the
    // next startPage or endDocument.
    bool endPage(const PrintedPage& page) override {
        if (!m_painter.isActive()) {
            return false;
        }
        for (const PageDrawing& drawing : page) {
            if (const auto* picture = std::get_if<PagePicture>(&drawing)) {
                // QImage wraps the pixels without copying them, so they must stay in place while
                // the image is drawn. A row is width times 4 bytes: 640 pixels give 2560.
                const QImage image(reinterpret_cast<const uchar*>(picture->pixels.data()),
                                   picture->width, picture->height,
                                   static_cast<qsizetype>(picture->width) * static_cast<qsizetype>(sizeof(std::uint32_t)),
                                   QImage::Format_RGB32);
                const DrawRect& d = picture->destination;
                m_painter.drawImage(QRect(d.x, d.y, d.width, d.height), image);
            } else {
                const auto& fill = std::get<PageFill>(drawing);
                m_painter.fillRect(QRect(fill.rect.x, fill.rect.y, fill.rect.width,
                                         fill.rect.height),
                                   QColor::fromRgb(fill.colour));
            }
        }
        return true;
    }

    bool endDocument() override {
        // A document with no page never opened the painter and fails here; m_started then stays
        // set, so the destructor still cleans up.
        if (!m_painter.isActive() || !m_painter.end()) {
            return false;
        }
        m_started = false;
        return true;
    }

private:
    QPrinter m_printer;
    // Declared after m_printer so that it is destroyed first; a painter must not outlive the
    // device it paints on.
    QPainter m_painter;
    std::filesystem::path m_pdfFile;
    bool m_colour{true};
    bool m_started{false};
};

} // namespace

QtPrinterHost::QtPrinterHost(std::filesystem::path pdfFile, int dpi)
    : m_pdfFile(std::move(pdfFile)), m_pdfDpi(dpi) {}

QtPrinterHost::~QtPrinterHost() = default;

std::vector<PrinterEntry> QtPrinterHost::printers() {
    if (!m_pdfFile.empty()) {
        return {{kPdfPrinter, kDriver, kPdfPrinter}};
    }
    std::vector<PrinterEntry> entries;
    for (const QPrinterInfo& info : QPrinterInfo::availablePrinters()) {
        entries.push_back(EntryOf(info));
    }
    return entries;
}

std::optional<PrinterEntry> QtPrinterHost::defaultPrinter() {
    if (!m_pdfFile.empty()) {
        return PrinterEntry{kPdfPrinter, kDriver, kPdfPrinter};
    }
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) {
        return std::nullopt;
    }
    return EntryOf(info);
}

std::unique_ptr<PrintJob> QtPrinterHost::open(const PrinterEntry& printer,
                                              const DeviceMode* mode) {
    if (!m_pdfFile.empty()) {
        if (printer.device != kPdfPrinter) {
            return nullptr;
        }
        return std::make_unique<QtPrintJob>(QPrinterInfo(), m_pdfFile, m_pdfDpi, mode);
    }
    const QPrinterInfo info = QPrinterInfo::printerInfo(QString::fromStdString(printer.device));
    if (info.isNull()) {
        return nullptr;
    }
    // The 0 is not read: a job sets its resolution only when it has a PDF path.
    return std::make_unique<QtPrintJob>(info, std::filesystem::path(), 0, mode);
}

void QtPrinterHost::showPrintingNote(const std::string& text) {
    auto note = std::make_unique<QWidget>(nullptr, Qt::Dialog | Qt::WindowStaysOnTopHint |
                                                       Qt::FramelessWindowHint);
    auto* layout = new QHBoxLayout(note.get());
    auto* icon = new QLabel(note.get());
    icon->setPixmap(note->style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    layout->addWidget(icon);
    layout->addWidget(new QLabel(QString::fromStdString(text), note.get()));
    note->adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // Centring needs the final size, so adjustSize has to come first: on a 1920 by 1080 screen
        // at the origin, a 300 by 100 note goes to (959, 539) - (149, 49) = (810, 490).
        note->move(screen->geometry().center() - note->rect().center());
    }
    note->show();
    note->activateWindow();
    // Lets the note be painted now, as the caller may go on printing without returning to the
    // event loop.
    QCoreApplication::processEvents();
    // An earlier note is destroyed here, after the new one is up.
    m_note = std::move(note);
}

void QtPrinterHost::closePrintingNote() {
    m_note.reset();
}

} // namespace platform::qt
