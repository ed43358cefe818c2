/*
 * Works out the tax to deduct from one month's pay, annualising the days worked and taxing the
 * bonus in full, and checks that a monthly period's dates fall in one month.
 */
#include "engine/period/monthly.hpp"

#include "engine/tax/rules.hpp"
#include "engine/tax/year_2012.hpp"

namespace kalvino {

Check checkMonthlyDates(DayDate start, DayDate end) {
    const CalendarDate s = calendarFromDayDate(start);
    const CalendarDate e = calendarFromDayDate(end);
    // Only the month numbers are compared; the day check that follows relies on both dates being
    // in the same month.
    if (s.month != e.month)
        return Refusal{kEndDateKey, "The Start and End dates entered must be for the same Month",
                       kIncorrectDateTitle};
    if (s.day > e.day)
        return Refusal{kStartDateKey, "The Start date entered must be before the End date",
                       kIncorrectDateTitle};
    return std::nullopt;
}

MonthlyResult computeMonthly(const MonthlyInputs& in, const PeriodSettings& settings) {
    const PeriodAmounts& a = in.amounts;
    MonthlyResult r;
    // A calendar month, from 1 for January to 12 for December.
    const int month = calendarFromDayDate(in.start).month;
    // The only February of the tax year is February 2012.
    if (month == 1 || month == 3 || month == 5 || month == 7 || month == 8 || month == 10 || month == 12)
        r.daysInMonth = 31;
    else if (month == 2)
        r.daysInMonth = year2012::kDaysInFebruary;
    else
        r.daysInMonth = 30;
    const Money M = countedMedical(a);
    r.medicalUsed = M;
    r.daysWorked = in.end - in.start + 1;
    const double dim = r.daysInMonth;
    const double dw = r.daysWorked;
    r.taxableTA = settings.taRate * a.travelAllowance;
    const Money monthIncome = periodTaxableIncome(a, r.taxableTA, M);
    // Everything but the bonus is annualised; the bonus is taxed in full in its month.
    const Money annualIncome = 12.0 * ((dim / dw) * monthIncome);
    r.rebate = AgeRebate(a.age);
    r.withBonus = IncomeTaxTable(annualIncome + a.bonus) - r.rebate;
    r.withBonus = notBelowZero(r.withBonus);
    r.withoutBonus = IncomeTaxTable((annualIncome + a.bonus) - a.bonus) - r.rebate;
    r.withoutBonus = notBelowZero(r.withoutBonus);
    const Money bonusTax = r.withBonus - r.withoutBonus;
    // The year's tax without the bonus becomes one month's share, then the share of the days
    // worked: for 15 of 30 days, withoutBonus / 12 is halved.
    r.tax = ((r.withoutBonus / 12.0) * dw) / dim + bonusTax;
    r.tax = notBelowZero(r.tax);
    r.uifSdl = computeUifSdl(a, r.taxableTA, settings.uifLimit, settings);
    return r;
}

} // namespace kalvino
