#pragma once

#include <memory>

class QPrinter;

namespace kalvino::app {

// The printer that "&Printer Setup" chose; printing to the printer uses it.
// "P&rint directly to printer" prints on printer(): the same QPrinter, with the printer, paper,
// orientation and copies chosen in the dialog, for the rest of the run. Before any choice it is
// a default QPrinter (the system's default printer). Made on first use, so that windows and tests
// that never print never ask the print system anything.
class PrinterChoice {
public:
    PrinterChoice();
    ~PrinterChoice();
    PrinterChoice(const PrinterChoice&) = delete;
    PrinterChoice& operator=(const PrinterChoice&) = delete;

    QPrinter& printer();
    // True once the user has accepted the printer-setup dialog.
    bool chosen() const { return chosen_; }
    void markChosen() { chosen_ = true; }

private:
    std::unique_ptr<QPrinter> printer_;
    bool chosen_ = false;
};

} // namespace kalvino::app
