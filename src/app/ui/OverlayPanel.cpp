#include "ui/OverlayPanel.hpp"

#include <QEvent>

namespace kalvino::app {

OverlayPanel::OverlayPanel(const QString& caption, QWidget* window) : QGroupBox(caption, window) {
    setAutoFillBackground(true);
    setStyleSheet(QStringLiteral("QGroupBox { border: 2px solid palette(dark); margin-top: 1.4em; "
                                 "background: palette(window); font-weight: bold; }"
                                 "QGroupBox::title { subcontrol-origin: margin; left: 8px; }"));
    hide();
    window->installEventFilter(this);
}

void OverlayPanel::showInFront() {
    adjustSize();
    centre();
    show();
    raise();
}

bool OverlayPanel::eventFilter(QObject* watched, QEvent* event) {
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
