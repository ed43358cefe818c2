/*
 * Tests the help commands of the main window against a copy of the built help collection. It
 * covers the message when no help path is set and the error when the collection file is missing.
 * It also covers the pages opened by Contents, Search and F1 in each calculator window, the help
 * window's navigation and closing keys, and the text of the pages themselves. Tests that need
 * pages call installHelp before startedMain, because start-up points the help path at the help
 * folder under the fixture's directory.
 */
#include "app/shell/HelpWindow.hpp"
#include "app/shell/shell_fixture.hpp"
#include "app/ui/Placement.hpp"

#include <QHelpContentWidget>
#include <QHelpEngine>
#include <QHelpIndexModel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <filesystem>

namespace kalvino::test {
namespace {

using app::HelpWindow;
using app::MDIForm1;

// The built help collection, copied beside a program folder of the test's own, so that the help
// engine may write into it.
struct Help : ShellFixture {
    // Copies both the collection and its compressed help file from the folder of the built
    // collection into dir/help. copy_file throws if a target already exists, so call it at most
    // once per test.
    void installHelp() {
        const std::filesystem::path built(KALVINO_HELP_COLLECTION);
        std::filesystem::create_directories(dir / "help");
        for (const char* name : {"kalv2012.qhc", "kalv2012.qch"})
            std::filesystem::copy_file(built.parent_path() / name, dir / "help" / name);
    }
    // Gives only the file name of the browser's source, so "index.html" matches wherever the
    // engine serves it from. Like text, it dereferences helpWindow() unchecked, so callers assert
    // a help window first.
    QString page(const MDIForm1& main) const { return main.helpWindow()->browser->source().fileName(); }
    QString text(const MDIForm1& main) const { return main.helpWindow()->browser->toPlainText(); }
};

TEST_F(Help, EmptyHelpPathGivesTheMessageWithTheMainWindowsCaption) {
    auto main = startedMain();
    // Start-up fills the help path, so it is cleared afterwards to reach the empty-path case.
    state.helpFile.clear();
    for (QAction* command : {main->mnuContents, main->mnuHelpSearchForHelpOn, main->helpKey}) {
        // Cleared before each command, so the count of one checks that each of the three commands
        // shows exactly one message.
        messages.clear();
        command->trigger();
        ASSERT_EQ(messages.shown().size(), 1u) << command->objectName().toStdString();
        EXPECT_EQ(messages.last().text,
                  "Unable to display Help Contents. There is no Help associated with this project.");
        EXPECT_EQ(messages.last().title, "Kalvino 2012");
        EXPECT_EQ(messages.last().icon, app::MessageIcon::Information);
    }
    // None of the three commands opens a help window when there is no path.
    EXPECT_EQ(main->helpWindow(), nullptr);
}

TEST_F(Help, AMissingHelpFileShowsItsErrorAndTheProgramCarriesOn) {
    // No installHelp here, so the path set by start-up names a collection file that does not
    // exist.
    auto main = startedMain();
    main->mnuContents->trigger();
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_TRUE(messages.last().text.contains("kalv2012.qhc")) << messages.last().text.toStdString();
    EXPECT_EQ(messages.last().icon, app::MessageIcon::None);
    EXPECT_EQ(main->helpWindow(), nullptr);
    // A failed open must leave no file at the collection's path.
    EXPECT_FALSE(std::filesystem::exists(dir / "help" / "kalv2012.qhc")) << "no empty collection is made";
}

TEST_F(Help, ContentsOpensTheIntroduction) {
    installHelp();
    auto main = startedMain();
    main->mnuContents->trigger();
    ASSERT_NE(main->helpWindow(), nullptr)
        << (messages.shown().empty() ? "" : messages.last().text.toStdString());
    EXPECT_TRUE(main->helpWindow()->isVisible());
    EXPECT_EQ(page(*main), "index.html");
    EXPECT_TRUE(text(*main).contains("01/03/2011 to 29/02/2012"));
    // Tab 0 is the contents, as opposed to tab 1, the keyword index that Search opens.
    EXPECT_EQ(main->helpWindow()->tabs->currentIndex(), 0);
    EXPECT_TRUE(messages.shown().empty());
}

// F1 in the car comparison window, opened from its menu, opens its page.
TEST_F(Help, F1OnTheCarComparison) {
    installHelp();
    auto main = startedMain();
    showActive(main.get());
    main->menuItem("mnuCarComparison")->trigger();
    // F1 goes to a field inside the calculator, so the page is chosen from the window that holds
    // the focus.
    QTest::keyClick(main->child("frmCarComparison")->findChild<QLineEdit*>("silgEdit1"), Qt::Key_F1);
    ASSERT_NE(main->helpWindow(), nullptr);
    EXPECT_EQ(page(*main), "carcomparison.html");
    EXPECT_TRUE(text(*main).contains("Car comparison"));
}

// F1 opens the page of the active calculator window, the introduction where there is none.
TEST_F(Help, F1OpensThePageOfTheActiveCalculator) {
    installHelp();
    auto main = startedMain();
    showActive(main.get());
    main->menuItem("mnuAnnual")->trigger();
    QTest::keyClick(main->child("frmAnnual")->findChild<QLineEdit*>("silgEdit2"), Qt::Key_F1);
    ASSERT_NE(main->helpWindow(), nullptr);
    EXPECT_EQ(page(*main), "annual.html");
    EXPECT_TRUE(text(*main).contains("Annual tax calculator"));
    // The annual page's worked example adds up: SITE 45.00 + PAYE 7 200.00 = 7 245.00.
    EXPECT_TRUE(text(*main).contains("SITE 45.00, PAYE 7 200.00, Total 7 245.00"));

    // With the About box in front the introduction opens.
    main->showAbout(false);
    // The F1 action is triggered directly. With the About box active, it falls back to index.html
    // instead of the annual page.
    main->helpKey->trigger();
    EXPECT_EQ(page(*main), "index.html");
}

// F1 in the batch window opens the batch page, not the introduction.
TEST_F(Help, F1OnTheBatchWindow) {
    installHelp();
    auto main = startedMain();
    showActive(main.get());
    main->findChild<QAction*>(QStringLiteral("mnuBatch"))->trigger();
    // The key goes to a combo box rather than a line edit, so the page follows the window, not the
    // kind of field.
    QTest::keyClick(main->child("frmBatch")->findChild<QWidget*>("cboCalculator"), Qt::Key_F1);
    ASSERT_NE(main->helpWindow(), nullptr);
    EXPECT_EQ(page(*main), "batch.html");
}

// F1 in a vehicle window, opened from its menu, opens that window's own page.
TEST_F(Help, F1OpensThePageOfEachVehicleWindow) {
    const struct {
        const char* action;
        const char* window;
        const char* field;
        const char* page;
        const char* heading;
    } windows[] = {
        {"mnuCarAll1", "frmCarAll1", "silgEdit1", "carallowance.html", "Car allowance"},
        {"mnuCompHouse", "frmCompHouse", "silgEdit1", "companyhouse.html", "Company house"},
    };
    installHelp();
    auto main = startedMain();
    showActive(main.get());
    // The windows open one after another in the same main window, and each F1 must replace the
    // page already shown.
    for (const auto& w : windows) {
        main->menuItem(w.action)->trigger();
        QWidget* window = main->child(w.window);
        ASSERT_NE(window, nullptr) << w.window;
        QTest::keyClick(window->findChild<QLineEdit*>(w.field), Qt::Key_F1);
        ASSERT_NE(main->helpWindow(), nullptr);
        EXPECT_EQ(page(*main), w.page);
        EXPECT_TRUE(text(*main).contains(w.heading)) << w.page;
    }
}

// Checks the mapping from window name to page and that each page carries a figure from its
// example. The four package windows share package.html, and the About box maps to index.html.
TEST_F(Help, EveryCalculatorPageHasRealContent) {
    const struct {
        const char* window;
        const char* page;
        const char* example;
    } pages[] = {
        {"frmAnnual", "annual.html", "7 245.00"},
        {"frmMonthly", "monthly.html", "903.75"},
        {"frmWeekly", "weekly.html", "1 091.25"},
        {"frmDaily", "daily.html", "48.79"},
        {"frm2012CompCar", "companycar.html", "-23 600"},
        {"frmAbout", "index.html", "2012 tax year"},
        {"frmFTaxMon", "package.html", "14 470.63"},
        {"frmFTaxAnn", "package.html", "199 565.00"},
        {"frmKalvinoMon", "package.html", "12 160.63"},
        {"frmKalvinoAnn", "package.html", "Gross salary"},
        {"frmCarAll1", "carallowance.html", "29 083.00"},
        {"frmCompHouse", "companyhouse.html", "27 000.00"},
        {"frmCarComparison", "carcomparison.html", "R 8 018.46"},
    };
    installHelp();
    auto main = startedMain();
    main->mnuContents->trigger();
    HelpWindow* help = main->helpWindow();
    ASSERT_NE(help, nullptr);
    for (const auto& p : pages) {
        EXPECT_EQ(HelpWindow::pageForWindow(p.window), p.page);
        help->showPage(p.page);
        EXPECT_EQ(page(*main), p.page);
        EXPECT_TRUE(text(*main).contains(p.example)) << p.page;
    }
    // printing.html and raexplained.html belong to no window in the table, so they are shown
    // directly.
    help->showPage("printing.html");
    EXPECT_TRUE(text(*main).contains("Print directly to printer"));
    help->showPage("raexplained.html");
    // The RA example's arithmetic: 240 000 × 0.15 = 36 000.
    EXPECT_TRUE(text(*main).contains("R 240 000.00 × 15 % = R 36 000.00"));
}

// F1 in a package window opens the package page; on the RA explanation panel, its own page.
TEST_F(Help, F1OnThePackageWindowAndItsRaExplanation) {
    installHelp();
    auto main = startedMain();
    showActive(main.get());
    main->menuItem("mnuFTaxMon")->trigger();
    QWidget* window = main->child("frmFTaxMon");
    ASSERT_NE(window, nullptr);
    QTest::keyClick(window->findChild<QLineEdit*>("numAge"), Qt::Key_F1);
    ASSERT_NE(main->helpWindow(), nullptr);
    EXPECT_EQ(page(*main), "package.html");

    // Activates the main window again after F1 brought up the help window, so the click lands in
    // the calculator.
    QApplication::setActiveWindow(main.get());
    QTest::mouseClick(window->findChild<QPushButton*>("cmdRAExpl"), Qt::LeftButton);
    QWidget* ok = window->findChild<QPushButton*>("cmdRAOK");
    // Clicking cmdRAExpl must move the focus to the RA panel's OK button. F1 pressed there opens
    // the RA page rather than the package page.
    ASSERT_EQ(QApplication::focusWidget(), ok);
    QTest::keyClick(ok, Qt::Key_F1);
    EXPECT_EQ(page(*main), "raexplained.html");
    EXPECT_TRUE(text(*main).contains("R 3 500 less the employee's pension contributions"));
}

// "&Search For Help On..." opens the keyword index with an empty keyword.
TEST_F(Help, SearchOpensTheKeywordIndex) {
    installHelp();
    auto main = startedMain();
    main->mnuHelpSearchForHelpOn->trigger();
    HelpWindow* help = main->helpWindow();
    ASSERT_NE(help, nullptr);
    // Tab 1 is the keyword index, opened with an empty filter.
    EXPECT_EQ(help->tabs->currentIndex(), 1);
    EXPECT_EQ(help->indexFilter->text(), "");
    QHelpIndexModel* keywords = help->engine->indexModel();
    // The keyword index is built in the background. The test waits up to 10 s for the build to end
    // with at least one row before looking for keywords.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !keywords->isCreatingIndex() && keywords->rowCount() > 0; }, 10000));
    EXPECT_TRUE(keywords->stringList().contains("Initialise All"));
    EXPECT_TRUE(keywords->stringList().contains("UIF (Unemployment Insurance Fund)"));
}

// F1 in one window and then another shows the second page, marked in the contents; Back,
// Forward and Home walk the pages shown; Escape and Ctrl+W close the window, which fits the screen.
TEST_F(Help, F1FollowsTheWindowAndTheHelpWindowNavigates) {
    installHelp();
    auto main = startedMain();
    showActive(main.get());
    main->menuItem("mnuAnnual")->trigger();
    QTest::keyClick(main->child("frmAnnual")->findChild<QLineEdit*>("silgEdit2"), Qt::Key_F1);
    HelpWindow* help = main->helpWindow();
    ASSERT_NE(help, nullptr);
    // The contents tree also fills in late, and marked() needs its rows before it can read
    // anything.
    ASSERT_TRUE(QTest::qWaitFor([&] { return help->contents->model()->rowCount() > 0; }, 10000));
    // Reads the display text of the contents entry currently selected, which shows which page the
    // tree marks.
    auto marked = [&] { return help->contents->currentIndex().data().toString(); };
    EXPECT_EQ(marked(), "Annual");
    // The help window's frame, title bar included, must lie inside the usable screen area.
    EXPECT_TRUE(app::usableScreenArea(help).contains(help->frameGeometry()));

    QApplication::setActiveWindow(main.get());
    main->menuItem("mnuMonthly")->trigger();
    QTest::keyClick(main->child("frmMonthly")->findChild<QLineEdit*>("silgEdit10"), Qt::Key_F1);
    EXPECT_EQ(page(*main), "monthly.html");
    EXPECT_EQ(marked(), "Monthly");

    // The history at this point is annual, then monthly. Back gives annual, Forward gives monthly
    // again, Home adds index, and Back from there returns to monthly.
    EXPECT_FALSE(help->actForward->isEnabled());
    help->actBack->trigger();
    EXPECT_EQ(page(*main), "annual.html");
    EXPECT_EQ(marked(), "Annual");
    help->actForward->trigger();
    EXPECT_EQ(page(*main), "monthly.html");
    help->actHome->trigger();
    EXPECT_EQ(page(*main), "index.html");
    EXPECT_EQ(marked(), "Kalvino 2012 Help");
    help->actBack->trigger();
    EXPECT_EQ(page(*main), "monthly.html");

    // Each pass shows and activates the window again, because the key from the previous pass
    // closed it.
    for (const QKeySequence& key : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
        help->showPage("daily.html");
        showActive(help);
        ASSERT_TRUE(help->isVisible());
        QTest::keySequence(help->browser, key);
        EXPECT_FALSE(help->isVisible()) << key.toString().toStdString();
    }
}

// An amount never wraps between its "R" and its figure, nor inside the figure: the pages join
// them with non-breaking spaces.
TEST_F(Help, AmountsInThePagesDoNotWrap) {
    installHelp();
    auto main = startedMain();
    main->mnuContents->trigger();
    HelpWindow* help = main->helpWindow();
    ASSERT_NE(help, nullptr);
    // Lists every html file in the collection's namespace. Fewer than 14 would mean pages went
    // missing from the build.
    const QList<QUrl> pages = help->engine->files("za.kalvino.kalv2012", QString(), "html");
    EXPECT_GE(pages.size(), 14);
    // "R" then blanks before a figure (tags between allowed), or a figure's groups split by a blank.
    const QRegularExpression breakable(R"(\bR\s+(<[^>]*>\s*)*\d|\d[ \t\n]+\d{3}(?!\d))");
    for (const QUrl& url : pages) {
        const QString html = QString::fromUtf8(help->engine->fileData(url));
        const QRegularExpressionMatch found = breakable.match(html);
        // Only the first match in a page is reported, with the page's file name and the matched
        // text.
        EXPECT_FALSE(found.hasMatch())
            << url.fileName().toStdString() << ": \"" << found.captured().toStdString() << '"';
    }
}

} // namespace
} // namespace kalvino::test
