#pragma once

#include "common/declared_cases.hpp"
#include "engine/car/company_car_fields.hpp"

#include <string>
#include <vector>

namespace kalvino::test {

// One company car, the only vehicle of its list, as a clerk enters it, and the figures it must
// give, the same through the engine, the window and kalvino-calc. Inputs go by kalvino-calc's
// keys as typed ("1" ticks a box, a date as "dd/mm/yyyy"); figures by the result keys, whole
// rand, kilometres or days, worked by hand. The total adjustment of a one-vehicle list is its
// adjustment.
struct CompanyCarCase {
    const char* name;
    std::vector<std::pair<const char*, const char*>> inputs;
    std::vector<std::pair<const char*, double>> figures;
};

inline const std::vector<CompanyCarCase>& companyCarCases() {
    static const std::vector<CompanyCarCase> cases{
        // 3.5 % of R 200 000 for the year is 84 000; 18 000 of 30 000 km private leaves 50 400;
        // the business share of the fuel is 4 000.
        {"worked figures",
         {{"price", "200000"},
          {"total_distance", "30000"},
          {"business_distance", "12000"},
          {"actual_fuel", "10000"},
          {"code_3802", "70000"},
          {"log_book", "1"}},
         {{"days", 366},
          {"total_distance", 30000},
          {"business_distance", 12000},
          {"private_distance", 18000},
          {"true_inclusion", 50400},
          {"fuel_component", 0},
          {"fuel_claim", 4000},
          {"additional_expenses", 0},
          {"fuel_expenses", 4000},
          {"less_3802", 70000},
          {"adjustment", -23600}}},
        {"maintenance plan: 3.25 %",
         {{"price", "300000"}, {"total_distance", "20000"}, {"maintenance_plan", "1"}},
         {{"true_inclusion", 117000}, {"adjustment", 117000}}},
        {"no maintenance plan: 3.5 %",
         {{"price", "300000"}, {"total_distance", "20000"}},
         {{"true_inclusion", 126000}, {"adjustment", 126000}}},
        {"used from 01/09/2011",
         {{"price", "200000"}, {"total_distance", "10000"}, {"start_date", "01/09/2011"}},
         {{"days", 182}, {"true_inclusion", 41770}}},
        // 10 000 km at R 0.713 is 7 130, of which the business 4 000 km claim 2 852.
        {"SARS table at 0.713 per km",
         {{"price", "150000"},
          {"total_distance", "10000"},
          {"business_distance", "4000"},
          {"log_book", "1"},
          {"sars_table", "1"}},
         {{"true_inclusion", 37800},
          {"fuel_component", 7130},
          {"fuel_claim", 2852},
          {"fuel_expenses", 2852},
          {"adjustment", 34948}}},
        {"fuel and expenses above the true inclusion: minus the code 3802 amount",
         {{"price", "100000"},
          {"total_distance", "10000"},
          {"business_distance", "9000"},
          {"actual_fuel", "20000"},
          {"code_3802", "5000"},
          {"log_book", "1"}},
         {{"true_inclusion", 4200}, {"fuel_expenses", 18000}, {"adjustment", -5000}}},
        {"readings replace a typed total",
         {{"price", "100000"},
          {"total_distance", "1234"},
          {"end_mileage", "50000"},
          {"start_mileage", "20000"},
          {"business_distance", "40000"}},
         {{"total_distance", 30000}, {"business_distance", 30000}, {"private_distance", 0}}},
    };
    return cases;
}

inline const InputField<CompanyCarRecord>& companyCarInput(const std::string& key) {
    return declaredField(companyCarVehicleModel().inputs, key);
}
inline const ResultField<CompanyCarVehicleFigures>& companyCarResult(const std::string& key) {
    return declaredField(companyCarVehicleModel().results, key);
}

} // namespace kalvino::test
