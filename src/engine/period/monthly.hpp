#pragma once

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

enum class MonthlyDateCheck { Ok, NotSameMonth, StartAfterEnd };

// Both dates must lie in one month, the start on or before the end.
MonthlyDateCheck checkMonthlyDates(DayDate start, DayDate end);
inline constexpr const char* kNotSameMonthMessage =
    "The Start and End dates entered must be for the same Month";
inline constexpr const char* kStartAfterEndMessage = "The Start date entered must be before the End date";

// The tax to deduct from a month's pay (or the part of it worked), with UIF and SDL. Needs
// checkMonthlyDates to have passed.
MonthlyResult computeMonthly(const MonthlyInputs& in, const PeriodSettings& settings);

} // namespace kalvino
