/*
 * Checks a week's day counts and works out the week's tax, UIF and SDL. computeWeekly needs
 * checkWeeklyDays to have passed, then annualises the week's taxable income, spreads the tax back
 * with any bonus, and measures UIF and SDL against a weekly limit.
 */
#include "engine/period/weekly.hpp"

#include "engine/tax/rules.hpp"
#include "engine/tax/year_2012.hpp"

namespace kalvino {

Check checkWeeklyDays(int normalWeek, int thisWeek) {
    constexpr const char* title = "Incorrect Number of Days";
    if (thisWeek > normalWeek)
        return Refusal{kThisWeekKey,
                       "The number of 'Normal work-week' days must be = to or larger than 'This work-week'.",
                       title};
    // With no day worked the week cannot be annualised (N / W has no value).
    if (thisWeek <= 0)
        return Refusal{kThisWeekKey, "The number of 'This work-week' days must be 1 or more.", title};
    return std::nullopt;
}

WeeklyResult computeWeekly(const WeeklyInputs& in, const PeriodSettings& settings) {
    const PeriodAmounts& a = in.amounts;
    WeeklyResult r;
    const Money M = countedMedical(a);
    r.medicalUsed = M;
    const double N = in.normalWeek;
    const double W = in.thisWeek;
    const Money taxableTA = a.travelAllowance * settings.taRate;
    r.taxableTA = taxableTA;
    const Money weekIncome = periodTaxableIncome(a, taxableTA, M);
    // Scaling by N / W treats a short week as a whole one, so 4 days worked of a normal 5 counts
    // as 1.25 weeks.
    const Money annualIncome = (year2012::kWeeksInYear * (N / W)) * weekIncome;
    r.tax = spreadTaxWithBonus(annualIncome, a, year2012::kWeeksInYear, W, N);
    // The limit is taken as monthly: times 12 gives the year's limit, which is then shared over
    // the weeks.
    const Money weeklyLimit = settings.uifLimit * 12.0 / year2012::kWeeksInYear;
    r.uifSdl = computeUifSdl(a, taxableTA, weeklyLimit, settings);
    return r;
}

} // namespace kalvino
