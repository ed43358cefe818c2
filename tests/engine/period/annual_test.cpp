/*
 * Checks computeAnnual, which takes a year's amounts, a start and end date and the travel
 * allowance's inclusion rate, and gives SITE, PAYE, their total and the medical amount it used.
 * Whole-year cases pin the figures exactly. Part-year cases check that the salary is annualised
 * and scaled back by days out of 366 while a bonus is not. The commission path drops the fraction
 * of the tax.
 */
#include "engine/period/annual.hpp"
#include "engine/tax/rules.hpp"

#include <cmath>
#include <gtest/gtest.h>

namespace kalvino {
namespace {

struct AnnualCase {
    const char* name;
    PeriodAmounts amounts;
    DayDate start, end;
    double site, paye, total;
};

constexpr DayDate kSep1 = 40787; // 01/09/2011: 182 days to the year end
constexpr DayDate kAug31 = 40786;

// Defaults of zero let each case name only the amounts it uses.
PeriodAmounts annualAmounts(std::int16_t age, double salary, double commission = 0, double bonus = 0,
                            double travel = 0, double medical = 0, double pension = 0, double ra = 0) {
    return {age, salary, commission, bonus, travel, medical, pension, ra};
}

TEST(Annual, Cases) {
    const AnnualCase cases[] = {
        {"salary only", annualAmounts(30, 100000), TaxYear::first, TaxYear::last, 45, 7200, 7245},
        {"commission path with Int", annualAmounts(30, 100000, 1), TaxYear::first, TaxYear::last, 45, 7200,
         7245},
        {"bonus", annualAmounts(30, 100000, 0, 10000), TaxYear::first, TaxYear::last, 45, 9000, 9045},
        // The allowance counts at the 80 % inclusion rate: 140 000 taxable.
        {"travel allowance", annualAmounts(30, 100000, 0, 0, 50000), TaxYear::first, TaxYear::last, 45, 14400,
         14445},
        {"bonus lifts tax from 0", annualAmounts(30, 59000, 0, 2000), TaxYear::first, TaxYear::last, 45, 180,
         225},
        {"over 65 medical counts", annualAmounts(70, 200000, 0, 0, 0, 5000), TaxYear::first, TaxYear::last, 0,
         21483, 21483},
        {"under 65 medical ignored", annualAmounts(30, 100000, 0, 0, 0, 50000), TaxYear::first, TaxYear::last,
         45, 7200, 7245},
        {"below threshold", annualAmounts(30, 50000), TaxYear::first, TaxYear::last, 0, 0, 0},
        {"all zero", annualAmounts(0, 0), TaxYear::first, TaxYear::last, 0, 0, 0},
        {"negative salary clamps", annualAmounts(30, -5000), TaxYear::first, TaxYear::last, 0, 0, 0},
        // Bonus alone reaches the SITE cap in a part year: SITE may not exceed the tax.
        {"SITE never above total", annualAmounts(30, 29875, 0, 250), kAug31, TaxYear::last, 45, 0, 45},
    };
    // Besides the exact figures, SITE must not exceed the total in any case.
    for (const AnnualCase& c : cases) {
        const AnnualResult r = computeAnnual({c.amounts, c.start, c.end}, 0.8);
        EXPECT_NEAR(r.site, c.site, 1e-9) << c.name;
        EXPECT_NEAR(r.paye, c.paye, 1e-9) << c.name;
        EXPECT_NEAR(r.total, c.total, 1e-9) << c.name;
        EXPECT_LE(r.site, r.total) << c.name;
    }
}

TEST(Annual, PartYearScalesByDaysButNotTheBonus) {
    // 60 000 over 182 days is annualised, taxed and then scaled back to the part year.
    const AnnualResult r = computeAnnual({annualAmounts(30, 60000), kSep1, TaxYear::last}, 0.8);
    EXPECT_EQ(r.site, 22.37704918032787);
    EXPECT_EQ(r.paye, 5429.508196721312);
    EXPECT_EQ(r.total, 5451.88524590164);
    const AnnualResult b = computeAnnual({annualAmounts(30, 60000, 0, 5000), kSep1, TaxYear::last}, 0.8);
    // A 5 000 bonus leaves SITE unchanged and adds exactly 900 to PAYE and the total, with no
    // scaling by the 182 days.
    EXPECT_EQ(b.site, r.site);
    EXPECT_EQ(b.paye, 6329.508196721312);
    EXPECT_EQ(b.total, 6351.88524590164);
    // The same arithmetic, in the prescribed order: days x amount / 366.
    const double year = IncomeTaxTable(60000 * 366.0 / 182) - 10755;
    EXPECT_EQ(r.total, 182 * year / 366.0);
}

TEST(Annual, RateAndMedicalHeld) {
    // At 20 % only 10 000 of the allowance is taxable: 110 000 gives 19 800 - 10 755.
    const AnnualResult r =
        computeAnnual({annualAmounts(30, 100000, 0, 0, 50000), TaxYear::first, TaxYear::last}, 0.2);
    EXPECT_DOUBLE_EQ(r.total, 9045);
    // Medical counts only from 65: at 64 none is used, at 65 all 900.
    EXPECT_EQ(computeAnnual({annualAmounts(64, 1, 0, 0, 0, 900)}, 0.8).medicalUsed, 0);
    EXPECT_EQ(computeAnnual({annualAmounts(65, 1, 0, 0, 0, 900)}, 0.8).medicalUsed, 900);
}

TEST(Annual, CommissionPathFloorsTheTax) {
    // 100 000.50 of commission income: the table gives a fraction that Int drops.
    const AnnualResult r =
        computeAnnual({annualAmounts(30, 100000, 0.5), TaxYear::first, TaxYear::last}, 0.8);
    // The 0.5 of commission leaves the tax at 7245 because the fraction is dropped, while the same
    // 0.5 in salary adds 0.09.
    EXPECT_EQ(r.total, 7245);
    const AnnualResult plain =
        computeAnnual({annualAmounts(30, 100000.5), TaxYear::first, TaxYear::last}, 0.8);
    EXPECT_DOUBLE_EQ(plain.total, 7245.09);
}

} // namespace
} // namespace kalvino
