#include "calculators.hpp"
#include "period/annual.hpp"

namespace kalvino::cli {

namespace {

// The keys every period calculator shares, with the windows' opening defaults (all 0).
PeriodAmounts readAmounts(RecordReader& r) {
    PeriodAmounts a;
    a.age = r.age("age");
    a.salary = r.number("salary", 0);
    a.commission = r.number("commission", 0);
    a.bonus = r.number("bonus", 0);
    a.travelAllowance = r.number("travel_allowance", 0);
    a.medical = r.number("medical", 0);
    a.pension = r.number("pension_contributions", 0);
    a.ra = r.number("ra_contributions", 0);
    r.text("employee", "", 50);
    return a;
}

} // namespace

Calculator annualCalculator() {
    return {"annual", {"site", "paye", "total"}, [](RecordReader& r, const Setup& base) {
                const Setup setup = r.periodSettings(base);
                AnnualInputs in;
                in.amounts = readAmounts(r);
                in.start = r.date("start_date", TaxYear::first);
                in.end = r.date("end_date", TaxYear::last);
                r.finish();
                if (in.start < TaxYear::first || in.start > TaxYear::last)
                    throw RecordError("start_date: " + startDateRangeMessage());
                if (in.end < in.start || in.end > TaxYear::last)
                    throw RecordError("end_date: " + endDateRangeMessage(formatDayDate(in.start)));
                const AnnualResult res = computeAnnual(in, setup.TAIncRate8020);
                Outcome out;
                out.results["site"] = res.site;
                out.results["paye"] = res.paye;
                out.results["total"] = res.total;
                return out;
            }};
}

} // namespace kalvino::cli
