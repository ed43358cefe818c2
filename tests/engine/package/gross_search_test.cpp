#include "engine/package/gross_search.hpp"
#include "engine/package/package_cases.hpp"

#include <gtest/gtest.h>
#include <random>

namespace kalvino {
namespace {

using namespace test;

// The fast search must stop on the very pass that stepping stops on: same trial gross, same
// figures, same refusal, same inputs left for the next calculation.
void expectSameAsStepping(const SalaryPackage& in, PackagePeriod period, const kalvino::Setup& setup,
                          SearchStats& fast, SearchStats& stepped) {
    const PackageOutcome a = SearchGross(in, period, setup, &fast);
    const PackageOutcome b = SearchGrossByStepping(in, period, setup, &stepped);
    EXPECT_EQ(a.result.trialGross, b.result.trialGross);
    EXPECT_EQ(a.result, b.result);
    EXPECT_EQ(a.next, b.next);
    EXPECT_EQ(a.warnings, b.warnings);
    EXPECT_EQ(a.refusal, b.refusal);
}

// Two searches found the same pass, or both none.
void expectSamePass(const std::optional<BackPass>& a, const std::optional<BackPass>& b) {
    ASSERT_EQ(a.has_value(), b.has_value());
    if (a) {
        ASSERT_EQ(a->figures, b->figures);
    }
}

// A package chosen for what it shows, with its settings.
struct ChosenPackage {
    const char* name;
    PackagePeriod period;
    SalaryPackage in;
    kalvino::Setup setup;
};

TEST(GrossSearch, SameAsSteppingOnChosenCases) {
    const ChosenPackage cases[] = {
        {"worked example", Monthly, {.age = 40, .amount = 10000}, workedSetup()},
        {"fifty cents", Monthly, {.age = 40, .amount = 0.5}, workedSetup()},
        {"net equal to a reachable figure",
         Monthly,
         {.age = 40, .amount = 100},
         test::setupWith([](kalvino::Setup& s) {
             s.PensionCont = s.EmployerPenCont = s.EmployeeUIF = s.EmployerUIF = 0;
         })},
        {"travel allowance equal to the net",
         Monthly,
         {.age = 40, .amount = 3000, .travelAllowance = 3000},
         workedSetup()},
        {"fringe benefits above the net",
         Monthly,
         {.age = 40, .amount = 2999.99, .travelAllowance = 3000},
         workedSetup()},
        {"nothing required", Annual, {.age = 40, .amount = 0}, workedSetup()},
        {"high fund percentages",
         Monthly,
         {.age = 40, .amount = 21000},
         test::setupWith([](kalvino::Setup& s) {
             s.PensionCont = 35;
             s.ProvCont = 20;
             s.EmployeeUIF = 2;
         })},
        {"RA limit C growing with the gross, no funds",
         Monthly,
         {.age = 40, .amount = 9000, .ra = 1200},
         test::setupWith([](kalvino::Setup& s) { s.PensionCont = s.EmployerPenCont = 0; })},
        {"RA limit A falling with the gross",
         Annual,
         {.age = 40, .amount = 30000, .ra = 3000},
         test::setupWith([](kalvino::Setup& s) { s.PensionCont = 5; })},
        {"RA limits switching from A to C",
         Monthly,
         {.age = 40, .amount = 6000, .travelAllowance = 3000, .otherFringeBenefits = 2000, .ra = 900},
         test::setupWith([](kalvino::Setup& s) { s.PensionCont = 1; })},
        {"RA directive",
         Monthly,
         {.age = 40, .amount = 12000, .ra = 2000, .raDirective = true},
         workedSetup()},
        {"UIF ceiling low", Monthly, {.age = 40, .amount = 25000}, test::setupWith([](kalvino::Setup& s) {
             s.UIFLimit = 500;
         })},
        {"UIF ceiling met mid-search, annual",
         Annual,
         {.age = 40, .amount = 70000},
         test::setupWith([](kalvino::Setup& s) { s.UIFLimit = 5000; })},
        {"age 64 with medical aid",
         Monthly,
         {.age = 64, .amount = 15000, .medicalAid = 900, .medicalAidEmployer = 1500, .principalMembers = 1},
         workedSetup()},
        {"age 65 with medical expenses",
         Monthly,
         {.age = 65, .amount = 15000, .medicalAid = 900, .principalMembers = 3, .medicalDeductions = 400},
         workedSetup()},
        {"age 74", Annual, {.age = 74, .amount = 60000}, workedSetup()},
        {"age 75, below the rebate", Annual, {.age = 75, .amount = 20000}, workedSetup()},
        {"tax across every bracket, monthly",
         Monthly,
         {.age = 40, .amount = 60000, .carValue = 300000},
         workedSetup()},
        {"tax across every bracket, annual", Annual, {.age = 30, .amount = 650000}, workedSetup()},
        {"negative employee pension percentage",
         Monthly,
         {.age = 40, .amount = 7000},
         test::setupWith([](kalvino::Setup& s) { s.PensionCont = -5; })},
    };
    SearchStats fast, stepped;
    for (const ChosenPackage& c : cases) {
        SCOPED_TRACE(c.name);
        expectSameAsStepping(c.in, c.period, c.setup, fast, stepped);
    }
    EXPECT_LT(fast.passes * 20, stepped.passes);
}

// The search itself, with bounds small enough to step through.
TEST(GrossSearch, SameAsSteppingUpToTheBound) {
    auto expectSame = [](const BackSearchInputs& s, Money bound) {
        long long fastPasses = 0, steppedPasses = 0;
        const std::optional<BackPass> a = firstGrossAbove(s, bound, fastPasses);
        const std::optional<BackPass> b = firstGrossAboveByStepping(s, bound, steppedPasses);
        EXPECT_EQ(a.has_value(), b.has_value()) << bound;
        if (a && b) {
            EXPECT_EQ(a->figures, b->figures);
        }
        return a ? a->figures.trialGross : 0.0;
    };
    const kalvino::Setup everyRandToFunds = test::setupWith([](kalvino::Setup& s) {
        s.PensionCont = 60;
        s.ProvCont = 40;
    });
    EXPECT_EQ(expectSame(backSearchInputs({.age = 40, .amount = 500}, 0, Monthly, everyRandToFunds), 20000),
              0);

    // Funds take 85 %: the net rises up to the 38 % bracket and falls after it, the peak near a
    // trial gross of R 94 792.
    const kalvino::Setup peaked = test::setupWith([](kalvino::Setup& s) {
        s.PensionCont = 60;
        s.ProvCont = 25;
    });
    const BackSearchInputs peakedInputs = backSearchInputs({.age = 40}, 0, Monthly, peaked);
    BackPass peak;
    for (Money g = 94700; g <= 94900; g += 1)
        if (const BackPass p = evaluateBackPass(peakedInputs, g);
            p.figures.computedNet > peak.figures.computedNet)
            peak = p;
    EXPECT_EQ(expectSame(backSearchInputs({.age = 40, .amount = peak.figures.computedNet - 0.001}, 0, Monthly,
                                          peaked),
                         150000),
              peak.figures.trialGross);
    EXPECT_EQ(
        expectSame(backSearchInputs({.age = 40, .amount = peak.figures.computedNet}, 0, Monthly, peaked),
                   150000),
        0);

    // Funds take 90 %: in the 25 % bracket every rand added is taken, and the net stays level
    // but for rounding, which lifts some trial grosses a hair above others. Ask for the net of
    // points along the level stretch.
    const kalvino::Setup level = test::setupWith([](kalvino::Setup& s) {
        s.PensionCont = 60;
        s.ProvCont = 30;
    });
    const BackSearchInputs levelInputs = backSearchInputs({.age = 40}, 0, Monthly, level);
    for (const Money g : {35000.0, 40000.0, 43001.0, 45000.0, 47003.0, 50000.0})
        for (const Money below : {0.0, 1e-9, 0.01}) {
            const Money net = evaluateBackPass(levelInputs, g).figures.computedNet - below;
            expectSame(backSearchInputs({.age = 40, .amount = net}, 0, Monthly, level), 60000);
        }

    // An answer on the bound is found; one rand beyond it is not.
    const BackSearchInputs worked = backSearchInputs({.age = 40, .amount = 10000}, 0, Monthly, workedSetup());
    EXPECT_EQ(expectSame(worked, 12161), 12161);
    EXPECT_EQ(expectSame(worked, 12160), 0);
}

// Settings that take every rand of the gross: the RA limits and the taxable income stand still,
// their choices tie at every pass, and the search still gallops to the bound instead of trying
// each rand, with the answer stepping gives.
TEST(GrossSearch, EveryRandToTheFundGallopsToTheBound) {
    const kalvino::Setup everyRand = test::setupWith([](kalvino::Setup& s) { s.PensionCont = 100; });
    for (const Money net : {1.0, 10000.0, 90000000.0}) {
        SCOPED_TRACE(net);
        const BackSearchInputs s = backSearchInputs({.age = 40, .amount = net}, 0, Monthly, everyRand);
        long long fastPasses = 0, steppedPasses = 0;
        EXPECT_FALSE(firstGrossAbove(s, 20000, fastPasses).has_value());
        EXPECT_FALSE(firstGrossAboveByStepping(s, 20000, steppedPasses).has_value());
        long long fullBound = 0;
        EXPECT_FALSE(firstGrossAbove(s, packagePeriodRules(Monthly).maxTrialGross, fullBound).has_value());
        EXPECT_LT(fullBound, 2000);
    }
    // With a travel allowance the net is reached at once, as stepping reaches it.
    const BackSearchInputs allowance =
        backSearchInputs({.age = 40, .amount = 1000, .travelAllowance = 5000}, 0, Monthly, everyRand);
    long long fastPasses = 0, steppedPasses = 0;
    const std::optional<BackPass> a = firstGrossAbove(allowance, 20000, fastPasses);
    const std::optional<BackPass> b = firstGrossAboveByStepping(allowance, 20000, steppedPasses);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->figures, b->figures);
}

// Packages drawn at random, from a fixed seed.
class RandomPackages {
public:
    struct Drawn {
        PackagePeriod period;
        kalvino::Setup setup;
        SalaryPackage in;
    };

