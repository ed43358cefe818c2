#include "engine/package/gross_search.hpp"

#include "engine/tax/rules.hpp"
#include "engine/tax/year_2012.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>

namespace kalvino {

namespace {

// The annual incomes at which the income tax table moves to its next rate.
constexpr auto kTaxBracketTops = year2012::kIncomeTaxBracketBounds;

// A generous bound on the rounding error of any figure of a pass up to trialGross: every figure
// is a short chain of sums and products of amounts no larger than `amounts` times 480 (twelve
// months at the top rate of 40 %) times the employee's percentages, and each step of the chain
// rounds by at most 2^-53 of what it holds. The bound allows 2^13 times that over the whole
// chain, so that a choice it calls safe is safe beyond doubt.
double roundingBound(const BackSearchInputs& s, Money trialGross) {
    using std::fabs;
    const double amounts = fabs(s.carBenefit) + fabs(trialGross) +
                           fabs(s.travelAllowance) * (1 + fabs(s.taRate)) + fabs(s.otherFringeBenefits) +
                           fabs(s.otherExpenses) + fabs(s.medicalAid) + fabs(s.medicalAidEmployer) +
                           fabs(s.deductibleMedical) + fabs(s.medicalDeductions) + fabs(s.medical.balance) +
                           fabs(s.raEntered) + fabs(s.uifCeiling) + 600000.0;
    const double rates = 1 + fabs(s.employeePension) + fabs(s.employeeProvident) + fabs(s.employeeUif);
    return 480.0 * rates * amounts * 0x1p-40;
}

// Notes which way each choice of a pass went and how near it came to going the other way. A
// choice within rounding of its turning point is a tie: every choice picks the larger or smaller
// of two figures, or clamps one, so at a tie both ways give the same figures to within that
// rounding, and which way it went proves nothing and matters not.
class Choices {
public:
    Choices(double tie, BackPass& pass) : tie_(tie), pass_(pass) {}
    void note(bool taken, double distance) {
        record(distance);
        const bool tie = std::fabs(distance) <= tie_;
        bits_ = (bits_ << 2) | (tie ? 2u : taken ? 1u : 0u);
        if (!tie)
            near(distance);
    }
    void bracket(Money annualIncome) {
        for (const Money top : kTaxBracketTops) {
            record(annualIncome - top);
            if (annualIncome > top)
                ++bracket_;
            if (std::fabs(annualIncome - top) <= tie_)
                bracketTie_ = 1;
            else
                near(annualIncome - top);
        }
    }
    std::uint32_t bits() const { return bits_ | bracketTie_ << 23 | bracket_ << 24; }
    double margin() const { return margin_; }

private:
    void record(double distance) {
        if (pass_.distanceCount < pass_.distances.size())
            pass_.distances[pass_.distanceCount++] = distance;
    }
    void near(double distance) {
        const double d = std::fabs(distance);
        if (!(d >= margin_)) // a NaN distance leaves nothing proven
            margin_ = d;
    }
    double tie_;
    BackPass& pass_;
    std::uint32_t bits_ = 0;
    std::uint32_t bracket_ = 0;
    std::uint32_t bracketTie_ = 0;
    double margin_ = std::numeric_limits<double>::infinity();
};

// Every whole-rand trial gross from lo to hi gives a computed net not above the net required.
// Both passes made the same choices, each clearly or each a tie, so between them the exact net is
// one straight line, which lies below the larger end; the passes in between differ from it by
// rounding, and by a tie going either way, only.
bool provenShort(const BackSearchInputs& s, const BackPass& lo, const BackPass& hi) {
    const double e = roundingBound(s, hi.figures.trialGross);
    return lo.choices == hi.choices && lo.margin > 4 * e && hi.margin > 4 * e &&
           lo.figures.computedNet <= s.netRequired - 4 * e && hi.figures.computedNet <= s.netRequired - 4 * e;
}

} // namespace

BackSearchInputs backSearchInputs(const SalaryPackage& in, double principalMembers, PackagePeriod period,
                                  const Setup& setup) {
    BackSearchInputs s;
    s.rules = &packagePeriodRules(period);
    s.netRequired = in.amount;
    s.carBenefit = packageCarBenefit(in.carValue, setup, *s.rules);
    s.rebate = AgeRebate(in.age);
    s.belowSixtyFive = !medicalCounts(in.age);
    s.medicalDeductions = s.belowSixtyFive ? 0.0 : in.medicalDeductions;
    s.medicalAid = in.medicalAid;
    s.medicalAidEmployer = in.medicalAidEmployer;
    s.medical = packageMedical(principalMembers, in.additionalBeneficiaries, in.medicalAid,
                               in.medicalAidEmployer, *s.rules);
    s.deductibleMedical = s.medical.taxFree;
    s.travelAllowance = in.travelAllowance;
    s.taRate = setup.TAIncRate8020;
    s.otherFringeBenefits = in.otherFringeBenefits;
    s.otherExpenses = in.otherExpensesTotal();
    s.raEntered = in.ra;
    s.raDirective = in.raDirective;
    s.anyFund = anyFundPercentage(setup);
    s.employeePension = setup.PensionCont;
    s.employerPension = setup.EmployerPenCont;
    s.employeeProvident = setup.ProvCont;
    s.employerProvident = setup.EmployerProvCont;
    s.employeeUif = setup.EmployeeUIF;
    s.employerUif = setup.EmployerUIF;
    s.skillsLevy = setup.SkillLevy;
    s.uifCeiling = packageUifCeiling(setup, *s.rules);
    return s;
}

BackPass evaluateBackPass(const BackSearchInputs& s, Money g) {
    BackPass pass;
    PackageResult& p = pass.figures;
    p.noResult = false;
    p.carBenefit = s.carBenefit;
    p.rebate = s.rebate;
    p.medicalCap = s.medical.cap;
    p.medicalBalance = s.medical.balance;
    p.taxFreeMedical = s.medical.taxFree;
    p.deductibleMedical = s.deductibleMedical;
    p.medicalDeductions = s.medicalDeductions;
    p.trialGross = g;
    // A fund the employee does not belong to takes nothing, whatever the employer pays.
    p.employeePension = s.employeePension > 0 ? g * s.employeePension / 100.0 : 0.0;
    p.employerPension = g * s.employerPension / 100.0;
    p.employeeProvident = s.employeeProvident > 0 ? g * s.employeeProvident / 100.0 : 0.0;
    p.employerProvident = g * s.employerProvident / 100.0;
    const Money cBase = s.anyFund ? s.carBenefit + s.travelAllowance + s.otherFringeBenefits +
                                        s.medical.balance + s.otherExpenses
                                  : s.carBenefit + g + s.travelAllowance + s.otherFringeBenefits +
                                        s.medical.balance + s.otherExpenses;
    p.raLimits = packageRaLimits(p.employeePension, cBase, *s.rules);
    p.raAllowed = packageRaAllowed(s.raEntered, s.raDirective, p.raLimits.limit);
    // The taxable income and the UIF base start from the same remuneration.
    const Money remuneration =
        s.carBenefit + g + s.travelAllowance * s.taRate + s.otherFringeBenefits + s.otherExpenses;
    p.taxableIncome = remuneration - p.employeePension - p.raAllowed - s.medicalDeductions;
    p.uifBase = remuneration;
    if (s.belowSixtyFive) {
        // Medical aid above the tax-free amount is a taxable benefit below 65.
        p.taxableIncome = p.taxableIncome + s.medicalAid + s.medicalAidEmployer - s.deductibleMedical;
        p.uifBase = p.uifBase + s.medicalAid + s.medicalAidEmployer - s.deductibleMedical;
    }
    pass.tax = packageTax(p.taxableIncome, s.rebate, *s.rules);
    p.tax = pass.tax.tax;
    p.uifEmployee = packageUif(p.uifBase, s.uifCeiling, s.employeeUif);
    p.uifEmployer = packageUif(p.uifBase, s.uifCeiling, s.employerUif);
    p.sdl = (p.uifBase - (p.employeePension + p.raAllowed)) * s.skillsLevy / 100.0;
    p.computedNet = g + s.travelAllowance - p.employeePension - s.medicalDeductions - p.tax - p.uifEmployee -
                    p.employeeProvident;

    Choices c(roundingBound(s, g), pass);
    const RaLimits& l = p.raLimits;
    const Money aOrB = l.a > l.b ? l.a : l.b;
    c.note(l.a > l.b, l.a - l.b);
    c.note(aOrB > l.c, aOrB - l.c);
    if (!s.raDirective)
        c.note(s.raEntered <= l.limit, s.raEntered - l.limit);
    c.note(pass.tax.annualIncome < 0, pass.tax.annualIncome);
    c.bracket(notBelowZero(pass.tax.annualIncome));
    c.note(pass.tax.annualTax < 0, pass.tax.annualTax);
    c.note(p.uifBase <= s.uifCeiling, p.uifBase - s.uifCeiling);
    pass.choices = c.bits();
    pass.margin = c.margin();
    return pass;
}

std::optional<BackPass> firstGrossAboveByStepping(const BackSearchInputs& s, Money maxGross,
                                                  long long& passes, const std::atomic<bool>* cancel) {
    for (Money g = 1; g <= maxGross; g += 1) {
        if (cancel && cancel->load(std::memory_order_relaxed))
            return std::nullopt;
        ++passes;
        BackPass p = evaluateBackPass(s, g);
        if (p.figures.computedNet > s.netRequired)
            return p;
    }
    return std::nullopt;
}

namespace {

// How far beyond lo the next pass goes, short of a pass lo could not prove. Where the pass before
// lo lies on the same straight stretch, the lines through the two say where the first choice
// turns or the net required is met, and the pass aims just short of that; otherwise half way.
Money towards(const BackSearchInputs& s, const BackPass* before, const BackPass& lo, const BackPass& failed) {
    const Money gap = failed.figures.trialGross - lo.figures.trialGross;
    Money aim = gap;
    const auto shortOf = [&](double fromLo, double slope) {
        // The whole rand before the line through fromLo at lo reaches 0.
        if (!(slope != 0) || !std::isfinite(fromLo / slope))
            return;
        const double ahead = -fromLo / slope;
        if (ahead > 0 && ahead - 1 < aim)
            aim = std::max<Money>(1, std::floor(ahead) - 1);
    };
    if (before && before->choices == lo.choices && before->distanceCount == lo.distanceCount) {
        const Money run = lo.figures.trialGross - before->figures.trialGross;
        for (std::size_t k = 0; k < lo.distanceCount; ++k)
            shortOf(lo.distances[k], (lo.distances[k] - before->distances[k]) / run);
        shortOf(lo.figures.computedNet - s.netRequired,
                (lo.figures.computedNet - before->figures.computedNet) / run);
    } else if (lo.choices == failed.choices) {
        shortOf(lo.figures.computedNet - s.netRequired,
                (failed.figures.computedNet - lo.figures.computedNet) / gap);
    }
    return aim < gap ? aim : std::max<Money>(1, std::floor(gap / 2));
}

} // namespace

// Gallops ahead over stretches proven short of the net required, doubling the stride after each.
// A stretch that cannot be proven holds a corner of the net (a tax bracket, the UIF ceiling, an
// RA limit) or the net required: the search halves the way to it until one rand is left, steps
// that rand, and from beyond the corner tries the pass that failed again, so each corner costs
// a bisection and nothing more. On one straight stretch past the net required the line through
// both ends says where it is met, and the next pass aims just short of it. Every stretch passed
// is proven or stepped, so it stops on the same pass as stepping does.
std::optional<BackPass> firstGrossAbove(const BackSearchInputs& s, Money maxGross, long long& passes,
                                        const std::atomic<bool>* cancel) {
    if (!(maxGross >= 1))
        return std::nullopt;
    auto pass = [&](Money g) {
        ++passes;
        return evaluateBackPass(s, g);
    };
    BackPass lo = pass(1);
    if (lo.figures.computedNet > s.netRequired)
        return lo;
    Money stride = 1;
    std::optional<BackPass> failed; // the nearest pass beyond lo that lo could not prove
    bool retry = false;             // lo has stepped a corner: the failed pass may now be proven
    Money pace = 1;                 // the stride that met the corner, taken up again beyond it
    std::optional<BackPass> before; // the pass lo was proven from, on the same straight stretch
    while (lo.figures.trialGross < maxGross) {
        if (cancel && cancel->load(std::memory_order_relaxed))
            return std::nullopt;
        const Money at = lo.figures.trialGross;
        BackPass hi;
        if (retry) {
            hi = *failed;
            retry = false;
        } else {
            // Short of a pass that failed, the next one aims at the corner or the net required.
            const Money g = failed ? at + towards(s, before ? &*before : nullptr, lo, *failed)
                                   : std::min(at + stride, maxGross);
            hi = pass(g);
        }
        const Money g = hi.figures.trialGross;
        if (provenShort(s, lo, hi)) {
            before = lo;
            lo = hi;
            stride = 2 * (g - at);
            if (failed && failed->figures.trialGross <= g) {
                failed.reset();
                stride = std::max(stride, pace);
            }
        } else if (g == at + 1) {
            if (hi.figures.computedNet > s.netRequired)
                return hi;
            before.reset();
            lo = hi;
            stride = 1;
            retry = failed && failed->figures.trialGross > g;
            if (!retry)
                failed.reset();
        } else {
            if (!failed)
                pace = g - at;
            failed = hi;
        }
    }
    return std::nullopt;
}

} // namespace kalvino
