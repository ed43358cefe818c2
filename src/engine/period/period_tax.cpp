/*
 * Shared period arithmetic for the monthly, weekly and daily calculators: taxable income, the
 * annual tax spread over periods with the bonus taxed in full, and UIF and SDL from the settings'
 * percentages.
 */
#include "engine/period/period_tax.hpp"

#include "engine/tax/rules.hpp"

namespace kalvino {

Money periodTaxableIncome(const PeriodAmounts& a, Money taxableTA, Money medical) {
    return (a.salary + a.commission) + taxableTA - medical - a.pension - a.ra;
}

Money spreadTaxWithBonus(Money annualIncome, const PeriodAmounts& a, double periodsPerYear, double worked,
                         double normal) {
    const Money tableWith = IncomeTaxTable(annualIncome + a.bonus);
    const Money tableWithout = IncomeTaxTable((annualIncome + a.bonus) - a.bonus);
    const Money rebate = AgeRebate(a.age);
    return notBelowZero(((tableWithout - rebate) / periodsPerYear * worked) / normal +
                        (tableWith - tableWithout));
}

UifSdl computeUifSdl(const PeriodAmounts& a, Money taxableTA, Money limit, const PeriodSettings& s) {
    // Commission and the deductions stay out of the UIF basis.
    const Money uifBasis = a.salary + a.bonus + taxableTA;
    // UIF is capped by the limit and SDL is not. With a basis of 20000, a limit of 15000 and 1%
    // employee UIF, the employee UIF is 150.
    const Money base = uifBasis > limit ? limit : uifBasis;
    UifSdl r;
    r.uifEmployee = base * s.employeeUif / 100.0;
    r.uifEmployer = base * s.employerUif / 100.0;
    r.sdl = (uifBasis - (a.pension + a.ra) + a.commission) * (s.skillsLevy / 100.0);
    return r;
}

} // namespace kalvino
