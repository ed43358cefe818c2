// Enter and Escape in a calculator window and its panels, and amounts confirmed with Enter.
#include "app/app_fixture.hpp"
#include "app/car/frmCarAll1.hpp"
#include "app/period/frmAnnual.hpp"
#include "app/period/frmDaily.hpp"
#include "app/period/frmMonthly.hpp"
#include "app/period/frmWeekly.hpp"
#include "app/report/PrintPanel.hpp"
#include "app/ui/SetupPanel.hpp"

#include <QAbstractButton>

namespace kalvino::test {
namespace {

void press(Qt::Key key) {
    QTest::keyClick(QApplication::focusWidget(), key);
}

struct Keyboard : WindowFixture<app::frmMonthly> {};

// Enter in the print panel's name field shows the report, calculated first from what the fields
// show (the report is never of figures older than its inputs); Escape is Cancel; outside the
// panel Enter still calculates.
TEST_F(Keyboard, EnterInThePrintPanelViewsTheReportAndEscapeCancelsIt) {
    open();
    type("silgEdit9", "30");
    type("silgEdit10", "10000");
    ASSERT_EQ(shown("numMAns"), "0.00");
    click("cmdPrint");
    ASSERT_EQ(QApplication::focusWidget(), window->fraPrint->nameEntry);
    QTest::keyClicks(window->fraPrint->nameEntry, "Nomvula Mokoena");
    press(Qt::Key_Return);
    EXPECT_FALSE(window->fraPrint->isVisible());
    EXPECT_NE(shown("numMAns"), "0.00") << "the print calculated the salary typed";
    ASSERT_EQ(reports.runs().size(), 1u);
    EXPECT_EQ(reports.runs()[0].destination, 0);
    EXPECT_EQ(reports.employee(), "Nomvula Mokoena");

    reports.clear();
    click("cmdPrint");
    press(Qt::Key_Escape);
    EXPECT_FALSE(window->fraPrint->isVisible());
    EXPECT_TRUE(reports.calls().empty());

    typeIn(window.get(), "silgEdit10", "10000");
    press(Qt::Key_Return);
    EXPECT_EQ(shown("numMAns"), "903.75");
    EXPECT_TRUE(messages.shown().empty());
}

// A clerk who starts typing as the window opens types into its first entry field, and Tab
// walks the entry fields before it reaches a command: a space or Enter must never land on
// Settings and save what was typed as a UIF rate.
TEST_F(Keyboard, TheWindowOpensInItsFirstFieldAndTabReachesTheCommandsLast) {
    open();
    const kalvino::Setup before = window->workingSettings();
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "silgEdit9");
    QTest::keyClicks(QApplication::focusWidget(), "35");
    press(Qt::Key_Tab);
    QTest::keyClicks(QApplication::focusWidget(), "18 500");
    press(Qt::Key_Return);
    EXPECT_EQ(shown("numMAns"), "2853.75"); // 222 000 a year: 27 000 + 25 % over 150 000, less 10 755
    EXPECT_EQ(window->workingSettings(), before);

    int fields = 0;
    for (press(Qt::Key_Tab); !qobject_cast<QAbstractButton*>(QApplication::focusWidget());
         press(Qt::Key_Tab)) {
        ASSERT_TRUE(window->isAncestorOf(QApplication::focusWidget()));
        ASSERT_FALSE(window->Frame3->isAncestorOf(QApplication::focusWidget()));
        ASSERT_LT(++fields, 40) << "Tab never reached a command";
    }
    EXPECT_EQ(QApplication::focusWidget(), window->cmdCalculate);
    EXPECT_GE(fields, 8) << "every entry field comes before the commands";
}

// Escape in the setup panel closes it as Cancel would: nothing saved, the settings in use and
// the panel's fields as they were. Enter there is "O&K".
TEST_F(Keyboard, EscapeInTheSetupPanelPutsTheSettingsBackAndEnterSaves) {
    open();
    const kalvino::Setup before = window->workingSettings();
    auto* rate = control<QLineEdit>(window.get(), "numEmpEUIF");
    const QString shownBefore = rate->text();
    click("cmdSettings");
    ASSERT_TRUE(window->Frame3->isVisible());
    type("numEmpEUIF", "5");
    EXPECT_NE(window->workingSettings().EmployeeUIF, before.EmployeeUIF);
    press(Qt::Key_Escape);
    EXPECT_FALSE(window->Frame3->isVisible());
    EXPECT_EQ(window->workingSettings().EmployeeUIF, before.EmployeeUIF);
    EXPECT_EQ(rate->text(), shownBefore);
    EXPECT_TRUE(window->cmdCalculate->isEnabled());
    EXPECT_EQ(context.settings.load().EmployeeUIF, before.EmployeeUIF);

    click("cmdSettings");
    type("numEmpEUIF", "2");
    press(Qt::Key_Return);
    EXPECT_FALSE(window->Frame3->isVisible());
    EXPECT_EQ(context.settings.load().EmployeeUIF, window->workingSettings().EmployeeUIF);
    EXPECT_NE(context.settings.load().EmployeeUIF, before.EmployeeUIF);
    EXPECT_TRUE(messages.shown().empty());
}

// The car allowance's Escape puts back a field as it was; with its print panel in front, Escape
// closes the panel instead.
struct CarAllowanceKeyboard : WindowFixture<app::frmCarAll1> {};

TEST_F(CarAllowanceKeyboard, EscapeClosesThePrintPanelBeforeUndoingAField) {
    open();
    click("cmdPrint");
    ASSERT_TRUE(window->fraPrint->isVisible());
    press(Qt::Key_Escape);
    EXPECT_FALSE(window->fraPrint->isVisible());
    EXPECT_TRUE(reports.calls().empty());
}

// An amount confirmed with Enter shows as one left with Tab, in the display format it opened
// with: whole rand in the annual and monthly windows, rand and cents in the weekly and daily.
struct AmountFormat : AppFixture {};

TEST_F(AmountFormat, InputFieldsShowOneFormatBeforeAndAfterAnEdit) {
    const struct {
        std::function<std::unique_ptr<app::CalculatorWindow>(app::AppContext&)> make;
        const char* salary;
        const char* opening;
        const char* afterEnter;
        const char* afterTab;
    } windows[] = {
        {[](app::AppContext& c) { return std::make_unique<app::frmAnnual>(c); }, "silgEdit2", "0", "2 500",
         "1 234"},
        {[](app::AppContext& c) { return std::make_unique<app::frmMonthly>(c); }, "silgEdit10", "0", "2 500",
         "1 234"},
        {[](app::AppContext& c) { return std::make_unique<app::frmWeekly>(c); }, "sidbEdit2", "0.00",
         "2 500.00", "1 234.00"},
        {[](app::AppContext& c) { return std::make_unique<app::frmDaily>(c); }, "sidbEdit1", "0.00",
         "2 500.00", "1 234.00"},
    };
    for (const auto& w : windows) {
        std::unique_ptr<app::CalculatorWindow> window = w.make(context);
        ASSERT_TRUE(window->open());
        showActive(window.get());
        auto* field = control<QLineEdit>(window.get(), w.salary);
        EXPECT_EQ(field->text(), w.opening) << w.salary;
        typeInto(field, "2500");
        press(Qt::Key_Return);
        EXPECT_EQ(field->text(), w.afterEnter) << w.salary;
        typeInto(field, "1234");
        press(Qt::Key_Tab);
        EXPECT_EQ(field->text(), w.afterTab) << w.salary;
    }
}

} // namespace
} // namespace kalvino::test
