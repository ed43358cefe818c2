#pragma once

#include "engine/car/car_comparison.hpp"
#include "engine/car/own_car.hpp"
#include "engine/model/calculator_model.hpp"

namespace kalvino {

// One comparison: whether there was anything to compare, the figures kept with the window's
// state, the comparison's own, and the own car as the engine left it (which the print reports).
struct CarComparisonFigures {
    bool compared = false;
    CarComparisonInputs state; // the figures the comparison kept
    CarComparisonResult result;
    TravelVehicle vehicle;

    bool operator==(const CarComparisonFigures&) const = default;
};

// The keys the comparison window's own rules work on, named once: the present tax it shows
// from its inputs too, the company car's taxable amount it shows cut to whole rand, and the rows
// they follow.
inline constexpr const char* kPresentTaxableIncomeKey = "present_taxable_income";
inline constexpr const char* kPresentTaxKey = "present_tax";
inline constexpr const char* kCompanyCarTaxableKey = "company_car_taxable";

// The car comparison, declared: its figures, the own car (travel engine slot 3), the single
// payment check, CalculateCarComparison and the CarComparison record. A present taxable income
// of 0 compares nothing: "no_result" is true and every figure 0.
const CalculatorModel<CarComparisonInputs, CarComparisonFigures>& carComparisonModel();

} // namespace kalvino
