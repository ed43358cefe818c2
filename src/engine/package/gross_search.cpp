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

// A generous bound on the rounding error of a figure built from `amounts`: every figure of a pass
// is a short chain of sums and products of amounts no larger than `amounts` times 480 (twelve
// months at the top rate of 40 %) times the employee's percentages, and each step of the chain
// rounds by at most 2^-53 of what it holds. The bound allows 2^13 times that over the whole
// chain, so that a choice it calls safe is safe beyond doubt.
double roundingOf(const BackSearchInputs& s, double amounts) {
    using std::fabs;
    const double rates = 1 + fabs(s.employeePension) + fabs(s.employeeProvident) + fabs(s.employeeUif);
    return 480.0 * rates * amounts * 0x1p-40;
}

// The remuneration a pass starts from, and the medical aid that is a taxable benefit below 65:
// the amounts of the taxable income and of the UIF base alike.
double remunerationAmounts(const BackSearchInputs& s, Money trialGross) {
    using std::fabs;
    const double medical =
        s.belowSixtyFive ? fabs(s.medicalAid) + fabs(s.medicalAidEmployer) + fabs(s.deductibleMedical) : 0;
    return fabs(s.carBenefit) + fabs(trialGross) + fabs(s.travelAllowance) * (1 + fabs(s.taRate)) +
           fabs(s.otherFringeBenefits) + fabs(s.otherExpenses) + medical;
}

// The bound for the net and the taxable income of a pass: the remuneration, the deductions (the
// RA allowed made of `raAllowed`, the amounts of the RA or limit it took), the tax table's and the
// rebates' figures (within 600 000), and a ceiling below nil. A ceiling of nil or more enters the
// net only where the base reaches it, and is then no larger than the base.
double roundingBound(const BackSearchInputs& s, Money trialGross, double raAllowed) {
    return roundingOf(s, remunerationAmounts(s, trialGross) + std::fabs(s.medicalDeductions) + raAllowed +
                             (s.uifCeiling < 0 ? -s.uifCeiling : 0) + 600000.0);
}

// How far the UIF base lies from the ceiling.
double uifCeilingRoundingBound(const BackSearchInputs& s, Money trialGross) {
    return roundingOf(s, remunerationAmounts(s, trialGross) + std::fabs(s.uifCeiling) + 600000.0);
}

// Notes which way each choice of a pass went and how far it was from going the other way. A
// choice within rounding of its turning point is a tie: every choice picks the larger or smaller
// of two figures, or clamps one, so at a tie both ways give the same figures to within that
// rounding, and which way it went proves nothing and matters not. A tie is never judged on more
// than the pass's rounding, which the net allows for.
class Choices {
public:
    explicit Choices(BackPass& pass) : pass_(pass) {}
    // Ties from here on are judged on no more than the pass's rounding.
    void judgeTiesWithin(double passRounding) { passRounding_ = passRounding; }
    // `rounding`: what the distance can carry, where less than the pass's.
    // Says whether the choice was a tie.
    bool note(bool taken, double distance, double rounding) {
        const bool tie = record(distance, rounding);
        bits_ = (bits_ << 2) | (tie ? 2u : taken ? 1u : 0u);
        return tie;
    }
    void bracket(Money annualIncome, double rounding) {
        for (const Money top : kTaxBracketTops) {
            if (annualIncome > top)
                ++bracket_;
            if (record(annualIncome - top, rounding))
                bracketTie_ = 1;
        }
    }
    std::uint32_t bits() const { return bits_ | bracketTie_ << 23 | bracket_ << 24; }

private:
    bool record(double distance, double rounding) {
        // A NaN distance is no tie, and proves nothing.
        const bool tie = std::fabs(distance) <= std::min(rounding, passRounding_);
        if (tie)
            pass_.ties |= 1u << pass_.distanceCount;
        pass_.rounding[pass_.distanceCount] = rounding;
        pass_.distances[pass_.distanceCount++] = distance;
        return tie;
    }
    double passRounding_ = std::numeric_limits<double>::infinity();
    BackPass& pass_;
    std::uint32_t bits_ = 0;
    std::uint32_t bracket_ = 0;
    std::uint32_t bracketTie_ = 0;
};
// Three RA choices, the clamp of the income, the brackets, the clamp of the tax and the ceiling.
static_assert(3 + 1 + kTaxBracketTops.size() + 1 + 1 <= std::tuple_size_v<decltype(BackPass::distances)>);

