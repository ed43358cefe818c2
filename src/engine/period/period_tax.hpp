#pragma once

#include "engine/period/period_inputs.hpp"

namespace kalvino {

// Employee and employer UIF and the skills development levy for one period.
struct UifSdl {
    Money uifEmployee = 0;
    Money uifEmployer = 0;
    Money sdl = 0;
};

// The period's taxable income before annualising: pay and the taxable allowance less the
// deductions, in this order. `medical` is 0 below age 65.
Money periodTaxableIncome(const PeriodAmounts& a, Money taxableTA, Money medical);

// The weekly and daily tax: the table amount without the bonus less the rebate, spread over the
// periods of the year and the days worked of the normal ones, plus the bonus taxed as the
// difference of the table amounts with and without it. Only the result is clamped, so an unused
// share of the rebate reduces the bonus tax.
Money spreadTaxWithBonus(Money annualIncome, const PeriodAmounts& a, double periodsPerYear, double worked,
                         double normal);

// The rule the monthly, weekly and daily calculators share, each with its own UIF limit for the
// period: UIF on salary, bonus and taxable travel allowance up to the limit; SDL on that basis
// less pension and RA contributions plus commission, uncapped.
UifSdl computeUifSdl(const PeriodAmounts& a, Money taxableTA, Money limit, const PeriodSettings& s);

} // namespace kalvino
