/*
 * Keeps print jobs in memory for a test to inspect. Opening a listed printer gives a job that
 * gathers the document's name and pages privately; only a successful endDocument() moves that
 * record to the host, where documents() shows it. Each step first looks at the host's chosen
 * failing step, so a test may change it while a job is open. The job refers back to the host,
 * which has to outlive it.
 */
#include "platform/headless/headless_printers.h"

#include <algorithm>

namespace platform::headless {

class HeadlessPrintJob : public PrintJob {
public:
    HeadlessPrintJob(HeadlessPrinters& host, RecordedDocument document,
                     const PrinterMetrics& metrics)
        : m_host(host), m_document(std::move(document)), m_metrics(metrics) {}

    // A job dropped after startDocument() without a successful endDocument() counts once as
    // abandoned. A refused endDocument() leaves m_started set, so that job counts too; one whose
    // startDocument() was refused does not.
    ~HeadlessPrintJob() override {
        if (m_started) {
            ++m_host.m_abandoned;
        }
    }

    PrinterMetrics metrics() const override { return m_metrics; }

    bool startDocument(const std::string& name) override {
        if (m_host.m_failAt == PrintStep::StartDocument) {
            return false;
        }
        m_document.name = name;
        m_started = true;
        return true;
    }
    bool startPage() override { return m_host.m_failAt != PrintStep::StartPage; }
    bool endPage(const PrintedPage& page) override {
        if (m_host.m_failAt == PrintStep::EndPage) {
            return false;
        }
        m_document.pages.push_back(page);
        return true;
    }
    bool endDocument() override {
        if (m_host.m_failAt == PrintStep::EndDocument) {
            return false;
        }
        m_started = false;
        m_host.m_documents.push_back(std::move(m_document));
        return true;
    }

private:
    HeadlessPrinters& m_host;
    RecordedDocument m_document;
    PrinterMetrics m_metrics;
    bool m_started{false};
};

void HeadlessPrinters::addPrinter(const PrinterEntry& printer, const PrinterMetrics& metrics) {
    m_printers.emplace_back(printer, metrics);
}

void HeadlessPrinters::setDefaultPrinter(const std::optional<PrinterEntry>& printer) {
    m_default = printer;
    if (printer) {
        // Compares the whole entry, whereas open() goes by the device name alone. A printer added
        // here gets the default page metrics.
        const auto listed = std::find_if(m_printers.begin(), m_printers.end(),
                                         [&](const auto& p) { return p.first == *printer; });
        if (listed == m_printers.end()) {
            addPrinter(*printer);
        }
    }
}

std::vector<PrinterEntry> HeadlessPrinters::printers() {
    std::vector<PrinterEntry> entries;
    for (const auto& printer : m_printers) {
        entries.push_back(printer.first);
    }
    return entries;
}

std::unique_ptr<PrintJob> HeadlessPrinters::open(const PrinterEntry& printer,
                                                 const DeviceMode* mode) {
    if (m_failAt == PrintStep::Open) {
        return nullptr;
    }
    const auto found = std::find_if(m_printers.begin(), m_printers.end(), [&](const auto& p) {
        return p.first.device == printer.device;
    });
    if (found == m_printers.end()) {
        return nullptr;
    }
    // Reached only past both refusals, so opened() leaves out failed attempts.
    m_opened.push_back(printer.device);
    // Records the listed entry, not the caller's, which only had to match by device.
    RecordedDocument document{found->first, mode != nullptr ? std::optional(*mode) : std::nullopt,
                              {}, {}};
    return std::make_unique<HeadlessPrintJob>(*this, std::move(document), found->second);
}

void HeadlessPrinters::showPrintingNote(const std::string& text) {
    m_notes.push_back(text);
    m_noteShowing = true;
}

} // namespace platform::headless