// Every whole-rand trial gross from lo to hi gives a computed net not above the net required.
// Both passes made the same choices, each clearly or each a tie, so between them the exact net is
// one straight line, which lies below the larger end; the passes in between differ from it by
// rounding, and by a tie going either way, only. A choice is clear when it lies beyond four times
// the rounding it can carry anywhere between: then its exact distance keeps one sign over the
// whole stretch, and no pass between rounds it the other way. Each rounding is a sum of amounts,
// taken whole, that move in straight lines while the choices stay the same (or nil on a whole
// stretch where the income is clearly below nil), so the larger of the two ends' holds between.
bool provenShort(const BackSearchInputs& s, const BackPass& lo, const BackPass& hi) {
    if (lo.choices != hi.choices || lo.distanceCount != hi.distanceCount)
        return false;
    for (std::size_t k = 0; k < hi.distanceCount; ++k) {
        const double clear = 4 * std::max(lo.rounding[k], hi.rounding[k]);
        for (const BackPass* p : {&lo, &hi})
            if (!(p->ties >> k & 1u) && !(std::fabs(p->distances[k]) > clear))
                return false;
    }
    const double e = std::max(lo.netRounding, hi.netRounding);
    return lo.figures.computedNet <= s.netRequired - 4 * e && hi.figures.computedNet <= s.netRequired - 4 * e;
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
    evaluateBackPass(s, g, pass);
    return pass;
}

