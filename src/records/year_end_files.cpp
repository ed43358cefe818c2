/*
 * Reads the year-end inputs and writes its outputs. The inputs are an employer file holding one
 * JSON object, an employees file in CSV or JSON lines (chosen by extension), and each month's
 * payroll file, which runs through the "monthly" calculator's batch. A record error in the
 * employer or employees file is rethrown as a UsageError naming the file and line, so it stops the
 * run. A month's rejected records are instead collected as RejectedPay entries with their
 * messages. The certificates and the reconciliation are written as compact JSON, with bytes that
 * are not UTF-8 replaced.
 */
#include "records/year_end_files.hpp"

#include "records/csv.hpp"
#include "records/direct.hpp"
#include "records/record.hpp"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>

namespace kalvino::records {

namespace {

// The directory test comes first so that a folder is reported as such. A failed test only sets ec
// and falls through to opening, whose failure then reports errno.
std::ifstream openInputFile(const std::filesystem::path& file) {
    std::error_code ec;
    if (std::filesystem::is_directory(file, ec))
        throw UsageError("cannot read " + file.string() + ": Is a directory");
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw UsageError("cannot read " + file.string() + ": " + std::strerror(errno));
    return in;
}

// Binary mode keeps the bytes as they are. Only a stream gone bad counts as a read failure, so an
// empty file gives empty text.
std::string readWholeFile(const std::filesystem::path& file) {
    std::ifstream in = openInputFile(file);
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad())
        throw UsageError("cannot read " + file.string());
    return text.str();
}

// The longest text an identity item holds: far beyond any name, short of a runaway cell.
constexpr std::size_t kIdentityText = 120;

// The employee number is required and capped at kEmployeeNumberLength, and other text is capped at
// kIdentityText. The two days are compared with each other before either is compared with the tax
// year, so a reversed pair is reported as "last_day: before first_day".
EmployeeIdentity readEmployee(RecordReader& r) {
    EmployeeIdentity who;
    who.number = r.text("employee_number", "", kEmployeeNumberLength);
    if (who.number.empty())
        throw RecordError(
            "employee_number: missing; every employee needs the number the months' records give");
    who.surname = r.text("surname", "", kIdentityText);
    who.firstNames = r.text("first_names", "", kIdentityText);
    who.initials = r.text("initials", "", kIdentityText);
    who.idNumber = r.text("id_number", "", kIdentityText);
    who.taxNumber = r.text("tax_number", "", kIdentityText);
    // Dates are optional: an empty cell or a missing key leaves them out.
    const auto date = [&r](const char* key) -> std::optional<DayDate> {
        if (r.text(key, "", kIdentityText).empty())
            return std::nullopt;
        return r.date(key, 0);
    };
    who.birthDate = date("birth_date");
    who.firstDay = date("first_day");
    who.lastDay = date("last_day");
    r.finish();
    if (who.firstDay && who.lastDay && *who.lastDay < *who.firstDay)
        throw RecordError("last_day: before first_day");
    // Both days must lie within the tax year, bounds included: a first_day of 28/02/2011 is
    // rejected, and one of 01/03/2011 is kept.
    for (const auto& [key, day] : {std::pair{"first_day", who.firstDay}, std::pair{"last_day", who.lastDay}})
        if (day && (*day < TaxYear::first || *day > TaxYear::last))
            throw RecordError(std::string(key) + ": not within the tax year 01/03/2011 - 29/02/2012");
    return who;
}

std::string fileLine(const std::filesystem::path& file, int line) {
    return file.filename().string() + " line " + std::to_string(line);
}

// Codes 4101 to 4149 keep their cents as a decimal rand figure. Every other code becomes whole
// rand by integer division, which drops the cents: 123456 cents give 1234.56 under code 4102 but
// 1234 under code 3601.
nlohmann::ordered_json codesObject(const Certificate& c) {
    nlohmann::ordered_json codes = nlohmann::ordered_json::object();
    for (const SourceCode& s : c.codes) {
        const bool tax = s.code >= 4101 && s.code <= 4149;
        if (tax)
            codes[std::to_string(s.code)] = static_cast<double>(s.cents) / 100.0;
        else
            codes[std::to_string(s.code)] = s.cents / 100;
    }
    return codes;
}

double centsAsRand(std::int64_t cents) {
    return static_cast<double>(cents) / 100.0;
}

// Compact (indent -1) and without escaping non-ASCII characters, so UTF-8 names are written as
// they are.
std::string yearJsonText(const nlohmann::ordered_json& j) {
    // A name read from a CSV file may hold bytes that are not UTF-8: shown as U+FFFD, never fatal.
    return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

} // namespace

// The extension is compared case-insensitively, so ".CSV" is CSV. Any other ending, or none, is
// read as JSON lines.
Format formatOfFile(const std::filesystem::path& file) {
    std::string ending = file.extension().string();
    std::transform(ending.begin(), ending.end(), ending.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ending == ".csv" ? Format::Csv : Format::Jsonl;
}

EmployerDetails readEmployerFile(const std::filesystem::path& file) {
    const std::string text = readWholeFile(file);
    try {
        nlohmann::json whole = parseRecord(text);
        if (!whole.is_object())
            throw RecordError("expected one JSON object");
        EmployerDetails e;
        // The address is a list of lines; every other item is read as a record's text is.
        if (const auto address = whole.find("address"); address != whole.end()) {
            if (!address->is_null() && !address->is_array())
                throw RecordError("address: expected a list of lines");
            if (address->is_array())
                for (const nlohmann::json& line : *address) {
                    if (!line.is_string())
                        throw RecordError("address: every line must be text");
                    // The limit counts characters, not bytes, so a line in another script is held
                    // to the same 120 as a Latin one.
                    if (characterCount(line.get_ref<const std::string&>()) > kIdentityText)
                        throw RecordError("address: at most " + std::to_string(kIdentityText) +
                                          " characters a line");
                    e.address.push_back(line.get<std::string>());
                }
            whole.erase(address);
        }
        RecordReader r(std::move(whole), RecordReader::Source::Json);
        e.tradingName = r.text("trading_name", "", kIdentityText);
        e.payeReference = r.text("paye_reference", "", kIdentityText);
        e.sdlReference = r.text("sdl_reference", "", kIdentityText);
        e.uifReference = r.text("uif_reference", "", kIdentityText);
        e.contactName = r.text("contact_name", "", kIdentityText);
        e.contactPhone = r.text("contact_phone", "", kIdentityText);
        e.contactEmail = r.text("contact_email", "", kIdentityText);
        e.postalCode = r.text("postal_code", "", kIdentityText);
        e.test = r.boolean("test", false);
        r.finish();
        return e;
    } catch (const RecordError& error) {
        throw UsageError(file.string() + ": " + error.what());
    }
}

// Employee numbers must be unique across the file, and the set catches a repeat however far apart
// the two lines are. In a CSV file the first row is the header, whose names become each row's
// keys, and every cell is passed as text. A file with no rows gives no employees.
std::vector<EmployeeIdentity> readEmployeesFile(const std::filesystem::path& file) {
    const std::string text = readWholeFile(file);
    std::vector<EmployeeIdentity> employees;
    std::set<std::string> numbers;
    const auto add = [&](EmployeeIdentity who, int line) {
        if (!numbers.insert(who.number).second)
            throw UsageError(fileLine(file, line) + ": employee_number " + who.number + " is given twice");
        employees.push_back(std::move(who));
    };
    if (formatOfFile(file) == Format::Csv) {
        const std::vector<CsvRow> rows = parseCsv(text);
        if (rows.empty())
            return employees;
        if (!rows[0].error.empty())
            throw UsageError(fileLine(file, rows[0].line) + ": " + rows[0].error);
        const std::vector<std::string>& header = rows[0].cells;
        for (std::size_t k = 1; k < rows.size(); ++k) {
            const CsvRow& row = rows[k];
            try {
                if (!row.error.empty())
                    throw RecordError(row.error);
                // A short or long row is refused rather than padded, since its cells could not be
                // matched to the header's keys.
                if (row.cells.size() != header.size())
                    throw RecordError("the row has " + std::to_string(row.cells.size()) +
                                      " cells, the header " + std::to_string(header.size()));
                nlohmann::json record = nlohmann::json::object();
                for (std::size_t c = 0; c < header.size(); ++c) {
                    // A repeated header name would let a later cell overwrite an earlier one, so
                    // the first data row refuses it.
                    if (record.contains(header[c]))
                        throw RecordError(keyName(header[c]) + ": given twice in the header");
                    record[header[c]] = row.cells[c];
                }
                RecordReader r(record, RecordReader::Source::Csv);
                add(readEmployee(r), row.line);
            } catch (const RecordError& error) {
                throw UsageError(fileLine(file, row.line) + ": " + error.what());
            }
        }
        return employees;
    }
    std::istringstream lines(text);
    std::string line;
    // Blank lines are skipped but still counted, so the number reported is the file's own line.
    for (int number = 1; std::getline(lines, line); ++number) {
        if (line.find_first_not_of(" \t\r") == std::string::npos)
            continue;
        try {
            RecordReader r(parseRecord(line), RecordReader::Source::Json);
            add(readEmployee(r), number);
        } catch (const RecordError& error) {
            throw UsageError(fileLine(file, number) + ": " + error.what());
        }
    }
    return employees;
}

std::string rejectedPayText(const RejectedPay& r) {
    // A monthly run's message starts with the record's line already.
    const std::string line = "line " + std::to_string(r.line) + ": ";
    if (r.message.rfind(line, 0) == 0)
        return r.file + " " + r.message;
    return r.file + " " + line + r.message;
}

// The month's file runs through the monthly calculator's batch into an in-memory stream, with the
// summary going into pay.pay, on which keepRecords is called first. The results are read back only
// for the messages of the rejected records.
MonthPay runPayrollMonth(int month, const std::filesystem::path& file, const Setup& setup, unsigned jobs,
                         std::vector<RejectedPay>& rejected) {
    const Calculator& monthly = *findCalculator("monthly");
    MonthPay pay{month, file.filename().string(), EmployerReturn(*monthly.employerReturn)};
    pay.pay.keepRecords();
    std::ifstream in = openInputFile(file);
    const Format format = formatOfFile(file);
    BatchControl control;
    control.jobs = jobs;
    control.summary = &pay.pay;
    std::ostringstream out;
    try {
        runBatch(monthly, in, out, format, setup, nullptr, control);
    } catch (const UsageError& e) {
        throw UsageError(file.string() + ": " + e.what());
    }
    // The results name no line: the rejected ones come in the order of the rejected lines.
    const std::vector<int>& lines = pay.pay.rejectedLines();
    std::vector<std::string> messages;
    const std::string results = out.str();
    if (format == Format::Csv) {
        const std::vector<CsvRow> rows = parseCsv(results);
        for (std::size_t k = 1; k < rows.size(); ++k) {
            const std::vector<std::string>& cells = rows[k].cells;
            // A result row counts as rejected when its second-to-last cell is "false", and its
            // last cell is then the message. Row 0, the header, is skipped.
            if (cells.size() >= 2 && cells[cells.size() - 2] == "false")
                messages.push_back(cells.back());
        }
    } else {
        std::istringstream resultLines(results);
        std::string line;
        while (std::getline(resultLines, line)) {
            // Parsed without exceptions. A line that is not a JSON object is skipped, and one
            // lacking "ok" counts as accepted.
            const nlohmann::json result = nlohmann::json::parse(line, nullptr, false);
            if (result.is_object() && result.value("ok", true) == false)
                messages.push_back(result.value("error", std::string()));
        }
    }
    // The k-th message goes with the k-th rejected line. If fewer messages were found, the
    // remaining lines get an empty message.
    for (std::size_t k = 0; k < lines.size(); ++k)
        rejected.push_back({pay.file, lines[k], k < messages.size() ? messages[k] : std::string()});
    return pay;
}

// Writes one JSON line per certificate, in the year's order. An absent birth date is written as an
// empty string, and reason_code appears only when the certificate has a reason.
std::string certificatesJsonl(const YearEnd& year) {
    std::string out;
    for (const Certificate& c : year.certificates) {
        const EmployeeIdentity& who = c.employee;
        nlohmann::ordered_json j;
        j["employee_number"] = who.number;
        j["surname"] = who.surname;
        j["first_names"] = who.firstNames;
        j["initials"] = who.initials;
        j["id_number"] = who.idNumber;
        j["birth_date"] = who.birthDate ? formatDayDate(*who.birthDate) : std::string();
        j["tax_number"] = who.taxNumber;
        j["listed"] = c.listed;
        j["certificate"] = c.kind;
        j["certificate_number"] = c.number;
        if (!c.reason.empty())
            j["reason_code"] = c.reason;
        j["period_start"] = compactDate(c.from);
        j["period_end"] = compactDate(c.to);
        j["pay_periods"] = c.payPeriods;
        j["periods_worked"] = c.periodsWorked;
        j["codes"] = codesObject(c);
        out += yearJsonText(j) + '\n';
    }
    return out;
}

std::string reconciliationJson(const EmployerDetails& employer, const YearEnd& year,
                               const std::vector<MonthPay>& months) {
    nlohmann::ordered_json j;
    j["employer"] = employer.tradingName;
    j["paye_reference"] = employer.payeReference;
    j["period"] = year.period();
    j["interim"] = year.interim;
    nlohmann::ordered_json monthList = nlohmann::ordered_json::array();
    for (const MonthPay& m : months) {
        nlohmann::ordered_json one;
        one["month"] = monthKey(m.month);
        one["file"] = m.file;
        // The month's return exactly as a monthly run's --summary gives it.
        one["return"] = nlohmann::ordered_json::parse(returnJson(m.pay, "monthly"));
        monthList.push_back(one);
    }
    j["months"] = monthList;
    const ReturnFigures& s = year.year.sums();
    j["year"] = {{"employees", year.year.employees()},
                 {"rejected", year.rejected},
                 {"remuneration", centsAsRand(s.remuneration)},
                 {"taxable_allowances", centsAsRand(s.taxableAllowances)},
                 {"employees_tax", centsAsRand(s.employeesTax)},
                 {"uif_employee", centsAsRand(s.uifEmployee)},
                 {"uif_employer", centsAsRand(s.uifEmployer)},
                 {"uif_payable", centsAsRand(year.year.uifPayable())},
                 {"sdl", centsAsRand(s.sdl)},
                 {"total_payable", centsAsRand(year.year.totalPayable())}};
    std::int64_t irp5 = 0;
    // A certificate without a reason code counts as IRP5, and all the rest are counted as IT3(a).
    for (const Certificate& c : year.certificates)
        irp5 += c.reason.empty() ? 1 : 0;
    j["certificates"] = {{"count", year.certificates.size()},
                         {"irp5", irp5},
                         {"it3a", static_cast<std::int64_t>(year.certificates.size()) - irp5},
                         {"paye", centsAsRand(year.paye.certificates)},
                         {"uif", centsAsRand(year.uif.certificates)},
                         {"sdl", centsAsRand(year.sdl.certificates)}};
    nlohmann::ordered_json balance;
    // Each of PAYE, UIF and SDL is listed with its returns total and its certificates total, their
    // difference and whether they balance.
    for (const auto& [key, b] :
         {std::pair{"paye", &year.paye}, std::pair{"uif", &year.uif}, std::pair{"sdl", &year.sdl}})
        balance[key] = {{"returns", centsAsRand(b->returns)},
                        {"certificates", centsAsRand(b->certificates)},
                        {"difference", centsAsRand(b->difference())},
                        {"balances", b->balances()}};
    j["balance"] = balance;
    j["balances"] = year.balances();
    nlohmann::ordered_json unplaced = nlohmann::ordered_json::array();
    // Each unplaced record is listed by month, file and line.
    for (const UnplacedPay& u : year.unplaced)
        unplaced.push_back({{"month", monthKey(u.month)}, {"file", u.file}, {"line", u.line}});
    j["unplaced"] = unplaced;
    return yearJsonText(j) + '\n';
}

} // namespace kalvino::records
