#pragma once

#include "engine/report/feed_tables.hpp"
#include "engine/report/report_record.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kalvino {

// A rand figure in whole cents as a window and a report show it: rounded half away from zero
// on the figure's exact value (never on a product that has itself been rounded). Empty for a
// figure that is not finite or of 1e16 rand or more (beyond what a return adds up in 64 bits).
std::optional<std::int64_t> shownCents(double rand);

// The longest employee number a record may give: what a tax certificate holds (code 3160).
inline constexpr std::size_t kEmployeeNumberLength = 25;

// What one employee was paid and had deducted in the period, for the year's tax certificate:
// the amounts as entered, each in cents as shown, and the employee's number in the payroll.
struct PaidAmounts {
    std::string employeeNumber; // empty: the record names no employee
    int age = 0;
    std::int64_t salary = 0;
    std::int64_t commission = 0;
    std::int64_t bonus = 0;
    std::int64_t travelAllowance = 0; // the whole allowance, not only its taxable part
    std::int64_t medical = 0;         // the contributions made, whatever the age
    std::int64_t pension = 0;
    std::int64_t ra = 0;
};

// What one employee's calculation adds to the employer's return, each figure in cents as the
// calculation's own result shows it.
struct ReturnFigures {
    std::int64_t remuneration = 0;      // salary, commission and bonus
    std::int64_t taxableAllowances = 0; // the taxable part of the travel allowance
    std::int64_t site = 0;              // the annual calculation's split of the tax
    std::int64_t paye = 0;
    std::int64_t employeesTax = 0; // all the tax withheld: the period's tax, or SITE and PAYE
    std::int64_t uifEmployee = 0;
    std::int64_t uifEmployer = 0;
    std::int64_t sdl = 0;
    bool fits = true; // false: a figure beyond 64-bit cents, which no return can add up
    PaidAmounts paid;
};

// Which lines of the return a calculator fills: the annual calculation splits the tax into
// SITE and PAYE and works out no UIF or SDL; the period ones give UIF and SDL.
struct ReturnColumns {
    bool sitePaye = false;
    bool uifSdl = true;
};

// The totals a clerk files for a payroll run: how many employees were computed, which records
// were rejected (by line; never summed), and the sums in cents, exact whatever the order.
class EmployerReturn {
public:
    explicit EmployerReturn(ReturnColumns columns = {}) : columns_(columns) {}

    void add(const ReturnFigures& figures);
    // The same, for the record on `line`; a return that keeps its records keeps it too.
    void add(const ReturnFigures& figures, int line);
    void reject(int line) { rejectedLines_.push_back(line); }

    // Keeps every good record's figures and line in input order: the year's end adds each
    // employee's months up to a tax certificate from them.
    struct KeptRecord {
        int line;
        ReturnFigures figures;
    };
    void keepRecords() { keeps_ = true; }
    const std::vector<KeptRecord>& records() const { return records_; }

    const ReturnColumns& columns() const { return columns_; }
    std::int64_t employees() const { return employees_; }
    const std::vector<int>& rejectedLines() const { return rejectedLines_; }
    const ReturnFigures& sums() const { return sums_; }
    std::int64_t uifPayable() const { return sums_.uifEmployee + sums_.uifEmployer; }
    // The tax, with UIF and SDL where the calculator works them out.
    std::int64_t totalPayable() const {
        return sums_.employeesTax + (columns_.uifSdl ? uifPayable() + sums_.sdl : 0);
    }
    // False when the figures were too large to add up in cents: no total can be given.
    bool fits() const { return fits_; }

private:
    ReturnColumns columns_;
    std::int64_t employees_ = 0;
    std::vector<int> rejectedLines_;
    ReturnFigures sums_;
    bool fits_ = true;
    bool keeps_ = false;
    std::vector<KeptRecord> records_;
};

// The message when a return's figures are too large to add up.
extern const char* const kReturnTooLarge;

// Cents as a figure of two decimals, without digit groups ("-1234.05"), as the return's files
// write them.
std::string centsText(std::int64_t cents);

// The return as one JSON object, and as a CSV header with one row; `calculator` names the
// calculator the run used. Lines that fill nothing for the calculator are left out (JSON) or
// empty (CSV).
std::string returnJson(const EmployerReturn& r, const std::string& calculator);
std::string returnCsv(const EmployerReturn& r, const std::string& calculator);

// The periods a return is printed for: the twelve months of the tax year (0 March 2011 to 11
// February 2012), then the whole tax year (kWholeTaxYear).
inline constexpr int kReturnPeriods = 13;
inline constexpr int kWholeTaxYear = 12;
std::string returnPeriodName(int period, ReportLanguage language);

// The report of the return, and the table its template lays out.
inline constexpr const char* kReturnReportFile = "EmpReturn.rpt";
const FeedTable& employerReturnTable();
ReportRecord employerReturnRecord(const EmployerReturn& r, int period, const std::string& employer,
                                  ReportLanguage language);

} // namespace kalvino