void evaluateBackPass(const BackSearchInputs& s, Money g, BackPass& pass) {
    pass = BackPass{};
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

    // The RA choices are made on few amounts, each judged on the rounding of those it compares:
    // limit A against B on the employee's pension, the greater against limit C on what C is a
    // share of, the RA entered against the limit. With a fund in Setup limit C stands still
    // whatever the gross, and a choice may lie a few rand from its turning point at any gross:
    // judged on the rounding of the whole pass, which grows with the gross and the largest amount
    // entered, it would never be proven, and the search would try every rand. A tie among them
    // moves the net only through the RA allowed, whose amounts count in the pass's rounding.
    using std::fabs;
    Choices c(pass);
    const RaLimits& l = p.raLimits;
    const double limitA =
        s.rules->periodsPerYear * fabs(p.employeePension) + year2012::kRetirementAnnuityLimitA;
    const double limitB = year2012::kRetirementAnnuityLimitB;
    const double limitC = (s.anyFund ? 0 : fabs(g)) + fabs(s.carBenefit) + fabs(s.travelAllowance) +
                          fabs(s.otherFringeBenefits) + fabs(s.medical.balance) + fabs(s.otherExpenses);
    const bool aTaken = l.a > l.b;
    const bool aTie = c.note(aTaken, l.a - l.b, roundingOf(s, limitA + limitB));
    const double aOrB = (aTaken || aTie ? limitA : 0) + (!aTaken || aTie ? limitB : 0);
    const bool aOrBTaken = (aTaken ? l.a : l.b) > l.c;
    const bool cTie = c.note(aOrBTaken, (aTaken ? l.a : l.b) - l.c, roundingOf(s, aOrB + limitC));
    const double limit = (aOrBTaken || cTie ? aOrB : 0) + (!aOrBTaken || cTie ? limitC : 0);
    double raAllowed = fabs(s.raEntered);
    if (!s.raDirective) {
        const bool enteredTaken = s.raEntered <= l.limit;
        const bool tie =
            c.note(enteredTaken, s.raEntered - l.limit, roundingOf(s, limit + fabs(s.raEntered)));
        raAllowed = (enteredTaken || tie ? fabs(s.raEntered) : 0) + (!enteredTaken || tie ? limit : 0);
    }

    const double rounding = roundingBound(s, g, raAllowed);
    pass.netRounding = rounding;
    c.judgeTiesWithin(rounding);
    c.note(pass.tax.annualIncome < 0, pass.tax.annualIncome, rounding);
    // An income clearly below nil is taxed as nil: the brackets and the tax before the rebate are
    // then exact.
    const bool nil = pass.tax.annualIncome < -rounding;
    c.bracket(notBelowZero(pass.tax.annualIncome), nil ? 0 : rounding);
    c.note(pass.tax.annualTax < 0, pass.tax.annualTax, nil ? 0 : rounding);
    // How far the base lies from the ceiling carries the ceiling's rounding as well; a tie is
    // still judged on the pass's rounding, so that either way the net differs by no more.
    c.note(p.uifBase <= s.uifCeiling, p.uifBase - s.uifCeiling, uifCeilingRoundingBound(s, g));
    pass.choices = c.bits();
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

// Both passes made the same choices: between them every figure is one straight line in the gross.
bool sameStretch(const BackPass& a, const BackPass& b) {
    return a.choices == b.choices && a.distanceCount == b.distanceCount;
}

// How each figure of a straight stretch moves as the gross rises: the rises of its distances and
// of its net over a run of rand, from two of its passes.
struct Slopes {
    std::array<double, std::tuple_size_v<decltype(BackPass::distances)>> rise{};
    double netRise = 0;
    double run = 0;
    std::uint32_t ties = 0; // the distances tied on the stretch
};

Slopes slopesOf(const BackPass& ref, const BackPass& lo) {
    Slopes m;
    for (std::size_t k = 0; k < lo.distanceCount; ++k)
        m.rise[k] = lo.distances[k] - ref.distances[k];
    m.netRise = lo.figures.computedNet - ref.figures.computedNet;
    m.run = lo.figures.trialGross - ref.figures.trialGross;
    m.ties = lo.ties;
    return m;
}

// How many rand beyond lo the lines through lo with slopes `m` say the nearest choice turns or the
// net required is met; infinity where neither happens. A choice tied at lo stays tied on its
// stretch as far as the lines can tell.
double nextTurn(const BackSearchInputs& s, const Slopes& m, const BackPass& lo) {
    double nearest = std::numeric_limits<double>::infinity();
    const auto ahead = [&](double atLo, double rise) {
        // A level line gives an infinite or undefined turn, which is no turn.
        const double turn = -atLo * m.run / rise;
        if (turn >= 0 && turn < nearest)
            nearest = turn;
    };
    for (std::size_t k = 0; k < lo.distanceCount; ++k)
        if (!(lo.ties >> k & 1u))
            ahead(lo.distances[k], m.rise[k]);
    ahead(lo.figures.computedNet - s.netRequired, m.netRise);
    return nearest;
}

// The passes of one search, counted against its bound, and the clerk's Cancel.
class GrossSearch {
public:
    GrossSearch(const BackSearchInputs& s, Money maxGross, long long& passes, const std::atomic<bool>* cancel)
        : s_(s), maxGross_(maxGross), passes_(passes), cancel_(cancel) {}

    void pass(Money g, BackPass& into) {
        ++passes_;
        ++worked_;
        evaluateBackPass(s_, g, into);
    }
    BackPass pass(Money g) {
        BackPass p;
        pass(g, p);
        return p;
    }
    bool above(const BackPass& p) const { return p.figures.computedNet > s_.netRequired; }

    // Where the search stands: not settled, or settled with the pass found or none.
    struct Settled {
        bool settled = false;
        const BackPass* found = nullptr;
    };

    // Jumps from corner to corner. The net and every choice move in straight lines between the
    // corners, so two passes on one stretch say where its next corner, or the net required, lies:
    // the search goes straight to the last whole rand before it, proving the stretch short of the
    // net required, and steps the rand across the corner. Beyond it most figures keep their
    // slopes (a tax bracket changes the tax's and the net's alone), so the next pass aims where the
    // old slopes place the next corner, and a pass proven there has cost nothing extra; one that
    // is not costs a pass, and the rand beyond the corner is stepped to learn the new slopes. A
    // corner so costs two or three passes however far it lies, and the net required two. Where
    // a pass does not prove what the lines foretold (a choice leaving a tie, a rounding larger
    // than a distance), it leaves `lo` where it got to for gallop to go on from.
    Settled jump(BackPass& lo) {
        held_[0] = lo;
        BackPass* at = &held_[0];
        BackPass* ref = nullptr;
        std::optional<Slopes> before; // the slopes of the stretch before the corner just stepped
        const auto spare = [&](const BackPass* also) {
            BackPass* free = held_.data();
            while (free == at || free == ref || free == also)
                ++free;
            return free;
        };
        // Every rand up to `next` is short of the net required: it becomes lo, and `on` (if any),
        // a pass on the same stretch, the source of its slopes.
        const auto advance = [&](BackPass* next, BackPass* on) {
            ref = on && sameStretch(*on, *next) ? on : nullptr;
            at = next;
        };
        // The last whole rand before the turn the slopes foretell, short of the bound.
        const auto shortOfTurn = [&](const Slopes& m) {
            return std::min(maxGross_, std::ceil(at->figures.trialGross + nextTurn(s_, m, *at)) - 1);
        };
        while (at->figures.trialGross < maxGross_) {
            if (cancelled())
                return {true, nullptr};
            if (worked_ >= kMostJumpPasses) {
                lo = *at;
                return {};
            }
            const Money g = at->figures.trialGross;
            BackPass* hi = spare(nullptr);
            if (!ref) {
                // Just beyond a corner: try where the old slopes place the next one, unless the rand
                // stepped lies on the corner itself, a choice tied there alone.
                if (before && !(at->ties & ~before->ties)) {
                    const Money target = shortOfTurn(*before);
                    before.reset();
                    if (target > g + 1) {
                        pass(target, *hi);
                        if (provenShort(s_, *at, *hi)) {
                            advance(hi, at);
                            continue;
                        }
                    }
                }
                // The rand beyond lo is stepped, and on lo's stretch gives its slopes.
                pass(g + 1, *hi);
                if (above(*hi))
                    return {true, hi};
                advance(hi, at);
                continue;
            }
            const Slopes slopes = slopesOf(*ref, *at);
            const Money target = shortOfTurn(slopes);
            if (!(target > g)) {
                // The turn lies within the next rand: step it, and keep the slopes for beyond.
                pass(g + 1, *hi);
                if (above(*hi))
                    return {true, hi};
                advance(hi, at);
                if (!ref)
                    before = slopes;
                continue;
            }
            pass(target, *hi);
            if (provenShort(s_, *at, *hi)) {
                advance(hi, at);
                continue;
            }
            if (target == g + 1) {
                if (above(*hi))
                    return {true, hi};
                advance(hi, at);
                continue;
            }
            // Within rounding of the turn, or on it where it falls on a whole rand: the rand before
            // may still be proven, and this one is then stepped.
            BackPass* last = spare(hi);
            pass(target - 1, *last);
            if (provenShort(s_, *at, *last)) {
                if (above(*hi))
                    return {true, hi};
                advance(hi, last);
                continue;
            }
            lo = *at;
            return {};
        }
        return {true, nullptr};
    }

    // Gallops ahead over stretches proven short of the net required, doubling the stride after
    // each. A stretch that cannot be proven holds a corner of the net (a tax bracket, the UIF
    // ceiling, an RA limit) or the net required: the search halves the way to it until one rand
    // is left, steps that rand, and from beyond the corner tries the pass that failed again, so
    // each corner costs a bisection and nothing more. On one straight stretch past the net
    // required the line through both ends says where it is met, and the next pass aims just short
    // of it. Every stretch passed is proven or stepped, so it stops on the same pass as stepping.
    std::optional<BackPass> gallop(BackPass lo, bool* undecided) {
        Money stride = 1;
        std::optional<BackPass> failed; // the nearest pass beyond lo that lo could not prove
        bool retry = false;             // lo has stepped a corner: the failed pass may now be proven
        Money pace = 1;                 // the stride that met the corner, taken up again beyond it
        std::optional<BackPass> before; // the pass lo was proven from, on the same straight stretch
        bool stepped = false;           // lo was stepped, and no stretch proven since
        while (lo.figures.trialGross < maxGross_) {
            if (cancelled())
                return std::nullopt;
            if (worked_ >= kMostSearchPasses) {
                if (undecided)
                    *undecided = true;
                return std::nullopt;
            }
            const Money at = lo.figures.trialGross;
            BackPass hi;
            if (retry) {
                hi = *failed;
                retry = false;
            } else {
                // Short of a pass that failed, the next one aims at the corner or the net required.
                const Money g = failed ? at + towards(s_, before ? &*before : nullptr, lo, *failed)
                                       : std::min(at + stride, maxGross_);
                hi = pass(g);
            }
            const Money g = hi.figures.trialGross;
            if (provenShort(s_, lo, hi)) {
                stepped = false;
                before = lo;
                lo = hi;
                stride = 2 * (g - at);
                if (failed && failed->figures.trialGross <= g) {
                    failed.reset();
                    stride = std::max(stride, pace);
                }
            } else if (g == at + 1) {
                if (above(hi))
                    return hi;
                before.reset();
                lo = hi;
                stride = 1;
                // Two rand stepped with nothing proven between: not a corner but a stretch within
                // rounding of the net required or of a turning point. Bisecting towards the failed
                // pass again would cost a bisection a rand; one pass a rand goes through it at the
                // cost of stepping, and the stride doubles again beyond it.
                retry = failed && failed->figures.trialGross > g && !stepped;
                if (!retry)
                    failed.reset();
                stepped = true;
            } else {
                if (!failed)
                    pace = g - at;
                failed = hi;
            }
        }
        return std::nullopt;
    }

private:
    // Jumping takes a few passes a corner, and the net has few corners: a search still jumping
    // after this many passes is on a stretch the lines cannot foretell, and gallops instead.
    static constexpr long long kMostJumpPasses = 64;

    bool cancelled() const { return cancel_ && cancel_->load(std::memory_order_relaxed); }

    const BackSearchInputs& s_;
    Money maxGross_;
    long long& passes_;
    long long worked_ = 0;
    const std::atomic<bool>* cancel_;
    // The passes jumping has in hand: lo, another on its stretch whose lines foretell the turns,
    // the next pass and the rand before it. Held in place: a pass is large, and is not copied.
    std::array<BackPass, 4> held_;
};

std::optional<BackPass> searchFrom(bool jumping, const BackSearchInputs& s, Money maxGross, long long& passes,
                                   const std::atomic<bool>* cancel, bool* undecided) {
    if (!(maxGross >= 1))
        return std::nullopt;
    GrossSearch search(s, maxGross, passes, cancel);
    BackPass lo = search.pass(1);
    if (search.above(lo))
        return lo;
    if (jumping)
        if (const GrossSearch::Settled jumped = search.jump(lo); jumped.settled)
            return jumped.found ? std::optional<BackPass>(*jumped.found) : std::nullopt;
    return search.gallop(std::move(lo), undecided);
}

} // namespace

