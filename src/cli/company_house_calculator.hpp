#pragma once

#include "cli/calculators.hpp"

namespace kalvino::cli {

// The company house window's calculation on one record: the accommodation's taxable value.
Calculator companyHouseCalculator(const CalculatorEntry& entry);

} // namespace kalvino::cli