    // `heavyFunds`: pension and provident funds take between 60 % and 100 % of each rand, so that
    // the net rises slowly, stays level or falls as the tax rate changes.
    Drawn draw(bool heavyFunds) {
        Drawn d;
        d.period = chance(0.5) ? Monthly : Annual;
        const double months = d.period == Annual ? 12 : 1;
        kalvino::Setup& s = d.setup;
        if (heavyFunds) {
            s.PensionCont = uniform(30, 70);
            s.ProvCont = uniform(60, 100) - s.PensionCont;
        } else {
            s.PensionCont = chance(0.05) ? -5 : maybe(0.7, 0, 30);
            s.ProvCont = maybe(0.4, 0, 20);
        }
        s.EmployerPenCont = maybe(0.7, 0, 20);
        s.EmployerProvCont = maybe(0.4, 0, 20);
        s.EmployeeUIF = pick({0, 1, 1, 2, uniform(0, 3)});
        s.EmployerUIF = pick({0, 1, 1, 2});
        s.SkillLevy = pick({0, 1, 1.5});
        s.UIFLimit = pick({12478, 14872, 500, 3000, 1e6, cents(uniform(0, 20000))});
        s.TAIncRate8020 = pick({0.8, 0.2, 0.8, 0.5});
        s.CompCarFBRate8020 = pick({0.8, 0.2});
        s.CompCarMPYesNo = chance(0.5);

        SalaryPackage& in = d.in;
        in.age = static_cast<std::int16_t>(pick({0, 30, 64, 65, 74, 75, 90}));
        // Nets spread evenly over their orders of magnitude and kept modest, so that stepping stays
        // quick: monthly ones reach the third tax bracket.
        const double top = d.period == Monthly ? 20000 : 12000;
        in.amount = chance(0.02) ? 0.0 : cents(std::exp(uniform(std::log(0.5), std::log(top))));
        in.carValue = maybe(0.3, 0, 400000);
        in.carCost = chance(0.5) ? 0.0 : maybe(1, 0, 5000 * months);
        in.travelAllowance = maybe(0.4, 0, in.amount / 2);
        in.medicalAid = maybe(0.4, 0, 3000 * months);
        in.medicalAidEmployer = maybe(0.4, 0, 3000 * months);
        in.principalMembers = pick({0, 1, 2, 2.5, 3});
        in.additionalBeneficiaries = pick({0, 0, 1, 2, 3});
        in.otherFringeBenefits = maybe(0.3, 0, in.amount / 4);
        in.ra = maybe(0.5, 0, 3000 * months);
        in.raDirective = chance(0.2);
        in.medicalDeductions = maybe(0.3, 0, 1000 * months);
        for (OtherExpense& e : in.otherExpenses)
            e.amount = maybe(0.25, 0, 500 * months);
        return d;
    }

