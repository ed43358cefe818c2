#pragma once

#include "engine/vehicle/company_car_fields.hpp"
#include "records/calculators.hpp"

namespace kalvino::records {

// The company car window's calculation on one vehicle or on a list of them, with the total
// adjustment to taxable income over the list, and its report of every vehicle.
Calculator companyCarCalculator(const CalculatorEntry& entry);

// One vehicle as the window takes it: amounts and distances in whole rand and kilometres, the
// boxes as 0 or 1, the dates of use within the tax year. A missing key is what a newly added
// vehicle holds. The window's Open inputs reads its vehicles through this too.
CompanyCarRecord readCompanyCarVehicle(RecordReader& r);

} // namespace kalvino::records
