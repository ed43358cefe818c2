#pragma once

#include "common/declared_cases.hpp"
#include "engine/vehicle/car_allowance_model.hpp"

#include <string>
#include <vector>

namespace kalvino::test {

// One car allowance claim as a clerk enters it and the figures it must give, the same through
// the engine, the window and kalvino-calc. Inputs go by kalvino-calc's keys as typed ("1" or "0"
// for a box, a date as "dd/mm/yyyy"); figures by the result keys at full precision, 0 where a
// case names none. The cost table's figures come from the 2012 vehicle cost table.
struct TravelCase {
    const char* name;
    std::vector<std::pair<const char*, const char*>> inputs;
    std::vector<std::pair<const char*, double>> figures;
};

inline const std::vector<TravelCase>& travelCases() {
    static const std::vector<TravelCase> cases{
        // R 100 000 car, 20 000 km of which 10 000 business, the whole year: 290.8 c/km.
        {"cost table, the whole year",
         {{"original_value", "100000"}, {"close_km", "20000"}, {"business_km", "10000"}},
         {{"period_days", 366},
          {"business_km", 10000},
          {"private_km", 10000},
          {"total_km", 20000},
          {"fixed_cost", 38726},
          {"fixed_cost_per_km", 193.63},
          {"fuel_cost_per_km", 68.0},
          {"maintenance_cost_per_km", 29.2},
          {"total_cost_per_km", 290.8},
          {"deduction", 29083}}},
        // Half a year of a R 150 000 car: the fixed cost per km for 182 of 366 days.
        {"cost table, from 01/09/2011",
         {{"original_value", "150000"},
          {"close_km", "30000"},
          {"business_km", "20000"},
          {"start_date", "01/09/2011"}},
         {{"period_days", 182},
          {"business_km", 20000},
          {"private_km", 10000},
          {"total_km", 30000},
          {"fixed_cost", 52594},
          {"fixed_cost_per_km", 87.1776},
          {"fuel_cost_per_km", 0.713 * 100},
          {"maintenance_cost_per_km", 0.319 * 100},
          {"total_cost_per_km", 190.4},
          {"deduction", 38075.52}}},
        // Fuel paid by the employer: no fuel rate.
        {"cost table, fuel paid by the employer",
         {{"original_value", "150000"},
          {"close_km", "30000"},
          {"business_km", "20000"},
          {"include_fuel", "0"}},
         {{"period_days", 366},
          {"business_km", 20000},
          {"private_km", 10000},
          {"total_km", 30000},
          {"fixed_cost", 52594},
          {"fixed_cost_per_km", 175.3133},
          {"maintenance_cost_per_km", 0.319 * 100},
          {"total_cost_per_km", 207.2},
          {"deduction", 41442.66}}},
        // The claim never exceeds the allowance received.
        {"cost table, capped at the allowance",
         {{"original_value", "250000"},
          {"allowance", "30000"},
          {"close_km", "40000"},
          {"open_km", "10000"},
          {"business_km", "25000"}},
         {{"period_days", 366},
          {"business_km", 25000},
          {"private_km", 5000},
          {"total_km", 30000},
          {"fixed_cost", 79185},
          {"fixed_cost_per_km", 263.95},
          {"fuel_cost_per_km", 87.0},
          {"maintenance_cost_per_km", 44.7},
          {"total_cost_per_km", 395.6},
          {"deduction", 30000}}},
        // Without a log-book distance there is no table claim.
        {"cost table, no business distance",
         {{"original_value", "150000"}, {"close_km", "30000"}},
         {{"period_days", 366}}},
        // The business share of R 20 000 is R 8 000, capped to the R 6 000 allowance.
        {"actual costs, capped at the allowance",
         {{"accurate_records", "1"},
          {"original_value", "150000"},
          {"allowance", "6000"},
          {"close_km", "30000"},
          {"business_km", "12000"},
          {"fuel", "10000"},
          {"repairs", "2000"},
          {"insurance", "3000"},
          {"wear_and_tear", "5000"}},
         {{"period_days", 366},
          {"business_km", 12000},
          {"private_km", 18000},
          {"total_km", 30000},
          {"total_costs", 20000},
          {"private_use", 12000},
          {"deduction", 6000}}},
    };
    return cases;
}

inline const InputField<CarAllowanceInputs>& travelInput(const std::string& key) {
    return declaredField(carAllowanceModel().inputs, key);
}

} // namespace kalvino::test