// Jumps from corner to corner while the lines foretell them, and gallops and bisects from where
// they do not. Every stretch passed is proven short of the net required or stepped, so it stops
// on the same pass as stepping does.
//
// Why it ends: each turn of jumping's loop makes one to three passes, and it stops once it has
// made kMostJumpPasses. Galloping then makes one pass a turn but a retry,
// and a retry is never followed by another (a turn sets it only after stepping a rand short of
// the pass that failed, which the retry then takes up), so there are at most twice as many turns
// as passes; and the search gives up after kMostSearchPasses passes in all. The net has few
// corners (each RA choice turns at most once or twice as the gross rises, the taxable income
// passes each bracket at most once between two of them, the UIF ceiling once), so jumping needs a
// few dozen passes and a search that gallops and bisects a few hundred at most. Only a stretch
// where the net, or a choice, stays within rounding of its turning point must be stepped rand by
// rand: there which rand first rounds above the net required is rounding alone (the funds and the
// tax take every rand added, and the net stands level with the net asked for), and after so many
// passes the search says it cannot tell instead of trying them all.
std::optional<BackPass> firstGrossAbove(const BackSearchInputs& s, Money maxGross, long long& passes,
                                        const std::atomic<bool>* cancel, bool* undecided) {
    return searchFrom(true, s, maxGross, passes, cancel, undecided);
}

std::optional<BackPass> firstGrossAboveByGalloping(const BackSearchInputs& s, Money maxGross,
                                                   long long& passes, const std::atomic<bool>* cancel,
                                                   bool* undecided) {
    return searchFrom(false, s, maxGross, passes, cancel, undecided);
}

} // namespace kalvino
