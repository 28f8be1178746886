// Printers for the desktop: the system's printers through Qt Print Support, each document a
// QPrinter job. Made with a PDF file instead, the host offers one printer that writes its
// documents to that file (how tests read back what was printed).
#pragma once

#include "platform/printer.h"

#include <QWidget>
#include <filesystem>
#include <memory>

namespace platform::qt {

class QtPrinterHost : public PrinterHost {
public:
    // The name of the printer that writes PDF files.
    static constexpr const char* kPdfPrinter = "PDF";

    // The system's printers.
    QtPrinterHost() = default;
    // One printer, kPdfPrinter (also the default), printing at `dpi` into pdfFile.
    QtPrinterHost(std::filesystem::path pdfFile, int dpi);
    ~QtPrinterHost() override;

    std::vector<PrinterEntry> printers() override;
    std::optional<PrinterEntry> defaultPrinter() override;
    std::unique_ptr<PrintJob> open(const PrinterEntry& printer, const DeviceMode* mode) override;
    void showPrintingNote(const std::string& text) override;
    void closePrintingNote() override;

private:
    std::filesystem::path m_pdfFile;
    int m_pdfDpi{0};
    std::unique_ptr<QWidget> m_note;
};

} // namespace platform::qt
