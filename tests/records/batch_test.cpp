/*
 * Exercises runBatch with the annual calculator by feeding JSON lines or CSV through string
 * streams and reading back what it writes. The jsonl helper runs a JSONL batch and parses each
 * output line, keeping the rejected count that runBatch returns. The tests cover accepted and
 * rejected records, errors that name the key or line, Setup values overridden per record, and CSV
 * output that repeats the input columns. They also cover number formatting, unreadable CSV
 * headers, and progress reporting with cancellation.
 */
#include "records/batch.hpp"
#include "records/csv.hpp"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <sstream>

namespace kalvino::records {
namespace {

// Pairs runBatch's return value with the output lines in the order they were written, so
// results[i] is the i-th result line.
struct Batch {
    int rejected;
    std::vector<Json> results;
};

// The calculator name must be known, because findCalculator's result is dereferenced without a
// check; the optional setup is passed straight through to runBatch.
Batch jsonl(const std::string& calculator, const std::string& input, const Setup& setup = {}) {
    std::istringstream in(input);
    std::ostringstream out;
    Batch run;
    run.rejected = runBatch(*findCalculator(calculator), in, out, Format::Jsonl, setup);
    // Output is split on newlines and each line is parsed as one JSON value, so every result must
    // fit on a single line.
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);)
        run.results.push_back(Json::parse(line));
    return run;
}

TEST(BatchRun, AnnualFromJsonl) {
    const Batch run = jsonl("annual", "{\"age\":30,\"salary\":100000}\n");
    ASSERT_EQ(run.results.size(), 1u);
    EXPECT_EQ(run.rejected, 0);
    EXPECT_EQ(run.results[0]["ok"], true);
    EXPECT_EQ(run.results[0]["site"], 45.0);
    EXPECT_EQ(run.results[0]["paye"], 7200.0);
    EXPECT_EQ(run.results[0]["total"], 7245.0);
}

TEST(BatchRun, RejectedRecordAmongGoodOnes) {
    const Batch run = jsonl("annual", "{\"age\":30,\"salary\":100000}\n"
                                      "\n"
                                      "{\"age\":30,\"salary\":\"abc\"}\n"
                                      "not json\n"
                                      "{\"age\":30,\"salry\":100}\n"
                                      "{\"age\":70,\"salary\":200000,\"medical\":5000}\n");
    ASSERT_EQ(run.results.size(), 5u);
    EXPECT_EQ(run.rejected, 3);
    EXPECT_EQ(run.results[0]["total"], 7245.0);
    EXPECT_EQ(run.results[1]["ok"], false);
    const std::string error = run.results[1]["error"];
    EXPECT_NE(error.find("salary"), std::string::npos) << error;
    EXPECT_NE(error.find("line 3"), std::string::npos) << error;
    // A rejected record carries ok and error but no result fields such as total.
    EXPECT_FALSE(run.results[1].contains("total"));
    EXPECT_NE(run.results[2]["error"].get<std::string>().find("line 4"), std::string::npos);
    // A misspelled key is reported by name rather than ignored.
    EXPECT_NE(run.results[3]["error"].get<std::string>().find("salry"), std::string::npos);
    EXPECT_EQ(run.results[4]["total"], 21483.0);
}

// Each case is run as a one-record batch, and its error must contain the mentions text, either the
// offending key, the line, or the allowed range.
TEST(BatchRun, RecordErrorsNameTheKey) {
    struct Case {
        const char* record;
        const char* mentions;
    } cases[] = {
        {"{\"age\":\"thirty\"}", "age"},
        {"{\"age\":40000}", "age"},
        {"{\"bonus\":1e999}", "line 1"}, // overflows: not a usable JSON record
        {"{\"start_date\":\"31/02/2012\"}", "start_date"},
        {"{\"start_date\":\"01/03/2010\"}", "01/03/2011 and 29/02/2012"},
        {"{\"start_date\":\"01/06/2011\",\"end_date\":\"01/05/2011\"}", "between 01/06/2011 and 29/02/2012"},
        {"{\"employee\":\"123456789012345678901234567890123456789012345678901\"}", "employee"},
        {"{\"ta_rate\":\"0.8\"}", "ta_rate"},
        {"[1,2]", "JSON object"},
    };
    for (const Case& c : cases) {
        const Batch run = jsonl("annual", std::string(c.record) + "\n");
        ASSERT_EQ(run.results.size(), 1u) << c.record;
        EXPECT_EQ(run.results[0]["ok"], false) << c.record;
        const std::string error = run.results[0]["error"];
        EXPECT_NE(error.find(c.mentions), std::string::npos) << c.record << " -> " << error;
    }
}

