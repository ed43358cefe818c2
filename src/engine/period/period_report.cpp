/*
 * Builds the printed record of each of the four period calculators by writing caption and value
 * fields into a ReportRecord in a fixed sequence. PeriodRecord picks the English or Afrikaans
 * caption once, at construction, and its helpers write the blocks the records share. Each report
 * function calls opening first and closing last, because closing moves the record out of the
 * builder.
 */
#include "engine/period/period_report.hpp"

namespace kalvino {

namespace {

// Builds a period record field by field, each caption given in both languages.
class PeriodRecord {
public:
    // The language is fixed here, and every later caption call picks one of its two texts from it.
    explicit PeriodRecord(ReportLanguage language) : afrikaans_(language == ReportLanguage::Afrikaans) {}

    void caption(const char* field, const char* english, const char* afrikaans) {
        record_.text(field, afrikaans_ ? afrikaans : english);
    }
    void amount(const char* field, double value) { record_.number(field, value); }
    void text(const char* field, std::string value) { record_.text(field, std::move(value)); }

    // From the type of check to the commissions: the same in every period record.
    void opening(const char* typeEnglish, const char* typeAfrikaans, const std::string& employee,
                 const PeriodAmounts& a) {
        caption("TypeAM", typeEnglish, typeAfrikaans);
        // The employee line is a single text field: the language's prefix joined to the typed
        // name, as in " For : " followed by the name.
        text("Employee", (afrikaans_ ? "Vir : " : " For : ") + employee);
        caption("Age", "Age : ", "Ouderdom : ");
        record_.int16("AgeNum", a.age);
        caption("Sal", "Remuneration/salary", "Besoldiging");
        amount("SalNum", a.salary);
        caption("DirFees", "Commissions", "Kommissie");
        amount("DirFeesNum", a.commission);
    }

    // From the bonus to the retirement annuity contributions.
    void deductions(const PeriodAmounts& a, Money medicalHeld) {
        caption("Bonus", "Bonus", "Bonus");
        amount("BonusNum", a.bonus);
        caption("MedExp", "Medical expenses", "Mediese onkoste");
        // medicalHeld is the calculation's medicalUsed, so an employee under 65 prints 0 whatever
        // was entered.
        amount("MedExpNum", medicalHeld);
        caption("PenCont", "Allowable pension contributions", "Toelaatbare pension bydrae");
        amount("PenContNum", a.pension);
        caption("RACont", "Allowable R/A contributions", "Toelaatbare U/T bydrae");
        amount("RAContNum", a.ra);
    }

    void dates(DayDate start, DayDate end) {
        caption("SDate", "Start date", "Begin datum");
        text("SDateNum", formatDayDate(start));
        caption("EDate", "End date", "Eind datum");
        text("EDateNum", formatDayDate(end));
    }

    // The period's tax, UIF and SDL of the monthly, weekly and daily records.
    void taxUifSdl(Money tax, const UifSdl& u) {
        caption("Total", "Tax deduction", "Belasting Aftrekkings");
        amount("TotalNum", tax);
        caption("UIFEMPE", "U.I.F. contribution employee", "U.I.F. bydrae werknemer");
        amount("UIFEMPENum", u.uifEmployee);
        caption("UIFEMPR", "U.I.F. contribution employer", "U.I.F. bydrae werkgewer");
        amount("UIFEMPRNum", u.uifEmployer);
        caption("SDL", "S.D.L.", "S.D.L.");
        amount("SDLNum", u.sdl);
    }

    ReportRecord closing() {
        caption("EOE", "(E.& O.E.)", "(B.& F.W.)");
        // Moves the record out, so closing must be the last call on a PeriodRecord, and EOE is
        // always the record's final field.
        return std::move(record_);
    }

private:
    bool afrikaans_;
    ReportRecord record_;
};

} // namespace

ReportRecord annualReportRecord(const AnnualInputs& in, const AnnualResult& result,
                                const std::string& employee, ReportLanguage language) {
    PeriodRecord r(language);
    r.opening("Annual Check", "Jaarlikse Inkomste", employee, in.amounts);
    r.caption("TravAll", "Travel allowance received", "Reistoelae ontvang");
    r.amount("RecBefNum", in.amounts.travelAllowance);
    r.deductions(in.amounts, result.medicalUsed);
    r.dates(in.start, in.end);
    r.caption("SITE", "SITE", "SIBW");
    r.amount("SITENum", result.site);
    r.caption("PAYE", "PAYE", "LBS");
    r.amount("PAYENum", result.paye);
    r.caption("Total", "Total", "Total");
    r.amount("TotalNum", result.total);
    return r.closing();
}

ReportRecord monthlyReportRecord(const MonthlyInputs& in, const MonthlyResult& result,
                                 const std::string& employee, ReportLanguage language) {
    PeriodRecord r(language);
    r.opening("Monthly Check", "Maandelikse Inkomste", employee, in.amounts);
    r.caption("TravAll", "Travel allowance ", "Reistoelae ");
    // Monthly prints the entered allowance as TravOne and the taxable part as TravTwo, where the
    // other records print RecBefNum alone.
    r.amount("TravOne", in.amounts.travelAllowance);
    r.amount("TravTwo", result.taxableTA);
    r.deductions(in.amounts, result.medicalUsed);
    r.dates(in.start, in.end);
    r.taxUifSdl(result.tax, result.uifSdl);
    return r.closing();
}

ReportRecord weeklyReportRecord(const WeeklyInputs& in, const WeeklyResult& result,
                                const std::string& employee, ReportLanguage language) {
    PeriodRecord r(language);
    r.opening("Weekly Check", "Weeklikse Inkomste", employee, in.amounts);
    r.caption("TravAll", "Travel allowance ", "Reistoelae ontvang");
    r.amount("RecBefNum", in.amounts.travelAllowance);
    r.deductions(in.amounts, result.medicalUsed);
    // Weekly reuses the start and end date fields for its two week counts, printed as whole
    // numbers.
    r.caption("SDate", "Normal work week", "Normale werk week");
    r.text("SDateNum", std::to_string(in.normalWeek));
    r.caption("EDate", "This work week", "Hierdie werk week");
    r.text("EDateNum", std::to_string(in.thisWeek));
    r.taxUifSdl(result.tax, result.uifSdl);
    return r.closing();
}

ReportRecord dailyReportRecord(const DailyInputs& in, const DailyResult& result, const std::string& employee,
                               ReportLanguage language) {
    PeriodRecord r(language);
    r.opening("Daily Check", "Daaglikse Inkomste", employee, in.amounts);
    r.caption("TravAll", "Travel allowance ", "Reistoelae ");
    r.amount("RecBefNum", in.amounts.travelAllowance);
    r.deductions(in.amounts, result.medicalUsed);
    // Daily prints no dates or week counts and goes straight from the deductions to the tax block.
    r.taxUifSdl(result.tax, result.uifSdl);
    return r.closing();
}

} // namespace kalvino
