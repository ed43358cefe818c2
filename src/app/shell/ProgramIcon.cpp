#include "app/shell/ProgramIcon.hpp"

#include <QPixmap>
#include <QResource>
#include <png.h>

#ifndef KALVINO_WINDOW_ICON_SIZES
#error "the build sets KALVINO_WINDOW_ICON_SIZES to the sizes of the icons it puts in the resources"
#endif

namespace kalvino::app {

QList<QImage> programIconPictures() {
    // Decoded with libpng itself: Qt's image reader would first look through every image format
    // plugin installed, and it cannot run before the QApplication exists.
    QList<QImage> pictures;
    for (int size : {KALVINO_WINDOW_ICON_SIZES}) {
        // The C locale: the system's is not to be asked for while the application is starting.
        const QString file =
            QStringLiteral(":/icons/kalvino-") + QString::number(size) + QStringLiteral(".png");
        const QByteArray png = QResource(file, QLocale::c()).uncompressedData();
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        if (png.isEmpty() || !png_image_begin_read_from_memory(&image, png.constData(), size_t(png.size())))
            continue;
        image.format = PNG_FORMAT_RGBA;
        QImage picture(int(image.width), int(image.height), QImage::Format_RGBA8888);
        if (picture.isNull() ||
            !png_image_finish_read(&image, nullptr, picture.bits(), picture.bytesPerLine(), nullptr)) {
            png_image_free(&image);
            continue;
        }
        pictures.append(picture);
    }
    return pictures;
}

QIcon programIcon(const QList<QImage>& pictures) {
    QIcon icon;
    for (const QImage& picture : pictures)
        icon.addPixmap(QPixmap::fromImage(picture));
    return icon;
}

} // namespace kalvino::app
