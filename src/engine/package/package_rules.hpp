#pragma once

#include "engine/package/salary_package.hpp"

namespace kalvino {

// The rules the forward and the back package share, each in the period's own amounts.

// Taxable value of the company car: 3.25 % of its value a month with a maintenance plan, 3.5 %
// without, at the car's inclusion rate.
Money packageCarBenefit(Money carValue, const Setup& setup, const PackagePeriodRules& rules);

// Medical aid: contributions up to R 720 a month for each principal member and R 440 for each
// additional beneficiary are tax-free; the balance is taxed below 65 and counts towards RA limit C.
struct PackageMedical {
    Money cap = 0;
    Money contributions = 0;
    Money balance = 0;
    Money taxFree = 0;
};
PackageMedical packageMedical(double principalMembers, double additionalBeneficiaries, Money medicalAid,
                              Money medicalAidEmployer, const PackagePeriodRules& rules);

// The fund percentages decide what RA limit C is 15 % of.
bool anyFundPercentage(const Setup& setup);

// RA limits A (R 3 500 a year less the employee's pension), B (R 1 750 a year) and C (15 % of
// `cBase`), and the greatest of them.
RaLimits packageRaLimits(Money employeePension, Money cBase, const PackagePeriodRules& rules);

// The RA deduction allowed: without a directive no more than the limit.
Money packageRaAllowed(Money raEntered, bool directive, Money limit);

// The period's tax: the taxable income taken to a year (never below 0), the table less the rebate
// (never below 0), back to the period. The unclamped figures are kept for the gross search.
struct PackageTax {
    Money annualIncome = 0; // before clamping at 0
    Money annualTax = 0;    // before clamping at 0
    Money tax = 0;
};
PackageTax packageTax(Money taxableIncome, Money rebate, const PackagePeriodRules& rules);

// UIF on the base up to the period's ceiling (the monthly limit, twelve times a year).
Money packageUifCeiling(const Setup& setup, const PackagePeriodRules& rules);
Money packageUif(Money base, Money ceiling, double percent);

// More than two principal members: the window says so and counts two. The back windows read
// the count as a whole number (ties to even).
double packagePrincipalMembers(PackageDirection direction, PackageOutcome& out);

// The company car's value is a once-off cost when the company pays nothing for it in the period.
void packageOnceOff(const SalaryPackage& in, PackageResult& r);

} // namespace kalvino
