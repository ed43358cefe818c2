#pragma once

#include <QString>
#include <memory>

class QPrinter;

namespace kalvino::render {

// The printer reports go to: the one chosen in "&Printer Setup", else the system's default.
// The printer setup dialog edits printer() itself (printer, paper, orientation), and every
// print to the printer, from a window or from a preview, uses it.
class PrinterChoice {
public:
    PrinterChoice();
    ~PrinterChoice();
    PrinterChoice(const PrinterChoice&) = delete;
    PrinterChoice& operator=(const PrinterChoice&) = delete;

    // False when no printer is installed: then nothing can be printed, only previewed.
    static bool printerInstalled();

    // The chosen printer; made on first use, set to the default printer when none was chosen
    // or the one chosen has gone. Only meaningful while printerInstalled().
    QPrinter& printer();

    // Chooses a printer by name; an empty name means the system's default.
    void choose(const QString& printerName);

    // True once the user has accepted the printer-setup dialog.
    bool chosen() const { return chosen_; }
    void markChosen() { chosen_ = true; }

private:
    std::unique_ptr<QPrinter> printer_;
    bool chosen_ = false;
};

// Prints a rendered report on the chosen printer. False, with a reason for the user, when no
// printer is installed or printing could not start.
bool printOnChosenPrinter(const QString& html, PrinterChoice& choice, QString* reason);

// What a user is told when a report is sent to the printer and there is none.
QString noPrinterMessage();

} // namespace kalvino::render
