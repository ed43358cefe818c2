/*
 * Makes one high-resolution QPrinter on the first call to printer(), and every later call returns
 * that same printer.
 */
#include "shell/PrinterChoice.hpp"

#include <QPrinter>

namespace kalvino::app {

PrinterChoice::PrinterChoice() = default;
PrinterChoice::~PrinterChoice() = default;

QPrinter& PrinterChoice::printer() {
    if (!printer_)
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *printer_;
}

} // namespace kalvino::app
