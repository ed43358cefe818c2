/*
 * Checks the two lines explainRaLimits builds from a package result. Limit A is R 3 500 less the
 * year's fund contributions, and limit C is a base times 15 %. Each case runs CalculatePackage
 * forward or back, for a monthly or an annual period, and compares the text exactly, so digit
 * grouping, the sign before a negative result and the two decimals all count. The expected lines
 * hold annual figures even where the period is monthly.
 */
#include "engine/package/package_cases.hpp"
#include "engine/package/ra_explanation.hpp"

#include <gtest/gtest.h>

namespace kalvino {
namespace {

// Only the employee's pension contribution changes. With 10 on a monthly 2 500, the case names a
// pension of 250, which limit A shows as 12 × 250 = R3 000.00.
kalvino::Setup pension(double employee) {
    return test::setupWith([&](kalvino::Setup& s) { s.PensionCont = employee; });
}

// With the employee and employer contributions both zero, limit A subtracts R0.00 and C takes the
// whole base.
kalvino::Setup noFunds() {
    return test::setupWith([](kalvino::Setup& s) { s.PensionCont = s.EmployerPenCont = 0; });
}

TEST(RaExplanation, LinesInAnnualFigures) {
    struct Case {
        const char* name;
        PackageDirection direction;
        PackagePeriod period;
        SalaryPackage in;
        kalvino::Setup setup;
        const char* limitA;
        const char* limitC;
    } cases[] = {
        {"monthly pension of 250",
         PackageDirection::Forward,
         PackagePeriod::Monthly,
         {.amount = 2500},
         pension(10),
         "ie: R 3 500 - R3 000.00 = R500.00",
         "ie: R 0.00 X 15% = R0.00"},
        {"monthly pension of 400: A below nothing",
         PackageDirection::Forward,
         PackagePeriod::Monthly,
         {.amount = 4000},
         pension(10),
         "ie: R 3 500 - R4 800.00 = - R1 300.00",
         "ie: R 0.00 X 15% = R0.00"},
        {"annual, no funds: C on the whole package",
         PackageDirection::Forward,
         PackagePeriod::Annual,
         {.amount = 240000},
         noFunds(),
         "ie: R 3 500 - R0.00 = R3 500.00",
         "ie: R 240 000.00 X 15% = R36 000.00"},
        {"annual, no funds, digits grouped",
         PackageDirection::Forward,
         PackagePeriod::Annual,
         {.amount = 12345678},
         noFunds(),
         "ie: R 3 500 - R0.00 = R3 500.00",
         "ie: R 12 345 678.00 X 15% = R1 851 851.70"},
        {"monthly, funds: C on the benefits and the medical balance",
         PackageDirection::Forward,
         PackagePeriod::Monthly,
         {.amount = 20000, .travelAllowance = 1000, .medicalAidEmployer = 1500, .principalMembers = 2},
         test::workedSetup(),
         "ie: R 3 500 - R15 750.00 = - R12 250.00",
         "ie: R 12 720.00 X 15% = R1 908.00"},
        {"back, no funds: C takes the trial gross",
         PackageDirection::Back,
         PackagePeriod::Monthly,
         {.age = 40, .amount = 10000},
         noFunds(),
         "ie: R 3 500 - R0.00 = R3 500.00",
         "ie: R 134 880.00 X 15% = R20 232.00"},
    };
    // SCOPED_TRACE tags any failure with the case's name, since every case runs in this one loop.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PackageOutcome out = CalculatePackage(c.direction, c.in, c.period, c.setup);
        const RaExplanation e = explainRaLimits(out.result, c.period);
        EXPECT_EQ(e.limitA, c.limitA);
        EXPECT_EQ(e.limitC, c.limitC);
    }
}

// A default PackageResult gives R0.00 after the equals sign in limit A, not the R3 500.00 the
// no-funds cases show, for either period.
TEST(RaExplanation, BeforeTheFirstCalculation) {
    for (const PackagePeriod period : {PackagePeriod::Monthly, PackagePeriod::Annual}) {
        const RaExplanation e = explainRaLimits(PackageResult{}, period);
        EXPECT_EQ(e.limitA, "ie: R 3 500 - R0.00 = R0.00");
        EXPECT_EQ(e.limitC, "ie: R 0.00 X 15% = R0.00");
    }
}

} // namespace
} // namespace kalvino
