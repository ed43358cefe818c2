#pragma once

#include "engine/period/period_tax.hpp"

namespace kalvino {

struct DailyInputs {
    PeriodAmounts amounts;
};

struct DailyResult {
    Money taxableTA = 0; // travel allowance x inclusion rate, unrounded
    Money tax = 0;       // the day's tax
    UifSdl uifSdl;
    Money medicalUsed = 0;
};

// The tax to deduct from one day's pay, annualised over the year's working days, with UIF and SDL.
DailyResult computeDaily(const DailyInputs& in, const PeriodSettings& settings);

} // namespace kalvino
