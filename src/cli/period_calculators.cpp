/*
 * Builds the four period calculators (annual, monthly, weekly, daily) as Calculator values holding
 * a name, the result keys, a compute lambda and a form name. Each lambda reads a record through
 * RecordReader in one order: the period settings from the base setup, then the amounts shared by
 * all four, then its own keys, then r.finish(). Only after that does it run cross-field checks and
 * compute. It then fills the results by key and attaches a report closure that holds the inputs
 * and results by value.
 */
#include "cli/calculators.hpp"
#include "engine/period/annual.hpp"
#include "engine/period/daily.hpp"
#include "engine/period/monthly.hpp"
#include "engine/period/period_report.hpp"
#include "engine/period/weekly.hpp"

namespace kalvino::cli {

namespace {

// The keys every period calculator shares, with the windows' opening defaults (all 0), and
// the employee's name for the report.
PeriodAmounts readAmounts(RecordReader& r, std::string& employee) {
    PeriodAmounts a;
    a.age = r.age("age");
    a.salary = r.number("salary", 0);
    a.commission = r.number("commission", 0);
    a.bonus = r.number("bonus", 0);
    a.travelAllowance = r.number("travel_allowance", 0);
    a.medical = r.number("medical", 0);
    a.pension = r.number("pension_contributions", 0);
    a.ra = r.number("ra_contributions", 0);
    // Read last of the shared keys; only the report uses the name.
    employee = r.text("employee", "", 50);
    return a;
}

// Holds the four figures that monthly, weekly and daily share. Weekly and daily return it as their
// Outcome, and monthly copies it in after its travel-allowance figure.
Outcome taxUifSdl(Money tax, const UifSdl& u) {
    Outcome out;
    out.results["tax"] = tax;
    out.results["uif_employee"] = u.uifEmployee;
    out.results["uif_employer"] = u.uifEmployer;
    out.results["sdl"] = u.sdl;
    return out;
}

// A date key must lie in the tax year, as the date fields allow.
DayDate taxYearDate(RecordReader& r, const std::string& key, DayDate fallback, DayDate earliest,
                    const std::string& message) {
    const DayDate d = r.date(key, fallback);
    // Both bounds are inclusive. The caller picks the lower one, so annual can refuse an end
    // before its start, while the upper bound is always TaxYear::last.
    if (d < earliest || d > TaxYear::last)
        throw RecordError(key + ": " + message);
    return d;
}

// The report of a good record: the calculator's record over its inputs and results.
template <typename Inputs, typename Result>
PrintedReport periodReport(ReportRecord (*record)(const Inputs&, const Result&, const std::string&,
                                                  ReportLanguage),
                           const Inputs& in, const Result& result, const std::string& employee) {
    // Copies of the inputs, result and name travel in the lambda, so the report can be built after
    // this record's locals are gone, in whichever language is asked.
    return {employee, [=](ReportLanguage language) { return record(in, result, employee, language); }};
}

} // namespace

Calculator annualCalculator() {
    return {"annual",
            {"site", "paye", "total"},
            [](RecordReader& r, const Setup& base) {
                const Setup setup = r.periodSettings(base);
                AnnualInputs in;
                std::string employee;
                in.amounts = readAmounts(r, employee);
                // The end date may not come before the start date.
                in.start = taxYearDate(r, "start_date", in.start, TaxYear::first, startDateRangeMessage());
                // The start read just above is end_date's lower bound and is named in its message,
                // so an end_date one day before start_date is refused at end_date.
                in.end = taxYearDate(r, "end_date", in.end, in.start,
                                     endDateRangeMessage(formatDayDate(in.start)));
                r.finish();
                // Of the whole setup, only TAIncRate8020 reaches computeAnnual.
                const AnnualResult res = computeAnnual(in, setup.TAIncRate8020);
                Outcome out;
                out.results["site"] = res.site;
                out.results["paye"] = res.paye;
                out.results["total"] = res.total;
                out.report = periodReport(annualReportRecord, in, res, employee);
                return out;
            },
            "frmAnnual"};
}

Calculator monthlyCalculator() {
    return {"monthly",
            {"taxable_travel_allowance", "tax", "uif_employee", "uif_employer", "sdl"},
            [](RecordReader& r, const Setup& base) {
                // The three shorter periods turn the setup into PeriodSettings before computing.
                const PeriodSettings settings = PeriodSettings::fromSetup(r.periodSettings(base));
                MonthlyInputs in;
                std::string employee;
                in.amounts = readAmounts(r, employee);
                // Neither monthly date narrows the other: both may be any day of the tax year.
                in.start = taxYearDate(r, "start_date", in.start, TaxYear::first, startDateRangeMessage());
                // TaxYear::first, not the start, is the lower bound here. Whether the two dates
                // fit together is left to checkMonthlyDates after r.finish().
                in.end = taxYearDate(r, "end_date", in.end, TaxYear::first,
                                     endDateRangeMessage(formatDayDate(in.start)));
                r.finish();
                switch (checkMonthlyDates(in.start, in.end)) {
                // Dates in different months are blamed on end_date, and a start after the end on
                // start_date.
                case MonthlyDateCheck::NotSameMonth:
                    throw RecordError(std::string("end_date: ") + kNotSameMonthMessage);
                case MonthlyDateCheck::StartAfterEnd:
                    throw RecordError(std::string("start_date: ") + kStartAfterEndMessage);
                case MonthlyDateCheck::Ok:
                    break;
                }
                const MonthlyResult res = computeMonthly(in, settings);
                Outcome out;
                out.results["taxable_travel_allowance"] = res.taxableTA;
                const Outcome figures = taxUifSdl(res.tax, res.uifSdl);
                // Copies the four shared figures into the Outcome that already holds
                // taxable_travel_allowance.
                for (const auto& item : figures.results.items())
                    out.results[item.key()] = item.value();
                out.report = periodReport(monthlyReportRecord, in, res, employee);
                return out;
            },
            "frmMonthly"};
}

Calculator weeklyCalculator() {
    return {"weekly",
            {"tax", "uif_employee", "uif_employer", "sdl"},
            [](RecordReader& r, const Setup& base) {
                const PeriodSettings settings = PeriodSettings::fromSetup(r.periodSettings(base));
                WeeklyInputs in;
                std::string employee;
                in.amounts = readAmounts(r, employee);
                // Missing keys keep WeeklyInputs' own defaults for the two values.
                in.normalWeek = r.wholeNumber("normal_week", in.normalWeek);
                in.thisWeek = r.wholeNumber("this_week", in.thisWeek);
                r.finish();
                // The pair is checked together, and a refusal is reported against this_week.
                if (const auto refused = checkWeeklyDays(in.normalWeek, in.thisWeek))
                    throw RecordError("this_week: " + *refused);
                const WeeklyResult res = computeWeekly(in, settings);
                Outcome out = taxUifSdl(res.tax, res.uifSdl);
                out.report = periodReport(weeklyReportRecord, in, res, employee);
                return out;
            },
            "frmWeekly"};
}

Calculator dailyCalculator() {
    return {"daily",
            {"tax", "uif_employee", "uif_employer", "sdl"},
            [](RecordReader& r, const Setup& base) {
                const PeriodSettings settings = PeriodSettings::fromSetup(r.periodSettings(base));
                DailyInputs in;
                std::string employee;
                in.amounts = readAmounts(r, employee);
                // Daily has no keys beyond the shared amounts, so the record ends here.
                r.finish();
                const DailyResult res = computeDaily(in, settings);
                Outcome out = taxUifSdl(res.tax, res.uifSdl);
                out.report = periodReport(dailyReportRecord, in, res, employee);
                return out;
            },
            "frmDaily"};
}

} // namespace kalvino::cli
