#include "engine/period/daily.hpp"

#include "engine/tax/rules.hpp"
#include "engine/tax/year_2012.hpp"

namespace kalvino {

DailyResult computeDaily(const DailyInputs& in, const PeriodSettings& settings) {
    const PeriodAmounts& a = in.amounts;
    DailyResult r;
    const Money M = countedMedical(a);
    r.medicalUsed = M;
    const Money taxableTA = a.travelAllowance * settings.taRate;
    r.taxableTA = taxableTA;
    const Money dayIncome = periodTaxableIncome(a, taxableTA, M);
    const Money annualIncome = dayIncome * year2012::kWorkingDaysInYear;
    // One day of the working days: dividing by 1 day of 1 leaves the amount exact.
    r.tax = spreadTaxWithBonus(annualIncome, a, year2012::kWorkingDaysInYear, 1.0, 1.0);
    // UIF is limited on fewer days a year than the working days.
    const Money dailyLimit = settings.uifLimit * 12.0 / year2012::kUifDaysInYear;
    r.uifSdl = computeUifSdl(a, taxableTA, dailyLimit, settings);
    return r;
}

} // namespace kalvino
