#include "app/shell/ProgramIcon.hpp"

#include <QDir>
#include <QRegularExpression>

namespace kalvino::app {

QIcon programIcon() {
    // The window sizes the build put in the resources (kalvino-SIZE.png, the installed hicolor
    // PNGs). The size is read from the name, so no picture is decoded until a window shows.
    QIcon icon;
    const QDir icons(QStringLiteral(":/icons"));
    static const QRegularExpression sized(QStringLiteral("^kalvino-(\\d+)\\.png$"));
    for (const QString& file : icons.entryList(QDir::Files))
        if (const QRegularExpressionMatch m = sized.match(file); m.hasMatch())
            icon.addFile(icons.filePath(file), QSize(m.captured(1).toInt(), m.captured(1).toInt()));
    return icon;
}

} // namespace kalvino::app
