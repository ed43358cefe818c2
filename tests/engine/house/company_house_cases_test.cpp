// The shared company house cases through the declaration: the inputs set as entered, the check,
// then the calculation; and the record a print writes.
#include "common/house_cases.hpp"

#include <gtest/gtest.h>

namespace kalvino::test {
namespace {

TEST(HouseCases, EngineGivesTheFigures) {
    const auto& model = companyHouseModel();
    for (const HouseCase& c : houseCases()) {
        SCOPED_TRACE(c.name);
        CompanyHouseState in = model.openingInputs();
        enterHouseCase(c, [&](const auto& f, double value) { f.set(in, value); });
        ASSERT_FALSE(model.check(in));
        const CompanyHouseResult r = model.compute(in, kalvino::Setup{});
        EXPECT_EQ(r, (CompanyHouseResult{c.rate, c.taxable, c.shown}));
        // The record prints the amount as stored, negative or not.
        const ReportRecord printed = declaredReportRecord(model, in, r, "", ReportLanguage::English);
        EXPECT_EQ(*printed.find("Amount"), FieldValue(c.taxable));
    }
}

} // namespace
} // namespace kalvino::test
