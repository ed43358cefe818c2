#pragma once

#include "period/period_inputs.hpp"

namespace kalvino {

// Employee and employer UIF and the skills development levy for one period.
struct UifSdl {
    Money uifEmployee = 0;
    Money uifEmployer = 0;
    Money sdl = 0;
};

// The rule the monthly, weekly and daily calculators share, each with its own UIF limit for the
// period: UIF on salary, bonus and taxable travel allowance up to the limit; SDL on that basis
// less pension and RA contributions plus commission, uncapped.
UifSdl computeUifSdl(const PeriodAmounts& a, Money taxableTA, Money limit, const PeriodSettings& s);

} // namespace kalvino
