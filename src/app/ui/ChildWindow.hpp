#pragma once

#include <QWidget>

namespace kalvino::app {

// A calculator window inside the main window. open() prepares it for showing (reads its
// settings or shared state, sets its opening values, calculates where it should); false means
// it cannot open and the user has been told why.
class ChildWindow : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
    virtual bool open() = 0;
};

} // namespace kalvino::app
