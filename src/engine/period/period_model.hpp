#pragma once

#include "engine/model/calculator_model.hpp"
#include "engine/period/annual.hpp"
#include "engine/period/daily.hpp"
#include "engine/period/monthly.hpp"
#include "engine/period/weekly.hpp"

namespace kalvino {

// The four period calculators, declared: their fields, settings, checks and reports.
const CalculatorModel<AnnualInputs, AnnualResult>& annualModel();
const CalculatorModel<MonthlyInputs, MonthlyResult>& monthlyModel();
const CalculatorModel<WeeklyInputs, WeeklyResult>& weeklyModel();
const CalculatorModel<DailyInputs, DailyResult>& dailyModel();

} // namespace kalvino
