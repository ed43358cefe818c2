/*
 * Tests for SearchGross, which works back from a required net salary to the first whole-rand trial
 * gross whose computed net is above it. Each case runs the search on a package, a period and a
 * Setup, then checks the trial gross, the net that gross yields and the figures behind it.
 * Expected doubles are compared with EXPECT_EQ, so they must match to the last bit, and any change
 * to the order of the arithmetic shows. Later tests cover refusals, the case with no net required,
 * and the search bound, using backSearchInputs and evaluateBackPass to compute single passes
 * directly.
 */
#include "engine/package/gross_search.hpp"
#include "engine/package/package_cases.hpp"
#include "engine/package/salary_package.hpp"

#include <gtest/gtest.h>

namespace kalvino {
namespace {

using namespace test;

// A net of 10 000 a month on workedSetup settles on a trial gross of 12 161, whose net of 10
// 000.3685 is the first one above what was asked.
TEST(BackPackage, WorkedExample) {
    // Package fields not named in the designated initializer keep their defaults, so no car,
    // allowances, medical aid or RA enter this case.
    const PackageOutcome out = SearchGross({.age = 40, .amount = 10000}, Monthly, workedSetup());
    // A refusal would leave the result empty, so the field checks below would mean nothing; ASSERT
    // stops the test here.
    ASSERT_FALSE(out.refusal);
    const PackageResult& r = out.result;
    EXPECT_EQ(r.trialGross, 12161);
    // The trailing digits are exactly what the calculation produces in double arithmetic, not a
    // rounded figure, because EXPECT_EQ compares doubles exactly.
    EXPECT_EQ(r.computedNet, 10000.368499999999); // 10 000.3685
    EXPECT_EQ(r.employeePension, 912.075);
    EXPECT_EQ(r.employerPension, 1216.1);
    EXPECT_EQ(r.tax, 1128.5565);
    EXPECT_EQ(r.uifEmployee, 120);
    EXPECT_EQ(r.uifEmployer, 120);
    EXPECT_EQ(r.sdl, 112.48925);
    // The figures report a gross salary of 12 160.6315, which is not the trial gross of 12 161, so
    // the two fields must not be confused.
    EXPECT_EQ(r.grossSalary, 12160.631500000001); // 12 160.6315
    EXPECT_EQ(r.totalCost, 13609.220750000002);   // 13 609.22075
    // The back search leaves takeHome at 0; every table row below checks the same.
    EXPECT_EQ(r.takeHome, 0);
    // One rand less is not enough: the search takes the first gross above the net required.
    const PackageOutcome less = SearchGross({.age = 40, .amount = 9999.61}, Monthly, workedSetup());
    // Asking for 9 999.61 still lands on 12 161, so the net of 12 160 is at most 9 999.61.
    EXPECT_EQ(less.result.trialGross, 12161);
    const PackageOutcome justUnder = SearchGross({.age = 40, .amount = 9999.6}, Monthly, workedSetup());
    // Asking for 9 999.60 lands on 12 160, so the net of 12 160 lies above 9 999.60 but not above
    // 9 999.61.
    EXPECT_EQ(justUnder.result.trialGross, 12160);
}

TEST(BackPackage, CasesToFullPrecision) {
    // Each row gives the expected trial gross, the expected computed net and a PackageFigures of
    // intermediate values. Figures not named in a row keep the PackageFigures defaults, which are
    // what the row expects.
    struct Case {
        const char* name;
        PackagePeriod period;
        SalaryPackage in;
        kalvino::Setup setup;
        // Both values are whole-precision doubles: trialGross is a whole rand, and computedNet is
        // the net that rand yields.
        double trialGross, computedNet;
        PackageFigures e;
    } cases[] = {
        {"worked example in annual amounts",
         Annual,
         {.age = 40, .amount = 120000},
         workedSetup(),
         145927,
         120000.62950000001,
         {.employeePension = 10944.525,
          .employerPension = 14592.7,
          .a = -7444.525,
          .b = 1750,
          .limit = 1750,
          .taxable = 134982.475,
          .tax = 13541.845500000003,
          .uifBase = 145927,
          .uifEmployee = 1440,
          .uifEmployer = 1440,
          .sdl = 1349.82475,
          .salary = 145926.3705,
          .totalCost = 163308.89525}},
        {"fifty cents: the first pass is enough",
         Monthly,
         {.age = 40, .amount = 0.5},
         workedSetup(),
         1,
         0.915,
         {.employeePension = 0.075,
          .employerPension = 0.1,
          .a = 291.59166666666664,
          .b = 145.83333333333334,
          .limit = 291.59166666666664,
          .taxable = 0.925,
          .uifBase = 1,
          .uifEmployee = 0.01,
          .uifEmployer = 0.01,
          .sdl = 0.009250000000000001,
          .salary = 0.585,
          .totalCost = 0.7042499999999999}},
        {"travel allowance equal to the net passes the check",
         Monthly,
         {.age = 40, .amount = 3000, .travelAllowance = 3000},
         workedSetup(),
         27,
         3000.705,
         {.employeePension = 2.025,
          .employerPension = 2.7,
          .a = 289.64166666666665,
          .b = 145.83333333333334,
          .c = 450,
          .limit = 450,
          .taxable = 2424.975,
          .uifBase = 2427,
          .uifEmployee = 24.27,
          .uifEmployer = 24.27,
          .sdl = 24.24975,
          .salary = 3026.295,
          .totalCost = 3077.51475}},
        {"a net equal to the required one is not enough",
         Monthly,
         {.age = 40, .amount = 100},
         test::setupWith([](kalvino::Setup& s) {
             // With both fund percentages and both UIF rates zeroed, the row expects a trial gross
             // of 101 that also nets 101. According to the row's title, a gross whose net merely
             // equals the 100 asked is passed over.
             s.PensionCont = s.EmployerPenCont = s.EmployeeUIF = s.EmployerUIF = 0;
         }),
         101,
         101,
         {.a = 291.6666666666667,
          .b = 145.83333333333334,
          .c = 15.149999999999999,
          .limit = 291.6666666666667,
          .taxable = 101,
          .uifBase = 101,
          .sdl = 1.01,
          .salary = 100,
          .totalCost = 101.01}},
        {"no fund percentages: the RA is allowed in full once C reaches it",
         Monthly,
         {.age = 40, .amount = 8000, .ra = 1200},
         test::setupWith([](kalvino::Setup& s) { s.PensionCont = s.EmployerPenCont = 0; }),
         8504,
         8000.49,
         {.a = 291.6666666666667,
          .b = 145.83333333333334,
          .c = 1275.6,
          .limit = 1275.6,
          .raAllowed = 1200,
          .taxable = 7304,
          .tax = 418.46999999999997,
          .uifBase = 8504,
          .uifEmployee = 85.04,
          .uifEmployer = 85.04,
          .sdl = 73.04,
          .salary = 8503.51,
          .totalCost = 8661.590000000002}},
        {"a fund percentage: the RA ends as the last pass's limit",
         Monthly,
         {.age = 40, .amount = 8000, .ra = 1200},
         workedSetup(),
         9456,
         8000.315999999999,
         {.employeePension = 709.2,
          .employerPension = 945.6,
          .a = -417.5333333333335,
          .b = 145.83333333333334,
          .limit = 145.83333333333334,
          .raAllowed = 145.83333333333334,
          .taxable = 8600.966666666665,
          .tax = 651.9239999999996,
          .uifBase = 9456,
          .uifEmployee = 94.56,
          .uifEmployer = 94.56,
          .sdl = 86.00966666666667,
          .salary = 9455.684,
          .totalCost = 10581.853666666666}},
        {"members with no contributions: nothing deducted",
         Monthly,
         {.age = 40, .amount = 8000, .principalMembers = 2, .additionalBeneficiaries = 3},
         workedSetup(),
         9491,
         8000.2635,
         {.medicalCap = 2760,
          .employeePension = 711.825,
          .employerPension = 949.1,
          .a = -420.1583333333335,
          .b = 145.83333333333334,
          .limit = 145.83333333333334,
          .taxable = 8779.175,
          .tax = 684.0014999999997,
          .uifBase = 9491,
          .uifEmployee = 94.91,
          .uifEmployer = 94.91,
          .sdl = 87.79175,
          .salary = 9490.7365,
          .totalCost = 10622.538250000001}},
        {"age 65: medical aid and expenses deducted",
         Monthly,
         {.age = 65,
          .amount = 15000,
          .medicalAid = 900,
          .medicalAidEmployer = 1500,
          .principalMembers = 1,
          .medicalDeductions = 400},
         workedSetup(),
         18952,
         15000.199999999999,
         {.medicalCap = 720,
          .medicalBalance = 1680,
          .taxFree = 720,
          .employeePension = 1421.4,
          .employerPension = 1895.2,
          .a = -1129.7333333333336,
          .b = 145.83333333333334,
          .c = 252,
          .limit = 252,
          .taxable = 17130.6,
          .tax = 2010.3999999999996,
          .uifBase = 18952,
          .uifEmployee = 120,
          .uifEmployer = 120,
          .sdl = 175.30599999999998,
          .salary = 19851.800000000003,
          .totalCost = 23542.306000000004,
          .medicalDeductions = 400}},
        {"age 64: medical aid above the cap taxed, expenses cleared",
         Monthly,
         {.age = 64,
          .amount = 15000,
          .medicalAid = 900,
          .medicalAidEmployer = 1500,
          .principalMembers = 1,
          .medicalDeductions = 400},
         workedSetup(),
         19882,
         15000.011666666665,
         {.medicalCap = 720,
          .medicalBalance = 1680,
          .taxFree = 720,
          .employeePension = 1491.15,
          .employerPension = 1988.2,
          .a = -1199.4833333333336,
          .b = 145.83333333333334,
          .c = 252,
          .limit = 252,
          .taxable = 20070.85,
          .tax = 3270.838333333333,
          .uifBase = 21562,
          .uifEmployee = 120,
          .uifEmployer = 120,
          .sdl = 200.7085,
          .salary = 20781.988333333335,
          .totalCost = 24590.896833333336}},
        {"age 75, annual, with a provident fund",
         Annual,
         {.age = 75, .amount = 250000},
         test::setupWith([](kalvino::Setup& s) {
             // The provident percentages show in the row as 5 % and 7 % of the trial gross: 352
             // 242 × 0.05 = 17 612.1 and 352 242 × 0.07 = 24 656.94.
             s.ProvCont = 5;
             s.EmployerProvCont = 7;
         }),
         352242,
         250000.4025,
         {.employeePension = 26418.15,
          .employerPension = 35224.2,
          .employeeProvident = 17612.1,
          .employerProvident = 24656.94,
          .a = -22918.15,
          .b = 1750,
          .limit = 1750,
          .taxable = 325823.85,
          .tax = 56771.34749999999,
          .uifBase = 352242,
          .uifEmployee = 1440,
          .uifEmployer = 1440,
          .sdl = 3258.2385,
          .salary = 352241.5975,
          .totalCost = 416820.97599999997}},
        {"car without a plan, other expenses, fringe benefits, travel at 20 %",
         Monthly,
         {.age = 40,
          .amount = 20000,
          .carValue = 200000,
          .travelAllowance = 2500,
          .medicalAidEmployer = 1000,
          .principalMembers = 1,
          .otherFringeBenefits = 800,
          .otherExpenses = {{{"", 0, 0}, {"Union", 350, 350}, {"", 0, 0}, {"Club", 150, 90}}}},
         test::setupWith([](kalvino::Setup& s) {
             // According to the row's title, these settings mean travel at 20 % and a car without
             // a plan; the row expects a car benefit of 5 600 and passes the 200 000 car value on
             // as onceOff.
             s.TAIncRate8020 = 0.2;
             s.CompCarMPYesNo = false;
         }),
         26950,
         20000.270833333332,
         {.carBenefit = 5600.000000000001,
          .medicalCap = 720,
          .medicalBalance = 280,
          .taxFree = 720,
          .employeePension = 2021.25,
          .employerPension = 2695,
          .a = -1729.5833333333333,
          .b = 145.83333333333334,
          .c = 1452,
          .limit = 1452,
          .taxable = 32608.75,
          .tax = 7308.479166666667,
          .uifBase = 34630,
          .uifEmployee = 120,
          .uifEmployer = 120,
          .sdl = 326.0875,
          .salary = 29949.729166666668,
          .totalCost = 34090.81666666667,
          .onceOff = 200000}},
        {"car with a cost, annual",
         Annual,
         {.age = 40, .amount = 300000, .carValue = 300000, .carCost = 40000},
         workedSetup(),
         477948,
         300000.178,
         {.carBenefit = 93600,
          .employeePension = 35846.1,
          .employerPension = 47794.8,
          .a = -32346.1,
          .b = 1750,
          .c = 14040,
          .limit = 14040,
          .taxable = 535701.9,
          .tax = 140661.722,
          .uifBase = 571548,
          .uifEmployee = 1440,
          .uifEmployer = 1440,
          .sdl = 5357.019,
          .salary = 477947.822,
          .totalCost = 572539.641}},
        {"RA directive: the amount entered stands",
         Monthly,
         {.age = 40, .amount = 12000, .ra = 2000, .raDirective = true},
         workedSetup(),
         14323,
         12000.245499999999,
         {.employeePension = 1074.225,
          .employerPension = 1432.3,
          .a = -782.5583333333333,
          .b = 145.83333333333334,
          .limit = 145.83333333333334,
          .raAllowed = 2000,
          .taxable = 11248.775,
          .tax = 1128.5294999999999,
          .uifBase = 14323,
          .uifEmployee = 120,
          .uifEmployer = 120,
          .sdl = 112.48774999999999,
          .salary = 14322.754500000001,
          .totalCost = 15987.54225}},
        {"2.5 principal members read as 2",
         Monthly,
         {.age = 40, .amount = 9000, .medicalAid = 2500, .principalMembers = 2.5},
         workedSetup(),
         11094,
         9000.249,
         {.medicalCap = 1440,
          .medicalBalance = 1060,
          .taxFree = 1440,
          .employeePension = 832.05,
          .employerPension = 1109.4,
          .a = -540.3833333333332,
          .b = 145.83333333333334,
          .c = 159,
          .limit = 159,
          .taxable = 11321.95,
          .tax = 1141.701,
          .uifBase = 12154,
          .uifEmployee = 120,
          .uifEmployer = 120,
          .sdl = 113.21950000000001,
          .salary = 13593.751,
          .totalCost = 14936.370499999999}},
        {"high fund percentages",
         Monthly,
         {.age = 40, .amount = 9000},
         test::setupWith([](kalvino::Setup& s) {
             // The employee pension takes 27.5 % of the trial gross in this row: 18 969 × 0.275 =
             // 5 216.475.
             s.PensionCont = 27.5;
             s.EmployerPenCont = 20;
             s.ProvCont = 15;
             s.EmployerProvCont = 10;
             // An employee UIF rate of 2 gives the employee 240 against the employer's 120 in this
             // row.
             s.EmployeeUIF = 2;
         }),
         18969,
         9000.293749999999,
         {.employeePension = 5216.475,
          .employerPension = 3793.8,
          .employeeProvident = 2845.35,
          .employerProvident = 1896.9,
          .a = -4924.808333333333,
          .b = 145.83333333333334,
          .limit = 145.83333333333334,
          .taxable = 13752.525,
          .tax = 1666.8812499999997,
          .uifBase = 18969,
          .uifEmployee = 240,
          .uifEmployer = 120,
          .sdl = 137.52525,
          .salary = 18968.70625,
          .totalCost = 24916.9315}},
        {"UIF ceiling reached",
         Monthly,
         {.age = 40, .amount = 25000},
         test::setupWith([](kalvino::Setup& s) { s.UIFLimit = 14872; }),
         35001,
         25000.21458333333,
         {.employeePension = 2625.075,
          .employerPension = 3500.1,
          .a = -2333.4083333333333,
          .b = 145.83333333333334,
          .limit = 145.83333333333334,
          .taxable = 32375.925,
          .tax = 7226.9904166666665,
          .uifBase = 35001,
          .uifEmployee = 148.72,
          .uifEmployer = 148.72,
          .sdl = 323.75925,
          .salary = 35000.785416666666,
          .totalCost = 38973.36466666667}},
    };
    // Each row runs through the same checks, so adding a case only needs a new row.
    for (const Case& c : cases) {
        // SCOPED_TRACE tags any failure inside the loop with the row's name.
        SCOPED_TRACE(c.name);
        const PackageOutcome out = SearchGross(c.in, c.period, c.setup);
        ASSERT_FALSE(out.refusal);
        // No row draws a warning; 2.5 principal members is read as 2 without one, unlike the 2.6
        // and 3 in the tests below.
        EXPECT_TRUE(out.warnings.empty());
        EXPECT_EQ(out.result.trialGross, c.trialGross);
        EXPECT_EQ(out.result.computedNet, c.computedNet);
        // Each figure in the row is checked against the result, with the result's gross salary
        // also passed in.
        test::expectFigures(out.result, c.e, out.result.grossSalary);
        EXPECT_EQ(out.result.takeHome, 0);
        // out.next carries inputs for the next calculation. Its RA is the RA allowed, not the RA
        // entered: 145.83… against the 1 200 entered in the fund-percentage row, but the full 2
        // 000 under a directive.
        EXPECT_EQ(out.next.ra, c.e.raAllowed);
        // Medical deductions carry over only where the row expects them, for example 400 at age
        // 65; at age 64 the row's default of 0 says they are cleared.
        EXPECT_EQ(out.next.medicalDeductions, c.e.medicalDeductions);
    }
}

// A refusal only comes when fringe benefits exceed the net; a travel allowance exactly equal to
// the 3 000 asked does not refuse.
TEST(BackPackage, FringeBenefitsAboveTheNetRefuse) {
    // Equal is not more: a travel allowance of exactly the net passes; one cent more refuses.
    EXPECT_FALSE(SearchGross({.amount = 3000, .travelAllowance = 3000}, Monthly, workedSetup()).refusal);
    // Three principal members draw a warning whether the search refuses or not; the RA and medical
    // deductions test what offsets the benefits.
    const SalaryPackage in{.age = 40,
                           .amount = 2999.99,
                           .travelAllowance = 3000,
                           .principalMembers = 3,
                           .ra = 100,
                           .medicalDeductions = 50};
    // The RA entered offsets the benefits: 3 000 - 100 is not above 2 999.99.
    EXPECT_FALSE(SearchGross(in, Monthly, workedSetup()).refusal);
    // With the RA gone and 0.01 added to an other expense, the benefits come to 3 000.01 against a
    // net of 2 999.99, which is enough to refuse.
    SalaryPackage more = in;
    more.ra = 0;
    more.otherExpenses[2].amount = 0.01;
    const PackageOutcome out = SearchGross(more, Monthly, workedSetup());
    ASSERT_TRUE(out.refusal);
    // The key "amount" names the input the refusal is attached to.
    EXPECT_EQ(out.refusal->message, "Fringe benefits more than salary required!");
    EXPECT_EQ(out.refusal->key, "amount");
    // A refusal leaves the result at its default, with no partial figures.
    EXPECT_EQ(out.result, PackageResult{});
    // The warning about principal members still comes with the refusal.
    EXPECT_EQ(out.warnings, std::vector<std::string>{kTooManyPrincipalMembersMessage});
    // out.next is the input as given, except that principal members are brought down from 3 to 2.
    SalaryPackage next = more;
    next.principalMembers = 2;
    EXPECT_EQ(out.next, next);
}

// With a net of zero the search computes nothing and does not refuse, even though a travel
// allowance is present.
TEST(BackPackage, NoNetRequiredComputesNothing) {
    const PackageOutcome out =
        SearchGross({.amount = 0, .travelAllowance = 500, .principalMembers = 2.6}, Annual, workedSetup());
    EXPECT_FALSE(out.refusal);
    // noResult is the only sign of this case; the rest of the result equals a default
    // PackageResult.
    EXPECT_TRUE(out.result.noResult);
    EXPECT_EQ(out.result, PackageResult{});
    // 2.6 members read as 3: the warning comes before anything else.
    EXPECT_EQ(out.warnings, std::vector<std::string>{kTooManyPrincipalMembersMessage});
}

// Pension at 60 % and provident at 40 % take every rand, so no gross up to the bound reaches a net
// of 5 000.
TEST(BackPackage, NoGrossWithinTheBoundRefusesQuickly) {
    // Pension and provident take every rand added: the net never rises to what is asked.
    const kalvino::Setup allToFunds = test::setupWith([](kalvino::Setup& s) {
        s.PensionCont = 60;
        s.ProvCont = 40;
    });
    // The refusal message comes from the period's rules, so each period checks its own wording.
    for (const PackagePeriod period : {Monthly, Annual}) {
        SearchStats stats;
        const SalaryPackage in{.age = 40, .amount = 5000, .ra = 300};
        const PackageOutcome out = SearchGross(in, period, allToFunds, &stats);
        ASSERT_TRUE(out.refusal);
        EXPECT_EQ(out.refusal->message, noGrossSalaryMessage(packagePeriodRules(period)));
        EXPECT_EQ(out.result, PackageResult{});
        // On this refusal out.next is the input unchanged, with the 300 RA kept.
        EXPECT_EQ(out.next, in);
        // stats counts the evaluations; at least one is made before refusing.
        EXPECT_GT(stats.passes, 0);
        // The pass count stays below 5 000, far below one pass per rand up to the bound.
        EXPECT_LT(stats.passes, 5000); // proven by stretches, not stepped through a hundred million rand
    }
}

// The search tries no gross above R 100 000 000 a month or R 1 200 000 000 a year: the net of
// the gross one rand below the bound is found at the bound, the net of the bound itself is not.
TEST(BackPackage, SearchBoundIsAHundredMillionAMonth) {
    // Each period pairs its search bound with the refusal message that names it.
    const struct {
        PackagePeriod period;
        Money bound;
        const char* message;
    } cases[] = {{Monthly, 100000000,
                  "No gross salary up to R 100 000 000 a month gives this net salary with these settings. "
                  "Enter a smaller net salary, or lower the fund contributions in Setup."},
                 {Annual, 1200000000,
                  "No gross salary up to R 1 200 000 000 a year gives this net salary with these settings. "
                  "Enter a smaller net salary, or lower the fund contributions in Setup."}};
    for (const auto& c : cases) {
        const BackSearchInputs s = backSearchInputs({.age = 40, .amount = 1}, 0, c.period, workedSetup());
        // These give the nets at the bound and one rand below it, computed directly by
        // evaluateBackPass rather than by searching.
        const Money belowBound = evaluateBackPass(s, c.bound - 1).figures.computedNet;
        const Money atBound = evaluateBackPass(s, c.bound).figures.computedNet;
        // The tests after this rely on the net still rising at the bound; if it did not, they
        // would prove nothing about the bound.
        ASSERT_LT(belowBound, atBound);

        // Asking for the net of bound − 1 must return the bound itself, the first gross whose net
        // is above it.
        const PackageOutcome found = SearchGross({.age = 40, .amount = belowBound}, c.period, workedSetup());
        ASSERT_FALSE(found.refusal) << c.bound;
        EXPECT_EQ(found.result.trialGross, c.bound);

        // Asking for the net of the bound leaves no gross up to the bound above it, so the search
        // refuses with the period's message.
        const PackageOutcome beyond = SearchGross({.age = 40, .amount = atBound}, c.period, workedSetup());
        ASSERT_TRUE(beyond.refusal) << c.bound;
        EXPECT_EQ(beyond.refusal->message, c.message);
    }
}

} // namespace
} // namespace kalvino
