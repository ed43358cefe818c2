#pragma once

#include "engine/package/package_rules.hpp"

#include <array>
#include <atomic>
#include <cstdint>
#include <optional>

namespace kalvino {

// What every pass of the back search works from: the inputs and settings, and the figures fixed
// before the first pass (car benefit, rebate, medical amounts, the RA deduction entered).
struct BackSearchInputs {
    const PackagePeriodRules* rules = nullptr;
    Money netRequired = 0;
    Money carBenefit = 0;
    Money rebate = 0;
    bool belowSixtyFive = false;
    Money medicalDeductions = 0; // 0 below 65
    Money medicalAid = 0;
    Money medicalAidEmployer = 0;
    PackageMedical medical;
    Money deductibleMedical = 0;
    Money travelAllowance = 0;
    double taRate = 0;
    Money otherFringeBenefits = 0;
    Money otherExpenses = 0;
    Money raEntered = 0;
    bool raDirective = false;
    bool anyFund = false;
    double employeePension = 0; // the Setup percentages
    double employerPension = 0;
    double employeeProvident = 0;
    double employerProvident = 0;
    double employeeUif = 0;
    double employerUif = 0;
    double skillsLevy = 0;
    Money uifCeiling = 0;
};

// The figures of one pass at a trial gross, and which way each of its choices went: the RA limit
// picked, the RA allowed, the clamps of the tax, the tax bracket and the UIF ceiling. Between two
// trial grosses whose choices are the same, every figure is a straight line in the gross.
struct BackPass {
    PackageResult figures; // all but the gross salary, the total cost and the once-off cost
    PackageTax tax;
    std::uint32_t choices = 0; // one bit a choice, the tax bracket in the top bits
    // How far each choice was from its turning point, signed, in the order they are made; on a
    // straight stretch each moves in a straight line, which says where the next corner lies.
    std::array<double, 12> distances{};
    std::size_t distanceCount = 0;
    // The rounding each distance can carry, by the amounts it is made of: a choice is judged
    // against its own rounding, not against the rounding of the largest amount of the pass.
    std::array<double, 12> rounding{};
    std::uint32_t ties = 0; // one bit a distance: within rounding of its turning point
    double netRounding = 0; // the rounding the computed net can carry
};

// A search that has not settled after this many passes gives up (see firstGrossAbove).
inline constexpr long long kMostSearchPasses = 1 << 17;

// `principalMembers` is the count the calculation uses (a whole number, at most 2).
BackSearchInputs backSearchInputs(const SalaryPackage& in, double principalMembers, PackagePeriod period,
                                  const Setup& setup);

// One pass of the search at a whole-rand trial gross; the second form fills a pass in hand.
BackPass evaluateBackPass(const BackSearchInputs& s, Money trialGross);
void evaluateBackPass(const BackSearchInputs& s, Money trialGross, BackPass& pass);

// The pass of the smallest whole-rand trial gross from 1 to maxGross whose computed net is
// greater than the net required, or nothing. firstGrossAboveByStepping tries every rand in turn;
// firstGrossAbove finds the same pass in far fewer passes, and never more than
// kMostSearchPasses: where the net stays level with the net required, within rounding, for longer
// than that, it gives up and sets `undecided`. It jumps from corner to corner of the net while
// straight lines foretell them, and from where they do not gallops and bisects as
// firstGrossAboveByGalloping does from the start. `passes` counts the passes worked; a set
// `cancel` ends the search with nothing found.
std::optional<BackPass> firstGrossAboveByStepping(const BackSearchInputs& s, Money maxGross,
                                                  long long& passes,
                                                  const std::atomic<bool>* cancel = nullptr);
std::optional<BackPass> firstGrossAbove(const BackSearchInputs& s, Money maxGross, long long& passes,
                                        const std::atomic<bool>* cancel = nullptr, bool* undecided = nullptr);
std::optional<BackPass> firstGrossAboveByGalloping(const BackSearchInputs& s, Money maxGross,
                                                   long long& passes,
                                                   const std::atomic<bool>* cancel = nullptr,
                                                   bool* undecided = nullptr);

} // namespace kalvino
