#pragma once

#include <QRect>
#include <QWidget>

namespace kalvino::app {

// `wanted` moved, and shrunk only where it is larger, so that it lies wholly inside `area`.
QRect fittedInside(QRect wanted, const QRect& area);

// The screen area a window may use: that of the screen it is on (or the primary screen).
QRect usableScreenArea(const QWidget* window);

// Keeps a window of its own (a preview, the help) wholly on the screen it opens on: shrinks it
// where it is larger than the screen, then moves it inside, its frame and title bar included.
void fitOnScreen(QWidget* window);

// Puts a dialog's centre on that of the window it concerns, kept on the screen.
void centreOn(QWidget* dialog, const QWidget* concerned);

} // namespace kalvino::app
