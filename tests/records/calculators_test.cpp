// The calculators kalvino-calc offers: the names its command line accepts are those it can build,
// each built on its own when a run asks for it.
#include "records/calculators.hpp"

#include <algorithm>
#include <gtest/gtest.h>

namespace kalvino::records {
namespace {

TEST(Calculators, TheNamesAcceptedAreTheCalculatorsBuilt) {
    std::vector<std::string> built;
    for (const Calculator& c : calculators())
        built.push_back(c.name);
    EXPECT_EQ(calculatorNames(), built);

    std::vector<std::string> offered = calculatorNames();
    std::sort(offered.begin(), offered.end());
    EXPECT_EQ(offered, (std::vector<std::string>{"annual", "car-comparison", "company-car", "company-house",
                                                 "daily", "monthly", "package", "travel", "weekly"}));

    for (const Calculator& c : calculators()) {
        const Calculator* found = findCalculator(c.name);
        ASSERT_NE(found, nullptr) << c.name;
        EXPECT_EQ(found->name, c.name);
        EXPECT_EQ(found->resultKeys, c.resultKeys) << c.name;
        EXPECT_EQ(found->report, c.report) << c.name;
        EXPECT_EQ(findCalculator(c.name), found) << c.name << " is built once";
    }
    EXPECT_EQ(findCalculator("payroll"), nullptr);
}

} // namespace
} // namespace kalvino::records
