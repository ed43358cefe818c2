#pragma once

#include "common/declared_cases.hpp"
#include "engine/car/car_comparison_model.hpp"

#include <string>
#include <vector>

namespace kalvino::test {

// One comparison of a company car with a travel allowance, as a clerk enters it, and the figures
// it must give, the same through the engine, the window and kalvino-calc. Inputs go by
// kalvino-calc's keys as typed; figures by the result keys, unrounded, 0 where a case names none
// ("no_result" 1 where nothing is compared).
struct ComparisonCase {
    const char* name;
    std::vector<std::pair<const char*, const char*>> inputs;
    std::vector<std::pair<const char*, double>> figures;
};

inline const std::vector<ComparisonCase>& comparisonCases() {
    static const std::vector<ComparisonCase> cases{
        // 100 000 now, a company car taxed on 24 000, and an own car of 150 000 without records,
        // 20 000 of 30 000 km on business, an allowance of 60 000: the cost table's 52 594 a year
        // over 30 000 km is 175.3133 c/km, plus 71.3 fuel and 31.9 maintenance, a claim of
        // 55 702.66.
        {"the worked comparison",
         {{"present_taxable_income", "100000"},
          {"company_car_taxable", "24000"},
          {"car_value", "180000"},
          {"original_value", "150000"},
          {"close_km", "30000"},
          {"business_km", "20000"},
          {"allowance", "60000"}},
         {{"present_tax", 7245},
          {"tax_with_company_car", 11565},
          {"deduction", 55702.65999999999},
          {"taxable_with_travel_allowance", 104297},
          {"tax_with_travel_allowance", 8018.459999999999}}},
        // Accurate records and no distance: no private use comes off the costs of 15 000.
        {"accurate records, the costs claimed",
         {{"present_taxable_income", "100000"},
          {"accurate_records", "1"},
          {"original_value", "150000"},
          {"fuel", "10000"},
          {"insurance", "5000"}},
         {{"present_tax", 7245},
          {"tax_with_company_car", 7245},
          {"deduction", 15000},
          {"taxable_with_travel_allowance", 85000},
          {"tax_with_travel_allowance", 4545}}},
        {"accurate records, capped at the allowance",
         {{"present_taxable_income", "100000"},
          {"accurate_records", "1"},
          {"original_value", "150000"},
          {"fuel", "10000"},
          {"insurance", "5000"},
          {"allowance", "12000"}},
         {{"present_tax", 7245},
          {"tax_with_company_car", 7245},
          {"deduction", 12000},
          {"taxable_with_travel_allowance", 100000},
          {"tax_with_travel_allowance", 7245}}},
        // At or below 59 750 the primary rebate leaves no tax.
        {"below the tax threshold",
         {{"present_taxable_income", "59750"}},
         {{"taxable_with_travel_allowance", 59750}}},
        {"no present taxable income",
         {{"company_car_taxable", "24000"},
          {"allowance", "60000"},
          {"business_km", "1000"},
          {"close_km", "2000"}},
         {{"no_result", 1}}},
    };
    return cases;
}

inline const InputField<CarComparisonInputs>& comparisonInput(const std::string& key) {
    return declaredField(carComparisonModel().inputs, key);
}

} // namespace kalvino::test
