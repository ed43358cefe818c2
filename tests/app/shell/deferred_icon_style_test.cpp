#include "app/shell/DeferredIconStyle.hpp"

#include <QApplication>
#include <QImage>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStyleFactory>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>

namespace kalvino::test {
namespace {

QImage picture(const QIcon& icon, int size, QIcon::Mode mode = QIcon::Normal) {
    return icon.pixmap(QSize(size, size), mode).toImage();
}

// Reading a standard icon late must give the very picture the desktop's style gives at once, in
// every size it has and in the disabled look.
TEST(DeferredIconStyle, DrawsEveryStandardIconAsTheDesktopStyleDoes) {
    const QString name = QApplication::style()->name();
    app::DeferredIconStyle style(name);
    std::unique_ptr<QStyle> desktop(QStyleFactory::create(name));
    ASSERT_NE(desktop, nullptr) << name.toStdString();
    QWidget widget;
    for (QStyle::StandardPixmap which :
         {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_TitleBarMenuButton,
          QStyle::SP_TitleBarCloseButton, QStyle::SP_TitleBarNormalButton, QStyle::SP_MessageBoxWarning,
          QStyle::SP_DialogOkButton, QStyle::SP_ArrowBack}) {
        const QIcon late = style.standardIcon(which, nullptr, &widget);
        const QIcon now = desktop->standardIcon(which, nullptr, &widget);
        EXPECT_EQ(late.isNull(), now.isNull()) << which;
        EXPECT_EQ(late.availableSizes(), now.availableSizes()) << which;
        for (int size : {16, 32}) {
            EXPECT_EQ(picture(late, size), picture(now, size)) << which << " at " << size;
            EXPECT_EQ(picture(late, size, QIcon::Disabled), picture(now, size, QIcon::Disabled)) << which;
        }
        // A copy made before the first drawing draws the same.
        const QIcon copy = style.standardIcon(which, nullptr, &widget);
        const QIcon copied = copy;
        EXPECT_EQ(picture(copied, 16), picture(now, 16)) << which;
    }
}

// The widgets the main window is built of take their icons through the program's style and still
// show them: the menu bar's overflow arrow and a child window's system menu.
TEST(DeferredIconStyle, MenuBarAndChildWindowsKeepTheirIcons) {
    struct RestoreStyle {
        QString name = QApplication::style()->name();
        ~RestoreStyle() { QApplication::setStyle(name); }
    } restore;
    QApplication::setStyle(new app::DeferredIconStyle(restore.name));

    QMenuBar bar;
    auto* overflow = bar.findChild<QToolButton*>(QStringLiteral("qt_menubar_ext_button"));
    ASSERT_NE(overflow, nullptr);
    EXPECT_FALSE(overflow->icon().pixmap(16).isNull());

    QMdiSubWindow child;
    const QList<QAction*> systemMenu = child.systemMenu()->actions();
    ASSERT_FALSE(systemMenu.isEmpty());
    bool anyIcon = false;
    for (QAction* action : systemMenu)
        anyIcon = anyIcon || !action->icon().pixmap(16).isNull();
    EXPECT_TRUE(anyIcon);
}

} // namespace
} // namespace kalvino::test
