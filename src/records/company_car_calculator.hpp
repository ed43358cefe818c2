#pragma once

#include "engine/car/company_car_fields.hpp"
#include "records/calculators.hpp"

#include <functional>
#include <vector>

namespace kalvino::records {

// The company car window's calculation on one vehicle or on a list of them, with the total
// adjustment to taxable income over the list, and its report of every vehicle.
Calculator companyCarCalculator(const CalculatorEntry& entry);

// One vehicle as the window takes it: amounts and distances in whole rand and kilometres, the
// boxes as 0 or 1, the dates of use within the tax year. A missing key is what a newly added
// vehicle holds. The window's Open inputs reads its vehicles through this too.
CompanyCarRecord readCompanyCarVehicle(RecordReader& r);

// The vehicles of a record: each element of "vehicles" (at most 32 767, as the list counts
// them), or without that key the one vehicle the record's own keys give; `listed` tells which.
// `each` sees every vehicle as it is read, under its own names.
std::vector<CompanyCarRecord>
readCompanyCarVehicles(RecordReader& r, bool& listed,
                       const std::function<void(RecordReader&, CompanyCarRecord&)>& each = {});

} // namespace kalvino::records
