#include "app/shell/ProgramIcon.hpp"

#include <QPixmap>
#include <gtest/gtest.h>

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

} // namespace
} // namespace kalvino::test
