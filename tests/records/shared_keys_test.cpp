// A key that several calculators read is one field to the clerk: the same bad value gives the
// same message in every calculator that has it, wherever the field was declared.
#include "records/batch.hpp"

#include <gtest/gtest.h>
#include <map>
#include <set>
#include <sstream>

namespace kalvino::records {
namespace {

const char* const kCalculators[] = {"annual", "monthly",     "weekly",        "daily",         "package",
                                    "travel", "company-car", "company-house", "car-comparison"};

// The keys a record must give besides the one probed (the package's window).
std::string base(const std::string& calculator) {
    return calculator == "package" ? "\"direction\":\"forward\",\"period\":\"monthly\"," : "";
}

// The output line of one record through the calculator.
std::string resultOf(const std::string& calculator, const std::string& record) {
    std::istringstream in(record + "\n");
    std::ostringstream out;
    runBatch(*findCalculator(calculator), in, out, Format::Jsonl, Setup{});
    return out.str();
}

// Every key a calculator reads: those of its direct plan, and those of the hand-read ones'
// records that a plain null (a missing value) does not reject as unknown.
std::set<std::string> keysOf(const std::string& calculator, const std::set<std::string>& candidates) {
    std::set<std::string> keys;
    for (const std::string& key : candidates)
        if (resultOf(calculator, "{" + base(calculator) + "\"" + key + "\":null}").find("unknown key") ==
            std::string::npos)
            keys.insert(key);
    return keys;
}

TEST(SharedKeys, TheSameBadValueGivesTheSameMessageInEveryCalculator) {
    // The keys of the declared plans, and those of the hand-read records.
    std::set<std::string> candidates{
        "accurate_records", "include_fuel",   "include_maintenance", "original_value", "allowance",
        "close_km",         "open_km",        "business_km",         "fuel",           "repairs",
        "insurance",        "other_expenses", "wear_and_tear",       "lease",          "start_date",
        "end_date",         "price",          "car_value",           "employee",       "age",
        "salary",           "medical"};
    for (const char* name : kCalculators)
        if (const Calculator* c = findCalculator(name); c && c->direct)
            for (const DirectPlan::Key& k : c->direct->keys)
                candidates.insert(k.name);
    std::map<std::string, std::vector<std::string>> holders;
    for (const char* name : kCalculators)
        for (const std::string& key : keysOf(name, candidates))
            holders[key].push_back(name);

    // Two keys name different fields by the record format's own contract: the package's
    // maintenance_plan is the Setup field (true or false) and a company car's its vehicle's
    // flag (0 or 1); the package's other_expenses are its four rows, the vehicle calculators'
    // one amount.
    const std::set<std::string> homonyms{"maintenance_plan", "other_expenses"};
    int compared = 0;
    for (const auto& [key, calculators] : holders) {
        if (calculators.size() < 2 || homonyms.count(key))
            continue;
        for (const std::string value : {"\"twelve\"", "[1]", "{}", "1e400"}) {
            std::string first;
            for (const std::string& c : calculators) {
                const std::string out = resultOf(c, "{" + base(c) + "\"" + key + "\":" + value + "}");
                // A value one calculator takes (a name as text) must be taken by all of them.
                const auto at = out.find("\"error\":");
                const std::string message = at == std::string::npos ? "taken" : out.substr(at);
                if (first.empty())
                    first = message;
                EXPECT_EQ(message, first)
                    << key << " = " << value << " in " << c << " and " << calculators[0];
                ++compared;
            }
        }
    }
    // The walk reached the keys shared across calculators (the period ones, the vehicle ones).
    EXPECT_GE(holders["wear_and_tear"].size(), 2u);
    EXPECT_GE(holders["salary"].size(), 5u);
    EXPECT_GT(compared, 100);
}

} // namespace
} // namespace kalvino::records
