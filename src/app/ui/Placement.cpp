/*
 * Helpers that keep rectangles, windows and dialogs on the usable part of a screen. fittedInside
 * does the arithmetic. fitOnScreen and centreOn measure a widget, fit its rectangle against
 * usableScreenArea with fittedInside, and move the widget to the result.
 */
#include "app/ui/Placement.hpp"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

namespace kalvino::app {

QRect fittedInside(QRect wanted, const QRect& area) {
    wanted.setWidth(std::min(wanted.width(), area.width()));
    wanted.setHeight(std::min(wanted.height(), area.height()));
    // The size is clamped first, so the upper bound here never falls below area.left(). The +1 is
    // there because QRect's right edge is inclusive: in an area 0..99, a rectangle 30 wide may
    // start at most at 99 - 30 + 1 = 70.
    wanted.moveLeft(std::clamp(wanted.left(), area.left(), area.right() - wanted.width() + 1));
    wanted.moveTop(std::clamp(wanted.top(), area.top(), area.bottom() - wanted.height() + 1));
    return wanted;
}

QRect usableScreenArea(const QWidget* window) {
    const QScreen* screen = window ? window->screen() : nullptr;
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

void fitOnScreen(QWidget* window) {
    const QRect area = usableScreenArea(window);
    if (area.isEmpty())
        return;
    // The frame is known once a window manager has framed the window; before, it counts as none.
    const QRect frame = window->frameGeometry();
    const QRect inner = window->geometry();
    const QMargins margins(inner.left() - frame.left(), inner.top() - frame.top(),
                           frame.right() - inner.right(), frame.bottom() - inner.bottom());
    // The frame is added before fitting so that the title bar stays on screen, then taken off
    // again to give the inner rectangle that is resized and placed.
    const QRect fitted = fittedInside(inner.marginsAdded(margins), area).marginsRemoved(margins);
    if (fitted.size() != inner.size())
        window->resize(fitted.size().expandedTo(window->minimumSize()));
    window->move(fitted.topLeft() - QPoint(margins.left(), margins.top()));
}

void centreOn(QWidget* dialog, const QWidget* concerned) {
    if (!concerned)
        return;
    QRect wanted(QPoint(), dialog->frameGeometry().size());
    wanted.moveCenter(concerned->mapToGlobal(concerned->rect().center()));
    dialog->move(fittedInside(wanted, usableScreenArea(concerned)).topLeft());
}

} // namespace kalvino::app
