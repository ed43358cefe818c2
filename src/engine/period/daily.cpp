#include "period/daily.hpp"

#include "tax/rules.hpp"

namespace kalvino {

DailyResult computeDaily(const DailyInputs& in, const PeriodSettings& settings) {
    const PeriodAmounts& a = in.amounts;
    DailyResult r;
    const Money M = medicalCounts(a.age) ? a.medical : 0.0;
    r.medicalUsed = M;
    const Money taxableTA = a.travelAllowance * settings.taRate;
    const Money dayIncome = (a.salary + a.commission) + taxableTA - M - a.pension - a.ra;
    const Money annualIncome = dayIncome * 261.0;
    const Money tableWith = IncomeTaxTable(annualIncome + a.bonus);
    const Money tableWithout = IncomeTaxTable((annualIncome + a.bonus) - a.bonus);
    const Money rebate = AgeRebate(a.age);
    r.tax = (tableWithout - rebate) / 261.0 + (tableWith - tableWithout);
    if (r.tax < 0)
        r.tax = 0;
    // UIF is limited on 200 days a year, not 261.
    const Money dailyLimit = settings.uifLimit * 12.0 / 200.0;
    r.uifSdl = computeUifSdl(a, taxableTA, dailyLimit, settings);
    return r;
}

} // namespace kalvino
