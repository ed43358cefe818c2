#include "engine/package/package_cases.hpp"
#include "engine/package/salary_package.hpp"

#include <gtest/gtest.h>

namespace kalvino {
namespace {

using namespace test;

TEST(BackPackage, WorkedExample) {
    const PackageOutcome out = SearchGross({.age = 40, .amount = 10000}, Monthly, workedSetup());
    ASSERT_FALSE(out.refusal);
    const PackageResult& r = out.result;
    EXPECT_EQ(r.trialGross, 12161);
    EXPECT_EQ(r.computedNet, 10000.368499999999); // 10 000.3685
    EXPECT_EQ(r.employeePension, 912.075);
    EXPECT_EQ(r.employerPension, 1216.1);
    EXPECT_EQ(r.tax, 1128.5565);
    EXPECT_EQ(r.uifEmployee, 120);
    EXPECT_EQ(r.uifEmployer, 120);
    EXPECT_EQ(r.sdl, 112.48925);
    EXPECT_EQ(r.grossSalary, 12160.631500000001); // 12 160.6315
    EXPECT_EQ(r.totalCost, 13609.220750000002);   // 13 609.22075
    EXPECT_EQ(r.takeHome, 0);
    // One rand less is not enough: the search takes the first gross above the net required.
    const PackageOutcome less = SearchGross({.age = 40, .amount = 9999.61}, Monthly, workedSetup());
    EXPECT_EQ(less.result.trialGross, 12161);
    const PackageOutcome justUnder = SearchGross({.age = 40, .amount = 9999.6}, Monthly, workedSetup());
    EXPECT_EQ(justUnder.result.trialGross, 12160);
}

TEST(BackPackage, CasesToFullPrecision) {
    struct Case {
        const char* name;
        PackagePeriod period;
        SalaryPackage in;
        kalvino::Setup setup;
        double trialGross, computedNet;
        PackageFigures e;
    } cases[] = {
        {"worked example in annual amounts",
         Annual,
         {.age = 40, .amount = 120000},
         workedSetup(),
         145927,
         120000.62950000001,
         {0,
          0,
          0,
          0,
          10944.525,
          14592.7,
          0,
          0,
          -7444.525,
          1750,
          0,
          1750,
          0,
          134982.475,
          13541.845500000003,
          145927,
          1440,
          1440,
          1349.82475,
          145926.3705,
          163308.89525,
          0,
          0}},
        {"fifty cents: the first pass is enough",
         Monthly,
         {.age = 40, .amount = 0.5},
         workedSetup(),
         1,
         0.915,
         {0,
          0,
          0,
          0,
          0.075,
          0.1,
          0,
          0,
          291.59166666666664,
          145.83333333333334,
          0,
          291.59166666666664,
          0,
          0.925,
          0,
          1,
          0.01,
          0.01,
          0.009250000000000001,
          0.585,
          0.7042499999999999,
          0,
          0}},
        {"travel allowance equal to the net passes the check",
         Monthly,
         {.age = 40, .amount = 3000, .travelAllowance = 3000},
         workedSetup(),
         27,
         3000.705,
         {0,          0,   0, 0,        2.025, 2.7,  0,     0,     289.64166666666665, 145.83333333333334,
          450,        450, 0, 2424.975, 0,     2427, 24.27, 24.27, 24.24975,           3026.295,
          3077.51475, 0,   0}},
        {"a net equal to the required one is not enough",
         Monthly,
         {.age = 40, .amount = 100},
         test::setupWith([](kalvino::Setup& s) {
             s.PensionCont = s.EmployerPenCont = s.EmployeeUIF = s.EmployerUIF = 0;
         }),
         101,
         101,
         {0,
          0,
          0,
          0,
          0,
          0,
          0,
          0,
          291.6666666666667,
          145.83333333333334,
          15.149999999999999,
          291.6666666666667,
          0,
          101,
          0,
          101,
          0,
          0,
          1.01,
          100,
          101.01,
          0,
          0}},
        {"no fund percentages: the RA is allowed in full once C reaches it",
         Monthly,
         {.age = 40, .amount = 8000, .ra = 1200},
         test::setupWith([](kalvino::Setup& s) { s.PensionCont = s.EmployerPenCont = 0; }),
         8504,
         8000.49,
         {0,
          0,
          0,
          0,
          0,
          0,
          0,
          0,
          291.6666666666667,
          145.83333333333334,
          1275.6,
          1275.6,
          1200,
          7304,
          418.46999999999997,
          8504,
          85.04,
          85.04,
          73.04,
          8503.51,
          8661.590000000002,
          0,
          0}},
        {"a fund percentage: the RA ends as the last pass's limit",
         Monthly,
         {.age = 40, .amount = 8000, .ra = 1200},
         workedSetup(),
         9456,
         8000.315999999999,
         {0,
          0,
          0,
          0,
          709.2,
          945.6,
          0,
          0,
          -417.5333333333335,
          145.83333333333334,
          0,
          145.83333333333334,
          145.83333333333334,
          8600.966666666665,
          651.9239999999996,
          9456,
          94.56,
          94.56,
          86.00966666666667,
          9455.684,
          10581.853666666666,
          0,
          0}},
        {"members with no contributions: nothing deducted",
         Monthly,
         {.age = 40, .amount = 8000, .principalMembers = 2, .additionalBeneficiaries = 3},
         workedSetup(),
         9491,
         8000.2635,
         {0,
          2760,
          0,
          0,
          711.825,
          949.1,
          0,
          0,
          -420.1583333333335,
          145.83333333333334,
          0,
          145.83333333333334,
          0,
          8779.175,
          684.0014999999997,
          9491,
          94.91,
          94.91,
          87.79175,
          9490.7365,
          10622.538250000001,
          0,
          0}},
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
         {0,
          720,
          1680,
          720,
          1421.4,
          1895.2,
          0,
          0,
          -1129.7333333333336,
          145.83333333333334,
          252,
          252,
          0,
          17130.6,
          2010.3999999999996,
          18952,
          120,
          120,
          175.30599999999998,
          19851.800000000003,
          23542.306000000004,
          0,
          400}},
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
         {0,
          720,
          1680,
          720,
          1491.15,
          1988.2,
          0,
          0,
          -1199.4833333333336,
          145.83333333333334,
          252,
          252,
          0,
          20070.85,
          3270.838333333333,
          21562,
          120,
          120,
          200.7085,
          20781.988333333335,
          24590.896833333336,
          0,
          0}},
        {"age 75, annual, with a provident fund",
         Annual,
         {.age = 75, .amount = 250000},
         test::setupWith([](kalvino::Setup& s) {
             s.ProvCont = 5;
             s.EmployerProvCont = 7;
         }),
         352242,
         250000.4025,
         {0,
          0,
          0,
          0,
          26418.15,
          35224.2,
          17612.1,
          24656.94,
          -22918.15,
          1750,
          0,
          1750,
          0,
          325823.85,
          56771.34749999999,
          352242,
          1440,
          1440,
          3258.2385,
          352241.5975,
          416820.97599999997,
          0,
          0}},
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
             s.TAIncRate8020 = 0.2;
             s.CompCarMPYesNo = false;
         }),
         26950,
         20000.270833333332,
         {5600.000000000001,
          720,
          280,
          720,
          2021.25,
          2695,
          0,
          0,
          -1729.5833333333333,
          145.83333333333334,
          1452,
          1452,
          0,
          32608.75,
          7308.479166666667,
          34630,
          120,
          120,
          326.0875,
          29949.729166666668,
          34090.81666666667,
          200000,
          0}},
        {"car with a cost, annual",
         Annual,
         {.age = 40, .amount = 300000, .carValue = 300000, .carCost = 40000},
         workedSetup(),
         477948,
         300000.178,
         {93600,    0,    0,        0,          35846.1,    47794.8,  0,          0,
          -32346.1, 1750, 14040,    14040,      0,          535701.9, 140661.722, 571548,
          1440,     1440, 5357.019, 477947.822, 572539.641, 0,        0}},
        {"RA directive: the amount entered stands",
         Monthly,
         {.age = 40, .amount = 12000, .ra = 2000, .raDirective = true},
         workedSetup(),
         14323,
         12000.245499999999,
         {0,
          0,
          0,
          0,
          1074.225,
          1432.3,
          0,
          0,
          -782.5583333333333,
          145.83333333333334,
          0,
          145.83333333333334,
          2000,
          11248.775,
          1128.5294999999999,
          14323,
          120,
          120,
          112.48774999999999,
          14322.754500000001,
          15987.54225,
          0,
          0}},
        {"2.5 principal members read as 2",
         Monthly,
         {.age = 40, .amount = 9000, .medicalAid = 2500, .principalMembers = 2.5},
         workedSetup(),
         11094,
         9000.249,
         {0,
          1440,
          1060,
          1440,
          832.05,
          1109.4,
          0,
          0,
          -540.3833333333332,
          145.83333333333334,
          159,
          159,
          0,
          11321.95,
          1141.701,
          12154,
          120,
          120,
          113.21950000000001,
          13593.751,
          14936.370499999999,
          0,
          0}},
        {"high fund percentages",
         Monthly,
         {.age = 40, .amount = 9000},
         test::setupWith([](kalvino::Setup& s) {
             s.PensionCont = 27.5;
             s.EmployerPenCont = 20;
             s.ProvCont = 15;
             s.EmployerProvCont = 10;
             s.EmployeeUIF = 2;
         }),
         18969,
         9000.293749999999,
         {0,
          0,
          0,
          0,
          5216.475,
          3793.8,
          2845.35,
          1896.9,
          -4924.808333333333,
          145.83333333333334,
          0,
          145.83333333333334,
          0,
          13752.525,
          1666.8812499999997,
          18969,
          240,
          120,
          137.52525,
          18968.70625,
          24916.9315,
          0,
          0}},
        {"UIF ceiling reached",
         Monthly,
         {.age = 40, .amount = 25000},
         test::setupWith([](kalvino::Setup& s) { s.UIFLimit = 14872; }),
         35001,
         25000.21458333333,
         {0,
          0,
          0,
          0,
          2625.075,
          3500.1,
          0,
          0,
          -2333.4083333333333,
          145.83333333333334,
          0,
          145.83333333333334,
          0,
          32375.925,
          7226.9904166666665,
          35001,
          148.72,
          148.72,
          323.75925,
          35000.785416666666,
          38973.36466666667,
          0,
          0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PackageOutcome out = SearchGross(c.in, c.period, c.setup);
        ASSERT_FALSE(out.refusal);
        EXPECT_TRUE(out.warnings.empty());
        EXPECT_EQ(out.result.trialGross, c.trialGross);
        EXPECT_EQ(out.result.computedNet, c.computedNet);
        test::expectFigures(out.result, c.e, out.result.grossSalary);
        EXPECT_EQ(out.result.takeHome, 0);
        EXPECT_EQ(out.next.ra, c.e.raAllowed);
        EXPECT_EQ(out.next.medicalDeductions, c.e.medicalDeductions);
    }
}

