#pragma once

#include "engine/payroll/year_end.hpp"
#include "engine/settings/setup.hpp"
#include "records/batch.hpp"

#include <filesystem>
#include <string>
#include <vector>

namespace kalvino::records {

// The files of a tax year's end, read and written the same way by kalvino-calc year-end and the
// batch window. A file that cannot be read whole is a UsageError naming the file (and the line).

// employer.json: trading_name, paye_reference, sdl_reference, uif_reference, contact_name,
// contact_phone, contact_email, address (a list of lines), postal_code, test (true for a TEST
// import file).
EmployerDetails readEmployerFile(const std::filesystem::path& file);

// The employees file, CSV (a header row) or JSONL by its name's ending: one row per employee,
// employee_number, surname, first_names, initials, id_number, birth_date, tax_number, first_day,
// last_day (dates "dd/mm/yyyy"). An employee number given twice is refused.
std::vector<EmployeeIdentity> readEmployeesFile(const std::filesystem::path& file);

// CSV for a name ending in ".csv" (any case), otherwise JSONL.
Format formatOfFile(const std::filesystem::path& file);

// A record of a month's payroll that was rejected, with the message a monthly run gives it.
struct RejectedPay {
    std::string file;
    int line;
    std::string message;
};

// "march.csv line 4: salary: expected a number, got "abc"": the run's own message, named by
// its file.
std::string rejectedPayText(const RejectedPay& rejected);

// Computes one month's payroll file through the monthly calculator exactly as a monthly run does,
// adding up its return and keeping each good record; each rejected record is added to `rejected`.
MonthPay runPayrollMonth(int month, const std::filesystem::path& file, const Setup& setup, unsigned jobs,
                         std::vector<RejectedPay>& rejected);

// The certificates, one JSON object a line, and the reconciliation as one JSON object.
std::string certificatesJsonl(const YearEnd& year);
std::string reconciliationJson(const EmployerDetails& employer, const YearEnd& year,
                               const std::vector<MonthPay>& months);

} // namespace kalvino::records
