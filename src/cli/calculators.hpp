#pragma once

#include "record.hpp"

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace kalvino::cli {

using Json = nlohmann::ordered_json;

struct Outcome {
    Json results = Json::object(); // result keys in the calculator's order
    std::vector<std::string> warnings;
};

// One calculator of the batch program: reads its keys from a record, computes through the same
// engine function as its window, and names its result keys (the CSV columns).
struct Calculator {
    std::string name;
    std::vector<std::string> resultKeys;
    std::function<Outcome(RecordReader&, const Setup&)> compute;
};

const std::vector<Calculator>& calculators();
const Calculator* findCalculator(const std::string& name);

// The period calculators (period_calculators.cpp).
Calculator annualCalculator();
Calculator monthlyCalculator();
Calculator weeklyCalculator();
Calculator dailyCalculator();

} // namespace kalvino::cli
