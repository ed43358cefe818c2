#pragma once

#include "engine/model/refusal.hpp"
#include "engine/report/report_record.hpp"
#include "engine/state/shared_state.hpp"

#include <string>

namespace kalvino {

inline constexpr const char* kHouseMonthsMessage = "The period of use may only be between 1 and 12 months";
inline constexpr const char* kHouseMonthsTitle = "Incorrect period of use!";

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
