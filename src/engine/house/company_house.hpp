#pragma once

#include "engine/model/refusal.hpp"
#include "engine/report/report_record.hpp"
#include "engine/tax/money.hpp"

#include <string>

namespace kalvino {

// The company house inputs and result, kept across openings of its window.
struct CompanyHouseState {
    Money salary = 0;
    double rooms = 0;
    Money rent = 0;
    double months = 0;
    double rate = 0; // 0.15, 0.17 or 0.18 once RACCCALC has run
    Money taxableAmount = 0;
    std::int16_t accommodation = 0; // 1 unfurnished, 2 furnished, 0 not chosen yet
    std::int16_t fuelPower = 0;     // 1 paid by the employee, 2 by the employer, 0 not chosen yet

    bool operator==(const CompanyHouseState&) const = default;
};

inline constexpr const char* kHouseMonthsMessage = "The period of use may only be between 1 and 12 months";
inline constexpr const char* kHouseMonthsTitle = "Incorrect period of use!";

// The keys of the salary, where the clerk starts again whenever the window becomes active, and of
// the months occupied, which their check's refusal names.
inline constexpr const char* kHouseSalaryKey = "salary";
inline constexpr const char* kHouseMonthsKey = "months";

// The accommodation can be occupied for 1 to 12 months of the tax year (key "months").
Check checkHouseMonths(double months);

// The taxable value of residential accommodation the employer provides: a share of the
// salary above R 20 000 (15 %, 17 % for more than three rooms furnished or with power
// supplied, 18 % furnished with power supplied), for the months occupied, less the rent the
// employee pays. Sets the rate and the taxable amount, which may be negative.
void RACCCALC(CompanyHouseState& house);

// The amount the window shows: a negative taxable amount shows as 0 (the stored amount
// stays negative and is printed so).
Money shownTaxableAmount(const CompanyHouseState& house);

// The CompHouse row a print writes from the shared state, in writing order (the declaration's
// record). The window always prints English.
ReportRecord companyHouseReportRecord(const CompanyHouseState& house, const std::string& employee,
                                      ReportLanguage language = ReportLanguage::English);

// The report file of a company house print.
const char* companyHouseReportFile(ReportLanguage language = ReportLanguage::English);

} // namespace kalvino
