/*
 * Builds the year-end reconciliation from the month returns' kept records. computeYearEnd groups
 * each record by employee number and sums the months per employee. It turns each group into a
 * certificate of source codes and amounts, numbers the certificates, and compares the returns'
 * totals with the certificates' totals. The month inputs must have kept their records, since
 * records() is all it reads. easyFileProblems checks the employer's details and each certificate,
 * and easyFile writes the import file as code,value records each closed by 9999, then a trailer of
 * counts and sums.
 */
#include "engine/payroll/year_end.hpp"

#include "engine/period/annual.hpp"

#include <algorithm>
#include <bit>
#include <map>
#include <set>
#include <stdexcept>

namespace kalvino {

namespace {

// Written into codes 2030 and 3025 and into the prefix of each certificate number.
constexpr const char* kTransactionYear = "2012";

// The last day of the interim reconciliation's half year.
DayDate interimEnd() {
    // A fixed valid calendar date, so the optional is dereferenced directly.
    return *dayDateFromCalendar(2011, 8, 31);
}

// Unlike EmployerReturn, which only flags an overflow, the year end stops at once: any sum beyond
// 64 bits throws with the return's message.
void addCents(std::int64_t& total, std::int64_t figure) {
    if (__builtin_add_overflow(total, figure, &total))
        throw std::overflow_error(kReturnTooLarge);
}

// One employee's months added up, in shown cents.
struct PaidYear {
    PaidAmounts paid;
    std::int64_t tax = 0;
    std::int64_t uif = 0; // employee's and employer's
    std::int64_t sdl = 0;
    // Bit k stands for month index k. A second record in the same month sets the same bit, so the
    // popcount counts months paid, not records.
    unsigned months = 0; // a bit per month paid
};

void addMonth(PaidYear& y, const ReturnFigures& f) {
    PaidAmounts& p = y.paid;
    // Overwritten on each record, so the certificate's split uses the age from the record added
    // last, in the order the months are given.
    p.age = f.paid.age; // the age of the last month paid
    addCents(p.salary, f.paid.salary);
    addCents(p.commission, f.paid.commission);
    addCents(p.bonus, f.paid.bonus);
    addCents(p.travelAllowance, f.paid.travelAllowance);
    addCents(p.medical, f.paid.medical);
    addCents(p.pension, f.paid.pension);
    addCents(p.ra, f.paid.ra);
    addCents(y.tax, f.employeesTax);
    addCents(y.uif, f.uifEmployee);
    // Both UIF halves go into the one total that code 4141 carries.
    addCents(y.uif, f.uifEmployer);
    addCents(y.sdl, f.sdl);
}

// Income and deductions stand on the certificate in whole rands, the cents left out.
std::int64_t wholeRands(std::int64_t cents) {
    // Integer division truncates toward zero: 12399 cents gives 12300, and -150 gives -100.
    return cents / 100 * 100;
}

double rands(std::int64_t cents) {
    return static_cast<double>(cents) / 100.0;
}

// The year's tax split as the annual calculation splits it on the year's figures: SITE as that
// calculation shows it, never more than the tax deducted; PAYE the rest, so that the two add up
// to what the months deducted.
std::pair<std::int64_t, std::int64_t> splitTax(const PaidYear& y, DayDate from, DayDate to, double taRate) {
    // With no positive tax, nothing is split: the whole amount, zero or negative, stands as PAYE.
    if (y.tax <= 0)
        return {0, y.tax};
    AnnualInputs in;
    PeriodAmounts& a = in.amounts;
    a.age = static_cast<std::int16_t>(y.paid.age);
    a.salary = rands(y.paid.salary);
    a.commission = rands(y.paid.commission);
    a.bonus = rands(y.paid.bonus);
    a.travelAllowance = rands(y.paid.travelAllowance);
    a.medical = rands(y.paid.medical);
    a.pension = rands(y.paid.pension);
    a.ra = rands(y.paid.ra);
    in.start = from;
    in.end = to;
    // The annual calculation runs on the year's summed figures, in rand, over the certificate's
    // own from and to dates.
    const AnnualResult r = computeAnnual(in, taRate);
    // SITE is clamped into [0, tax]. With 50000 cents deducted and a computed SITE of 62000, SITE
    // becomes 50000 and PAYE 0. A SITE that shownCents refuses counts as 0, so all the tax goes to
    // PAYE.
    const std::int64_t site = std::clamp<std::int64_t>(shownCents(r.site).value_or(0), 0, y.tax);
    return {site, y.tax - site};
}

Certificate certify(const EmployeeIdentity& who, bool listed, const PaidYear& y, DayDate periodEnd,
                    double taRate) {
    Certificate c;
    c.employee = who;
    c.listed = listed;
    // The certificate runs from the later of the tax year's first day and the employee's first
    // day, to the earlier of the period's end and the last day. A missing date takes the period's
    // own bound.
    c.from = std::max(TaxYear::first, who.firstDay.value_or(TaxYear::first));
    c.to = std::min(periodEnd, who.lastDay.value_or(periodEnd));
    if (c.from > c.to) { // dates outside the period: the period itself, and the check says so
        c.from = TaxYear::first;
        c.to = periodEnd;
    }
    c.periodsWorked = std::popcount(y.months);
    // Codes hold cents but only whole rands of income, so a figure under one rand, such as 99
    // cents, gives no code at all.
    const auto income = [&c](int code, std::int64_t cents) {
        if (const std::int64_t whole = wholeRands(cents); whole != 0)
            c.codes.push_back({code, whole});
    };
    income(3601, y.paid.salary);
    income(3605, y.paid.bonus);
    income(3606, y.paid.commission);
    // The whole allowance paid: the taxable part is the assessment's to work out.
    income(3701, y.paid.travelAllowance);
    income(4001, y.paid.pension);
    income(4005, y.paid.medical);
    income(4006, y.paid.ra);
    // The sum runs over codes 4001, 4005 and 4006 as pushed above, already cut to whole rands, so
    // 4497 matches the codes shown.
    std::int64_t deductions = 0;
    for (const SourceCode& s : c.codes)
        if (s.code >= 4001 && s.code <= 4006)
            addCents(deductions, s.cents);
    if (deductions != 0)
        c.codes.push_back({4497, deductions});
    // Any nonzero tax, negative included, is split. A year with no tax gets the kIt3a kind and the
    // kBelowThreshold reason instead.
    if (y.tax != 0) {
        const auto [site, paye] = splitTax(y, c.from, c.to, taRate);
        if (site != 0)
            c.codes.push_back({4101, site});
        if (paye != 0)
            c.codes.push_back({4102, paye});
    } else {
        c.kind = kIt3a;
        c.reason = kBelowThreshold;
    }
    // UIF and SDL stand on an IT3(a) too: the reconciliation balances them as well.
    if (y.uif != 0)
        c.codes.push_back({4141, y.uif});
    if (y.sdl != 0)
        c.codes.push_back({4142, y.sdl});
    // amount returns 0 for a code that was not pushed, so missing codes add nothing to 4149.
    std::int64_t total = 0;
    for (const int code : {4101, 4102, 4141, 4142})
        addCents(total, c.amount(code));
    if (total != 0)
        c.codes.push_back({4149, total});
    return c;
}

} // namespace

// Month indexes run in tax-year order. Index 0 is calendar month 3, 9 is month 12, and 10 wraps to
// month 1 of the following year. Keys read year, a hyphen, then a two-digit month.
std::string monthKey(int month) {
    const int calendar = (month + 2) % 12 + 1;
    const int year = month < 10 ? 2011 : 2012;
    return std::to_string(year) + (calendar < 10 ? "-0" : "-") + std::to_string(calendar);
}

// Only an exact match against the twelve keys counts. Any other text, including a key without the
// leading zero, gives nullopt.
std::optional<int> monthFromKey(std::string_view key) {
    for (int month = 0; month < 12; ++month)
        if (key == monthKey(month))
            return month;
    return std::nullopt;
}

std::optional<int> monthFromFileName(std::string_view name) {
    std::string lower;
    // Only ASCII capitals are lowered, which is enough to make the month names below match
    // regardless of case.
    for (const char c : name)
        lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    // The month's number after its year first: "2011-03", "2011_03", "201103".
    std::set<int> found;
    // Each month is tried in three forms, and every match goes into a set, so two different months
    // in one name leave two entries.
    for (int month = 0; month < 12; ++month) {
        const std::string key = monthKey(month);
        for (const std::string& form :
             {key, key.substr(0, 4) + "_" + key.substr(5), key.substr(0, 4) + key.substr(5)})
            if (lower.find(form) != std::string::npos)
                found.insert(month);
    }
    // Words are tried only when no numeric form matched, so a number wins over a month name.
    if (found.empty()) {
        // Names in English and Afrikaans; "mei" and "maart" are not inside any other month's.
        static constexpr const char* kNames[12][2] = {
            {"march", "maart"},         {"april", "april"},      {"may", "mei"},
            {"june", "junie"},          {"july", "julie"},       {"august", "augustus"},
            {"september", "september"}, {"october", "oktober"},  {"november", "november"},
            {"december", "desember"},   {"january", "januarie"}, {"february", "februarie"}};
        for (int month = 0; month < 12; ++month)
            for (const char* word : kNames[month])
                if (lower.find(word) != std::string::npos)
                    found.insert(month);
    }
    // Nothing found, or more than one month (a name holding both may and june, say), gives nullopt
    // rather than a guess.
    if (found.size() != 1)
        return std::nullopt;
    return *found.begin();
}

// The first matching code wins. certify pushes only nonzero amounts, so 0 here means the code is
// absent.
std::int64_t Certificate::amount(int code) const {
    for (const SourceCode& s : codes)
        if (s.code == code)
            return s.cents;
    return 0;
}

bool Certificate::has(int code) const {
    return std::any_of(codes.begin(), codes.end(), [code](const SourceCode& s) { return s.code == code; });
}

std::string YearEnd::period() const {
    return interim ? "201108" : "201202";
}

YearEnd computeYearEnd(const EmployerDetails& employer, const std::vector<EmployeeIdentity>& employees,
                       const std::vector<MonthPay>& months, bool interim, double taRate) {
    YearEnd out;
    out.interim = interim;
    // The default columns keep uifSdl on, so the year's uifPayable sums both halves, as code 4141
    // does.
    out.year = EmployerReturn(ReturnColumns{});
    std::map<std::string, PaidYear> paid;
    std::vector<std::string> seen; // employee numbers in the order first paid
    for (const MonthPay& m : months) {
        // Rejected records are only counted; they were never kept, so they reach neither the
        // totals nor any certificate.
        out.rejected += static_cast<std::int64_t>(m.pay.rejectedLines().size());
        for (const EmployerReturn::KeptRecord& r : m.pay.records()) {
            // Every kept record goes into the year's totals, even one with no employee number.
            // Such a record is listed as unplaced and gets no certificate.
            out.year.add(r.figures);
            const std::string& number = r.figures.paid.employeeNumber;
            if (number.empty()) {
                out.unplaced.push_back({m.month, m.file, r.line});
                continue;
            }
            // try_emplace creates an empty PaidYear the first time a number appears. seen records
            // that first-paid order for the unlisted employees' certificates.
            auto [it, added] = paid.try_emplace(number);
            if (added)
                seen.push_back(number);
            addMonth(it->second, r.figures);
            // m.month must be a month index from 0 to 11 for this bit to stand for that month.
            it->second.months |= 1U << m.month;
        }
    }
    // Checked once, after all months. The per-employee sums throw on their own through addCents.
    if (!out.year.fits())
        throw std::overflow_error(kReturnTooLarge);

    const DayDate periodEnd = interim ? interimEnd() : TaxYear::last;
    std::set<std::string> listed;
    // Certificates for listed employees come first, in the employees file's order, and only for
    // those who were paid. A listed employee with no records gets none.
    for (const EmployeeIdentity& who : employees) {
        listed.insert(who.number);
        if (const auto it = paid.find(who.number); it != paid.end())
            out.certificates.push_back(certify(who, true, it->second, periodEnd, taRate));
    }
    // Numbers that were paid but are not in the employees file follow, in first-paid order. Each
    // is certified with only its number and listed set to false.
    for (const std::string& number : seen)
        if (!listed.count(number)) {
            EmployeeIdentity unknown;
            unknown.number = number;
            // The number came from seen, so operator[] finds the existing entry rather than adding
            // one.
            out.certificates.push_back(certify(unknown, false, paid[number], periodEnd, taRate));
        }

    // The employer's PAYE reference, the year and the period, then the certificate's own
    // number, zero-padded to thirty characters.
    const std::string prefix = employer.payeReference + kTransactionYear + (interim ? "08" : "02");
    // Numbered from 1 in build order. With a 10-character reference the prefix has 16 characters,
    // so certificate 1 becomes the prefix, 13 zeros and "1": 30 characters. A prefix of 30 or more
    // gets no padding, and easyFileProblems reports the length.
    for (std::size_t k = 0; k < out.certificates.size(); ++k) {
        std::string unique = std::to_string(k + 1);
        if (prefix.size() + unique.size() < 30)
            unique.insert(0, 30 - prefix.size() - unique.size(), '0');
        out.certificates[k].number = prefix + unique;
    }

    // splitTax makes SITE plus PAYE equal each employee's tax, and 4141 and 4142 carry the summed
    // UIF and SDL. Any gap between returns and certificates therefore comes from unplaced records.
    const ReturnFigures& s = out.year.sums();
    out.paye.returns = s.employeesTax;
    out.uif.returns = out.year.uifPayable();
    out.sdl.returns = s.sdl;
    for (const Certificate& c : out.certificates) {
        addCents(out.paye.certificates, c.amount(4101));
        addCents(out.paye.certificates, c.amount(4102));
        addCents(out.uif.certificates, c.amount(4141));
        addCents(out.sdl.certificates, c.amount(4142));
    }
    return out;
}

// The Luhn scheme, read from the right: every second digit left of the check digit is doubled,
// with 9 taken off a two-digit result. For "18", 8 counts 8 and 1 doubles to 2, giving 10, which
// passes. An empty string or any non-digit fails.
bool passesModulus10(std::string_view digits) {
    if (digits.empty())
        return false;
    int sum = 0;
    bool doubled = false; // every second digit from the check digit leftwards
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it < '0' || *it > '9')
            return false;
        int d = *it - '0';
        if (doubled)
            d = d * 2 > 9 ? d * 2 - 9 : d * 2;
        sum += d;
        doubled = !doubled;
    }
    return sum % 10 == 0;
}

