#pragma once

#include "records/calculators.hpp"

namespace kalvino::records {

// The car allowance window's calculation on one vehicle: the travel allowance deduction by the
// actual costs or by the cost table, with the figures of the panel the window shows.
Calculator travelCalculator(const CalculatorEntry& entry);

} // namespace kalvino::records