    double uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random_); }
    bool chance(double p) { return uniform(0, 1) < p; }
    double pick(std::initializer_list<double> values) {
        return values.begin()[std::uniform_int_distribution<std::size_t>(0, values.size() - 1)(random_)];
    }

private:
    static double cents(double x) { return std::nearbyint(x * 100) / 100; }
    double maybe(double p, double lo, double hi) { return chance(p) ? cents(uniform(lo, hi)) : 0.0; }

    std::mt19937_64 random_{20120229};
};

// A few thousand packages, each searched both ways.
TEST(GrossSearch, SameAsSteppingOnRandomPackages) {
    RandomPackages packages;
    SearchStats fast, stepped;
    for (int i = 0; i < 3000; ++i) {
        const RandomPackages::Drawn d = packages.draw(false);
        SCOPED_TRACE(testing::Message() << "random package " << i << ", net " << d.in.amount);
        expectSameAsStepping(d.in, d.period, d.setup, fast, stepped);
        if (HasFailure())
            break;
    }
    EXPECT_LT(fast.passes * 10, stepped.passes);
}

// Nets that need not rise with the gross, searched up to a small bound: the net required is what
// some trial gross yields, give or take a little, so the first gross above it may lie before a
// peak, on a level stretch or nowhere.
TEST(GrossSearch, SameAsSteppingWhereTheNetMayFall) {
    RandomPackages packages;
    constexpr Money bound = 8000;
    long long fastPasses = 0, steppedPasses = 0, gallopPasses = 0;
    for (int i = 0; i < 300; ++i) {
        RandomPackages::Drawn d = packages.draw(true);
        const Money at = std::floor(packages.uniform(1, bound));
        const Money net =
            evaluateBackPass(backSearchInputs(d.in, 2, d.period, d.setup), at).figures.computedNet;
        d.in.amount = net + packages.pick({0, -1e-9, -0.01, -1, 1e-9, 0.5});
        const BackSearchInputs s = backSearchInputs(d.in, 2, d.period, d.setup);
        const std::optional<BackPass> a = firstGrossAbove(s, bound, fastPasses);
        const std::optional<BackPass> b = firstGrossAboveByStepping(s, bound, steppedPasses);
        SCOPED_TRACE(testing::Message() << "random package " << i << ", net " << d.in.amount);
        ASSERT_NO_FATAL_FAILURE(expectSamePass(a, b));
        // Galloping alone, what the search does where the lines cannot foretell the corners.
        ASSERT_NO_FATAL_FAILURE(expectSamePass(firstGrossAboveByGalloping(s, bound, gallopPasses), b));
    }
    EXPECT_LT(fastPasses * 5, steppedPasses);
    EXPECT_LT(gallopPasses * 5, steppedPasses);
}

