// The shared period cases through kalvino-calc's batch machinery.
#include "common/period_cases.hpp"
#include "records/batch.hpp"

#include <gtest/gtest.h>
#include <sstream>

namespace kalvino::test {
namespace {

TEST(PeriodCases, BatchCalculatorGivesTheFigures) {
    for (const PeriodCase& c : periodCases()) {
        records::Json record = records::Json::object();
        // Keys ending in "_date" stay as typed text; every other typed value goes through
        // std::stod into a JSON number, so a non-numeric entry throws and ends the test.
        for (const auto& [key, text] : c.typed)
            if (key.ends_with("_date"))
                record[key] = text;
            else
                record[key] = std::stod(text);
        // The record becomes one JSONL line with its newline, run with a default Setup.
        std::istringstream in(record.dump() + "\n");
        std::ostringstream out;
        records::runBatch(*records::findCalculator(c.calculator), in, out, records::Format::Jsonl,
                          kalvino::Setup{});
        // Parsing the whole output as one JSON value relies on the single record giving a single
        // result line.
        const records::Json result = records::Json::parse(out.str());
        ASSERT_EQ(result["ok"], true) << record.dump() << " -> " << out.str();
        // A within of 0 demands exact figures; any other value allows that much difference.
        for (const auto& [key, figure] : c.figures)
            if (c.within == 0)
                EXPECT_EQ(result[key].get<double>(), figure) << c.calculator << ' ' << key;
            else
                EXPECT_NEAR(result[key].get<double>(), figure, c.within) << c.calculator << ' ' << key;
    }
}

} // namespace
} // namespace kalvino::test
