#pragma once

#include "cli/calculators.hpp"

namespace kalvino::cli {

// The four salary package windows as one batch calculator: each record names its direction
// (forward, from the package; back, from the net salary required) and its period.
Calculator packageCalculator(const CalculatorEntry& entry);

} // namespace kalvino::cli
