// The tax year's end in the engine: the reconciliation's modulus 10 checks, the certificate a
// year of months makes, and what the import file cannot go without.
#include "engine/payroll/year_end.hpp"

#include <algorithm>
#include <gtest/gtest.h>

namespace kalvino {
namespace {

// passesModulus10 accepts digit strings whose check digit matches, and rejects an empty string or
// any non-digit.
TEST(Modulus10, TaxNumbersAndEmployerReferences) {
    EXPECT_TRUE(passesModulus10("0001339050"));
    EXPECT_FALSE(passesModulus10("0001339051"));
    EXPECT_TRUE(passesModulus10("8001015009087")); // an identity number
    EXPECT_FALSE(passesModulus10("8001015009088"));
    EXPECT_FALSE(passesModulus10(""));
    EXPECT_FALSE(passesModulus10("00013390a0"));
    // validEmployerReference needs exactly ten characters, the first equal to the expected one,
    // before the check digit is tested.
    const struct {
        const char* reference;
        char first;
        bool valid;
    } cases[] = {
        {"7000000002", '7', true},  // checked as 4000000002
        {"7000000001", '7', false}, //
        {"7000000002", 'L', false}, // a PAYE reference given as the SDL one
        {"L000000002", 'L', true},  //
        {"U000000002", 'U', true},  //
        {"U000000003", 'U', false}, //
        {"700000002", '7', false},  // nine characters
        {"70000000020", '7', false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(validEmployerReference(c.reference, c.first), c.valid) << c.reference;
}

// Month 0 is March 2011 and month 11 is February 2012. Keys round-trip, while keys outside the tax
// year, a month without a leading zero, or trailing characters give no month.
TEST(YearEndMonths, KeysOfTheTaxYear) {
    EXPECT_EQ(monthKey(0), "2011-03");
    EXPECT_EQ(monthKey(9), "2011-12");
    EXPECT_EQ(monthKey(11), "2012-02");
    for (int m = 0; m < 12; ++m)
        EXPECT_EQ(monthFromKey(monthKey(m)), m);
    for (const char* other : {"2011-02", "2012-03", "2011-3", "", "2011-03 "})
        EXPECT_FALSE(monthFromKey(other)) << other;
}

// The month comes from numbers with or without separators, or from English and Afrikaans month
// names in any case. A name with no month, two months or a month outside the tax year gives
// nullopt; 201110 is month 7, counting from March.
TEST(YearEndMonths, FromTheNamesOfPayrollFiles) {
    const struct {
        const char* name;
        std::optional<int> month;
    } cases[] = {
        {"2011-03.csv", 0},
        {"payroll_2012_02.jsonl", 11},
        {"201110.csv", 7},
        {"March.csv", 0},
        {"salaris Maart.csv", 0},
        {"mei.csv", 2},
        {"august.jsonl", 5},
        {"Augustus.csv", 5},
        {"januarie 2012.csv", 10},
        {"staff.csv", std::nullopt},
        {"march-april.csv", std::nullopt},
        {"2011-02.csv", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(monthFromFileName(c.name), c.month) << c.name;
}

// A month's figures in which remuneration is the salary alone and both UIF halves are equal.
ReturnFigures month(const char* number, std::int64_t salary, std::int64_t tax, std::int64_t uif,
                    std::int64_t sdl) {
    ReturnFigures f;
    f.paid.employeeNumber = number;
    f.paid.age = 40;
    f.paid.salary = salary;
    f.remuneration = salary;
    f.employeesTax = tax;
    f.uifEmployee = uif;
    f.uifEmployer = uif;
    f.sdl = sdl;
    return f;
}

// Twelve equal months for A and B, from which each certificate's codes are summed.
TEST(YearEndCertificates, SplitTheTaxAndLeaveTheCentsOutOfIncome) {
    std::vector<MonthPay> months;
    for (int m = 0; m < 12; ++m) {
        MonthPay p{m, "m.csv", EmployerReturn{}};
        p.pay.keepRecords();
        p.pay.add(month("A", 1000050, 123456, 12478, 10000), 2);
        p.pay.add(month("B", 300000, 0, 3000, 3000), 3);
        months.push_back(std::move(p));
    }
    EmployerDetails employer;
    employer.payeReference = "7000000002";
    std::vector<EmployeeIdentity> staff(2);
    staff[0].number = "B"; // the employees file's order is the certificates' order
    staff[1].number = "A";
    const YearEnd year = computeYearEnd(employer, staff, months, false, 0.8);
    ASSERT_EQ(year.certificates.size(), 2u);
    // The staff order puts B first, so A's certificate is at index 1.
    const Certificate& a = year.certificates[1];
    EXPECT_EQ(a.employee.number, "A");
    EXPECT_EQ(a.amount(3601), 12000600); // R120 006.00: 12 x R10 000.50
    EXPECT_EQ(a.amount(4101), 4500);     // SITE's cap
    // SITE and PAYE together make up the whole year's tax.
    EXPECT_EQ(a.amount(4101) + a.amount(4102), 12 * 123456);
    // Code 4149 adds up tax, both UIF halves and SDL for the year.
    EXPECT_EQ(a.amount(4149), 12 * (123456 + 2 * 12478 + 10000));
    EXPECT_EQ(a.kind, std::string(kIrp5));
    const Certificate& b = year.certificates[0];
    EXPECT_EQ(b.kind, std::string(kIt3a));
    // B earns 12 × R3 000 = R36 000 with no tax, so gets the below-threshold reason and neither
    // tax code.
    EXPECT_EQ(b.reason, kBelowThreshold);
    EXPECT_FALSE(b.has(4101) || b.has(4102));
    // Code 4141 is both UIF halves for the year: 12 × (3 000 + 3 000).
    EXPECT_EQ(b.amount(4141), 12 * 6000);
    EXPECT_EQ(b.number, "700000000220120200000000000001");
    // The year balances, and PAYE on the returns equals twelve months of A's tax.
    EXPECT_TRUE(year.balances());
    EXPECT_EQ(year.paye.returns, 12 * 123456);
}

TEST(YearEndImportFile, ProblemsNameTheEmployeeAndTheItem) {
    MonthPay p{0, "m.csv", EmployerReturn{}};
    p.pay.keepRecords();
    p.pay.add(month("A", 1000000, 100000, 10000, 10000), 2);
    p.pay.add(month("X", 1000000, 100000, 10000, 10000), 3); // paid, but not in the employees file
    EmployerDetails employer;
    employer.tradingName = "Traders \"Best\"";
    // The reference has eight digits where ten are needed.
    employer.payeReference = "70000002";
    employer.contactName = "A Clerk";
    employer.contactPhone = "012";
    EmployeeIdentity a;
    a.number = "A";
    a.surname = "Botha";
    a.firstNames = "Anna";
    a.initials = "A";
    const YearEnd year = computeYearEnd(employer, {a}, {p}, false, 0.8);
    const std::vector<std::string> problems = easyFileProblems(employer, year);
    // Each expected problem must begin some reported line; the rest of the line, and any other
    // problems, are not checked.
    for (const char* expected :
         {"employer: trading_name holds a double quote",
          "employer: paye_reference \"70000002\" is not 10 digits",
          "employee A (Botha): id_number is missing", "employee A (Botha): birth_date is missing",
          "employee A (Botha): tax_number is missing (PAYE was deducted)",
          "employee X: not in the employees file"})
        EXPECT_TRUE(std::any_of(problems.begin(), problems.end(), [expected](const std::string& p) {
            // rfind from position 0 can only match at the start of the line.
            return p.rfind(expected, 0) == 0;
        })) << expected;
}

} // namespace
} // namespace kalvino