// Settings and nets from the edges: funds and UIF taking nothing or every rand, UIF ceilings of
// nothing or beyond any gross, allowances and other expenses larger than the package, amounts far
// beyond the search's bound, and nets beyond it.
class ExtremePackages {
public:
    RandomPackages::Drawn draw() {
        RandomPackages::Drawn d;
        d.period = r_.chance(0.5) ? Monthly : Annual;
        kalvino::Setup& s = d.setup;
        s.PensionCont = r_.pick({0, 0, 100, 7.5, 27.5, 60, r_.uniform(0, 100)});
        s.ProvCont = r_.pick({0, 0, 100, 15, 24, 30, r_.uniform(0, 100)});
        s.EmployerPenCont = r_.pick({0, 10, 100});
        s.EmployerProvCont = r_.pick({0, 10, 100});
        s.EmployeeUIF = r_.pick({0, 1, 50, 100});
        s.EmployerUIF = r_.pick({0, 1, 2, 100});
        s.SkillLevy = r_.pick({0, 1, 100});
        s.UIFLimit = r_.pick({0, 12478, 999999999, 1e12, std::floor(r_.uniform(0, 30000))});
        s.TAIncRate8020 = r_.pick({0.8, 0.2, 1});
        s.CompCarFBRate8020 = r_.pick({0.8, 0.2});
        s.CompCarMPYesNo = r_.chance(0.5);

        SalaryPackage& in = d.in;
        in.age = static_cast<std::int16_t>(r_.pick({0, 30, 64, 65, 74, 75, 120}));
        in.amount = r_.pick(
            {0.01, 1, 5000, 12478, 20000, 700000000, 1e10, 1e15, std::floor(r_.uniform(0, 1e6)) + 0.37});
        const double larger = in.amount * r_.pick({1, 2, 10});
        in.travelAllowance = r_.pick({0, 0, 9406, larger});
        in.otherExpenses[0].amount = r_.pick({0, 0, 2821.22, larger});
        in.otherFringeBenefits = r_.pick({0, 0, 1500, larger});
        in.medicalAid = r_.pick({0, 0, 720, 1e13});
        in.medicalAidEmployer = r_.pick({0, 0, 1500, 1e13, 1e16});
        in.principalMembers = r_.pick({1, 2});
        in.additionalBeneficiaries = r_.pick({0, 3});
        in.carValue = r_.pick({0, 0, 300000, 1e15});
        in.ra = r_.pick({0, 0, 291.67, 3000, 1e9});
        in.raDirective = r_.chance(0.2);
        in.medicalDeductions = r_.pick({0, 400, 1e12});
        return d;
    }
    RandomPackages& random() { return r_; }

private:
    RandomPackages r_;
};

