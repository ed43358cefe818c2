#pragma once

#include "engine/period/annual.hpp"
#include "engine/period/daily.hpp"
#include "engine/period/monthly.hpp"
#include "engine/period/weekly.hpp"
#include "engine/report/report_record.hpp"

#include <string>

namespace kalvino {

// The record each period calculator prints: the captions in the chosen language beside the
// inputs as entered and the figures of the last calculation (printing never recalculates).
// The medical amount is the one the calculation held (0 below age 65). `employee` is the name
// typed in the print panel.
ReportRecord annualReportRecord(const AnnualInputs& in, const AnnualResult& result,
                                const std::string& employee, ReportLanguage language);
ReportRecord monthlyReportRecord(const MonthlyInputs& in, const MonthlyResult& result,
                                 const std::string& employee, ReportLanguage language);
ReportRecord weeklyReportRecord(const WeeklyInputs& in, const WeeklyResult& result,
                                const std::string& employee, ReportLanguage language);
ReportRecord dailyReportRecord(const DailyInputs& in, const DailyResult& result, const std::string& employee,
                               ReportLanguage language);

} // namespace kalvino
