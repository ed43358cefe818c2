// The shared company house cases through kalvino-calc: each as a JSONL line and a CSV row, read
// directly and in full.
#include "common/house_cases.hpp"
#include "records/batch.hpp"

#include <gtest/gtest.h>
#include <sstream>

namespace kalvino::test {
namespace {

// Runs the input through the company-house calculator in the given format, choosing direct or full
// reading through BatchControl, and returns the whole printed output so two readings can be
// compared as text.
std::string runHouse(records::Format format, const std::string& input, bool direct) {
    std::istringstream in(input);
    std::ostringstream out;
    records::BatchControl control;
    control.directReading = direct;
    records::runBatch(*records::findCalculator("company-house"), in, out, format, kalvino::Setup{}, nullptr,
                      control);
    return out.str();
}

TEST(HouseCases, BatchCalculatorGivesTheFigures) {
    const records::DirectPlan& plan = *records::findCalculator("company-house")->direct;
    // Started once and reused for every case, so the run must give each case's figures from that
    // case's values alone.
    const auto run = plan.start(kalvino::Setup{});
    for (const HouseCase& c : houseCases()) {
        SCOPED_TRACE(c.name);
        records::Json record = records::Json::object();
        std::string header, row;
        records::DirectValues values;
        // Each entered field lands three ways: in the direct values at the plan's index for its
        // key with that bit set in the given mask, as a JSON key, and as a CSV column.
        enterHouseCase(c, [&](const InputField<CompanyHouseState>& f, double value) {
            const auto k = static_cast<std::size_t>(plan.find(f.key));
            values.value[k] = value;
            values.given |= std::uint64_t{1} << k;
            // A paired field carries 1 for the first box's word, 2 for the second's, and any other
            // value for neither.
            const std::string word = f.pair ? (value == 1   ? f.pair->firstWord
                                               : value == 2 ? f.pair->secondWord
                                                            : "")
                                            : std::string();
            if (f.pair && word.empty())
                return; // neither box: the key is left out
            record[f.key] = f.pair ? records::Json(word) : records::Json(value);
            header += std::string(header.empty() ? "" : ",") + f.key;
            // Header and row grow together, so each CSV column stays under its key; numbers are
            // written with formatNumber.
            row += std::string(row.empty() ? "" : ",") + (f.pair ? word : records::formatNumber(value));
        });
        const std::string jsonl = record.dump() + "\n";
        const std::string csv = header + "\n" + row + "\n";
        const std::string direct = runHouse(records::Format::Jsonl, jsonl, true);
        EXPECT_EQ(direct, runHouse(records::Format::Jsonl, jsonl, false));
        EXPECT_EQ(runHouse(records::Format::Csv, csv, true), runHouse(records::Format::Csv, csv, false));

        // Every case is settled by the direct reading alone, with the same figures.
        double figures[3];
        ASSERT_TRUE(run->compute(values, figures));
        EXPECT_EQ(figures[0], c.rate);
        EXPECT_EQ(figures[1], c.taxable);
        EXPECT_EQ(figures[2], c.shown);

        const records::Json result = records::Json::parse(direct);
        ASSERT_EQ(result["ok"], true) << jsonl << " -> " << direct;
        EXPECT_EQ(result["rate"].get<double>(), c.rate);
        EXPECT_EQ(result["taxable_amount"].get<double>(), c.taxable);
        EXPECT_EQ(result["shown_amount"].get<double>(), c.shown);
    }
}

} // namespace
} // namespace kalvino::test