// Each search ends within its pass bound, and what it answers is the first trial gross above the
// net required as far as the rand before it can show; it refuses only as the calculation may.
TEST(GrossSearch, EndsWithinItsPassBoundWhateverTheSettings) {
    ExtremePackages packages;
    int answered = 0, undecided = 0;
    for (int i = 0; i < 600; ++i) {
        const RandomPackages::Drawn d = packages.draw();
        SCOPED_TRACE(testing::Message() << "extreme package " << i << ", net " << d.in.amount);
        SearchStats stats;
        const PackageOutcome o = SearchGross(d.in, d.period, d.setup, &stats);
        ASSERT_LE(stats.passes, kMostSearchPasses);
        if (!o.refusal) {
            ++answered;
            const BackSearchInputs s = backSearchInputs(d.in, d.in.principalMembers, d.period, d.setup);
            const Money g = o.result.trialGross;
            EXPECT_GT(evaluateBackPass(s, g).figures.computedNet, d.in.amount);
            if (g > 1) {
                EXPECT_LE(evaluateBackPass(s, g - 1).figures.computedNet, d.in.amount);
            }
            continue;
        }
        const std::string& message = o.refusal->message;
        undecided += message == kLevelNetMessage;
        EXPECT_TRUE(message == kFringeBenefitsMessage || message == kLevelNetMessage ||
                    message == noGrossSalaryMessage(packagePeriodRules(d.period)))
            << message;
    }
    // The draws reach answers, and only nets level with the net required leave a search undecided.
    EXPECT_GT(answered, 30);
    EXPECT_LE(undecided, 3);
}

// The same draws up to a bound small enough to step through, each asking for the net of a trial
// gross within it, give or take a little: the same pass as stepping, or nothing as stepping.
TEST(GrossSearch, SameAsSteppingWhateverTheSettings) {
    ExtremePackages packages;
    constexpr Money bound = 3000;
    long long fastPasses = 0, steppedPasses = 0, gallopPasses = 0;
    for (int i = 0; i < 400; ++i) {
        RandomPackages::Drawn d = packages.draw();
        const Money at = std::floor(packages.random().uniform(1, bound));
        const Money aside = packages.random().pick({0, -1e-9, -0.01, -1, 1e-9, 0.5});
        d.in.amount = evaluateBackPass(backSearchInputs(d.in, d.in.principalMembers, d.period, d.setup), at)
                          .figures.computedNet +
                      aside;
        const BackSearchInputs s = backSearchInputs(d.in, d.in.principalMembers, d.period, d.setup);
        const std::optional<BackPass> a = firstGrossAbove(s, bound, fastPasses);
        const std::optional<BackPass> b = firstGrossAboveByStepping(s, bound, steppedPasses);
        SCOPED_TRACE(testing::Message() << "extreme package " << i << ", net " << d.in.amount);
        ASSERT_NO_FATAL_FAILURE(expectSamePass(a, b));
        ASSERT_NO_FATAL_FAILURE(expectSamePass(firstGrossAboveByGalloping(s, bound, gallopPasses), b));
    }
    // Many of these nets stand level with the net required, where the search steps as stepping
    // does; elsewhere it gallops.
    EXPECT_LT(fastPasses, steppedPasses);
}

