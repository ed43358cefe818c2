#include "period/weekly.hpp"

#include "tax/rules.hpp"

namespace kalvino {

std::optional<std::string> checkWeeklyDays(int normalWeek, int thisWeek) {
    if (thisWeek > normalWeek)
        return std::string(
            "The number of 'Normal work-week' days must be = to or larger than 'This work-week'.");
    // With no day worked the week cannot be annualised (N / W has no value).
    if (thisWeek <= 0)
        return std::string("The number of 'This work-week' days must be 1 or more.");
    return std::nullopt;
}

WeeklyResult computeWeekly(const WeeklyInputs& in, const PeriodSettings& settings) {
    const PeriodAmounts& a = in.amounts;
    WeeklyResult r;
    const Money M = medicalCounts(a.age) ? a.medical : 0.0;
    r.medicalUsed = M;
    const double N = in.normalWeek;
    const double W = in.thisWeek;
    const Money taxableTA = a.travelAllowance * settings.taRate;
    const Money weekIncome = (a.salary + a.commission) + taxableTA - M - a.pension - a.ra;
    const Money annualIncome = (52.0 * (N / W)) * weekIncome;
    const Money tableWith = IncomeTaxTable(annualIncome + a.bonus);
    const Money tableWithout = IncomeTaxTable((annualIncome + a.bonus) - a.bonus);
    const Money rebate = AgeRebate(a.age);
    // Only the week's figure is clamped: an unused share of the rebate reduces the bonus tax.
    r.tax = ((tableWithout - rebate) / 52.0 * W) / N + (tableWith - tableWithout);
    if (r.tax < 0)
        r.tax = 0;
    const Money weeklyLimit = settings.uifLimit * 12.0 / 52.0;
    r.uifSdl = computeUifSdl(a, taxableTA, weeklyLimit, settings);
    return r;
}

} // namespace kalvino
