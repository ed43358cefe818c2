/*
 * Provides the printer reports go to and prints rendered HTML on it. The QPrinter is made on the
 * first printer() call with the report page layout, and every call checks its name against the
 * installed printers. printOnChosenPrinter refuses when none is installed, otherwise prints
 * through printHtml and fails with a reason if the printer ends in its error state.
 */
#include "render/PrinterChoice.hpp"

#include "render/ReportDocument.hpp"

#include <QPrinter>
#include <QPrinterInfo>

namespace kalvino::render {

PrinterChoice::PrinterChoice() = default;
PrinterChoice::~PrinterChoice() = default;

bool PrinterChoice::printerInstalled() {
    return !QPrinterInfo::availablePrinters().isEmpty();
}

QPrinter& PrinterChoice::printer() {
    if (!printer_) {
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer_->setPageLayout(reportPageLayout());
    }
    // Without a named printer QPrinter quietly writes a PDF with no file name: name one.
    const QStringList installed = QPrinterInfo::availablePrinterNames();
    // Runs only when some printer exists and the current name is not among them: the default wins
    // if installed, else the first listed, and output goes back to native printing.
    if (!installed.isEmpty() && !installed.contains(printer_->printerName())) {
        const QString fallback = QPrinterInfo::defaultPrinterName();
        printer_->setPrinterName(installed.contains(fallback) ? fallback : installed.first());
        printer_->setOutputFormat(QPrinter::NativeFormat);
    }
    return *printer_;
}

void PrinterChoice::choose(const QString& printerName) {
    // Goes through printer(), so a first choice also makes the printer with the report layout.
    printer().setPrinterName(printerName.isEmpty() ? QPrinterInfo::defaultPrinterName() : printerName);
}

QString noPrinterMessage() {
    return QStringLiteral("No printer is installed, so the report cannot be printed. Install a printer, "
                          "or use \"View/Export report\" to see the report and export it as a PDF.");
}

bool printOnChosenPrinter(const QString& html, PrinterChoice& choice, QString* reason) {
    if (!PrinterChoice::printerInstalled()) {
        if (reason)
            *reason = noPrinterMessage();
        return false;
    }
    QPrinter& printer = choice.printer();
    printHtml(html, printer);
    if (printer.printerState() == QPrinter::Error) {
        if (reason)
            *reason = QStringLiteral("The printer %1 could not print the report.").arg(printer.printerName());
        return false;
    }
    return true;
}

} // namespace kalvino::render