TEST(BackPackage, FringeBenefitsAboveTheNetRefuse) {
    // Equal is not more: a travel allowance of exactly the net passes; one cent more refuses.
    EXPECT_FALSE(SearchGross({.amount = 3000, .travelAllowance = 3000}, Monthly, workedSetup()).refusal);
    const SalaryPackage in{.age = 40,
                           .amount = 2999.99,
                           .travelAllowance = 3000,
                           .principalMembers = 3,
                           .ra = 100,
                           .medicalDeductions = 50};
    // The RA entered offsets the benefits: 3 000 - 100 is not above 2 999.99.
    EXPECT_FALSE(SearchGross(in, Monthly, workedSetup()).refusal);
    SalaryPackage more = in;
    more.ra = 0;
    more.otherExpenses[2].amount = 0.01;
    const PackageOutcome out = SearchGross(more, Monthly, workedSetup());
    ASSERT_TRUE(out.refusal);
    EXPECT_EQ(out.refusal->message, "Fringe benefits more than salary required!");
    EXPECT_EQ(out.refusal->key, "amount");
    EXPECT_EQ(out.result, PackageResult{});
    EXPECT_EQ(out.warnings, std::vector<std::string>{kTooManyPrincipalMembersMessage});
    SalaryPackage next = more;
    next.principalMembers = 2;
    EXPECT_EQ(out.next, next);
}

