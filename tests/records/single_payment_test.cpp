// Wear and tear and lease payments are one pair of keys in both calculators of an own car: the
// same fault gives the same message in each.
#include "records/batch.hpp"

#include <gtest/gtest.h>
#include <sstream>

namespace kalvino::records {
namespace {

std::string error(const char* calculator, const std::string& record) {
    std::istringstream in(record + "\n");
    std::ostringstream out;
    runBatch(*findCalculator(calculator), in, out, Format::Jsonl, kalvino::Setup{});
    return Json::parse(out.str()).value("error", "");
}

TEST(SinglePayments, OneMessagePerFaultInBothCalculators) {
    const struct {
        const char* record;
        const char* error;
    } cases[] = {
        {R"({"wear_and_tear":100,"lease":200})",
         "line 1: wear_and_tear: Only one amount for either Wear & Tear or Lease payments will be accepted"},
        {R"({"lease":200,"wear_and_tear":100})",
         "line 1: wear_and_tear: Only one amount for either Wear & Tear or Lease payments will be accepted"},
        {R"({"wear_and_tear":-1})", "line 1: wear_and_tear: a negative amount is not taken; enter 0 or more"},
        {R"({"wear_and_tear":100,"lease":-5})",
         "line 1: lease: a negative amount is not taken; enter 0 or more"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.record);
        EXPECT_EQ(error("travel", c.record), c.error);
        EXPECT_EQ(error("car-comparison", c.record), c.error);
    }
}

} // namespace
} // namespace kalvino::records
