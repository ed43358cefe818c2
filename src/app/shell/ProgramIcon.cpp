#include "app/shell/ProgramIcon.hpp"

#include <QDir>
#include <QImageReader>
#include <QPixmap>

namespace kalvino::app {

QIcon programIcon() {
    // The window sizes the build put in the resources (kalvino-SIZE.png, the installed hicolor
    // PNGs). They are read as the PNGs they are: left to guess, the reader would first load every
    // image format plugin installed (JPEG, GIF, ...) to ask each whether it knows the file.
    QIcon icon;
    const QDir icons(QStringLiteral(":/icons"));
    for (const QString& file : icons.entryList(QDir::Files)) {
        if (!file.startsWith(QLatin1String("kalvino-")) || !file.endsWith(QLatin1String(".png")))
            continue;
        QImageReader reader(icons.filePath(file), "png");
        reader.setAutoDetectImageFormat(false);
        if (const QImage picture = reader.read(); !picture.isNull())
            icon.addPixmap(QPixmap::fromImage(picture));
    }
    return icon;
}

} // namespace kalvino::app