TEST(BackPackage, NoNetRequiredComputesNothing) {
    const PackageOutcome out =
        SearchGross({.amount = 0, .travelAllowance = 500, .principalMembers = 2.6}, Annual, workedSetup());
    EXPECT_FALSE(out.refusal);
    EXPECT_TRUE(out.result.noResult);
    EXPECT_EQ(out.result, PackageResult{});
    // 2.6 members read as 3: the warning comes before anything else.
    EXPECT_EQ(out.warnings, std::vector<std::string>{kTooManyPrincipalMembersMessage});
}

TEST(BackPackage, NoGrossWithinTheBoundRefusesQuickly) {
    // Pension and provident take every rand added: the net never rises to what is asked.
    const kalvino::Setup allToFunds = test::setupWith([](kalvino::Setup& s) {
        s.PensionCont = 60;
        s.ProvCont = 40;
    });
    for (const PackagePeriod period : {Monthly, Annual}) {
        SearchStats stats;
        const SalaryPackage in{.age = 40, .amount = 5000, .ra = 300};
        const PackageOutcome out = SearchGross(in, period, allToFunds, &stats);
        ASSERT_TRUE(out.refusal);
        EXPECT_EQ(out.refusal->message, kNoGrossSalaryMessage);
        EXPECT_EQ(out.result, PackageResult{});
        EXPECT_EQ(out.next, in);
        EXPECT_GT(stats.passes, 0);
        EXPECT_LT(stats.passes, 5000); // proven by stretches, not stepped through a hundred million rand
    }
}

} // namespace
} // namespace kalvino
