#pragma once

#include "records/calculators.hpp"

namespace kalvino::records {

// The company house window's calculation on one record: the accommodation's taxable value.
Calculator companyHouseCalculator(const CalculatorEntry& entry);

} // namespace kalvino::records
