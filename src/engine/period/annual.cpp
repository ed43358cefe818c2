/*
 * Works out a year's income tax from the period's amounts and splits it into SITE and PAYE. A part
 * year is annualised over the days employed, and the year's tax is then scaled back to those days.
 * The bonus is never annualised: its tax, the difference between the tax with and without it, is
 * added in full. With commission or a travel allowance, SITE is taken from salary alone; otherwise
 * it comes from the same income as the tax.
 */
#include "engine/period/annual.hpp"

#include "engine/tax/rules.hpp"
#include "engine/tax/year_2012.hpp"

namespace kalvino {

AnnualResult computeAnnual(const AnnualInputs& in, double rate) {
    const PeriodAmounts& a = in.amounts;
    AnnualResult r;
    const double S = a.salary, C = a.commission, B = a.bonus, T = a.travelAllowance;
    const double P = a.pension, R = a.ra;
    const double M = countedMedical(a);
    r.medicalUsed = M;
    r.taxableTA = T * rate;

    const Money rebate = AgeRebate(a.age);
    // Days employed, counting both ends, so start == end is one day.
    const double days = static_cast<double>(in.end - in.start + 1);
    const bool fullYear = days >= TaxYear::days;
    // For a part year each amount is multiplied by kDaysInYear / days: employed for half of
    // kDaysInYear, R100 becomes R200.
    auto annualise = [&](Money amount) { return fullYear ? amount : amount * year2012::kDaysInYear / days; };
    // SITE is only ever the first R45 of the year's tax, and nothing from 65.
    const Money cap = a.age < year2012::kSecondaryRebateAge ? year2012::kSiteCap : 0.0;

    Money site = 0, paye = 0, total = 0, taxNoBonus = 0;
    // With commission or travel allowance, SITE is estimated on salary less deductions only, while
    // the year's tax uses the whole income.
    if (C + T > 0) {
        Money siteTax = IncomeTaxTable(annualise(S - M - P - R)) - rebate;
        siteTax = notBelowZero(siteTax);
        const Money siteEst = siteTax >= cap ? cap : siteTax;
        const Money income = annualise(T * rate + S + C - M - P - R);
        Money withBonus = Int(IncomeTaxTable(income + B) - rebate);
        Money withoutBonus = Int(IncomeTaxTable(income) - rebate);
        withBonus = notBelowZero(withBonus);
        withoutBonus = notBelowZero(withoutBonus);
        const Money bonusTax = withBonus - withoutBonus;
        total = withoutBonus;
        taxNoBonus = withoutBonus;
        site = siteEst + bonusTax >= cap ? cap : siteEst;
        paye = total - site;
        // In the full year, the bonus tax joins SITE only when the total with it stays below the
        // cap; otherwise PAYE takes it.
        if (fullYear) {
            total = total + bonusTax;
            if (total < cap)
                site = site + bonusTax;
            else
                paye = paye + bonusTax;
        } else {
            // The annualised tax is scaled back by days / kDaysInYear, but the bonus tax is added
            // unscaled.
            total = days * total / year2012::kDaysInYear + bonusTax;
            if (taxNoBonus + bonusTax <= cap) {
                site = days * site / year2012::kDaysInYear + bonusTax;
                paye = days * paye / year2012::kDaysInYear;
            } else {
                site = days * site / year2012::kDaysInYear;
                paye = days * paye / year2012::kDaysInYear + bonusTax;
            }
        }
    } else {
        const Money income = annualise(S - M - P - R);
        Money withBonus = IncomeTaxTable(income + B) - rebate;
        Money withoutBonus = IncomeTaxTable(income) - rebate;
        withBonus = notBelowZero(withBonus);
        withoutBonus = notBelowZero(withoutBonus);
        const Money bonusTax = withBonus - withoutBonus;
        total = withoutBonus;
        taxNoBonus = withoutBonus;
        site = total + bonusTax >= cap ? cap : total;
        paye = total - site;
        if (fullYear) {
            total = total + bonusTax;
            if (total < cap) {
                site = site + bonusTax;
                paye = 0;
            } else {
                paye = paye + bonusTax;
            }
        } else {
            total = days * total / year2012::kDaysInYear + bonusTax;
            if (taxNoBonus + bonusTax <= cap) {
                site = days * site / year2012::kDaysInYear + bonusTax;
            } else {
                site = days * site / year2012::kDaysInYear;
                paye = days * paye / year2012::kDaysInYear + bonusTax;
            }
        }
    }
    total = notBelowZero(total);
    site = notBelowZero(site);
    paye = notBelowZero(paye);
    // SITE is part of the tax and can never exceed it; the part-year bonus rule could push it over.
    if (site > total)
        site = total;
    r.site = site;
    r.paye = paye;
    r.total = total;
    r.taxNoBonus = taxNoBonus;
    return r;
}

} // namespace kalvino