bool validEmployerReference(std::string_view reference, char first) {
    // Exactly ten characters with the given letter first; the nine after it must be digits for the
    // check to pass.
    if (reference.size() != 10 || reference[0] != first)
        return false;
    // The reference's letter (or the 7 of PAYE) counts as a 4 in the check.
    std::string digits = "4";
    digits += reference.substr(1);
    return passesModulus10(digits);
}

std::string compactDate(DayDate date) {
    const CalendarDate c = calendarFromDayDate(date);
    // Pads to two digits, so a date comes out as YYYYMMDD.
    const auto two = [](int n) { return std::string(n < 10 ? "0" : "") + std::to_string(n); };
    return std::to_string(c.year) + two(c.month) + two(c.day);
}

std::string periodCount(int periods) {
    // Periods are written with four decimals: 12 gives "12.0000".
    return std::to_string(periods) + ".0000";
}

namespace {

bool allDigits(std::string_view text, std::size_t length) {
    return text.size() == length &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The import file quotes text but cannot hold a double quote within it.
bool quotable(std::string_view text) {
    // Line breaks are refused too, since each record of the file is a single line.
    return text.find('"') == std::string_view::npos && text.find('\n') == std::string_view::npos &&
           text.find('\r') == std::string_view::npos;
}

// The first two of the employee's first names, as code 3040 holds them.
std::string firstTwoNames(const std::string& names) {
    std::string out;
    int taken = 0;
    std::size_t at = 0;
    // Only spaces separate names, and runs of them are skipped: "  A  B C" gives "A B". A string
    // with no words gives an empty string.
    while (taken < 2) {
        const std::size_t start = names.find_first_not_of(' ', at);
        if (start == std::string::npos)
            break;
        const std::size_t end = std::min(names.find(' ', start), names.size());
        if (!out.empty())
            out += ' ';
        out.append(names, start, end - start);
        at = end;
        ++taken;
    }
    return out;
}

bool isTaxCode(int code) {
    // Amounts under these codes are written in rands and cents; all other codes in whole rands.
    return code >= 4101 && code <= 4149;
}

// One record of the import file: code,value pairs, the sum of its codes kept for the trailer.
class ImportRecord {
public:
    // The value is quoted as it stands, with no escaping; easyFileProblems reports values holding
    // a quote.
    void text(int code, const std::string& value) { put(code, '"' + value + '"'); }
    void plain(int code, const std::string& value) { put(code, value); }
    void amount(const SourceCode& s) {
        // Non-tax amounts are already whole rands, since certify cuts them, so dividing by 100
        // loses nothing.
        put(s.code, isTaxCode(s.code) ? centsText(s.cents) : std::to_string(s.cents / 100));
    }
    // put(3010, "X") followed by end gives "3010,X,9999" and adds 3010 + 9999 to codeSum for the
    // trailer.
    std::string end(std::int64_t& codeSum) {
        put(9999, "");
        codeSum += codes_;
        line_.pop_back(); // nothing after 9999
        return line_ + '\n';
    }

private:
    void put(int code, const std::string& value) {
        line_ += std::to_string(code) + ',';
        if (code != 9999)
            line_ += value + ',';
        // Every code put is counted, 9999 included.
        codes_ += code;
    }
    std::string line_;
    std::int64_t codes_ = 0;
};

} // namespace

std::vector<std::string> easyFileProblems(const EmployerDetails& e, const YearEnd& year) {
    std::vector<std::string> problems;
    // A required empty value is reported as missing. Otherwise the value, empty or not, must be
    // quotable.
    const auto employerItem = [&problems](const char* key, const std::string& value, bool required) {
        if (required && value.empty())
            problems.push_back(std::string("employer: ") + key + " is missing");
        else if (!quotable(value))
            problems.push_back(std::string("employer: ") + key + " holds a double quote or a line break");
    };
    employerItem("trading_name", e.tradingName, true);
    employerItem("contact_name", e.contactName, true);
    employerItem("contact_phone", e.contactPhone, true);
    employerItem("contact_email", e.contactEmail, false);
    employerItem("postal_code", e.postalCode, false);
    for (const std::string& line : e.address)
        employerItem("address", line, false);
    // easyFile writes only the first four address lines, so any more are reported.
    if (e.address.size() > 4)
        problems.push_back("employer: address has more than four lines");
    if (!validEmployerReference(e.payeReference, '7'))
        problems.push_back("employer: paye_reference \"" + e.payeReference +
                           "\" is not 10 digits starting with 7 that pass the modulus 10 test");
    // The SDL and UIF references are checked only when given; the PAYE reference is always
    // checked.
    if (!e.sdlReference.empty() && !validEmployerReference(e.sdlReference, 'L'))
        problems.push_back("employer: sdl_reference \"" + e.sdlReference +
                           "\" is not L and 9 digits that pass the modulus 10 test");
    if (!e.uifReference.empty() && !validEmployerReference(e.uifReference, 'U'))
        problems.push_back("employer: uif_reference \"" + e.uifReference +
                           "\" is not U and 9 digits that pass the modulus 10 test");

    std::set<std::string> numbers;
    for (const Certificate& c : year.certificates) {
        const EmployeeIdentity& who = c.employee;
        const std::string name =
            "employee " + who.number + (who.surname.empty() ? "" : " (" + who.surname + ")");
        const auto item = [&problems, &name](const char* key, const std::string& value, bool required) {
            if (required && value.empty())
                problems.push_back(name + ": " + key + " is missing");
            else if (!quotable(value))
                problems.push_back(name + ": " + key + " holds a double quote or a line break");
        };
        // An employee missing from the employees file has no details to check, so one problem is
        // reported and the rest skipped.
        if (!c.listed) {
            problems.push_back(name + ": not in the employees file");
            continue;
        }
        item("employee_number", who.number, true);
        item("surname", who.surname, true);
        item("first_names", who.firstNames, true);
        item("initials", who.initials, true);
        if (who.idNumber.empty())
            problems.push_back(name + ": id_number is missing");
        else if (!allDigits(who.idNumber, 13) || !passesModulus10(who.idNumber))
            problems.push_back(name + ": id_number \"" + who.idNumber +
                               "\" is not 13 digits that pass the modulus 10 test");
        if (!who.birthDate)
            problems.push_back(name + ": birth_date is missing");
        // A missing tax number is reported only when PAYE (code 4102) is positive.
        if (who.taxNumber.empty()) {
            if (c.amount(4102) > 0)
                problems.push_back(name + ": tax_number is missing (PAYE was deducted)");
        } else if (!allDigits(who.taxNumber, 10) || !passesModulus10(who.taxNumber)) {
            problems.push_back(name + ": tax_number \"" + who.taxNumber +
                               "\" is not 10 digits that pass the modulus 10 test");
        }
        if (c.number.size() != 30)
            problems.push_back(name + ": certificate number " + c.number + " has " +
                               std::to_string(c.number.size()) + " characters, not 30");
        // Each number is checked against those already seen, so every repeat is reported.
        if (!numbers.insert(c.number).second)
            problems.push_back(name + ": certificate number " + c.number + " is used twice");
    }
    return problems;
}

// Writes whatever the details hold, with no checks of its own: the employer record, one record per
// certificate, then the trailer.
std::string easyFile(const EmployerDetails& e, const YearEnd& year) {
    std::string out;
    std::int64_t codeSum = 0;
    std::int64_t amounts = 0;
    ImportRecord employer;
    employer.text(2010, e.tradingName);
    employer.text(2015, e.test ? "TEST" : "LIVE");
    employer.plain(2020, e.payeReference);
    // Optional employer codes are left out when empty, rather than written empty.
    if (!e.sdlReference.empty())
        employer.text(2022, e.sdlReference);
    if (!e.uifReference.empty())
        employer.text(2024, e.uifReference);
    employer.text(2025, e.contactName);
    employer.text(2026, e.contactPhone);
    if (!e.contactEmail.empty())
        employer.text(2027, e.contactEmail);
    employer.plain(2030, kTransactionYear);
    employer.plain(2031, year.period());
    // The first four address lines become codes 2061 to 2064.
    for (std::size_t k = 0; k < e.address.size() && k < 4; ++k)
        employer.text(2061 + static_cast<int>(k), e.address[k]);
    if (!e.postalCode.empty())
        employer.text(2080, e.postalCode);
    out += employer.end(codeSum);

    for (const Certificate& c : year.certificates) {
        const EmployeeIdentity& who = c.employee;
        ImportRecord r;
        r.plain(3010, c.number);
        r.text(3015, c.kind);
        r.text(3020, "A"); // an individual
        r.plain(3025, kTransactionYear);
        r.text(3030, who.surname);
        r.text(3040, firstTwoNames(who.firstNames));
        r.text(3050, who.initials);
        r.plain(3060, who.idNumber);
        if (who.birthDate)
            r.plain(3080, compactDate(*who.birthDate));
        if (!who.taxNumber.empty())
            r.plain(3100, who.taxNumber);
        r.text(3160, who.number);
        r.plain(3170, compactDate(c.from));
        r.plain(3180, compactDate(c.to));
        r.plain(3200, periodCount(c.payPeriods));
        // Periods worked are capped at the pay periods written under 3200.
        r.plain(3210, periodCount(std::min(c.periodsWorked, c.payPeriods)));
        for (const SourceCode& s : c.codes) {
            r.amount(s);
            // Every code certify builds lies in this range, tax, UIF, SDL and the 4497 and 4149
            // totals included, so the trailer's amount sums all of them in cents.
            if (s.code >= 3601 && s.code <= 4497)
                addCents(amounts, s.cents);
        }
        // certify sets a reason only for a certificate without tax; it is written after the
        // amounts.
        if (!c.reason.empty())
            r.plain(4150, c.reason);
        out += r.end(codeSum);
    }

    // The trailer counts the employer record and each certificate, then gives the sum of all codes
    // written and the sum of the amounts. Its own codes are not added in.
    const auto records = static_cast<std::int64_t>(1 + year.certificates.size());
    out += "6010," + std::to_string(records) + ",6020," + std::to_string(codeSum) + ",6030," +
           centsText(amounts) + ",9999\n";
    return out;
}

} // namespace kalvino
