// A refused date stops only the Calculate that took its focus: the next Calculate runs on the
// date typed next, in every window with date fields.
#include "app/app_fixture.hpp"
#include "app/shell/CalculatorWindows.hpp"
#include "app/ui/CalculatorWindow.hpp"

#include <QTest>
#include <memory>

namespace kalvino::test {
namespace {

struct DateRefusalCase {
    const char* window;
    const char* age;
    const char* salary;
    const char* salaryTyped;
    const char* endDate;
    const char* result;
    const char* wholePeriod; // the figure before the end date changes
    const char* refusedDate;
    const char* goodDate;
    const char* partPeriod; // the figure for the good date
};

void PrintTo(const DateRefusalCase& c, std::ostream* os) {
    *os << c.window;
}

const DateRefusalCase kCases[] = {
    {"frmMonthly", "silgEdit9", "silgEdit10", "10000", "dtMEndDate", "numMAns", "903.75", "31/04/2011",
     "15/03/2011", "1 669.15"},
    {"frmAnnual", "silgEdit1", "silgEdit2", "100000", "dtEndDate", "numAns(2)", "7 245.00", "31/02/2012",
     "30/11/2011", "9 919.06"},
};

struct DateRefusal : AppFixture, ::testing::WithParamInterface<DateRefusalCase> {
    std::unique_ptr<app::ChildWindow> window;

    void SetUp() override {
        window.reset(app::makeCalculatorWindow(*findCalculatorEntry(GetParam().window), context));
        ASSERT_TRUE(window && window->open());
        showActive(window.get());
        typeIn(window.get(), GetParam().age, "30");
        typeIn(window.get(), GetParam().salary, GetParam().salaryTyped);
    }
    void enter(const char* field) {
        QTest::keyClick(control<QLineEdit>(window.get(), field), Qt::Key_Return);
    }
    QString result() { return control<QLineEdit>(window.get(), GetParam().result)->text(); }
};

TEST_P(DateRefusal, EnterAfterARefusedDateCalculatesOnTheNewDate) {
    const DateRefusalCase& c = GetParam();
    enter(c.salary);
    ASSERT_EQ(result(), c.wholePeriod);
    typeIn(window.get(), c.endDate, c.refusedDate);
    enter(c.endDate);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.last().title, "Incorrect Date");
    EXPECT_EQ(result(), c.wholePeriod);
    typeIn(window.get(), c.endDate, c.goodDate);
    enter(c.endDate);
    EXPECT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(result(), c.partPeriod);
}

TEST_P(DateRefusal, ARefusedDateStopsOnlyTheClickThatTookItsFocus) {
    const DateRefusalCase& c = GetParam();
    enter(c.salary);
    typeIn(window.get(), c.endDate, c.refusedDate);
    clickOn(window.get(), "cmdCalculate");
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(result(), c.wholePeriod);
    // The field shows its last good date again; the next click calculates on it.
    typeIn(window.get(), c.salary, "20000");
    clickOn(window.get(), "cmdCalculate");
    EXPECT_EQ(messages.shown().size(), 1u);
    EXPECT_NE(result(), c.wholePeriod);
}

INSTANTIATE_TEST_SUITE_P(DateWindows, DateRefusal, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.window); });

} // namespace
} // namespace kalvino::test
