// Printers for tests: the printers and default printer a test sets, each with its page, a step
// made to fail on purpose, the "Printing..." note, and every document printed or abandoned.
#pragma once

#include "platform/printer.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace platform::headless {

// A step of printing that a test makes the printer refuse.
enum class PrintStep { None, Open, StartDocument, StartPage, EndPage, EndDocument };

// A document the program ended (printed), with its pages.
struct RecordedDocument {
    PrinterEntry printer;
    std::optional<DeviceMode> mode; // the settings it was opened with
    std::string name;
    std::vector<PrintedPage> pages;
};

class HeadlessPrinters : public PrinterHost {
public:
    // A letter page at 600 pixels per inch with no margins.
    static constexpr PrinterMetrics kLetter600{5100, 6600, 216, 279, 600, 600, 1, 24, true, false};

    // Adds a printer to the system's list (not the default one).
    void addPrinter(const PrinterEntry& printer, const PrinterMetrics& metrics = kLetter600);
    // The default printer: listed too when it is not yet. Nothing: no default printer.
    void setDefaultPrinter(const std::optional<PrinterEntry>& printer);
    void failAt(PrintStep step) { m_failAt = step; }

    const std::vector<RecordedDocument>& documents() const { return m_documents; }
    // Documents started and never ended.
    int abandoned() const { return m_abandoned; }
    // Names of the printers opened, in order.
    const std::vector<std::string>& opened() const { return m_opened; }
    // The note's texts as shown, and whether it is showing now.
    const std::vector<std::string>& notesShown() const { return m_notes; }
    bool noteShowing() const { return m_noteShowing; }

    std::vector<PrinterEntry> printers() override;
    std::optional<PrinterEntry> defaultPrinter() override { return m_default; }
    std::unique_ptr<PrintJob> open(const PrinterEntry& printer, const DeviceMode* mode) override;
    void showPrintingNote(const std::string& text) override;
    void closePrintingNote() override { m_noteShowing = false; }

private:
    friend class HeadlessPrintJob;

    std::vector<std::pair<PrinterEntry, PrinterMetrics>> m_printers;
    std::optional<PrinterEntry> m_default;
    PrintStep m_failAt{PrintStep::None};
    std::vector<RecordedDocument> m_documents;
    int m_abandoned{0};
    std::vector<std::string> m_opened;
    std::vector<std::string> m_notes;
    bool m_noteShowing{false};
};

} // namespace platform::headless
