#include "app/shell/shell_fixture.hpp"
#include "engine/state/reset_table.hpp"

#include <QMenuBar>

namespace kalvino::test {
namespace {

using app::MDIForm1;
using Arrange = MDIForm1::Arrange;

struct MainWindow : ShellFixture {};

// The visible entries of a menu or of the menu bar: captions, "-" for a separator.
QStringList visibleEntries(const QList<QAction*>& actions) {
    QStringList entries;
    for (const QAction* action : actions)
        if (action->isVisible())
            entries << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return entries;
}

TEST_F(MainWindow, OpensAnnualOnceAndBringsItToFront) {
    MDIForm1 main(context);
    showActive(&main);
    EXPECT_EQ(main.windowTitle(), "Kalvino 2012");
    EXPECT_EQ(main.mnuTaxCalc->title(), "&TaxCalcs");
    main.menuItem("mnuAnnual")->trigger();
    QWidget* annual = main.child("frmAnnual");
    ASSERT_NE(annual, nullptr);
    EXPECT_TRUE(annual->isVisible());
    main.menuItem("mnuAnnual")->trigger();
    EXPECT_EQ(main.mdiArea->subWindowList().size(), 1);
    EXPECT_EQ(main.mdiArea->activeSubWindow()->widget(), annual);

    // "&OK" closes it.
    QTest::mouseClick(control<QAbstractButton>(annual, "cmdOk"), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(main.child("frmAnnual"), nullptr);
}

TEST_F(MainWindow, UnreadableSettingsOpenNoWindowAndTheProgramCarriesOn) {
    std::ofstream(dir / "Settings.db") << "garbage";
    MDIForm1 main(context);
    main.menuItem("mnuAnnual")->trigger();
    EXPECT_EQ(main.child("frmAnnual"), nullptr);
    EXPECT_EQ(main.mdiArea->subWindowList().size(), 0);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// True when every entry of `shown` is in `table`, in the table's order.
bool inTableOrder(const QStringList& shown, const QStringList& table) {
    qsizetype at = 0;
    for (const QString& entry : shown) {
        at = table.indexOf(entry, at);
        if (at < 0)
            return false;
        ++at;
    }
    return true;
}

// Only the menus whose calculators are built show, in the table's order and with its captions;
// a menu shows exactly when it holds an item.
TEST_F(MainWindow, MenuBarInTheTablesOrderWithoutEmptyMenus) {
    MDIForm1 main(context, platform());
    const QStringList bar = visibleEntries(main.menuBar()->actions());
    EXPECT_TRUE(inTableOrder(bar, {"&File", "&Kalvino", "F&orwardTax", "&TaxCalcs", "&Car Calculations",
                                   "Co&mpany House", "&MS-Calculator", "&Help"}))
        << bar.join(' ').toStdString();
    for (const char* always :
         {"&File", "&TaxCalcs", "&Car Calculations", "Co&mpany House", "&MS-Calculator", "&Help"})
        EXPECT_TRUE(bar.contains(always)) << always;
    for (QMenu* menu : {main.mnuKalv, main.mnuFTax, main.mnuTaxCalc, main.mnuCarCalcs})
        EXPECT_EQ(menu->menuAction()->isVisible(), !visibleEntries(menu->actions()).isEmpty())
            << menu->title().toStdString();

    EXPECT_EQ(
        visibleEntries(main.mnuFile->actions()),
        (QStringList{"&Initialise All", "&Batch from spreadsheet…", "-", "&Printer Setup", "-", "E&xit"}));
    const QStringList taxCalcs = visibleEntries(main.mnuTaxCalc->actions());
    EXPECT_TRUE(inTableOrder(taxCalcs, {"&Annual", "&Monthly", "&Weekly", "&Daily"}))
        << taxCalcs.join(' ').toStdString();
    EXPECT_EQ(taxCalcs.value(0), "&Annual");
    EXPECT_EQ(visibleEntries(main.mnuHelp->actions()),
              (QStringList{"C&ontents", "-", "&About Kalvino2012..."}));
    // "&Search For Help On..." is there but never visible.
    EXPECT_EQ(main.mnuHelpSearchForHelpOn->text(), "&Search For Help On...");
    EXPECT_FALSE(main.mnuHelpSearchForHelpOn->isVisible());
    EXPECT_EQ(main.mnuKalv->title(), "&Kalvino");
    EXPECT_EQ(main.mnuFTax->title(), "F&orwardTax");
    EXPECT_EQ(main.mnuCarCalcs->title(), "&Car Calculations");
}

// A later calculator is one addCalculator line; its menu then shows in its place, and a command
// on the menu bar goes before "&MS-Calculator".
TEST_F(MainWindow, AddingACalculatorShowsItsMenuInItsPlace) {
    MDIForm1 main(context, platform());
    standIn(main, main.mnuKalv, "frmKalvinoMon", Arrange::Cascade);
    standIn(main, main.mnuFTax, "frmFTaxMon", Arrange::Cascade);
    QAction* command = standIn(main, nullptr, "frmProbe", Arrange::Cascade);
    command->setText("&Probe");
    const QStringList bar = visibleEntries(main.menuBar()->actions());
    for (const char* shown : {"&Kalvino", "F&orwardTax", "&Probe"})
        EXPECT_TRUE(bar.contains(shown)) << shown;
    EXPECT_TRUE(inTableOrder(bar, {"&File", "&Kalvino", "F&orwardTax", "&TaxCalcs", "&Car Calculations",
                                   "Co&mpany House", "&Probe", "&MS-Calculator", "&Help"}))
        << bar.join(' ').toStdString();
    command->trigger();
    EXPECT_NE(main.child("frmProbe"), nullptr);
    EXPECT_NE(main.findChild<QAction*>("mnufrmFTaxMon"), nullptr);
}

// "&Kalvino" and "F&orwardTax" open the four package windows, each once, each then cascading.
TEST_F(MainWindow, PackageMenusOpenTheirWindowsAndCascade) {
    MDIForm1 main(context, platform());
    main.resize(1366, 768); // room for the cascade, so no window is moved back inside
    showActive(&main);
    EXPECT_EQ(visibleEntries(main.mnuKalv->actions()), (QStringList{"&Monthly", "&Annual"}));
    EXPECT_EQ(visibleEntries(main.mnuFTax->actions()), (QStringList{"&Monthly", "&Annual"}));
    const struct {
        const char* item;
        const char* window;
        const char* caption;
    } opened[] = {{"mnuKalvMon", "frmKalvinoMon", "Kalvino : Monthly Calculation"},
                  {"mnuKalvAnn", "frmKalvinoAnn", "Kalvino : Annual Calculation"},
                  {"mnuFTaxMon", "frmFTaxMon", "VivovodEdi : Monthly Calculation"},
                  {"mnuFTaxAnn", "frmFTaxAnn", "VivovodEdi : Annual Calculation"}};
    for (const auto& o : opened) {
        main.menuItem(o.item)->trigger();
        QWidget* window = main.child(o.window);
        ASSERT_NE(window, nullptr) << o.window;
        EXPECT_EQ(window->windowTitle(), o.caption);
        EXPECT_EQ(main.mdiArea->activeSubWindow()->widget(), window);
    }
    main.menuItem("mnuKalvMon")->trigger();
    EXPECT_EQ(main.mdiArea->subWindowList().size(), 4);
    const QList<QMdiSubWindow*> stack = main.mdiArea->subWindowList(QMdiArea::StackingOrder);
    EXPECT_EQ(stack.front()->pos(), QPoint(0, 0));
    EXPECT_GT(stack.back()->pos().x(), 0);
}

// In a main window too small for a cascade, each calculator still opens where it hides no part of
// the title bar of a window beneath it, also after "&Initialise All" with the batch window open.
TEST_F(MainWindow, NoWindowOpensOverAnotherWindowsTitleBar) {
    MDIForm1 main(context, platform());
    main.resize(900, 560);
    showActive(&main);
    const auto titleBarsShow = [&main] {
        const QList<QMdiSubWindow*> stack = main.mdiArea->subWindowList(QMdiArea::StackingOrder);
        for (qsizetype below = 0; below < stack.size(); ++below)
            for (qsizetype above = below + 1; above < stack.size(); ++above) {
                const int bar = stack[below]->geometry().height() - stack[below]->widget()->height();
                const QRect title(stack[below]->pos(), QSize(stack[below]->width(), std::max(1, bar / 2)));
                if (stack[above]->geometry().intersects(title))
                    return stack[below]->widget()->objectName() + QStringLiteral(" under ") +
                           stack[above]->widget()->objectName();
            }
        return QString();
    };
    for (const char* item :
         {"mnuKalvMon", "mnuKalvAnn", "mnuFTaxMon", "mnuFTaxAnn", "mnuMonthly", "mnuAnnual"}) {
        main.menuItem(item)->trigger();
        EXPECT_EQ(titleBarsShow(), QString()) << item;
        for (QMdiSubWindow* sub : main.mdiArea->subWindowList())
            EXPECT_TRUE(main.mdiArea->viewport()->rect().contains(sub->geometry())) << item;
    }
    main.initialiseAll();
    main.findChild<QAction*>(QStringLiteral("mnuBatch"))->trigger();
    main.menuItem("mnuKalvMon")->trigger();
    EXPECT_EQ(titleBarsShow(), QString());
    main.menuItem("mnuKalvAnn")->trigger();
    EXPECT_EQ(titleBarsShow(), QString());
}

// A main window a little too short for one cascade step below a package window: the second one
// must not be pushed back up over part of the first one's title bar.
TEST_F(MainWindow, ASecondPackageWindowLeavesTheFirstTitleBarWhole) {
    MDIForm1 main(context, platform());
    main.resize(1200, 1000);
    showActive(&main);
    main.menuItem("mnuKalvMon")->trigger();
    QMdiSubWindow* first = frame(main.child("frmKalvinoMon"));
    ASSERT_NE(first, nullptr);
    const int bar = first->geometry().height() - first->widget()->height();
    const int spare = main.mdiArea->viewport()->height() - first->height();
    main.resize(main.width(), main.height() - spare + bar / 2);
    QApplication::processEvents();
    main.menuItem("mnuFTaxMon")->trigger();
    QMdiSubWindow* second = frame(main.child("frmFTaxMon"));
    ASSERT_NE(second, nullptr);
    const QRect title(first->pos(), QSize(first->width(), first->widget()->y()));
    EXPECT_FALSE(second->geometry().intersects(title))
        << second->geometry().x() << "," << second->geometry().y() << " over " << title.y();
    EXPECT_TRUE(main.mdiArea->viewport()->rect().contains(second->geometry()));
}

TEST_F(MainWindow, TheBusyPointerShowsWhileACalculatorOpens) {
    MDIForm1 main(context, platform());
    std::optional<Qt::CursorShape> during;
    main.addCalculator(
        main.mnuTaxCalc, "mnuProbe", "Probe", "frmProbe",
        [&] {
            const QCursor* cursor = QApplication::overrideCursor();
            during = cursor ? cursor->shape() : Qt::ArrowCursor;
            return new StandInWindow("frmProbe", closed);
        },
        Arrange::Stay);
    main.findChild<QAction*>("mnuProbe")->trigger();
    EXPECT_EQ(during, Qt::WaitCursor);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// "&Annual" leaves the other windows where they are; a cascading calculator arranges all of them
// from the top-left corner, each keeping its own size, the one just opened on top.
TEST_F(MainWindow, CascadeKeepsEachWindowsSizeAndAnnualDoesNotArrange) {
    MDIForm1 main(context, platform());
    showActive(&main);
    QAction* first = standIn(main, main.mnuKalv, "frmKalvinoMon", Arrange::Cascade, {300, 180});
    QAction* second = standIn(main, main.mnuCarCalcs, "frmCarLater", Arrange::Cascade, {420, 260});
    first->trigger();
    QMdiSubWindow* package = frame(main.child("frmKalvinoMon"));
    package->resize(500, 320); // the clerk made it bigger
    package->move(200, 150);

    main.menuItem("mnuAnnual")->trigger();
    EXPECT_EQ(package->pos(), QPoint(200, 150));
    QMdiSubWindow* annual = frame(main.child("frmAnnual"));
    const QSize annualSize = annual->size();

    second->trigger();
    QMdiSubWindow* comparison = frame(main.child("frmCarLater"));
    EXPECT_EQ(package->size(), QSize(500, 320));
    EXPECT_EQ(annual->size(), annualSize);
    const QList<QMdiSubWindow*> stack = main.mdiArea->subWindowList(QMdiArea::StackingOrder);
    ASSERT_EQ(stack.size(), 3);
    EXPECT_EQ(stack.front()->pos(), QPoint(0, 0));
    const int step = stack[1]->pos().x();
    EXPECT_GT(step, 0);
    EXPECT_EQ(stack[1]->pos(), QPoint(step, step));
    EXPECT_EQ(stack[2], comparison);
    EXPECT_EQ(comparison->pos(), QPoint(2 * step, 2 * step));
}

// "&Company car": at least 13 405 twips wide and a cascade in the normal state; maximised,
// nothing more.
TEST_F(MainWindow, CompanyCarWidensTheNormalMainWindowOnly) {
    MDIForm1 main(context, platform());
    QAction* car = main.menuItem("mnuCompCar");
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->text(), "&Company car");
    EXPECT_TRUE(main.mnuCarCalcs->actions().contains(car));
    QAction* other = standIn(main, main.mnuCarCalcs, "frmCarAll1", Arrange::Stay);

    main.showMaximized();
    QApplication::processEvents();
    other->trigger();
    frame(main.child("frmCarAll1"))->move(150, 100);
    const int maximisedWidth = main.frameGeometry().width();
    car->trigger();
    EXPECT_EQ(main.frameGeometry().width(), maximisedWidth);
    EXPECT_EQ(frame(main.child("frmCarAll1"))->pos(), QPoint(150, 100));

    main.showNormal();
    QApplication::processEvents();
    main.resize(700, main.height());
    car->trigger(); // already open: brought to the front, and the rule runs again
    EXPECT_EQ(main.frameGeometry().width(), 894);
    EXPECT_EQ(frame(main.child("frmCarAll1"))->pos(), QPoint(0, 0));
    // A main window already wider keeps its width.
    main.resize(1100, main.height());
    car->trigger();
    EXPECT_EQ(main.width(), 1100);
}

// "&Initialise All": the reset of the table, then the calculators closed in the stated order,
// each through its own close handling; the settings, paths, print flags, About box stay.
TEST_F(MainWindow, InitialiseAllResetsTheStateAndClosesTheCalculatorsInOrder) {
    auto main = startedMain();
    // Opened in another order than the closing order.
    for (const char* name : {"frmCarComparison", "frmCarAll1", "frmDaily", "frm2012CompCar"})
        standIn(*main, main->mnuCarCalcs, name, Arrange::Stay)->trigger();
    main->menuItem("mnuAnnual")->trigger();
    main->showAbout(false);
    ASSERT_EQ(main->mdiArea->subWindowList().size(), 6);
    const kalvino::Setup settingsBefore = context.settings.load();

    state = usedState();
    main->mnuNew->trigger();
    QApplication::processEvents();

    EXPECT_EQ(closed, (std::vector<QString>{"frmDaily", "frm2012CompCar", "frmCarAll1", "frmCarComparison"}));
    for (const CalculatorEntry& entry : calculatorRegistry())
        EXPECT_EQ(main->child(entry.window), nullptr) << entry.window;
    EXPECT_NE(main->child("frmAbout"), nullptr);

    for (const auto& item : kAmounts)
        EXPECT_EQ(item.at(state), item.afterReset) << item.name;
    for (const auto& item : kFlags)
        EXPECT_EQ(item.at(state), item.afterReset) << item.name;
    EXPECT_EQ(state.carAllowance, CarAllowanceInputs{});
    const SharedState used = usedState();
    EXPECT_EQ(state.companyCars.records, used.companyCars.records);
    EXPECT_EQ(state.helpFile, used.helpFile);
    EXPECT_EQ(state.reportFeedDatabase, used.reportFeedDatabase);
    EXPECT_EQ(state.settingsDatabase, used.settingsDatabase);
    EXPECT_EQ(state.ReportDestination, 1);
    EXPECT_EQ(state.PrintLanguage, 1);
    EXPECT_EQ(context.settings.load(), settingsBefore);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // With nothing open it only resets.
    closed.clear();
    main->mnuNew->trigger();
    EXPECT_TRUE(closed.empty());
}

TEST_F(MainWindow, InitialiseAllGoesOnPastAWindowThatRefusesToClose) {
    MDIForm1 main(context, platform());
    standIn(main, main.mnuCarCalcs, "frmCarComparison", Arrange::Stay)->trigger();
    standIn(main, main.mnuCarCalcs, "frmCompHouse", Arrange::Stay)->trigger();
    static_cast<StandInWindow*>(main.child("frmCarComparison"))->refuseClose = true;
    main.mnuNew->trigger();
    QApplication::processEvents();
    EXPECT_EQ(closed, (std::vector<QString>{"frmCarComparison", "frmCompHouse"}));
    EXPECT_NE(main.child("frmCarComparison"), nullptr);
    EXPECT_EQ(main.child("frmCompHouse"), nullptr);
}

// "E&xit" closes every child through its own close handling, then the main window.
TEST_F(MainWindow, ExitClosesEveryChildWindowFirst) {
    MDIForm1 main(context, platform());
    showActive(&main);
    standIn(main, main.mnuCarCalcs, "frmCarAll1", Arrange::Stay)->trigger();
    standIn(main, main.mnuCarCalcs, "frmCarComparison", Arrange::Stay)->trigger();
    auto* car = static_cast<StandInWindow*>(main.child("frmCarComparison"));
    car->refuseClose = true;
    main.mnuExit->trigger();
    EXPECT_TRUE(main.isVisible()) << "a window that refuses to close keeps the program running";

    car->refuseClose = false;
    closed.clear();
    main.mnuExit->trigger();
    QApplication::processEvents();
    EXPECT_EQ(closed.size(), 1u);
    EXPECT_EQ(main.mdiArea->subWindowList().size(), 0);
    EXPECT_FALSE(main.isVisible());
}

// "&Printer Setup" works on the program's one printer, which printing to the printer uses.
TEST_F(MainWindow, PrinterSetupChoosesThePrinterThatPrintingUses) {
    MDIForm1 main(context, platform());
    main.mnuPrinterSet->trigger();
    EXPECT_EQ(printerDialogs, 1);
    EXPECT_FALSE(context.printer.chosen()) << "cancelling changes nothing";
    acceptPrinterDialog = true;
    main.mnuPrinterSet->trigger();
    EXPECT_TRUE(context.printer.chosen());
    EXPECT_TRUE(messages.shown().empty());
}

} // namespace
} // namespace kalvino::test