// The Setup rate applies to the first record, which has no ta_rate, while the second record's
// ta_rate of 0.8 replaces it, changing the total from 9045 to 14445.
TEST(BatchRun, SettingsComeFromTheStoreAndRecordsOverrideThem) {
    kalvino::Setup setup;
    setup.TAIncRate8020 = 0.2;
    const Batch run = jsonl("annual",
                            "{\"age\":30,\"salary\":100000,\"travel_allowance\":50000}\n"
                            "{\"age\":30,\"salary\":100000,\"travel_allowance\":50000,\"ta_rate\":0.8}\n",
                            setup);
    EXPECT_EQ(run.results[0]["total"], 9045.0);
    EXPECT_EQ(run.results[1]["total"], 14445.0);
}

// In CSV mode the output header is the input header followed by site, paye, total, ok and error.
TEST(BatchRun, CsvRepeatsInputAndAddsResults) {
    std::istringstream in("age,salary,employee\n30,100000,\"Smith, J\"\n30,abc,X\n65.5,200000,\n");
    std::ostringstream out;
    const int rejected = runBatch(*findCalculator("annual"), in, out, Format::Csv, kalvino::Setup{});
    EXPECT_EQ(rejected, 1);
    const auto rows = parseCsv(out.str());
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].cells, (std::vector<std::string>{"age", "salary", "employee", "site", "paye", "total",
                                                       "ok", "error"}));
    // The quoted cell containing a comma comes back as the single cell Smith, J once parseCsv
    // reads it again.
    EXPECT_EQ(rows[1].cells,
              (std::vector<std::string>{"30", "100000", "Smith, J", "45", "7200", "7245", "true", ""}));
    EXPECT_EQ(rows[2].cells[6], "false");
    EXPECT_NE(rows[2].cells[7].find("salary"), std::string::npos);
    // A rejected row keeps its input cells, but its result cells are left empty.
    EXPECT_EQ(rows[2].cells[3], "");
    // 65.5 rounds to the even 66: secondary rebate, no SITE. 200 000 gives 39 500 - 16 767.
    EXPECT_EQ(rows[3].cells[3], "0");
    EXPECT_EQ(rows[3].cells[5], "22733");
}

// formatNumber writes 7245 without decimals and 0.1 exactly, and its text parses back to the
// identical double.
TEST(BatchRun, NumbersAtFullPrecision) {
    EXPECT_EQ(formatNumber(0.1), "0.1");
    EXPECT_EQ(formatNumber(7245), "7245");
    EXPECT_EQ(std::stod(formatNumber(5451.885245901639)), 5451.885245901639);
    const Batch run = jsonl("annual", "{\"age\":30,\"salary\":60000,\"start_date\":\"01/09/2011\"}\n");
    const double total = run.results[0]["total"];
    // A mid-year start date gives a fractional total that is written unrounded, not cut to cents.
    EXPECT_EQ(total, 5451.88524590164);
    EXPECT_NE(total, std::round(total * 100) / 100); // unrounded
}

// An unmatched quote in the header stops the whole run with a UsageError instead of rejecting
// records one by one.
TEST(BatchRun, CsvWhoseHeaderCannotBeReadIsAUsageError) {
    std::istringstream in("a\"ge\n30\n");
    std::ostringstream out;
    EXPECT_THROW(runBatch(*findCalculator("annual"), in, out, Format::Csv, kalvino::Setup{}), UsageError);
}

// The batch window shows progress and stops a long run on Cancel: every record done before the
// stop is written, and none after it is read.
TEST(BatchRun, ProgressCountsRecordsAndCancelStopsBeforeTheNext) {
    // Both formats must behave alike: progress is reported after each record, and cancel is
    // checked before the next record is read.
    for (const Format format : {Format::Jsonl, Format::Csv}) {
        const std::string input = format == Format::Csv ? "age,salary\n30,100000\n30,200000\n30,300000\n"
                                                        : "{\"age\":30,\"salary\":100000}\n"
                                                          "{\"age\":30,\"salary\":200000}\n"
                                                          "{\"age\":30,\"salary\":300000}\n";
        std::istringstream in(input);
        std::ostringstream out;
        std::atomic<bool> cancel{false};
        std::vector<std::size_t> seen;
        BatchControl control;
        control.cancel = &cancel;
        // The callback receives the running count of records done, and setting cancel on the
        // second stops the run before the third record.
        control.progress = [&](std::size_t done) {
            seen.push_back(done);
            if (done == 2)
                cancel = true;
        };
        // A cancelled run still returns its rejected count, here 0, and does not throw.
        EXPECT_EQ(runBatch(*findCalculator("annual"), in, out, format, kalvino::Setup{}, nullptr, control),
                  0);
        EXPECT_EQ(seen, (std::vector<std::size_t>{1, 2}));
        const std::string text = out.str();
        const auto lines = std::count(text.begin(), text.end(), '\n');
        EXPECT_EQ(lines, format == Format::Csv ? 3 : 2) << text; // the CSV header, then two records
    }
}

} // namespace
} // namespace kalvino::records
