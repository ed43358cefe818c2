// The employer's return: figures in cents exactly as shown, totals that add up whatever the
// order, and the files and report it gives.
#include "common/shown_text.hpp"
#include "engine/payroll/employer_return.hpp"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <iomanip>
#include <limits>
#include <random>
#include <stdexcept>

namespace kalvino {
namespace {

// shownCents must give the cents that the printed rand figure shows, which test::centsOfShownText
// reads back from text. Rounding rand × 100 would differ wherever the double sits just below a
// half cent, as 2.675 does.
TEST(ShownCents, AreTheCentsAWindowShows) {
    const struct {
        double rand;
        std::int64_t cents;
    } cases[] = {
        {0.125, 13},    // a half cent held exactly: away from zero
        {-0.125, -13},  //
        {10.125, 1013}, //
        {2.675, 267},   // held as 2.67499999…: down, though a hundred times it rounds to 267.5
        {1.005, 100},   // held as 1.00499999…
        {0.005, 1},     // held as 0.00500000000000000010…
        {1012.4999999, 101250},
        {7.4868, 749},
        {-0.004, 0},
        {1e-300, 0},
        {4503599627370495.5, 450359962737049550}, // the largest figure with a half
        {9007199254740992.0, 900719925474099200}, // a whole number of rand
    };
    for (const auto& c : cases) {
        EXPECT_EQ(shownCents(c.rand), c.cents) << c.rand;
        EXPECT_EQ(test::centsOfShownText(c.rand), c.cents) << c.rand;
    }
    // A fixed seed keeps the 20 000 random comparisons the same on every run.
    std::mt19937_64 random(2012);
    for (int k = 0; k < 20000; ++k) {
        // Scales run from 10^-3 to 10^12, so figures range from a fraction of a cent to about a
        // trillion rand.
        const double scale = std::pow(10.0, std::uniform_int_distribution<int>(-3, 12)(random));
        const double rand = std::uniform_real_distribution<double>(-1.0, 1.0)(random) * scale;
        // Figures of whole thousandths as well: the half cents a calculation meets most.
        const double thousandths = std::round(rand * 1000.0) / 1000.0;
        // ASSERT stops at the first mismatch and prints 17 digits, so the exact double can be
        // reproduced.
        for (double v : {rand, thousandths})
            ASSERT_EQ(shownCents(v), test::centsOfShownText(v)) << std::setprecision(17) << v;
    }
    // Past 1e16 in either sign, and for infinity and NaN, shownCents gives an empty optional
    // rather than a figure.
    for (double beyond : {1e16, -1e16, 1e300, std::numeric_limits<double>::infinity(),
                          std::numeric_limits<double>::quiet_NaN()})
        EXPECT_FALSE(shownCents(beyond).has_value()) << beyond;
}

// Taxable allowances are a tenth of pay and the employer's UIF equals the employee's, so every
// total follows from the four arguments.
ReturnFigures figures(std::int64_t pay, std::int64_t tax, std::int64_t uif, std::int64_t sdl) {
    ReturnFigures f;
    f.remuneration = pay;
    f.taxableAllowances = pay / 10;
    f.employeesTax = tax;
    f.uifEmployee = uif;
    f.uifEmployer = uif;
    f.sdl = sdl;
    return f;
}

TEST(EmployerReturn, AddsTheLinesAndListsRejectedRecords) {
    EmployerReturn r;
    r.add(figures(1000000, 90375, 10000, 10000));
    r.reject(3);
    r.add(figures(1500000, 180375, 12478, 15000));
    r.reject(7);
    EXPECT_EQ(r.employees(), 2);
    EXPECT_EQ(r.rejectedLines(), (std::vector<int>{3, 7}));
    // UIF payable is both halves of both records: 2 × (10 000 + 12 478) = 44 956 cents.
    EXPECT_EQ(r.uifPayable(), 44956);
    // The total is tax 270 750 + UIF 44 956 + SDL 25 000 = 340 706 cents, printed below as
    // 3407.06.
    EXPECT_EQ(r.totalPayable(), 90375 + 180375 + 44956 + 25000);
    EXPECT_EQ(returnJson(r, "monthly"),
              "{\"calculator\":\"monthly\",\"employees\":2,\"rejected\":2,\"rejected_lines\":[3,7],"
              "\"remuneration\":25000.00,\"taxable_allowances\":2500.00,\"employees_tax\":2707.50,"
              "\"uif_employee\":224.78,\"uif_employer\":224.78,\"uif_payable\":449.56,\"sdl\":250.00,"
              "\"total_payable\":3407.06}\n");
    // The CSV joins rejected lines with spaces and leaves the site and paye columns empty for this
    // return.
    EXPECT_EQ(returnCsv(r, "monthly"),
              "calculator,employees,rejected,rejected_lines,remuneration,taxable_allowances,site,paye,"
              "employees_tax,uif_employee,uif_employer,uif_payable,sdl,total_payable\n"
              "monthly,2,2,3 7,25000.00,2500.00,,,2707.50,224.78,224.78,449.56,250.00,3407.06\n");
}

TEST(EmployerReturn, AnAnnualReturnSplitsTheTaxAndHasNoUif) {
    // With these flags the JSON carries site and paye and has no UIF or SDL keys, and the total
    // payable is the employees' tax alone.
    EmployerReturn r({true, false});
    ReturnFigures f;
    f.remuneration = 10000000;
    f.site = 4500;
    f.paye = 720000;
    f.employeesTax = 724500;
    r.add(f);
    EXPECT_EQ(returnJson(r, "annual"),
              "{\"calculator\":\"annual\",\"employees\":1,\"rejected\":0,\"rejected_lines\":[],"
              "\"remuneration\":100000.00,\"taxable_allowances\":0.00,\"site\":45.00,\"paye\":7200.00,"
              "\"employees_tax\":7245.00,\"total_payable\":7245.00}\n");
    // Only the data row after the header's newline is compared; the UIF and SDL columns in it are
    // empty.
    EXPECT_EQ(returnCsv(r, "annual").substr(returnCsv(r, "annual").find('\n') + 1),
              "annual,1,0,,100000.00,0.00,45.00,7200.00,7245.00,,,,,7245.00\n");
}

TEST(EmployerReturn, NegativeAndSmallFiguresKeepTheirCents) {
    EXPECT_EQ(centsText(0), "0.00");
    EXPECT_EQ(centsText(5), "0.05");
    EXPECT_EQ(centsText(-5), "-0.05");
    EXPECT_EQ(centsText(-123405), "-1234.05");
    // The most negative int64 plus one still prints with its sign and both cent digits.
    EXPECT_EQ(centsText(std::numeric_limits<std::int64_t>::min() + 1), "-92233720368547758.07");
}

TEST(EmployerReturn, FiguresTooLargeToAddUpGiveNoTotals) {
    EmployerReturn r;
    ReturnFigures big = figures(0, 0, 0, 0);
    // This is half the int64 maximum plus one: one record fits, two overflow.
    big.employeesTax = std::numeric_limits<std::int64_t>::max() / 2 + 1;
    r.add(big);
    EXPECT_TRUE(r.fits());
    r.add(big); // the sum passes the most 64 bits hold
    EXPECT_FALSE(r.fits());
    // Once the sum has overflowed, each output throws overflow_error instead of printing a wrapped
    // total.
    EXPECT_THROW(returnJson(r, "monthly"), std::overflow_error);
    EXPECT_THROW(employerReturnRecord(r, 0, "", ReportLanguage::English), std::overflow_error);

    EmployerReturn unfit;
    ReturnFigures f;
    f.fits = false; // a record's figure beyond 64-bit cents
    unfit.add(f);
    // A single record marked unfit is enough for the CSV to throw as well.
    EXPECT_THROW(returnCsv(unfit, "daily"), std::overflow_error);
}

TEST(EmployerReturn, TheReportNamesThePeriodAndTheRejectedLinesInEitherLanguage) {
    EmployerReturn r;
    r.add(figures(1000000, 90375, 10000, 10000));
    for (int line = 2; line < 70; ++line)
        r.reject(line);
    // std::get throws bad_variant_access if the named field holds something other than text.
    const auto text = [](const ReportRecord& record, const char* name) {
        return std::get<std::string>(*record.find(name));
    };
    const ReportRecord en = employerReturnRecord(r, 0, "Ubuntu Traders", ReportLanguage::English);
    EXPECT_EQ(text(en, "Title"), "Monthly return");
    // Period 0 is March 2011 and period 11 is February 2012.
    EXPECT_EQ(text(en, "Period"), "March 2011");
    EXPECT_EQ(text(en, "Employer"), "Ubuntu Traders");
    EXPECT_EQ(text(en, "Rejected"), "68");
    EXPECT_TRUE(text(en, "RejectedLines").starts_with("Lines 2, 3, 4"));
    EXPECT_TRUE(text(en, "RejectedLines").ends_with(", 61 and 8 more"));
    // TotalNum is tax 90 375 + UIF 20 000 + SDL 10 000 = 120 375 cents, given in rand.
    EXPECT_EQ(std::get<double>(*en.find("TotalNum")), 1203.75);
    // Every column the return's feed table declares must have a field in the record.
    for (const FeedColumn& c : employerReturnTable().columns)
        EXPECT_NE(en.find(c.name), nullptr) << c.name;

    const ReportRecord af = employerReturnRecord(r, 11, "", ReportLanguage::Afrikaans);
    EXPECT_EQ(text(af, "Title"), "Maandelikse opgawe");
    EXPECT_EQ(text(af, "Period"), "Februarie 2012");
    EXPECT_TRUE(text(af, "RejectedLines").ends_with(" en 8 meer"));
    // kWholeTaxYear in place of a month switches the title to the annual return.
    EXPECT_EQ(text(employerReturnRecord(r, kWholeTaxYear, "", ReportLanguage::English), "Title"),
              "Annual return");
    EmployerReturn one;
    one.reject(5);
    // A single rejected line takes the singular word in each language.
    EXPECT_EQ(text(employerReturnRecord(one, 0, "", ReportLanguage::English), "RejectedLines"), "Line 5");
    EXPECT_EQ(text(employerReturnRecord(one, 0, "", ReportLanguage::Afrikaans), "RejectedLines"), "Reël 5");
}

} // namespace
} // namespace kalvino
