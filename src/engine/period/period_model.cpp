/*
 * Defines the four period calculators (annual, monthly, weekly and daily) as CalculatorModel
 * values. Each model lists its input and result fields with control names, captions and report
 * field names, and supplies its check, compute, settle and return-figure hooks. A lambda fills
 * each model once, into a function-local static, on the first call, and the model is returned by
 * const reference. Shared templates build the eight amount fields, the two date fields and the
 * tax, UIF and SDL result fields from pointers to members, so one accessor template serves every
 * member. The caption and report field names are the same ones period_report.cpp writes into its
 * printed records.
 */
#include "engine/period/period_model.hpp"

#include "engine/tax/entry.hpp"
#include "engine/tax/rules.hpp"

namespace kalvino {

namespace {

// The fields the four period tables share. A field written from more than one place of these
// declarations is named here, once.
constexpr const char* kPeriodTitleField = "TypeAM";
constexpr const char* kTravelCaptionField = "TravAll";
constexpr const char* kTravelReceivedField = "RecBefNum"; // the allowance, where no taxable part is shown
constexpr const char* kFirstDayCaptionField = "SDate";    // the start date; the normal work week
constexpr const char* kFirstDayField = "SDateNum";
constexpr const char* kLastDayCaptionField = "EDate"; // the end date; this work week
constexpr const char* kLastDayField = "EDateNum";
// Annual shows its Total here and the other three windows show their tax deduction, so the field
// names are shared while the caption texts differ.
constexpr const char* kPeriodTaxCaptionField = "Total";
constexpr const char* kPeriodTaxField = "TotalNum";
// The allowance's key: the monthly window shows the taxable part on the allowance's row.
constexpr const char* kTravelAllowanceKey = "travel_allowance";

// The object names of a period window's eight amount fields, in their screen order, and what
// differs between the windows in how they are entered and printed.
struct AmountNames {
    // The object names of the eight input controls, taken in the order amountFields lists its
    // fields.
    const char* age;
    const char* salary;
    const char* commission;
    const char* bonus;
    const char* travel;
    const char* medical;
    const char* pension;
    const char* ra;
    FieldKind incomeKind; // salary, commission, bonus and travel allowance
    // The travel allowance's label, caption and report field differ by window. Monthly alone
    // reports the entered allowance to TravOne.
    const char* travelLabel;
    ReportCaption travelCaption;
    const char* travelValue;
};

// Reads one money member through a pointer to member, so a single template serves all seven money
// fields. The value is returned as the double the field interface takes.
template <typename Inputs, Money PeriodAmounts::*M> double amount(const Inputs& in) {
    return in.amounts.*M;
}
template <typename Inputs, Money PeriodAmounts::*M> void setAmount(Inputs& in, double v) {
    in.amounts.*M = v;
}
template <typename Inputs> double age(const Inputs& in) {
    return in.amounts.age;
}
// Stores 0 when ageFromValue yields no value, so an age that cannot be converted becomes 0 rather
// than keeping its old value.
template <typename Inputs> void setAge(Inputs& in, double v) {
    // The field's range keeps the value within a 16-bit whole number of years.
    in.amounts.age = ageFromValue(v).value_or(0);
}

// Age, salary, commissions, bonus, travel allowance, medical, pension and RA.
template <typename Inputs> std::vector<InputField<Inputs>> amountFields(const AmountNames& n) {
    using P = PeriodAmounts;
    // Income fields take the window's own kind: Whole for annual and monthly, Decimal for weekly
    // and daily. Medical, pension and RA are Whole in every window.
    const FieldKind income = n.incomeKind;
    const FieldKind whole = FieldKind::Whole;
    // Every amount field accepts the same symmetric range, so negative amounts can be entered.
    const double lo = -kLargestAmount;
    const double hi = kLargestAmount;
    // The age bounds are exactly the int16_t range, which PeriodAmounts::age holds. The travel
    // allowance row takes its label, caption and report field from AmountNames because those
    // differ per window.
    return {
        {"age",
         n.age,
         "Age",
         FieldKind::Age,
         -32768,
         32767,
         age<Inputs>,
         setAge<Inputs>,
         {"Age", "Age : ", "Ouderdom : "},
         "AgeNum"},
        {"salary",
         n.salary,
         "Remuneration/salary",
         income,
         lo,
         hi,
         amount<Inputs, &P::salary>,
         setAmount<Inputs, &P::salary>,
         {"Sal", "Remuneration/salary", "Besoldiging"},
         "SalNum"},
        {"commission",
         n.commission,
         "Commissions",
         income,
         lo,
         hi,
         amount<Inputs, &P::commission>,
         setAmount<Inputs, &P::commission>,
         {"DirFees", "Commissions", "Kommissie"},
         "DirFeesNum"},
        {"bonus",
         n.bonus,
         "Bonus",
         income,
         lo,
         hi,
         amount<Inputs, &P::bonus>,
         setAmount<Inputs, &P::bonus>,
         {"Bonus", "Bonus", "Bonus"},
         "BonusNum"},
        {kTravelAllowanceKey, n.travel, n.travelLabel, income, lo, hi, amount<Inputs, &P::travelAllowance>,
         setAmount<Inputs, &P::travelAllowance>, n.travelCaption, n.travelValue},
        {"medical",
         n.medical,
         "Medical aid contributions",
         whole,
         lo,
         hi,
         amount<Inputs, &P::medical>,
         setAmount<Inputs, &P::medical>,
         {"MedExp", "Medical expenses", "Mediese onkoste"},
         "MedExpNum"},
        {"pension_contributions",
         n.pension,
         "Allowable pension contributions",
         whole,
         lo,
         hi,
         amount<Inputs, &P::pension>,
         setAmount<Inputs, &P::pension>,
         {"PenCont", "Allowable pension contributions", "Toelaatbare pension bydrae"},
         "PenContNum"},
        {"ra_contributions",
         n.ra,
         "Allowable R/A contributions",
         whole,
         lo,
         hi,
         amount<Inputs, &P::ra>,
         setAmount<Inputs, &P::ra>,
         {"RACont", "Allowable R/A contributions", "Toelaatbare U/T bydrae"},
         "RAContNum"},
    };
}

// A start and an end date within the tax year.
template <typename Inputs>
void addDateFields(std::vector<InputField<Inputs>>& fields, const char* startName, const char* endName) {
    // back() is the field just pushed, so its caption and report value must be set before the next
    // push_back, which moves back() on to the end date.
    fields.push_back(taxYearDate<Inputs>(kStartDateKey, startName, "Start date", memberValue<&Inputs::start>,
                                         setMember<&Inputs::start>));
    fields.back().caption = {kFirstDayCaptionField, "Start date", "Begin datum"};
    fields.back().reportValue = kFirstDayField;
    fields.push_back(taxYearDate<Inputs>(kEndDateKey, endName, "End date", memberValue<&Inputs::end>,
                                         setMember<&Inputs::end>));
    fields.back().caption = {kLastDayCaptionField, "End date", "Eind datum"};
    fields.back().reportValue = kLastDayField;
}

template <typename Result> double tax(const Result& r) {
    return r.tax;
}
// Reads one of the three UifSdl members through a pointer to member, for any result type that has
// a uifSdl member.
template <typename Result, Money UifSdl::*M> double uifSdl(const Result& r) {
    return r.uifSdl.*M;
}

// The tax, UIF and SDL of the monthly, weekly and daily windows; the tax field's name differs.
template <typename Result> std::vector<ResultField<Result>> taxUifSdlFields(const char* taxName) {
    // The tax control's name varies by window (numMAns, sidbEdit1, sidbEdit2), while the UIF and
    // SDL control names are the same in every window that uses this list.
    return {
        {"tax",
         taxName,
         "Tax deduction",
         2,
         tax<Result>,
         {kPeriodTaxCaptionField, "Tax deduction", "Belasting Aftrekkings"},
         kPeriodTaxField},
        {"uif_employee",
         "numMAns1",
         "UIF contribution Employee",
         2,
         uifSdl<Result, &UifSdl::uifEmployee>,
         {"UIFEMPE", "U.I.F. contribution employee", "U.I.F. bydrae werknemer"},
         "UIFEMPENum"},
        {"uif_employer",
         "numMAns2",
         "UIF contribution Employer",
         2,
         uifSdl<Result, &UifSdl::uifEmployer>,
         {"UIFEMPR", "U.I.F. contribution employer", "U.I.F. bydrae werkgewer"},
         "UIFEMPRNum"},
        {"sdl", "numMAns3", "S.D.L.", 2, uifSdl<Result, &UifSdl::sdl>, {"SDL", "S.D.L.", "S.D.L."}, "SDLNum"},
    };
}

// A line of one employee's return in cents as shown; a figure beyond 64-bit cents marks the
// figures as unfit to add up.
void putCents(ReturnFigures& f, std::int64_t& line, Money figure) {
    // fits is a running AND: once any figure fails to convert, it stays false for the whole
    // ReturnFigures. The failed line itself is set to 0. For example, a figure too large for
    // 64-bit cents clears fits and writes 0.
    const std::optional<std::int64_t> cents = shownCents(figure);
    f.fits = f.fits && cents.has_value();
    line = cents.value_or(0);
}

// The lines every period calculator fills: the pay, the taxable part of the travel allowance
// (as the calculation took it) and the tax withheld.
ReturnFigures payFigures(const PeriodAmounts& a, Money taxableTA, Money tax) {
    ReturnFigures f;
    // The pay lines are kept in locals so each is converted once, then both summed into
    // remuneration and copied into the paid amounts. For example, 1000050 and 200000 cents add to
    // 1200050.
    std::int64_t salary = 0, commission = 0, bonus = 0;
    putCents(f, salary, a.salary);
    putCents(f, commission, a.commission);
    putCents(f, bonus, a.bonus);
    f.remuneration = salary + commission + bonus; // each below 1e18 when they fit
    // Taxable allowances take the calculation's taxable part, whereas paid.travelAllowance below
    // takes the amount as entered.
    putCents(f, f.taxableAllowances, taxableTA);
    putCents(f, f.employeesTax, tax);
    // What the year's tax certificate adds up: the amounts as the clerk entered them.
    PaidAmounts& p = f.paid;
    p.age = a.age;
    p.salary = salary;
    p.commission = commission;
    p.bonus = bonus;
    putCents(f, p.travelAllowance, a.travelAllowance);
    // The medical line comes from the inputs as they stand, so it is whatever the amounts hold
    // when the return is built.
    putCents(f, p.medical, a.medical);
    putCents(f, p.pension, a.pension);
    putCents(f, p.ra, a.ra);
    return f;
}

// The monthly, weekly and daily return: the period's tax, UIF and SDL.
template <typename Inputs, typename Result>
ReturnFigures periodFigures(const Inputs& in, const Setup&, const Result& r) {
    // Monthly, weekly and daily all add their UIF and SDL lines to the shared pay lines. Any
    // conversion failure among them also clears fits.
    ReturnFigures f = payFigures(in.amounts, r.taxableTA, r.tax);
    putCents(f, f.uifEmployee, r.uifSdl.uifEmployee);
    putCents(f, f.uifEmployer, r.uifSdl.uifEmployer);
    putCents(f, f.sdl, r.uifSdl.sdl);
    return f;
}

// The annual return: the tax withheld is the shown total, split into SITE and PAYE as shown.
ReturnFigures annualFigures(const AnnualInputs& in, const Setup&, const AnnualResult& r) {
    // The annual return withholds the total and records its SITE and PAYE split, and it has no UIF
    // or SDL lines.
    ReturnFigures f = payFigures(in.amounts, r.taxableTA, r.total);
    putCents(f, f.site, r.site);
    putCents(f, f.paye, r.paye);
    return f;
}

// The calculation holds the medical amount it used: 0 below age 65.
template <typename Inputs, typename Result> void settleMedical(Inputs& in, const Result& r) {
    // Overwrites the entered medical amount with the one the calculation used. For example, an age
    // of 40 with 500 entered leaves the field at 0 after settling.
    in.amounts.medical = r.medicalUsed;
}

Refusal dateRangeRefusal(const char* key, DayDate start) {
    if (std::string_view(key) == kStartDateKey)
        return {key, startDateRangeMessage(), kIncorrectDateTitle};
    // Any key other than start_date, end_date included, gets the end-date message, which quotes
    // the formatted start date.
    return {key, endDateRangeMessage(formatDayDate(start)), kIncorrectDateTitle};
}

// Adapts the shared refusal to the dateRefusal hook, taking the start date from the inputs.
template <typename Inputs> Refusal periodDateRefusal(const char* key, const Inputs& in) {
    return dateRangeRefusal(key, in.start);
}

// Both dates lie in the tax year; `earliestEnd` is the first day the end date may take.
Check checkDateRanges(DayDate start, DayDate end, DayDate earliestEnd) {
    // The start is checked first, so when both dates are out of range only the start date is
    // refused.
    if (start < TaxYear::first || start > TaxYear::last)
        return dateRangeRefusal(kStartDateKey, start);
    // The end-date refusal is given the start date, which its message quotes.
    if (end < earliestEnd || end > TaxYear::last)
        return dateRangeRefusal(kEndDateKey, start);
    return std::nullopt;
}

// earliestEnd is the start itself, so an end on the same day as the start passes.
Check checkAnnual(const AnnualInputs& in) {
    // The end date may not come before the start date.
    return checkDateRanges(in.start, in.end, in.start);
}

Check checkMonthly(const MonthlyInputs& in) {
    // Neither monthly date narrows the other: both may be any day of the tax year.
    if (Check range = checkDateRanges(in.start, in.end, TaxYear::first))
        return range;
    // Runs only after both dates pass the range check. For example, a start of 15 March and an end
    // of 2 April pass the range check but fail here for lying in two months.
    return checkMonthlyDates(in.start, in.end);
}

// Weekly has no dates to check: only the two week counts go to checkWeeklyDays.
Check checkWeekly(const WeeklyInputs& in) {
    return checkWeeklyDays(in.normalWeek, in.thisWeek);
}

// The same prefixes PeriodRecord::opening writes before the employee's name.
constexpr ReportCaption kEmployee{"Employee", " For : ", "Vir : "};
constexpr ReportCaption kClosing{"EOE", "(E.& O.E.)", "(B.& F.W.)"};

template <int WeeklyInputs::*C> double count(const WeeklyInputs& in) {
    return in.*C;
}
template <int WeeklyInputs::*C> void setCount(WeeklyInputs& in, double v) {
    // The static_cast truncates toward zero, so 4.7 is stored as 4 and -4.7 as -4. The field's
    // range of -99 to 99 fits in an int.
    in.*C = static_cast<int>(v);
}

} // namespace

const CalculatorModel<AnnualInputs, AnnualResult>& annualModel() {
    // The lambda runs once, on the first call. C++ guarantees a single initialisation of a
    // function-local static, even when first calls overlap.
    static const CalculatorModel<AnnualInputs, AnnualResult> model = [] {
        CalculatorModel<AnnualInputs, AnnualResult> m{};
        m.inputs = amountFields<AnnualInputs>(
            {"silgEdit1",
             "silgEdit2",
             "silgEdit3",
             "silgEdit4",
             "silgEdit8",
             "silgEdit5",
             "silgEdit6",
             "silgEdit7",
             FieldKind::Whole,
             "Travel allowance received",
             {kTravelCaptionField, "Travel allowance received", "Reistoelae ontvang"},
             kTravelReceivedField});
        // The two date fields follow the eight amount fields, so the start and end dates are the
        // ninth and tenth inputs.
        addDateFields(m.inputs, "dtStartDate", "dtEndDate");
        m.results = {
            {"site",
             "numAns(0)",
             "SITE",
             2,
             [](const AnnualResult& r) { return r.site; },
             {"SITE", "SITE", "SIBW"},
             "SITENum"},
            {"paye",
             "numAns(1)",
             "PAYE",
             2,
             [](const AnnualResult& r) { return r.paye; },
             {"PAYE", "PAYE", "LBS"},
             "PAYENum"},
            {"total",
             "numAns(2)",
             "Total",
             2,
             [](const AnnualResult& r) { return r.total; },
             {kPeriodTaxCaptionField, "Total", "Total"},
             kPeriodTaxField},
        };
        // All four models point to the one shared list of period setup fields.
        m.settings = &periodSetupFields();
        m.check = checkAnnual;
        // Only the inclusion rate of the five period settings changes the annual tax.
        m.compute = [](const AnnualInputs& in, const Setup& s) { return computeAnnual(in, s.TAIncRate8020); };
        m.returnFigures = annualFigures;
        m.returnColumns = {true, false};
        m.settle = settleMedical<AnnualInputs, AnnualResult>;
        // Annual leaves the entered inputs on screen after settling. Monthly, by contrast, shows
        // the settled medical amount.
        m.showsSettledInputs = false;
        m.dateRefusal = periodDateRefusal<AnnualInputs>;
        m.title = {kPeriodTitleField, "Annual Check", "Jaarlikse Inkomste"};
        m.employee = kEmployee;
        m.closing = kClosing;
        return m;
    }();
    return model;
}

const CalculatorModel<MonthlyInputs, MonthlyResult>& monthlyModel() {
    static const CalculatorModel<MonthlyInputs, MonthlyResult> model = [] {
        CalculatorModel<MonthlyInputs, MonthlyResult> m{};
        m.inputs = amountFields<MonthlyInputs>({"silgEdit9",
                                                "silgEdit10",
                                                "silgEdit11",
                                                "silgEdit12",
                                                "silgEdit13",
                                                "silgEdit15",
                                                "silgEdit16",
                                                "silgEdit17",
                                                FieldKind::Whole,
                                                "Travel Allowance R",
                                                {kTravelCaptionField, "Travel allowance ", "Reistoelae "},
                                                "TravOne"});
        addDateFields(m.inputs, "dtMStartDate", "dtMEndDate");
        // The taxable part of the allowance, in whole rand, on the allowance's own row.
        m.results = {{"taxable_travel_allowance",
                      "numMTAAns",
                      "",
                      0,
                      [](const MonthlyResult& r) { return r.taxableTA; },
                      {},
                      "TravTwo",
                      kTravelAllowanceKey}};
        // The tax, UIF and SDL fields follow the taxable allowance, with the tax control named
        // numMAns.
        for (auto& f : taxUifSdlFields<MonthlyResult>("numMAns"))
            m.results.push_back(f);
        m.settings = &periodSetupFields();
        m.check = checkMonthly;
        // Each compute builds the PeriodSettings from the current Setup, so all five period
        // settings take effect in the monthly tax.
        m.compute = [](const MonthlyInputs& in, const Setup& s) {
            return computeMonthly(in, PeriodSettings::fromSetup(s));
        };
        m.settle = settleMedical<MonthlyInputs, MonthlyResult>;
        m.returnFigures = periodFigures<MonthlyInputs, MonthlyResult>;
        // Below 65 the medical contributions do not count, and the field says so.
        m.showsSettledInputs = true;
        m.dateRefusal = periodDateRefusal<MonthlyInputs>;
        m.title = {kPeriodTitleField, "Monthly Check", "Maandelikse Inkomste"};
        m.employee = kEmployee;
        m.closing = kClosing;
        return m;
    }();
    return model;
}

const CalculatorModel<WeeklyInputs, WeeklyResult>& weeklyModel() {
    static const CalculatorModel<WeeklyInputs, WeeklyResult> model = [] {
        CalculatorModel<WeeklyInputs, WeeklyResult> m{};
        m.inputs =
            amountFields<WeeklyInputs>({"silgEdit14",
                                        "sidbEdit2",
                                        "sidbEdit3",
                                        "sidbEdit4",
                                        "sidbEdit6",
                                        "silgEdit18",
                                        "silgEdit19",
                                        "silgEdit20",
                                        FieldKind::Decimal,
                                        "Travel allowance received",
                                        {kTravelCaptionField, "Travel allowance ", "Reistoelae ontvang"},
                                        kTravelReceivedField});
        // Weekly enters two week counts in place of dates, and they reuse the start and end date
        // caption and report fields.
        m.inputs.push_back({"normal_week",
                            "silgEdit21",
                            "Normal work week",
                            FieldKind::Count,
                            -99,
                            99,
                            count<&WeeklyInputs::normalWeek>,
                            setCount<&WeeklyInputs::normalWeek>,
                            {kFirstDayCaptionField, "Normal work week", "Normale werk week"},
                            kFirstDayField});
        m.inputs.push_back({kThisWeekKey,
                            "silgEdit22",
                            "This work week",
                            FieldKind::Count,
                            -99,
                            99,
                            count<&WeeklyInputs::thisWeek>,
                            setCount<&WeeklyInputs::thisWeek>,
                            {kLastDayCaptionField, "This work week", "Hierdie werk week"},
                            kLastDayField});
        // Weekly has no taxable allowance field: its results are only the tax, UIF and SDL.
        m.results = taxUifSdlFields<WeeklyResult>("sidbEdit1");
        m.settings = &periodSetupFields();
        m.check = checkWeekly;
        m.compute = [](const WeeklyInputs& in, const Setup& s) {
            return computeWeekly(in, PeriodSettings::fromSetup(s));
        };
        m.settle = settleMedical<WeeklyInputs, WeeklyResult>;
        m.returnFigures = periodFigures<WeeklyInputs, WeeklyResult>;
        m.showsSettledInputs = false;
        m.title = {kPeriodTitleField, "Weekly Check", "Weeklikse Inkomste"};
        m.employee = kEmployee;
        m.closing = kClosing;
        return m;
    }();
    return model;
}

const CalculatorModel<DailyInputs, DailyResult>& dailyModel() {
    static const CalculatorModel<DailyInputs, DailyResult> model = [] {
        CalculatorModel<DailyInputs, DailyResult> m{};
        m.inputs = amountFields<DailyInputs>({"silgEdit23",
                                              "sidbEdit1",
                                              "sidbEdit3",
                                              "sidbEdit4",
                                              "sidbEdit6",
                                              "silgEdit24",
                                              "silgEdit25",
                                              "silgEdit26",
                                              FieldKind::Decimal,
                                              "Travel allowance received",
                                              {kTravelCaptionField, "Travel allowance ", "Reistoelae "},
                                              kTravelReceivedField});
        // The daily model has no date fields and sets no check or dateRefusal, so those members
        // keep the values m{} gave them.
        m.results = taxUifSdlFields<DailyResult>("sidbEdit2");
        m.settings = &periodSetupFields();
        m.compute = [](const DailyInputs& in, const Setup& s) {
            return computeDaily(in, PeriodSettings::fromSetup(s));
        };
        m.settle = settleMedical<DailyInputs, DailyResult>;
        m.returnFigures = periodFigures<DailyInputs, DailyResult>;
        m.showsSettledInputs = false;
        m.title = {kPeriodTitleField, "Daily Check", "Daaglikse Inkomste"};
        m.employee = kEmployee;
        m.closing = kClosing;
        return m;
    }();
    return model;
}

} // namespace kalvino
