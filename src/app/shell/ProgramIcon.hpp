#pragma once

#include <QIcon>
#include <QImage>
#include <QList>

namespace kalvino::app {

// The pictures of the program's icon in every window size it comes in (dist/icons), decoded from
// the PNGs the build put in the resources. Uses nothing of Qt's object or thread machinery, so it
// runs on any thread, even before the QApplication exists.
QList<QImage> programIconPictures();

// The program's icon; the application sets it, so the main window and every calculator window
// carry it.
QIcon programIcon(const QList<QImage>& pictures = programIconPictures());

} // namespace kalvino::app
