#pragma once

#include <QApplication>
#include <QCursor>

namespace kalvino::app {

// The hourglass for the length of a scope: opening a window, writing a report.
class BusyCursor {
public:
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

} // namespace kalvino::app
