#pragma once

#include "cli/calculators.hpp"

namespace kalvino::cli {

// The company car window's calculation on one vehicle or on a list of them, with the total
// adjustment to taxable income over the list, and its report of every vehicle.
Calculator companyCarCalculator(const CalculatorEntry& entry);

} // namespace kalvino::cli
