// The monthly, weekly and daily calculators through the batch machinery: figures and checks.
#include "records/batch.hpp"

#include <gtest/gtest.h>
#include <sstream>

namespace kalvino::records {
namespace {

// Runs one record through the named calculator's batch with a default Setup and parses everything
// written as a single JSON value. The newline ends the record as a full JSONL line, and parsing
// the whole output holds only while one record gives one output line.
Json onePeriod(const std::string& calculator, const std::string& record) {
    std::istringstream in(record + "\n");
    std::ostringstream out;
    runBatch(*findCalculator(calculator), in, out, Format::Jsonl, kalvino::Setup{});
    return Json::parse(out.str());
}

// Each case names one result key and the exact double it must hold. EXPECT_EQ compares at full
// precision, so the figures are unrounded: the daily UIF of 7.4868 is checked as it is, not as
// 7.49.
TEST(PeriodCalculators, Figures) {
    struct Case {
        const char* calculator;
        const char* record;
        const char* key;
        double value;
    } cases[] = {
        {"monthly", R"({"age":30,"salary":20000,"travel_allowance":5000})", "taxable_travel_allowance", 4000},
        {"monthly", R"({"age":30,"salary":10000,"end_date":"15/03/2011"})", "tax", 1669.1532258064517},
        {"weekly", R"({"age":30,"salary":1000,"normal_week":5,"this_week":3})", "tax", 55.90384615384615},
        {"weekly", R"({"age":30,"salary":1000,"bonus":20000})", "tax", 3573.173076923077},
        {"weekly", R"({"age":30,"salary":4000,"bonus":2000,"normal_week":5,"this_week":5})", "uif_employer",
         28.795384615384613},
        {"daily", R"({"age":30,"salary":500})", "tax", 48.793103448275865},
        {"daily", R"({"age":30,"salary":1000})", "uif_employee", 7.4868},
        {"daily", R"({"age":30,"salary":100,"bonus":2000,"employee_uif":2})", "uif_employee", 14.9736},
    };
    // ASSERT_EQ returns from the whole test on a rejected record, so any later cases are skipped.
    // It also keeps the test from reading a key that a failed result does not carry.
    for (const Case& c : cases) {
        const Json r = onePeriod(c.calculator, c.record);
        ASSERT_EQ(r["ok"], true) << c.record << r.dump();
        EXPECT_EQ(r[c.key].get<double>(), c.value) << c.calculator << ' ' << c.record;
    }
}

// Annual results give SITE and PAYE apart, with total as their sum: 45 + 7200 = 7245. A start date
// part-way through the year gives fractional figures, for example 22.37704918032787 +
// 5429.508196721312 = 5451.88524590164.
TEST(PeriodCalculators, AnnualCasesAsTheWindowShowsThem) {
    struct Case {
        const char* record;
        double site, paye, total;
    } cases[] = {
        {R"({"age":30,"salary":100000})", 45, 7200, 7245},
        {R"({"age":30,"salary":100000,"commission":1})", 45, 7200, 7245},
        {R"({"age":30,"salary":100000,"bonus":10000})", 45, 9000, 9045},
        {R"({"age":30,"salary":100000,"travel_allowance":50000})", 45, 14400, 14445},
        {R"({"age":30,"salary":59000,"bonus":2000})", 45, 180, 225},
        {R"({"age":70,"salary":200000,"medical":5000})", 0, 21483, 21483},
        {R"({"age":30,"salary":60000,"start_date":"01/09/2011"})", 22.37704918032787, 5429.508196721312,
         5451.88524590164},
        {R"({"age":30,"salary":60000,"bonus":5000,"start_date":"01/09/2011"})", 22.37704918032787,
         6329.508196721312, 6351.88524590164},
        {R"({"age":30,"salary":29875,"bonus":250,"start_date":"31/08/2011"})", 45, 0, 45},
    };
    for (const Case& c : cases) {
        const Json r = onePeriod("annual", c.record);
        ASSERT_EQ(r["ok"], true) << c.record;
        EXPECT_EQ(r["site"].get<double>(), c.site) << c.record;
        EXPECT_EQ(r["paye"].get<double>(), c.paye) << c.record;
        EXPECT_EQ(r["total"].get<double>(), c.total) << c.record;
    }
}

// Each case gives only part of the expected message, found anywhere in the error text. The weekly
// 2.5 case only checks that the message names this_week, and the daily case shows that a key the
// calculator does not take is refused by name.
TEST(PeriodCalculators, ChecksRejectWithTheWindowsMessages) {
    struct Case {
        const char* calculator;
        const char* record;
        const char* error;
    } cases[] = {
        {"monthly", R"({"start_date":"31/03/2011","end_date":"01/04/2011"})",
         "end_date: The Start and End dates entered must be for the same Month"},
        {"monthly", R"({"start_date":"15/03/2011","end_date":"10/03/2011"})",
         "start_date: The Start date entered must be before the End date"},
        {"monthly", R"({"start_date":"15/03/2012","end_date":"16/03/2012"})",
         "start_date: The date entered is not correct please enter a date between 01/03/2011 and 29/02/2012"},
        {"weekly", R"({"normal_week":5,"this_week":6})",
         "this_week: The number of 'Normal work-week' days must be = to or larger than 'This work-week'."},
        {"weekly", R"({"normal_week":5,"this_week":0})",
         "this_week: The number of 'This work-week' days must be 1 or more."},
        {"weekly", R"({"this_week":2.5})", "this_week"},
        {"daily", R"({"start_date":"01/03/2011"})", "unknown key: start_date"},
    };
    for (const Case& c : cases) {
        const Json r = onePeriod(c.calculator, c.record);
        EXPECT_EQ(r["ok"], false) << c.record;
        // value() falls back to an empty string, so a record with no error text fails the find
        // check instead of throwing.
        const std::string error = r.value("error", "");
        EXPECT_NE(error.find(c.error), std::string::npos) << c.record << " -> " << error;
    }
}

} // namespace
} // namespace kalvino::records
