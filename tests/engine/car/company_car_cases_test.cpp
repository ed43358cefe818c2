// The shared company car cases through the declaration: the vehicle set as entered, the date
// check, then the calculation of a one-vehicle list.
#include "common/company_car_cases.hpp"
#include "engine/car/company_car_list.hpp"

#include <gtest/gtest.h>

namespace kalvino::test {
namespace {

TEST(CompanyCarCases, EngineGivesTheFigures) {
    for (const CompanyCarCase& c : companyCarCases()) {
        SCOPED_TRACE(c.name);
        CompanyCarRecord vehicle = companyCarVehicleModel().openingInputs();
        for (const auto& [key, typed] : c.inputs) {
            const InputField<CompanyCarRecord>& f = companyCarInput(key);
            f.set(vehicle, typedValue(f, typed));
        }
        ASSERT_FALSE(checkCompanyCarDates(vehicle));
        const CompanyCarBatch batch = computeCompanyCars({vehicle});
        ASSERT_EQ(batch.vehicles.size(), 1u);
        EXPECT_TRUE(batch.vehicles.front().completed);
        for (const auto& [key, figure] : c.figures)
            EXPECT_EQ(companyCarResult(key).get(batch.vehicles.front()), figure) << key;
        EXPECT_EQ(batch.totalAdjustment, companyCarResult("adjustment").get(batch.vehicles.front()));
    }
}

} // namespace
} // namespace kalvino::test
