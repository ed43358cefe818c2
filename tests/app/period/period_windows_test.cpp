// The monthly, weekly and daily windows, typed into as a clerk would.
#include "app/app_fixture.hpp"
#include "app/period/frmDaily.hpp"
#include "app/period/frmMonthly.hpp"
#include "app/period/frmWeekly.hpp"

namespace kalvino::test {
namespace {

// Shared by the monthly, weekly and daily windows; every helper assumes open() has already made
// window.
template <typename Window> struct PeriodWindowTest : AppFixture {
    std::unique_ptr<Window> window;

    void open() {
        window = std::make_unique<Window>(context);
        ASSERT_TRUE(window->open());
        showActive(window.get());
    }
    // Pairs are typed in the given order, and a field keeps its text until it is typed into again.
    void type(const std::vector<std::pair<const char*, QString>>& typed) {
        for (const auto& [name, text] : typed)
            typeInto(control<QLineEdit>(window.get(), name), text);
    }
    void calculate() {
        QTest::mouseClick(control<QAbstractButton>(window.get(), "cmdCalculate"), Qt::LeftButton);
    }
    QString shown(const char* name) { return control<QLineEdit>(window.get(), name)->text(); }
    // Each failure is tagged with its field name, so a list of checks shows which field differed.
    void expectShown(const std::vector<std::pair<const char*, QString>>& expected) {
        for (const auto& [name, text] : expected)
            EXPECT_EQ(shown(name), text) << name;
    }
};

using MonthlyWindow = PeriodWindowTest<app::frmMonthly>;
using WeeklyWindow = PeriodWindowTest<app::frmWeekly>;
using DailyWindow = PeriodWindowTest<app::frmDaily>;

TEST_F(MonthlyWindow, CalculatesAndShowsTaxUifAndSdl) {
    open();
    EXPECT_EQ(window->windowTitle(), "Monthly");
    expectShown({{"dtMStartDate", "01/03/2011"}, {"dtMEndDate", "31/03/2011"}, {"numMAns", "0.00"}});
    type({{"silgEdit9", "30"}, {"silgEdit10", "10000"}, {"silgEdit12", "5000"}});
    calculate();
    expectShown(
        {{"numMAns", "1 803.75"}, {"numMAns1", "124.78"}, {"numMAns2", "124.78"}, {"numMAns3", "150.00"}});

    // silgEdit12 is set back to "0" so that its earlier 5000 does not carry into this calculation.
    type({{"silgEdit10", "20000"}, {"silgEdit12", "0"}, {"silgEdit13", "5000"}, {"silgEdit15", "700"}});
    calculate();
    expectShown(
        {{"numMTAAns", "4 000"}, {"numMAns", "4 449.58"}, {"numMAns1", "124.78"}, {"numMAns3", "240.00"}});
    // Below 65 the medical amount does not count, and the field shows it.
    EXPECT_EQ(shown("silgEdit15"), "0");

    // The taxable part stands on the allowance's own row.
    const auto middle = [&](const char* name) {
        // Both centres are mapped into window coordinates, because the two widgets may sit in
        // different parent widgets whose local y values would not compare.
        QWidget* w = control<QWidget>(window.get(), name);
        return w->mapTo(window.get(), w->rect().center()).y();
    };
    EXPECT_EQ(middle("numMTAAns"), middle("silgEdit13"));

    type({{"silgEdit13", "1"}});
    calculate();
    EXPECT_EQ(shown("numMTAAns"), "1"); // 0.8 rounds to whole rand

    // 999999999 × 0.8 = 799 999 999.2, which rounds to the 799 999 999 expected.
    type({{"silgEdit13", "999999999"}});
    calculate();
    EXPECT_EQ(shown("numMTAAns"), "799 999 999"); // in full, not cut
}

TEST_F(MonthlyWindow, PartMonth) {
    open();
    type({{"silgEdit9", "30"}, {"silgEdit10", "10000"}, {"dtMEndDate", "15/03/2011"}});
    calculate();
    // Ending on 15/03/2011 gives 1 669.15, where the whole month from the same inputs gives
    // 903.75.
    EXPECT_EQ(shown("numMAns"), "1 669.15");
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(MonthlyWindow, DateChecksKeepThePreviousResults) {
    open();
    type({{"silgEdit9", "30"}, {"silgEdit10", "10000"}});
    calculate();
    ASSERT_EQ(shown("numMAns"), "903.75");
    // The new salary is typed together with the bad dates, so an unchanged 903.75 proves nothing
    // was calculated.
    type({{"silgEdit10", "20000"}, {"dtMStartDate", "15/03/2011"}, {"dtMEndDate", "10/03/2011"}});
    calculate();
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.last().text, "The Start date entered must be before the End date");
    EXPECT_EQ(messages.last().title, "Incorrect Date");
    EXPECT_EQ(messages.last().icon, app::MessageIcon::Error);
    EXPECT_EQ(QApplication::focusWidget(), control<QWidget>(window.get(), "dtMStartDate"));
    EXPECT_EQ(shown("numMAns"), "903.75");

    // Both dates are valid and in order but fall in different months; this time focus goes to the
    // end date.
    type({{"dtMStartDate", "31/03/2011"}, {"dtMEndDate", "01/04/2011"}});
    calculate();
    ASSERT_EQ(messages.shown().size(), 2u);
    EXPECT_EQ(messages.last().text, "The Start and End dates entered must be for the same Month");
    EXPECT_EQ(QApplication::focusWidget(), control<QWidget>(window.get(), "dtMEndDate"));
    EXPECT_EQ(shown("numMAns"), "903.75");

    // Neither date narrows the other; a date outside the tax year is refused by its field.
    type({{"dtMEndDate", "01/03/2012"}});
    calculate();
    ASSERT_EQ(messages.shown().size(), 3u);
    EXPECT_EQ(messages.last().text,
              "The date entered is not correct please enter a date between 31/03/2011 and 29/02/2012");
}

TEST_F(WeeklyWindow, CalculatesAndKeepsTheMedicalFieldAsTyped) {
    open();
    EXPECT_EQ(window->windowTitle(), "Weekly");
    // Both day counts open at 7.
    expectShown({{"silgEdit21", "7"}, {"silgEdit22", "7"}});
    type({{"silgEdit14", "30"},
          {"sidbEdit2", "4000"},
          {"sidbEdit4", "2000"},
          {"silgEdit18", "300"},
          {"silgEdit21", "5"},
          {"silgEdit22", "5"}});
    calculate();
    expectShown({{"sidbEdit1", "1 091.25"},
                 {"numMAns1", "28.80"},
                 {"numMAns2", "28.80"},
                 {"numMAns3", "60.00"},
                 {"silgEdit18", "300"}});
    type({{"sidbEdit2", "1000"}, {"sidbEdit4", "0"}, {"silgEdit22", "3"}});
    calculate();
    EXPECT_EQ(shown("sidbEdit1"), "55.90");
}

TEST_F(WeeklyWindow, DayCountsThatCannotBeUsed) {
    open();
    type({{"silgEdit14", "30"}, {"sidbEdit2", "4000"}, {"sidbEdit4", "2000"}});
    calculate();
    // Every refused case is compared with this figure, to show that a refusal leaves the last
    // result in place.
    const QString before = shown("sidbEdit1");
    struct Case {
        QString normal, worked;
        QString message;
    } cases[] = {
        {"5", "6", "The number of 'Normal work-week' days must be = to or larger than 'This work-week'."},
        {"5", "0", "The number of 'This work-week' days must be 1 or more."},
        {"5", "-1", "The number of 'This work-week' days must be 1 or more."},
    };
    for (const Case& c : cases) {
        // Messages are cleared on each pass, so each case must raise exactly one.
        messages.clear();
        type({{"silgEdit21", c.normal}, {"silgEdit22", c.worked}});
        calculate();
        ASSERT_EQ(messages.shown().size(), 1u) << c.worked.toStdString();
        EXPECT_EQ(messages.last().text, c.message);
        EXPECT_EQ(messages.last().title, "Incorrect Number of Days");
        EXPECT_EQ(messages.last().icon, app::MessageIcon::Error);
        // Focus goes to cmdCalculate rather than to either day field.
        EXPECT_EQ(QApplication::focusWidget(), window->cmdCalculate);
        EXPECT_EQ(shown("sidbEdit1"), before);
    }
}

TEST_F(DailyWindow, Calculates) {
    open();
    EXPECT_EQ(window->windowTitle(), "Daily");
    type({{"silgEdit23", "30"}, {"sidbEdit1", "500"}});
    calculate();
    expectShown({{"sidbEdit2", "48.79"}, {"numMAns1", "5.00"}, {"numMAns2", "5.00"}, {"numMAns3", "5.00"}});
    type({{"sidbEdit1", "100"}, {"sidbEdit4", "2000"}, {"silgEdit24", "50"}});
    calculate();
    // silgEdit24 keeps the 50 typed after the calculation.
    expectShown({{"sidbEdit2", "336.79"}, {"silgEdit24", "50"}});
    type({{"sidbEdit1", "1000.50"}, {"sidbEdit4", "0"}});
    calculate();
    EXPECT_EQ(shown("numMAns1"), "7.49");
    // EXPECT_EQ compares doubles exactly, so the expected value is written as the expression
    // 748.68 * 1 / 100 = 7.4868, which the field shows rounded as 7.49.
    EXPECT_EQ(window->result().uifSdl.uifEmployee, 748.68 * 1 / 100);
}

} // namespace
} // namespace kalvino::test
