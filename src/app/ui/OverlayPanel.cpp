/*
 * A framed group box laid over its parent window. It starts hidden and filters the window's
 * events, so that each resize of the window re-centres it while it is visible. showInFront sizes
 * it to its contents, centres it and raises it above the window's fields. accept and cancel let
 * the window hand it Enter and Escape.
 */
#include "app/ui/OverlayPanel.hpp"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>

namespace kalvino::app {

OverlayPanel::OverlayPanel(const QString& caption, QWidget* window) : QGroupBox(caption, window) {
    setAutoFillBackground(true);
    setStyleSheet(
        QStringLiteral("QGroupBox { border: 2px solid palette(dark); margin-top: 0; padding-top: 1.8em; "
                       "background: palette(window); }"
                       "QGroupBox::title { subcontrol-origin: padding; subcontrol-position: top left; "
                       "left: 8px; top: 6px; font-weight: bold; }"));
    hide();
    window->installEventFilter(this);
}

void OverlayPanel::showInFront() {
    adjustSize();
    centre();
    show();
    raise();
}

bool OverlayPanel::accept() {
    // A button of the panel that has the focus is what Enter presses.
    if (auto* button = qobject_cast<QAbstractButton*>(QApplication::focusWidget());
        button && isAncestorOf(button)) {
        button->click();
        return true;
    }
    return false;
}

bool OverlayPanel::cancel() {
    if (!wayOut_)
        return false;
    wayOut_->click();
    return true;
}

bool OverlayPanel::eventFilter(QObject* watched, QEvent* event) {
    // Only the parent window's own resize counts, and only while the panel is shown. The event is
    // still passed on, so the window goes on resizing as usual.
    if (watched == parentWidget() && event->type() == QEvent::Resize && isVisible())
        centre();
    return QGroupBox::eventFilter(watched, event);
}

void OverlayPanel::centre() {
    const QSize size = sizeHint().expandedTo(minimumSizeHint());
    resize(size);
    move((parentWidget()->width() - size.width()) / 2, (parentWidget()->height() - size.height()) / 2);
}

} // namespace kalvino::app
