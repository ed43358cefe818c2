#include "engine/package/ra_explanation.hpp"

#include "engine/report/templates.hpp"
#include "engine/tax/year_2012.hpp"

#include <cmath>

namespace kalvino {

RaExplanation explainRaLimits(const PackageResult& result, PackagePeriod period) {
    const double toYear = packagePeriodRules(period).periodsPerYear;
    const Money pension = result.employeePension * toYear;
    const Money a = result.raLimits.a * toYear;
    RaExplanation e;
    // A pension above R 3 500 a year leaves limit A below nothing; the line shows it as "- R".
    e.limitA = std::string("ie: ") + year2012::kRetirementAnnuityLimitAText + " - R" + formatAmount(pension) +
               (year2012::kRetirementAnnuityLimitA - pension >= 0 ? " = R" : " = - R") +
               formatAmount(std::fabs(a));
    e.limitC = "ie: R " + formatAmount(result.raLimits.base * toYear) + " X " +
               year2012::kRetirementAnnuityLimitCText + " = R" + formatAmount(result.raLimits.c * toYear);
    return e;
}

} // namespace kalvino
