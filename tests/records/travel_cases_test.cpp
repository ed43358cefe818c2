// The shared car allowance cases through kalvino-calc: each as a JSONL line, read directly and
// in full, every result key written.
#include "common/travel_cases.hpp"
#include "records/run_line.hpp"

#include <gtest/gtest.h>

namespace kalvino::test {
namespace {

TEST(TravelCases, KalvinoCalcGivesTheFigures) {
    for (const TravelCase& c : travelCases()) {
        SCOPED_TRACE(c.name);
        records::Json record = records::Json::object();
        for (const auto& [key, typed] : c.inputs) {
            const InputField<CarAllowanceInputs>& f = travelInput(key);
            if (f.kind == FieldKind::Date)
                record[key] = typed;
            else
                record[key] = typedValue(f, typed);
        }
        const std::string line = record.dump();
        const std::string direct = runLine("travel", line, true);
        EXPECT_EQ(direct, runLine("travel", line, false));
        const records::Json r = records::Json::parse(direct);
        ASSERT_EQ(r["ok"], true) << line << " -> " << direct;
        for (const std::string& key : records::findCalculator("travel")->resultKeys)
            EXPECT_EQ(r[key].get<double>(), caseFigure(c.figures, key)) << key;
    }
}

} // namespace
} // namespace kalvino::test
