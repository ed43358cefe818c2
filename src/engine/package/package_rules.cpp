/*
 * Works out the per-period pieces that the forward calculation and the back search share: car
 * benefit, medical cap and balance, RA limits and allowance, tax, UIF, the principal member count
 * and the once-off car cost. Each function converts between monthly and annual figures through the
 * given PackagePeriodRules, so one path serves both periods. No state is shared; two functions
 * write into the outcome or result they are handed.
 */
#include "engine/package/package_rules.hpp"

#include "engine/tax/rules.hpp"
#include "engine/tax/year_2012.hpp"

namespace kalvino {

// The monthly benefit is taken monthsPerPeriod times, so an annual package gets twelve months of
// it; CompCarFBRate8020 scales the maintenance-plan rate and the plain rate alike.
Money packageCarBenefit(Money carValue, const Setup& setup, const PackagePeriodRules& rules) {
    const Money monthly =
        setup.CompCarMPYesNo
            ? carValue * year2012::kCompanyCarBenefitRateMaintenancePlan * setup.CompCarFBRate8020
            : carValue * year2012::kCompanyCarBenefitRate * setup.CompCarFBRate8020;
    return monthly * rules.monthsPerPeriod;
}

PackageMedical packageMedical(double principalMembers, double additionalBeneficiaries, Money medicalAid,
                              Money medicalAidEmployer, const PackagePeriodRules& rules) {
    PackageMedical m;
    m.cap = (principalMembers * year2012::kMedicalSchemeFeesCapMember +
             additionalBeneficiaries * year2012::kMedicalSchemeFeesCapDependant) *
            rules.monthsPerPeriod;
    m.contributions = medicalAidEmployer + medicalAid;
    // With a cap of 0 and some contributions, this branch makes all of them balance and none
    // tax-free. With no contributions and a cap above 0, neither branch runs and every field but
    // cap stays 0.
    if (m.contributions >= m.cap) {
        m.balance = m.contributions - m.cap;
        m.taxFree = m.cap;
    } else if (m.contributions > 0 && m.cap > 0) {
        // Under the cap the whole contribution is tax-free, yet it still counts towards limit C.
        m.balance = m.contributions;
        m.taxFree = m.contributions;
    }
    return m;
}

bool anyFundPercentage(const Setup& setup) {
    return setup.PensionCont > 0 || setup.EmployerPenCont > 0 || setup.ProvCont > 0 ||
           setup.EmployerProvCont > 0;
}

RaLimits packageRaLimits(Money employeePension, Money cBase, const PackagePeriodRules& rules) {
    RaLimits l;
    // A goes below 0 once the pension taken to a year exceeds the fixed limit; the greatest-of
    // below then falls to B or C.
    l.a =
        (year2012::kRetirementAnnuityLimitA - rules.periodsPerYear * employeePension) / rules.periodsPerYear;
    l.b = year2012::kRetirementAnnuityLimitB / rules.periodsPerYear;
    l.base = cBase;
    l.c = year2012::kRetirementAnnuityLimitCRate * cBase;
    l.limit = l.a > l.b ? l.a : l.b;
    l.limit = l.limit > l.c ? l.limit : l.c;
    return l;
}

Money packageRaAllowed(Money raEntered, bool directive, Money limit) {
    if (directive)
        return raEntered;
    // Example: 2 000 entered against a limit of 1 500 allows 1 500; with a directive all 2 000
    // stand.
    return raEntered <= limit ? raEntered : limit;
}

PackageTax packageTax(Money taxableIncome, Money rebate, const PackagePeriodRules& rules) {
    PackageTax t;
    t.annualIncome = rules.periodsPerYear * taxableIncome;
    t.annualTax = IncomeTaxTable(notBelowZero(t.annualIncome)) - rebate;
    t.tax = notBelowZero(t.annualTax) / rules.periodsPerYear;
    return t;
}

Money packageUifCeiling(const Setup& setup, const PackagePeriodRules& rules) {
    return rules.monthsPerPeriod * setup.UIFLimit;
}

Money packageUif(Money base, Money ceiling, double percent) {
    return (base <= ceiling ? base : ceiling) * percent / 100.0;
}

double packagePrincipalMembers(PackageDirection direction, PackageOutcome& out) {
    // Back, only the returned count is rounded; out.next keeps the typed count unless it is above
    // 2.
    double count = out.next.principalMembers;
    if (direction == PackageDirection::Back)
        count = Round(count, 0);
    if (count > 2) {
        out.warnings.emplace_back(kTooManyPrincipalMembersMessage);
        count = 2;
        out.next.principalMembers = 2;
    }
    return count;
}

void packageOnceOff(const SalaryPackage& in, PackageResult& r) {
    // Reads r.noResult, so the caller must settle that flag before calling.
    r.onceOffShown = !r.noResult && in.carValue > 0 && in.carCost == 0;
    r.onceOff = r.onceOffShown ? in.carValue : 0.0;
}

} // namespace kalvino
