/*
 * Checks the monthly, weekly and daily period calculators and computeUifSdl against exact expected
 * figures. Each case builds amounts with taxAmounts and asserts that the date or day check raises
 * no refusal. It then runs the calculator with default PeriodSettings and compares the tax, both
 * UIF shares and SDL through check.
 */
#include "engine/period/daily.hpp"
#include "engine/period/monthly.hpp"
#include "engine/period/weekly.hpp"
#include "engine/tax/rules.hpp"

#include <gtest/gtest.h>

namespace kalvino {
namespace {

// Sets only age, salary, bonus and travel allowance; every other amount keeps its PeriodAmounts
// default.
PeriodAmounts taxAmounts(double salary, double bonus = 0, double travel = 0, std::int16_t age = 30) {
    PeriodAmounts a;
    a.age = age;
    a.salary = salary;
    a.bonus = bonus;
    a.travelAllowance = travel;
    return a;
}

struct Expect {
    double tax, uif, sdl;
};

// Both UIF shares are compared with one expected value, so every case relies on the employee and
// employer shares being equal.
void check(const char* name, double tax, const UifSdl& u, const Expect& e) {
    // The arithmetic is prescribed step by step: the figures are exact.
    EXPECT_EQ(tax, e.tax) << name;
    EXPECT_EQ(u.uifEmployee, e.uif) << name;
    EXPECT_EQ(u.uifEmployer, e.uif) << name;
    EXPECT_EQ(u.sdl, e.sdl) << name;
}

TEST(Monthly, Cases) {
    // Adding 14 and 30 days to TaxYear::first gives the 15th and 31st of its month.
    constexpr DayDate mar1 = TaxYear::first, mar15 = TaxYear::first + 14, mar31 = TaxYear::first + 30;
    struct Case {
        const char* name;
        PeriodAmounts a;
        DayDate start, end;
        Expect e;
    } cases[] = {
        {"whole month", taxAmounts(10000), mar1, mar31, {903.75, 100, 100}},
        {"bonus in full, UIF capped", taxAmounts(10000, 5000), mar1, mar31, {1803.75, 124.78, 150}},
        {"half month", taxAmounts(10000), mar1, mar15, {1669.1532258064517, 100, 100}},
        {"travel allowance", taxAmounts(20000, 0, 5000), mar1, mar31, {4449.583333333333, 124.78, 240}},
        {"below the rebate", taxAmounts(4000, 2000), mar1, mar31, {0, 60, 60}},
    };
    // Under the default settings UIF and SDL are 1% of their basis. For example, 10000 gives 100
    // each, and a 5000 bonus lifts SDL to 150 while UIF stops at 124.78, 1% of 12478. A salary of
    // 20000 plus 4000 of taxable travel gives an SDL of 240.
    for (const Case& c : cases) {
        ASSERT_FALSE(checkMonthlyDates(c.start, c.end)) << c.name;
        const MonthlyResult r = computeMonthly({c.a, c.start, c.end}, PeriodSettings{});
        check(c.name, r.tax, r.uifSdl, c.e);
    }
    // With 15 of 31 days worked, UIF and SDL stay at 100 while the tax rises to 1669.15.
    const MonthlyResult half = computeMonthly({taxAmounts(10000), mar1, mar15}, PeriodSettings{});
    EXPECT_EQ(half.daysInMonth, 31);
    EXPECT_EQ(half.daysWorked, 15);
    // 4000 of the 5000 allowance is taxable.
    EXPECT_EQ(computeMonthly({taxAmounts(20000, 0, 5000)}, PeriodSettings{}).taxableTA, 4000);
}

TEST(Monthly, DateChecksAndMonthLengths) {
    const DayDate mar15 = *parseDayDate("15/03/2011"), mar10 = *parseDayDate("10/03/2011");
    // Each refusal names the field the clerk is sent back to.
    EXPECT_EQ(
        checkMonthlyDates(mar15, mar10),
        (Refusal{"start_date", "The Start date entered must be before the End date", "Incorrect Date"}));
    EXPECT_EQ(checkMonthlyDates(*parseDayDate("31/03/2011"), *parseDayDate("01/04/2011")),
              (Refusal{"end_date", "The Start and End dates entered must be for the same Month",
                       "Incorrect Date"}));
    EXPECT_FALSE(checkMonthlyDates(mar10, mar10));
    struct Case {
        const char* date;
        int days;
    } months[] = {{"01/04/2011", 30}, {"01/06/2011", 30}, {"01/07/2011", 31}, {"01/12/2011", 31},
                  {"01/01/2012", 31}, {"01/02/2012", 29}, {"01/11/2011", 30}, {"01/08/2011", 31}};
    // Each month's length is read from a one-day period within it; February 2012 has 29 days.
    for (const Case& m : months) {
        const DayDate d = *parseDayDate(m.date);
        EXPECT_EQ(computeMonthly({taxAmounts(1), d, d}, PeriodSettings{}).daysInMonth, m.days) << m.date;
    }
}

TEST(Monthly, MedicalOnlyFrom65) {
    PeriodAmounts a = taxAmounts(30000, 0, 0, 64);
    a.medical = 2000;
    EXPECT_EQ(computeMonthly({a}, PeriodSettings{}).medicalUsed, 0);
    a.age = 65;
    const MonthlyResult r = computeMonthly({a}, PeriodSettings{});
    EXPECT_EQ(r.medicalUsed, 2000);
    // Medical is taken off before annualising: 12 × (30000 − 2000) goes through the table, less
    // 16767, and the result is divided back to a month.
    EXPECT_DOUBLE_EQ(r.tax, (IncomeTaxTable(12 * 28000.0) - 16767) / 12);
}

TEST(Weekly, Cases) {
    struct Case {
        const char* name;
        PeriodAmounts a;
        int n, w;
        Expect e;
    } cases[] = {
        {"full week below the rebate", taxAmounts(1000), 5, 5, {0, 10, 10}},
        {"short week", taxAmounts(1000), 5, 3, {55.90384615384615, 10, 10}},
        {"bonus, UIF capped weekly", taxAmounts(4000, 2000), 5, 5, {1091.25, 28.795384615384613, 60}},
        {"unused rebate cuts the bonus tax",
         taxAmounts(1000, 20000),
         7,
         7,
         {3573.173076923077, 28.795384615384613, 210}},
    };
    // 1000 a week gives 10 each, and 4000 plus a 2000 bonus gives an SDL of 60. Working 3 of 5
    // days keeps UIF at 10 but draws tax.
    for (const Case& c : cases) {
        ASSERT_FALSE(checkWeeklyDays(c.n, c.w)) << c.name;
        const WeeklyResult r = computeWeekly({c.a, c.n, c.w}, PeriodSettings{});
        check(c.name, r.tax, r.uifSdl, c.e);
    }
    // The weekly UIF ceiling is the monthly 12478 made yearly (×12), split over 52 weeks, at 1%.
    EXPECT_DOUBLE_EQ(computeWeekly({taxAmounts(4000, 2000), 5, 5}, PeriodSettings{}).uifSdl.uifEmployee,
                     12478.0 * 12 / 52 * 1 / 100);
}

TEST(Weekly, DayChecks) {
    EXPECT_EQ(checkWeeklyDays(5, 6),
              (Refusal{"this_week",
                       "The number of 'Normal work-week' days must be = to or larger than 'This work-week'.",
                       "Incorrect Number of Days"}));
    EXPECT_FALSE(checkWeeklyDays(5, 5));
    EXPECT_FALSE(checkWeeklyDays(7, 1));
    // Zero or negative days are refused, as well as days worked beyond the normal week.
    EXPECT_TRUE(checkWeeklyDays(5, 0));
    EXPECT_TRUE(checkWeeklyDays(0, 0));
    EXPECT_TRUE(checkWeeklyDays(5, -1));
}

TEST(Daily, Cases) {
    struct Case {
        const char* name;
        PeriodAmounts a;
        Expect e;
    } cases[] = {
        {"one day", taxAmounts(500), {48.793103448275865, 5, 5}},
        {"bonus", taxAmounts(100, 2000), {336.7931034482759, 7.4868, 21}},
        {"UIF capped on 200 days", taxAmounts(1000), {(IncomeTaxTable(261000) - 10755) / 261, 7.4868, 10}},
        {"nothing", taxAmounts(0), {0, 0, 0}},
    };
    // Daily pay is annualised over 261 days, as in the third case where 1000 × 261 = 261000. The
    // daily UIF ceiling is 12478 × 12 / 200 at 1%, which gives 7.4868. SDL stays 1% of pay, so
    // 2100 gives 21.
    for (const Case& c : cases) {
        const DailyResult r = computeDaily({c.a}, PeriodSettings{});
        check(c.name, r.tax, r.uifSdl, c.e);
    }
}

TEST(UifSdl, BasisAndSdlDeductions) {
    PeriodAmounts a = taxAmounts(10000, 1000, 1000);
    a.commission = 500;
    a.pension = 300;
    a.ra = 200;
    PeriodSettings s;
    s.employeeUif = 1;
    s.employerUif = 2;
    s.skillsLevy = 1;
    // The 800 is counted in the basis in place of the 1000 travel allowance, and 12478 is the UIF
    // ceiling.
    const UifSdl u = computeUifSdl(a, 800, 12478, s);
    EXPECT_DOUBLE_EQ(u.uifEmployee, 118); // 10 000 + 1 000 + 800
    EXPECT_DOUBLE_EQ(u.uifEmployer, 236);
    // SDL adds the 500 commission to the UIF basis and takes off pension 300 and RA 200, which
    // cancel here.
    EXPECT_DOUBLE_EQ(u.sdl, (11800 - 500 + 500) * 0.01);
    // A 5000 ceiling caps employee UIF at 50.
    EXPECT_DOUBLE_EQ(computeUifSdl(a, 800, 5000, s).uifEmployee, 50);
}

} // namespace
} // namespace kalvino
