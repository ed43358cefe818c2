#include "engine/period/daily.hpp"

#include "engine/tax/rules.hpp"

namespace kalvino {

DailyResult computeDaily(const DailyInputs& in, const PeriodSettings& settings) {
    const PeriodAmounts& a = in.amounts;
    DailyResult r;
    const Money M = countedMedical(a);
    r.medicalUsed = M;
    const Money taxableTA = a.travelAllowance * settings.taRate;
    r.taxableTA = taxableTA;
    const Money dayIncome = periodTaxableIncome(a, taxableTA, M);
    const Money annualIncome = dayIncome * 261.0;
    // One day of 261 working days: dividing by 1 day of 1 leaves the amount exact.
    r.tax = spreadTaxWithBonus(annualIncome, a, 261.0, 1.0, 1.0);
    // UIF is limited on 200 days a year, not 261.
    const Money dailyLimit = settings.uifLimit * 12.0 / 200.0;
    r.uifSdl = computeUifSdl(a, taxableTA, dailyLimit, settings);
    return r;
}

} // namespace kalvino
