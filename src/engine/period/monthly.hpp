#pragma once

#include "engine/model/refusal.hpp"
#include "engine/period/period_tax.hpp"
#include "engine/tax/daydate.hpp"

#include <string>

namespace kalvino {

struct MonthlyInputs {
    PeriodAmounts amounts;
    DayDate start = TaxYear::first;    // 01/03/2011
    DayDate end = TaxYear::first + 30; // 31/03/2011
};

struct MonthlyResult {
    int daysInMonth = 0;
    int daysWorked = 0;
    Money taxableTA = 0; // travel allowance x inclusion rate, unrounded
    Money rebate = 0;
    Money withBonus = 0;    // annual tax with the bonus, after the rebate, not below 0
    Money withoutBonus = 0; // annual tax without the bonus, after the rebate, not below 0
    Money tax = 0;          // the month's tax
    UifSdl uifSdl;
    Money medicalUsed = 0; // 0 below age 65
};

// Both dates must lie in one month, the start on or before the end.
Check checkMonthlyDates(DayDate start, DayDate end);

// The tax to deduct from a month's pay (or the part of it worked), with UIF and SDL. Needs
// checkMonthlyDates to have passed.
MonthlyResult computeMonthly(const MonthlyInputs& in, const PeriodSettings& settings);

} // namespace kalvino
