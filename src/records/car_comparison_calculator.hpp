#pragma once

#include "records/calculators.hpp"

namespace kalvino::records {

// The car comparison window's calculation: the annual tax now, with a company car and with a
// travel allowance for an own car, and its report.
Calculator carComparisonCalculator(const CalculatorEntry& entry);

} // namespace kalvino::records
