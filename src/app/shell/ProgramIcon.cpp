#include "app/shell/ProgramIcon.hpp"

#include <QDir>

namespace kalvino::app {

QIcon programIcon() {
    // The sizes the build put in the resources (the same PNGs as the installed hicolor icons).
    QIcon icon;
    const QDir icons(QStringLiteral(":/icons"));
    for (const QString& file : icons.entryList({QStringLiteral("kalvino-*.png")}, QDir::Files))
        icon.addFile(icons.filePath(file));
    return icon;
}

} // namespace kalvino::app
