#pragma once

#include "engine/tax/money.hpp"
#include "engine/tax/year_2012.hpp"

#include <cstdint>
#include <optional>
#include <string_view>

namespace kalvino {

// Annual tax before rebates for the 2012 tax year.
Money IncomeTaxTable(Money annualTaxableIncome);

// Primary rebate, plus the secondary from 65 and the tertiary from 75.
Money AgeRebate(std::int16_t age);

// Medical contributions reduce taxable income only from age 65.
constexpr bool medicalCounts(std::int16_t age) {
    return age >= year2012::kMedicalFullDeductionAge;
}

// Tax is never negative once a calculation clamps it.
constexpr Money notBelowZero(Money x) {
    return x < 0 ? 0 : x;
}

// Largest whole number not above x (also for negative x).
double Int(double x);

// Rounds to 0, 1 or 2 decimals, ties to the even digit (8 018.5 -> 8 018, 8 019.5 -> 8 020).
double Round(double x, int decimals = 0);

// Whole years of age from the numeric value of an entry: ties to even, and a value that does
// not fit a signed 16-bit whole number is refused rather than wrapped.
std::optional<std::int16_t> ageFromValue(double value);

// The numeric value of an entry's text: the number at its start (blanks between digits are
// ignored, as in "100 000"), or 0 when the text does not start with a number.
double readNumber(std::string_view text);

} // namespace kalvino
