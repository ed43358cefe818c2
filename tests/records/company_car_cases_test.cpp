// The shared company car cases through kalvino-calc: each vehicle as a JSONL line, read directly
// and in full, and as a list of one.
#include "common/company_car_cases.hpp"
#include "records/batch.hpp"

#include <gtest/gtest.h>
#include <sstream>

namespace kalvino::test {
namespace {

std::string runCars(const std::string& line, bool direct) {
    std::istringstream in(line + "\n");
    std::ostringstream out;
    records::BatchControl control;
    control.directReading = direct;
    records::runBatch(*records::findCalculator("company-car"), in, out, records::Format::Jsonl,
                      kalvino::Setup{}, nullptr, control);
    return out.str();
}

TEST(CompanyCarCases, KalvinoCalcGivesTheFigures) {
    for (const CompanyCarCase& c : companyCarCases()) {
        SCOPED_TRACE(c.name);
        records::Json vehicle = records::Json::object();
        for (const auto& [key, typed] : c.inputs) {
            const InputField<CompanyCarRecord>& f = companyCarInput(key);
            if (f.kind == FieldKind::Date)
                vehicle[key] = typed;
            else
                vehicle[key] = companyCarValue(f, typed);
        }
        const std::string line = vehicle.dump();
        const std::string direct = runCars(line, true);
        EXPECT_EQ(direct, runCars(line, false));
        const records::Json one = records::Json::parse(direct);
        ASSERT_EQ(one["ok"], true) << line << " -> " << direct;
        const records::Json listed =
            records::Json::parse(runCars(records::Json{{"vehicles", {vehicle}}}.dump(), false));
        ASSERT_EQ(listed["ok"], true);
        for (const auto& [key, figure] : c.figures) {
            EXPECT_EQ(one[key].get<double>(), figure) << key;
            EXPECT_EQ(listed["vehicles"][0][key].get<double>(), figure) << key;
        }
        EXPECT_EQ(one["total_adjustment"], one["adjustment"]);
        EXPECT_EQ(listed["total_adjustment"], one["adjustment"]);
    }
}

} // namespace
} // namespace kalvino::test
