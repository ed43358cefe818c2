#include "app/ui/Messages.hpp"

#include "app/ui/Placement.hpp"

#include <QApplication>
#include <QMessageBox>

namespace kalvino::app {

void BoxMessages::show(QWidget* parent, const Message& message) {
    QMessageBox box(parent);
    box.setWindowTitle(message.title);
    box.setText(message.text);
    switch (message.icon) {
    case MessageIcon::None:
        box.setIcon(QMessageBox::NoIcon);
        break;
    case MessageIcon::Information:
        box.setIcon(QMessageBox::Information);
        break;
    case MessageIcon::Warning:
        box.setIcon(QMessageBox::Warning);
        break;
    case MessageIcon::Error:
        box.setIcon(QMessageBox::Critical);
        break;
    }
    box.setStandardButtons(QMessageBox::Ok);
    // A busy pointer left over from the work that failed must not hide the box's button.
    const bool busy = QApplication::overrideCursor() != nullptr;
    if (busy)
        QApplication::setOverrideCursor(Qt::ArrowCursor);
    // Over the window it concerns (a calculator inside the main window), not over the main
    // window's middle: shown first so that its size is known.
    box.setWindowModality(Qt::ApplicationModal);
    box.show();
    centreOn(&box, parent);
    box.exec();
    if (busy)
        QApplication::restoreOverrideCursor();
}

} // namespace kalvino::app
