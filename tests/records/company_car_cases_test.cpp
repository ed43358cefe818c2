// The shared company car cases through kalvino-calc: each vehicle as a JSONL line, read directly
// and in full, and as a list of one.
#include "common/company_car_cases.hpp"
#include "records/run_line.hpp"

#include <gtest/gtest.h>

namespace kalvino::test {
namespace {

TEST(CompanyCarCases, KalvinoCalcGivesTheFigures) {
    for (const CompanyCarCase& c : companyCarCases()) {
        SCOPED_TRACE(c.name);
        records::Json vehicle = records::Json::object();
        for (const auto& [key, typed] : c.inputs) {
            const InputField<CompanyCarRecord>& f = companyCarInput(key);
            // Dates go into the record as the case's own text, since the record takes them as
            // strings such as "01/09/2011"; every other field's typed text is turned by typedValue
            // into the value its field takes.
            if (f.kind == FieldKind::Date)
                vehicle[key] = typed;
            else
                vehicle[key] = typedValue(f, typed);
        }
        const std::string line = vehicle.dump();
        // The boolean picks between the two readings of the same line, and both must print exactly
        // the same text.
        const std::string direct = runLine("company-car", line, true);
        EXPECT_EQ(direct, runLine("company-car", line, false));
        const records::Json one = records::Json::parse(direct);
        ASSERT_EQ(one["ok"], true) << line << " -> " << direct;
        // Wrapped as a list of one, the vehicle's figures come back under vehicles[0] instead of
        // at the top level.
        const records::Json listed = records::Json::parse(
            runLine("company-car", records::Json{{"vehicles", {vehicle}}}.dump(), false));
        ASSERT_EQ(listed["ok"], true);
        for (const auto& [key, figure] : c.figures) {
            EXPECT_EQ(one[key].get<double>(), figure) << key;
            EXPECT_EQ(listed["vehicles"][0][key].get<double>(), figure) << key;
        }
        // With one vehicle the total is that vehicle's adjustment, both alone and as a list of
        // one.
        EXPECT_EQ(one["total_adjustment"], one["adjustment"]);
        EXPECT_EQ(listed["total_adjustment"], one["adjustment"]);
    }
}

} // namespace
} // namespace kalvino::test
