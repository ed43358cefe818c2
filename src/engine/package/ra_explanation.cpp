#include "engine/package/ra_explanation.hpp"

#include "engine/report/templates.hpp"

#include <cmath>

namespace kalvino {

RaExplanation explainRaLimits(const PackageResult& result, PackagePeriod period) {
    const double toYear = packagePeriodRules(period).periodsPerYear;
    const Money pension = result.employeePension * toYear;
    const Money a = result.raLimits.a * toYear;
    RaExplanation e;
    // A pension above R 3 500 a year leaves limit A below nothing; the line shows it as "- R".
    e.limitA = "ie: R 3 500 - R" + formatAmount(pension) + (3500.0 - pension >= 0 ? " = R" : " = - R") +
               formatAmount(std::fabs(a));
    e.limitC = "ie: R " + formatAmount(result.raLimits.base * toYear) + " X 15% = R" +
               formatAmount(result.raLimits.c * toYear);
    return e;
}

} // namespace kalvino
