#include "app/shell/ProgramIcon.hpp"

#include <QImageReader>
#include <QPixmap>
#include <gtest/gtest.h>
#include <thread>

namespace kalvino::test {
namespace {

// The icon every window carries comes with the program in the sizes a window manager asks for.
TEST(ProgramIcon, ComesInEveryWindowSize) {
    const QIcon icon = app::programIcon();
    QList<int> sizes;
    for (const QSize& s : icon.availableSizes()) {
        EXPECT_EQ(s.width(), s.height());
        sizes.append(s.width());
    }
    std::sort(sizes.begin(), sizes.end());
    EXPECT_EQ(sizes, QList<int>({16, 22, 24, 32, 48, 64}));
    for (int size : sizes) {
        const QPixmap picture = icon.pixmap(size);
        EXPECT_EQ(picture.size(), QSize(size, size)) << size;
    }
}

// The start decodes the pictures on a thread of its own; they are pixel for pixel what Qt's own
// image reader makes of the installed PNGs.
TEST(ProgramIcon, PicturesDecodedOffTheWindowThreadMatchQtsReading) {
    QList<QImage> pictures;
    std::thread decode([&pictures] { pictures = app::programIconPictures(); });
    decode.join();
    ASSERT_EQ(pictures.size(), 6);
    for (const QImage& picture : pictures) {
        const int size = picture.width();
        QImage expected(QStringLiteral(":/icons/kalvino-%1.png").arg(size));
        ASSERT_FALSE(expected.isNull()) << size;
        EXPECT_EQ(picture.convertToFormat(QImage::Format_ARGB32),
                  expected.convertToFormat(QImage::Format_ARGB32))
            << size;
    }
}

} // namespace
} // namespace kalvino::test
