#include "common/package_examples.hpp"
#include "engine/package/package_model.hpp"
#include "engine/package/package_split.hpp"

#include <gtest/gtest.h>

namespace kalvino::test {
namespace {

std::vector<std::int64_t> centsOf(const PackageBar& bar) {
    std::vector<std::int64_t> cents;
    for (const PackageSegment& s : bar.segments)
        cents.push_back(s.cents);
    return cents;
}

// Hand-made figures: every part is its figure to the cent, the take-home what remains of the
// package, so the parts add up to it exactly.
TEST(PackageSplit, ForwardPartsAddUpToThePackage) {
    SalaryPackage in;
    in.amount = 10000;
    in.medicalAid = 300;
    in.medicalAidEmployer = 200;
    in.otherFringeBenefits = 50;
    in.carCost = 1500;
    PackageResult r;
    r.noResult = false;
    r.tax = 1000.104;
    r.employeePension = 500;
    r.employeeProvident = 0.004;
    r.uifEmployee = 100;
    r.employerPension = 700;
    r.employerProvident = 50;
    r.uifEmployer = 100;
    r.sdl = 95;
    r.takeHome = 7849.899;
    r.totalCost = 12445;
    const PackageSplit split = splitPackage(PackageDirection::Forward, in, r);
    // 1 000 000 - 100 010 - 50 000 - 10 000 - 50 000 - 5 000 cents.
    EXPECT_EQ(centsOf(split.package), (std::vector<std::int64_t>{784990, 100010, 50000, 10000, 50000, 5000}));
    EXPECT_EQ(split.package.totalCents(), 1000000);
    EXPECT_STREQ(split.package.segments[0].label, "Take-home");
    EXPECT_DOUBLE_EQ(split.package.share(0), 78.499);
    // The package, the employer's funds, UIF, skills levy, no employer medical aid (it is in the
    // package forward), the car.
    EXPECT_EQ(centsOf(split.cost), (std::vector<std::int64_t>{1000000, 75000, 10000, 9500, 0, 150000}));
    EXPECT_EQ(split.cost.totalCents(), 1244500);
}

TEST(PackageSplit, BackSplitsTheGrossAndAddsTheEmployersMedicalAidToTheCost) {
    SalaryPackage in;
    in.amount = 8000;
    in.medicalAid = 300;
    in.medicalAidEmployer = 200;
    in.otherFringeBenefits = 999; // not deducted from the gross
    in.otherExpenses[0].amount = 100;
    in.otherExpenses[2].amount = 50.5;
    PackageResult r;
    r.noResult = false;
    r.grossSalary = 12000.25;
    r.tax = 2500;
    r.employeePension = 900;
    r.uifEmployee = 120;
    r.medicalDeductions = 10;
    r.employerPension = 1000;
    r.uifEmployer = 120;
    r.sdl = 120;
    r.totalCost = 13440.25;
    const PackageSplit split = splitPackage(PackageDirection::Back, in, r);
    EXPECT_STREQ(split.package.caption, "Gross salary");
    // The take-home is the net required; the bar stands for the gross.
    EXPECT_EQ(centsOf(split.package),
              (std::vector<std::int64_t>{800000, 250000, 90000, 12000, 30000, 16050}));
    EXPECT_EQ(split.package.totalCents(), 1200025);
    EXPECT_EQ(split.cost.totalCents(), 1344025);
    EXPECT_EQ(centsOf(split.cost), (std::vector<std::int64_t>{1200025, 100000, 12000, 12000, 20000, 0}));
}

// A part's cents are those the window shows for its figure: rounded on the figure's exact value,
// so that R 2 012.475 (held just below) is 2 012.47 in the bar as in its field, where rounding
// the product by 100 gave 2 012.48.
TEST(PackageSplit, APartsCentsAreThoseTheWindowShows) {
    const struct {
        Money amount;
        std::int64_t cents;
    } cases[] = {{2012.475, 201247}, {1.005, 100},  {2.675, 267},
                 {0.125, 13},        {-0.125, -13}, {26833.0, 2683300}};
    for (const auto& c : cases)
        EXPECT_EQ(toCents(c.amount), c.cents) << c.amount;
}

// A part of two figures the window shows is the sum of their shown cents: R 100.00 and R 200.00
// (each held a fraction of a cent above) make R 300.00, not the R 300.01 of their exact sum.
TEST(PackageSplit, APartOfTwoFiguresIsTheSumOfTheirShownCents) {
    SalaryPackage in;
    in.amount = 10000;
    in.medicalAid = 150.004;
    in.medicalAidEmployer = 50.004;
    PackageResult r;
    r.noResult = false;
    r.employeePension = 100.004;
    r.employeeProvident = 200.004;
    r.employerPension = 300.004;
    r.employerProvident = 400.004;
    const PackageSplit split = splitPackage(PackageDirection::Forward, in, r);
    EXPECT_EQ(split.package.segments[2].cents, 30000);
    EXPECT_EQ(split.package.segments[4].cents, 20000);
    EXPECT_EQ(split.cost.segments[1].cents, 70000);
}

TEST(PackageSplit, NothingCalculatedGivesEmptyBars) {
    SalaryPackage in;
    in.amount = 5000;
    const PackageSplit split = splitPackage(PackageDirection::Forward, in, PackageResult{});
    EXPECT_EQ(split.package.totalCents(), 0);
    EXPECT_EQ(split.cost.totalCents(), 0);
    EXPECT_EQ(split.package.share(0), 0.0);
}

// The worked packages through the engine: each bar stands for the figure the window shows (the
// package or gross, the total cost), its take-home is the window's take-home or net required, and
// its parts add up to the figure within the rounding of each part.
TEST(PackageSplit, WorkedPackagesAddUpToThePackageAndTheCost) {
    for (const PackageExample& e : packageExamples()) {
        SCOPED_TRACE(e.name);
        const PackageModel& model = packageModel(e.direction, e.period);
        SalaryPackage in;
        for (const auto& [key, value] : e.inputs)
            if (const InputField<SalaryPackage>* f = findPackageInput(model, key))
                f->set(in, value);
        const PackageOutcome out = CalculatePackage(e.direction, in, e.period, e.setup);
        if (out.result.noResult || out.refusal)
            continue;
        const bool forward = e.direction == PackageDirection::Forward;
        const PackageSplit split = splitPackage(e.direction, out.next, out.result);
        const PackageResult& r = out.result;
        EXPECT_EQ(split.package.totalCents(), toCents(forward ? in.amount : r.grossSalary));
        EXPECT_EQ(split.package.segments[0].cents, toCents(forward ? r.takeHome : in.amount));
        EXPECT_EQ(split.cost.totalCents(), toCents(r.totalCost));
        for (const PackageBar* bar : {&split.package, &split.cost}) {
            std::int64_t parts = 0;
            for (const PackageSegment& s : bar->segments)
                parts += s.cents;
            EXPECT_LE(std::llabs(parts - bar->totalCents()), 3) << bar->caption;
        }
    }
}

} // namespace
} // namespace kalvino::test
