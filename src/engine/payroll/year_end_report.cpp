/*
 * Turns the year-end results into rows for the report templates. certificateTable and
 * reconciliationTable declare each template's columns once, and certificateRecord and
 * reconciliationRecord fill one record using the same field names. Every caption comes in English
 * or Afrikaans by the report language, and amounts held in cents go out as rands. The code columns
 * follow kPrintedCodes, and the month columns run from M1 (March) to M12 (February), so a record's
 * field names must be kept in step with these tables. Field names that the tables build at run
 * time are kept alive by keptName.
 */
#include "engine/payroll/year_end_report.hpp"

#include "engine/payroll/employer_return.hpp"

#include <deque>
#include <string>

namespace kalvino {

namespace {

// Any language other than Afrikaans gets the English text.
const char* say(ReportLanguage language, const char* english, const char* afrikaans) {
    return language == ReportLanguage::Afrikaans ? afrikaans : english;
}

struct CodeCaption {
    int code;
    const char* english;
    const char* afrikaans;
};

// The captions of the printed codes, in the same order as kPrintedCodes; certificateRecord fills a
// caption and an amount for each entry, so a code added to one list needs its entry in the other.
constexpr CodeCaption kCodeCaptions[] = {
    {3601, "Income", "Inkomste"},
    {3605, "Annual payment (bonus)", "Jaarlikse betaling (bonus)"},
    {3606, "Commission", "Kommissie"},
    {3701, "Travel allowance", "Reistoelae"},
    {4001, "Pension fund contributions", "Pensioenfondsbydraes"},
    {4005, "Medical aid contributions", "Mediese fondsbydraes"},
    {4006, "Retirement annuity contributions", "Uittredingsannuïteitbydraes"},
    {4497, "Total deductions", "Totale aftrekkings"},
    {4101, "SITE", "SIBW"},
    {4102, "PAYE", "LBS"},
    {4141, "U.I.F. contributions", "U.I.F. bydraes"},
    {4142, "S.D.L.", "S.D.L."},
    {4149, "Total tax, S.D.L. and U.I.F.", "Totale belasting, S.D.L. en U.I.F."},
};

// Field names made once and kept for the program's life: a table's columns name them.
const char* keptName(const std::string& name) {
    // A deque rather than a vector: appending never moves the strings already held, so every
    // pointer handed out earlier stays valid. Each call appends a new copy, even of a name already
    // kept; the tables call it only while they are built once.
    static std::deque<std::string> names;
    names.push_back(name);
    return names.back().c_str();
}

// A field named by a letter, a number and a suffix ("C3601Cap", "M1Tax"), built by appending:
// g++ 12 at -O3 warns falsely on a one-letter literal added to a number's text.
std::string numberedField(char letter, int number, const char* suffix) {
    std::string name(1, letter);
    name += std::to_string(number);
    name += suffix;
    return name;
}

std::string codeField(int code, const char* suffix) {
    return numberedField('C', code, suffix);
}

std::string monthField(int month, const char* suffix) {
    // Month 0 (March) becomes "M1Tax", and month 11 (February) becomes "M12Tax".
    return numberedField('M', month + 1, suffix);
}

double randsOf(std::int64_t cents) {
    // Cents to rands for the Double columns: 1234567 cents gives 12345.67, and a whole-rand code
    // held as 150000 gives 1500.
    return static_cast<double>(cents) / 100.0;
}

std::string periodText(DayDate from, DayDate to) {
    return formatDayDate(from) + " - " + formatDayDate(to);
}

} // namespace

const FeedTable& certificateTable() {
    // Built on the first call and kept: the fixed text columns, then a caption (Text) column and
    // an amount (Double) column for each printed code, such as "C3601Cap" and "C3601".
    static const FeedTable table = [] {
        using T = FieldType;
        FeedTable t{"TaxCert", true, {}};
        for (const char* text :
             {"Title",   "Kind",      "YearCap",  "Year",       "EmployerCap", "Employer",    "PAYERefCap",
              "PAYERef", "CertNoCap", "CertNo",   "NameCap",    "Name",        "InitialsCap", "Initials",
              "IDCap",   "ID",        "BirthCap", "Birth",      "TaxNoCap",    "TaxNo",       "EmpNoCap",
              "EmpNo",   "PeriodCap", "Period",   "PeriodsCap", "Periods",     "ReasonCap",   "Reason",
              "CodeCap", "AmountCap", "Rule",     "EOE"})
            t.columns.push_back({text, T::Text});
        for (const int code : kPrintedCodes) {
            t.columns.push_back({keptName(codeField(code, "Cap")), T::Text});
            t.columns.push_back({keptName(codeField(code, "")), T::Double});
        }
        return t;
    }();
    return table;
}

const FeedTable& reconciliationTable() {
    static const FeedTable table = [] {
        using T = FieldType;
        FeedTable t{"Recon", true, {}};
        for (const char* text :
             {"Title",    "EmployerCap", "Employer",  "PAYERefCap", "PAYERef",      "PeriodCap",  "Period",
              "MonthCap", "TaxCap",      "UIFCap",    "SDLCap",     "EmployeesCap", "ReturnsCap", "CertsCap",
              "Certs",    "DiffCap",     "StatusCap", "Status",     "Unplaced",     "Rule",       "EOE"})
            t.columns.push_back({text, T::Text});
        // Twelve months of five columns each, whatever the reconciliation covers; an interim
        // record fills only the months it was given.
        for (int m = 0; m < 12; ++m) {
            t.columns.push_back({keptName(monthField(m, "Name")), T::Text});
            t.columns.push_back({keptName(monthField(m, "Employees")), T::Text});
            t.columns.push_back({keptName(monthField(m, "Tax")), T::Double});
            t.columns.push_back({keptName(monthField(m, "UIF")), T::Double});
            t.columns.push_back({keptName(monthField(m, "SDL")), T::Double});
        }
        // For each of Tax, UIF and SDL this adds "ReturnsTax", "CertsTax", "DiffTax" and the
        // "OffTax" marker; reconciliationRecord writes exactly these names.
        for (const char* line : {"Tax", "UIF", "SDL"}) {
            for (const char* row : {"Returns", "Certs", "Diff"})
                t.columns.push_back({keptName(std::string(row) + line), T::Double});
            // Marks the line that does not balance.
            t.columns.push_back({keptName(std::string("Off") + line), T::Text});
        }
        return t;
    }();
    return table;
}

// Fills every column that certificateTable declares, for one certificate; the year of assessment
// always prints as 2012.
ReportRecord certificateRecord(const EmployerDetails& employer, const Certificate& c, ReportLanguage l) {
    const EmployeeIdentity& who = c.employee;
    ReportRecord out;
    out.text("Title", say(l, "Employee's tax certificate", "Werknemersbelastingsertifikaat"));
    out.text("Kind", c.kind);
    out.text("YearCap", say(l, "Year of assessment", "Jaar van aanslag"));
    out.text("Year", "2012");
    out.text("EmployerCap", say(l, "Employer", "Werkgewer"));
    out.text("Employer", employer.tradingName);
    out.text("PAYERefCap", say(l, "PAYE reference number", "LBS-verwysingsnommer"));
    out.text("PAYERef", employer.payeReference);
    out.text("CertNoCap", say(l, "Certificate number", "Sertifikaatnommer"));
    out.text("CertNo", c.number);
    out.text("NameCap", say(l, "Surname and first names", "Van en voorname"));
    // Surname alone when there are no first names, otherwise "Surname, First names".
    out.text("Name", who.surname + (who.firstNames.empty() ? "" : ", " + who.firstNames));
    out.text("InitialsCap", say(l, "Initials", "Voorletters"));
    out.text("Initials", who.initials);
    out.text("IDCap", say(l, "Identity number", "Identiteitsnommer"));
    out.text("ID", who.idNumber);
    out.text("BirthCap", say(l, "Date of birth", "Geboortedatum"));
    // An unknown birth date prints as empty text.
    out.text("Birth", who.birthDate ? formatDayDate(*who.birthDate) : "");
    out.text("TaxNoCap", say(l, "Income tax reference number", "Inkomstebelasting-verwysingsnommer"));
    out.text("TaxNo", who.taxNumber);
    out.text("EmpNoCap", say(l, "Employee number", "Werknemernommer"));
    out.text("EmpNo", who.number);
    out.text("PeriodCap", say(l, "Period employed", "Tydperk in diens"));
    out.text("Period", periodText(c.from, c.to));
    out.text("PeriodsCap", say(l, "Pay periods worked / in the year", "Betaalperiodes gewerk / in die jaar"));
    out.text("Periods", std::to_string(c.periodsWorked) + " / " + std::to_string(c.payPeriods));
    out.text("ReasonCap", say(l, "Reason for no tax deducted", "Rede waarom geen belasting afgetrek is nie"));
    // Empty on an IRP5; any reason code present is followed by the below-threshold caption, as in
    // "02 - remuneration below the tax threshold".
    out.text("Reason", c.reason.empty() ? ""
                                        : c.reason + " - " +
                                              say(l, "remuneration below the tax threshold",
                                                  "besoldiging onder die belastingdrempel"));
    out.text("CodeCap", say(l, "Code", "Kode"));
    out.text("AmountCap", say(l, "Amount", "Bedrag"));
    // Every printed code gets a caption and an amount; a code the certificate does not hold shows
    // 0.
    for (const CodeCaption& caption : kCodeCaptions) {
        out.text(codeField(caption.code, "Cap"), say(l, caption.english, caption.afrikaans));
        out.number(codeField(caption.code, ""), randsOf(c.amount(caption.code)));
    }
    out.text("Rule",
             say(l,
                 "Income and deductions in whole rands, the cents left out; the tax, U.I.F. and S.D.L. "
                 "to the cent.",
                 "Inkomste en aftrekkings in hele rande, sonder die sente; die belasting, U.I.F. en "
                 "S.D.L. tot die sent."));
    out.text("EOE", say(l, "(E.& O.E.)", "(B.& F.W.)"));
    return out;
}

ReportRecord reconciliationRecord(const EmployerDetails& employer, const YearEnd& year,
                                  const std::vector<MonthPay>& months, ReportLanguage l) {
    ReportRecord out;
    out.text("Title", say(l, "Employer reconciliation (EMP501)", "Werkgewersrekonsiliasie (EMP501)"));
    out.text("EmployerCap", say(l, "Employer", "Werkgewer"));
    out.text("Employer", employer.tradingName);
    out.text("PAYERefCap", say(l, "PAYE reference number", "LBS-verwysingsnommer"));
    out.text("PAYERef", employer.payeReference);
    out.text("PeriodCap", say(l, "Reconciliation period", "Rekonsiliasietydperk"));
    out.text("Period",
             year.interim
                 ? say(l, "Interim: March 2011 - August 2011", "Tussentyds: Maart 2011 - Augustus 2011")
                 : say(l, "Annual: March 2011 - February 2012", "Jaarliks: Maart 2011 - Februarie 2012"));
    out.text("MonthCap", say(l, "Month", "Maand"));
    out.text("EmployeesCap", say(l, "Employees", "Werknemers"));
    out.text("TaxCap", say(l, "PAYE", "LBS"));
    out.text("UIFCap", "U.I.F.");
    out.text("SDLCap", "S.D.L.");
    // Only the months given are filled, each keyed by its run's own month, so the other month
    // columns stay unset; the figures come from each month's return.
    for (const MonthPay& m : months) {
        const ReturnFigures& s = m.pay.sums();
        out.text(monthField(m.month, "Name"), returnPeriodName(m.month, l));
        out.text(monthField(m.month, "Employees"), std::to_string(m.pay.employees()));
        out.number(monthField(m.month, "Tax"), randsOf(s.employeesTax));
        // UIF comes from the return's payable amount, not from a field of its sums.
        out.number(monthField(m.month, "UIF"), randsOf(m.pay.uifPayable()));
        out.number(monthField(m.month, "SDL"), randsOf(s.sdl));
    }
    out.text("ReturnsCap", say(l, "Monthly returns", "Maandelikse opgawes"));
    out.text("CertsCap", say(l, "Tax certificates", "Belastingsertifikate"));
    out.text("Certs", std::to_string(year.certificates.size()));
    out.text("DiffCap", say(l, "Difference", "Verskil"));
    // True only when all three lines balance, the same test as YearEnd::balances().
    bool balances = true;
    for (const auto& [line, b] :
         {std::pair{"Tax", &year.paye}, std::pair{"UIF", &year.uif}, std::pair{"SDL", &year.sdl}}) {
        out.number(std::string("Returns") + line, randsOf(b->returns));
        out.number(std::string("Certs") + line, randsOf(b->certificates));
        out.number(std::string("Diff") + line, randsOf(b->difference()));
        // A "*" marks a line whose returns and certificates differ; the status then reads "* Does
        // not balance".
        out.text(std::string("Off") + line, b->balances() ? "" : "*");
        balances = balances && b->balances();
    }
    out.text("StatusCap", say(l, "Reconciliation", "Rekonsiliasie"));
    out.text("Status", balances ? say(l, "Balances", "Klop") : say(l, "* Does not balance", "* Klop nie"));
    std::string unplaced;
    for (const UnplacedPay& u : year.unplaced)
        unplaced +=
            (unplaced.empty() ? "" : ", ") + u.file + " " + say(l, "line ", "reël ") + std::to_string(u.line);
    if (!unplaced.empty())
        unplaced = say(l, "Pay on no certificate (no employee number): ",
                       "Besoldiging op geen sertifikaat nie (geen werknemernommer): ") +
                   unplaced;
    out.text("Unplaced", unplaced);
    out.text("Rule", say(l, "Each total adds up every employee's figure as rounded to the cent.",
                         "Elke totaal tel elke werknemer se bedrag op soos tot die sent afgerond."));
    out.text("EOE", say(l, "(E.& O.E.)", "(B.& F.W.)"));
    return out;
}

} // namespace kalvino
