// The shared car comparison cases through kalvino-calc: each as a JSONL line, read directly and
// in full, every result key written.
#include "common/comparison_cases.hpp"
#include "records/run_line.hpp"

#include <gtest/gtest.h>

namespace kalvino::test {
namespace {

TEST(ComparisonCases, KalvinoCalcGivesTheFigures) {
    for (const ComparisonCase& c : comparisonCases()) {
        SCOPED_TRACE(c.name);
        records::Json record = records::Json::object();
        for (const auto& [key, typed] : c.inputs)
            record[key] = std::stod(typed);
        const std::string line = record.dump();
        const std::string direct = runLine("car-comparison", line, true);
        EXPECT_EQ(direct, runLine("car-comparison", line, false));
        const records::Json r = records::Json::parse(direct);
        ASSERT_EQ(r["ok"], true) << line << " -> " << direct;
        for (const std::string& key : records::findCalculator("car-comparison")->resultKeys) {
            const double written =
                key == "no_result" ? (r[key].get<bool>() ? 1.0 : 0.0) : r[key].get<double>();
            EXPECT_EQ(written, caseFigure(c.figures, key)) << key;
        }
    }
}

} // namespace
} // namespace kalvino::test
