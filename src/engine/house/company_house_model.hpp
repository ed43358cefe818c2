#pragma once

#include "engine/house/company_house.hpp"
#include "engine/model/calculator_model.hpp"

namespace kalvino {

// The figures of one RACCCALC run: the rate, the taxable amount (negative where the rent
// exceeds the value) and the amount the window shows (never below 0).
struct CompanyHouseResult {
    double rate = 0;
    Money taxableAmount = 0;
    Money shownAmount = 0;

    bool operator==(const CompanyHouseResult&) const = default;
};

// The company house, declared: its inputs, which live in the shared state, the months check,
// RACCCALC and the CompHouse record.
const CalculatorModel<CompanyHouseState, CompanyHouseResult>& companyHouseModel();

} // namespace kalvino
