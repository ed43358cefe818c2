// Where windows open: calculators cascaded inside the main window, the calendar on the screen,
// and a message box over the calculator it concerns.
#include "app/shell/shell_fixture.hpp"
#include "app/ui/DateField.hpp"
#include "app/ui/Placement.hpp"

#include <QMessageBox>
#include <QTimer>

namespace kalvino::test {
namespace {

using app::MDIForm1;

struct Placement : ShellFixture {};

TEST(PlacementTest, FittedInsideMovesBackAndShrinksOnlyWhatMust) {
    const struct {
        QRect area, wanted, fitted;
    } cases[] = {
        {{0, 0, 800, 600}, {10, 10, 200, 100}, {10, 10, 200, 100}},
        {{0, 0, 800, 600}, {700, 550, 200, 100}, {600, 500, 200, 100}},
        {{0, 0, 800, 600}, {-30, -5, 200, 100}, {0, 0, 200, 100}},
        {{0, 0, 800, 600}, {50, 50, 900, 700}, {0, 0, 800, 600}},
        {{0, 0, 800, 600}, {50, 550, 900, 20}, {0, 550, 800, 20}},
        {{100, 50, 800, 600}, {0, 0, 200, 100}, {100, 50, 200, 100}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(app::fittedInside(c.wanted, c.area), c.fitted) << c.wanted.x() << "," << c.wanted.y();
}

std::vector<QMdiSubWindow*> openPeriodWindows(MDIForm1& main) {
    std::vector<QMdiSubWindow*> frames;
    const std::pair<const char*, const char*> windows[] = {{"mnuAnnual", "frmAnnual"},
                                                           {"mnuMonthly", "frmMonthly"},
                                                           {"mnuWeekly", "frmWeekly"},
                                                           {"mnuDaily", "frmDaily"}};
    for (const auto& [item, window] : windows) {
        main.menuItem(item)->trigger();
        frames.push_back(ShellFixture::frame(main.child(window)));
        EXPECT_NE(frames.back(), nullptr) << window;
    }
    return frames;
}

// Opened one after another, each period window sits one title bar below and right of the one
// before, the last in front, every one wholly inside the main window.
TEST_F(Placement, FourPeriodWindowsOpenCascadedAndWhollyVisible) {
    MDIForm1 main(context, platform());
    main.resize(1366, 768);
    showActive(&main);
    const std::vector<QMdiSubWindow*> frames = openPeriodWindows(main);
    ASSERT_EQ(frames.size(), 4u);
    const QRect area = main.mdiArea->viewport()->rect();
    const int step = frames[1]->pos().x();
    EXPECT_GT(step, 0);
    for (std::size_t k = 0; k < frames.size(); ++k) {
        ASSERT_NE(frames[k], nullptr);
        EXPECT_EQ(frames[k]->pos(), QPoint(step, step) * static_cast<int>(k)) << k;
        EXPECT_TRUE(area.contains(frames[k]->geometry())) << k;
        EXPECT_EQ(frames[k]->size(), frames[k]->sizeHint()) << "each keeps its own size";
    }
    EXPECT_EQ(main.mdiArea->activeSubWindow(), frames.back());
}

// Where the cascade would reach past the edge of a small main window, the window just opened is
// moved back inside it, title bar and all.
TEST_F(Placement, InASmallMainWindowEachStillOpensWhollyInside) {
    MDIForm1 main(context, platform());
    main.resize(760, 520);
    showActive(&main);
    const QRect area = main.mdiArea->viewport()->rect();
    for (QMdiSubWindow* frame : openPeriodWindows(main)) {
        ASSERT_NE(frame, nullptr);
        EXPECT_TRUE(area.contains(frame->geometry())) << frame->widget()->objectName().toStdString();
    }
}

// A message about a calculator stands over that calculator, not over the middle of the main window.
TEST_F(Placement, AMessageBoxIsCentredOnTheWindowItConcerns) {
    MDIForm1 main(context, platform());
    main.setGeometry(0, 0, 780, 580);
    showActive(&main);
    standIn(main, main.mnuCarCalcs, "frmProbe", MDIForm1::Arrange::Stay, {320, 200})->trigger();
    QWidget* probe = main.child("frmProbe");
    ASSERT_NE(probe, nullptr);
    frame(probe)->move(10, 10);
    QPoint boxCentre;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        boxCentre = box->frameGeometry().center();
        box->accept();
    });
    app::BoxMessages().show(probe, {"A message", "Kalvino 2012", app::MessageIcon::Error});
    const QPoint probeCentre = probe->mapToGlobal(probe->rect().center());
    EXPECT_LE((boxCentre - probeCentre).manhattanLength(), 2)
        << boxCentre.x() << "," << boxCentre.y() << " vs " << probeCentre.x() << "," << probeCentre.y();
}

// The calendar of a date field near the foot of the screen opens above the field, on the screen.
TEST(DatePickerTest, TheCalendarStaysOnTheScreen) {
    QWidget window;
    auto* field = new app::DateField(&window);
    field->setGeometry(0, 0, 120, 24);
    window.resize(200, 30);
    const QRect area = app::usableScreenArea(&window);
    window.move(area.right() - 150, area.bottom() - 60);
    showActive(&window);
    field->actions().constFirst()->trigger();
    QWidget* popup = QApplication::activePopupWidget();
    ASSERT_NE(popup, nullptr);
    const QRect g = popup->frameGeometry();
    EXPECT_TRUE(area.contains(g)) << g.x() << "," << g.y() << " " << g.width() << "x" << g.height() << " in "
                                  << area.x() << "," << area.y() << " " << area.width() << "x"
                                  << area.height();
    EXPECT_LT(g.bottom(), field->mapToGlobal(QPoint(0, 0)).y());
    popup->close();
}

} // namespace
} // namespace kalvino::test