// Records whose search once never ended, or ran for minutes: no gross reaches their nets, and the
// search proves it in a few hundred passes.
TEST(GrossSearch, NetsNoGrossReachesAreRefusedInFewPasses) {
    const ChosenPackage cases[] = {
        {"every rand to the provident fund, allowance and other expenses",
         Annual,
         {.age = 30, .amount = 12478, .travelAllowance = 9406, .otherExpenses = {{{.amount = 2821.22}}}},
         test::setupWith([](kalvino::Setup& s) { s.ProvCont = 100; })},
        {"the same, a larger net",
         Annual,
         {.age = 30, .amount = 20000, .travelAllowance = 9406, .otherExpenses = {{{.amount = 2821.22}}}},
         test::setupWith([](kalvino::Setup& s) { s.ProvCont = 100; })},
        {"employer's medical aid beyond any gross",
         Monthly,
         {.age = 30, .amount = 10000, .medicalAidEmployer = 1e16},
         workedSetup()},
        {"car beyond any gross", Monthly, {.age = 30, .amount = 10000, .carValue = 1e15}, workedSetup()},
        {"every rand to UIF, ceiling beyond any gross",
         Annual,
         {.age = 30, .amount = 5000},
         test::setupWith([](kalvino::Setup& s) {
             s.EmployeeUIF = 100;
             s.UIFLimit = 999999999;
         })},
        {"net of R 700 million, funds and UIF taking most",
         Annual,
         {.age = 30, .amount = 700000000},
         test::setupWith([](kalvino::Setup& s) {
             s.PensionCont = 27.5;
             s.ProvCont = 15;
             s.EmployeeUIF = 50;
             s.UIFLimit = 1e12;
         })},
    };
    for (const ChosenPackage& c : cases) {
        SCOPED_TRACE(c.name);
        SearchStats stats;
        const PackageOutcome o = SearchGross(c.in, c.period, c.setup, &stats);
        ASSERT_TRUE(o.refusal);
        EXPECT_EQ(o.refusal->message, noGrossSalaryMessage(packagePeriodRules(c.period)));
        EXPECT_LT(stats.passes, 1000);
    }
}

// A net level with the net required over more rand than the search will step: every rand a fund
// and the tax take, in the top bracket, and the net asked for is what the level stretch pays.
TEST(GrossSearch, LevelNetBeyondWhatCanBeSteppedIsRefused) {
    const kalvino::Setup level = test::setupWith([](kalvino::Setup& s) {
        s.PensionCont = 60;
        s.ProvCont = 24;
    });
    const BackSearchInputs probe = backSearchInputs({.age = 40}, 0, Monthly, level);
    Money top = 0;
    for (Money g = 5000000; g < 5000200; g += 1)
        top = std::max(top, evaluateBackPass(probe, g).figures.computedNet);
    SearchStats stats;
    const PackageOutcome o = SearchGross({.age = 40, .amount = top + 1e-6}, Monthly, level, &stats);
    ASSERT_TRUE(o.refusal);
    EXPECT_EQ(o.refusal->message, kLevelNetMessage);
    EXPECT_EQ(stats.passes, kMostSearchPasses);
}

// On settings of every day the net has a handful of corners (the rebate, the RA limits, the UIF
// ceiling, the tax brackets), and the search jumps from one to the next: a few passes a corner,
// however far apart they lie. Stepping counts the corners, and finds the pass to compare.
TEST(GrossSearch, JumpsFromCornerToCorner) {
    RandomPackages packages;
    for (int i = 0; i < 120; ++i) {
        const RandomPackages::Drawn d = packages.draw(false);
        if (d.in.amount == 0 || checkFringeBenefits(d.in))
            continue;
        SCOPED_TRACE(testing::Message() << "random package " << i << ", net " << d.in.amount);
        const BackSearchInputs s = backSearchInputs(d.in, 2, d.period, d.setup);
        const Money bound = packagePeriodRules(d.period).maxTrialGross;
        int corners = 0;
        BackPass stepped = evaluateBackPass(s, 1);
        while (!(stepped.figures.computedNet > s.netRequired) && stepped.figures.trialGross < 1e6) {
            const BackPass next = evaluateBackPass(s, stepped.figures.trialGross + 1);
            corners += next.choices != stepped.choices;
            stepped = next;
        }
        long long passes = 0;
        const std::optional<BackPass> found = firstGrossAbove(s, bound, passes);
        ASSERT_TRUE(found);
        ASSERT_EQ(found->figures, stepped.figures);
        EXPECT_LE(passes, 3 * corners + 6) << corners << " corners";
    }
}

} // namespace
} // namespace kalvino
