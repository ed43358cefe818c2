// The shared period cases through kalvino-calc's batch machinery.
#include "cli/batch.hpp"
#include "common/period_cases.hpp"

#include <gtest/gtest.h>
#include <sstream>

namespace kalvino::test {
namespace {

// Each shared case becomes one JSON record, with keys ending in _date kept as text and every other
// value parsed as a number. Its single result line must be ok, and each listed figure must match
// exactly under the default setup.
TEST(PeriodCases, BatchCalculatorGivesTheFigures) {
    for (const PeriodCase& c : periodCases()) {
        cli::Json record = cli::Json::object();
        for (const auto& [key, text] : c.typed)
            if (key.ends_with("_date"))
                record[key] = text;
            else
                record[key] = std::stod(text);
        std::istringstream in(record.dump() + "\n");
        std::ostringstream out;
        cli::runBatch(*cli::findCalculator(c.calculator), in, out, cli::Format::Jsonl, kalvino::Setup{});
        const cli::Json result = cli::Json::parse(out.str());
        ASSERT_EQ(result["ok"], true) << record.dump() << " -> " << out.str();
        for (const auto& [key, figure] : c.figures)
            EXPECT_EQ(result[key].get<double>(), figure) << c.calculator << ' ' << key;
    }
}

} // namespace
} // namespace kalvino::test
