#pragma once

#include "engine/model/refusal.hpp"
#include "engine/period/period_tax.hpp"

namespace kalvino {

struct WeeklyInputs {
    PeriodAmounts amounts;
    int normalWeek = 7; // days in the normal work week, N
    int thisWeek = 7;   // days worked this week, W
};

struct WeeklyResult {
    Money taxableTA = 0; // travel allowance x inclusion rate, unrounded
    Money tax = 0;       // the week's tax
    UifSdl uifSdl;
    Money medicalUsed = 0;
};

// The key of the days worked this week, which the refusals of the day counts name.
inline constexpr const char* kThisWeekKey = "this_week";

// Refuses day counts that cannot be used: W may not exceed N, and a week with no days worked
// (or fewer than none) has no tax.
Check checkWeeklyDays(int normalWeek, int thisWeek);

// The tax to deduct from a week's pay, with UIF and SDL. Needs checkWeeklyDays to have passed.
WeeklyResult computeWeekly(const WeeklyInputs& in, const PeriodSettings& settings);

} // namespace kalvino
