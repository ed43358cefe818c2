// Result figures are written by a quick path for rand-and-cents amounts: every figure must still
// be the shortest text that reads back to it, laid out as the JSON library and the CSV writer
// lay it out.
#include "records/writer.hpp"

#include <charconv>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <random>
#include <vector>

namespace kalvino::records {
namespace {

std::vector<double> figures() {
    std::vector<double> values = {0.001,  0.005,      0.01,    0.05,
                                  0.1,    0.5,        0.9995,  1.0,
                                  9.999,  10000,      1e5,     1e6,
                                  1.2e7,  120000,     1e11,    999999999999.999,
                                  1e12,   1e12 - 0.5, 123.195, 123.19500000000001,
                                  30.005, 0.0001,     1e15};
    std::mt19937_64 random(2012);
    std::uniform_int_distribution<std::int64_t> cents(0, 100000000000000);
    std::uniform_int_distribution<int> digits(0, 14);
    std::uniform_int_distribution<std::uint64_t> bits;
    for (int i = 0; i < 20000; ++i) {
        const auto k = static_cast<double>(cents(random) / (std::int64_t{1} << digits(random)));
        values.push_back(k / 10);
        values.push_back(k / 100);
        values.push_back(k / 1000);
        values.push_back(k * std::pow(10.0, digits(random) - 8)); // whole figures ending in zeros
        // Any double at all, from the tiniest to the largest.
        double any = 0;
        const std::uint64_t pattern = bits(random);
        std::memcpy(&any, &pattern, sizeof any);
        if (std::isfinite(any))
            values.push_back(any);
    }
    const std::size_t count = values.size();
    for (std::size_t i = 0; i < count; ++i)
        values.push_back(-values[i]);
    return values;
}

TEST(Figures, EveryFigureIsTheShortestTextLaidOutAsBefore) {
    for (const double v : figures()) {
        char shortest[64];
        char* end = std::to_chars(shortest, shortest + sizeof shortest, v).ptr;
        char csv[kMaxFigureChars];
        ASSERT_EQ(std::string(csv, writeCsvNumber(csv, v)), std::string(shortest, end)) << v;
        // The JSON form: the same shortest digits as positional text within the amounts a payroll
        // holds, and never longer than the JSON library's own text (whose search now and then
        // stops a digit long) elsewhere.
        std::string json;
        appendJsonNumber(json, v);
        const std::string positional(shortest, end);
        if (std::fabs(v) >= 1e-3 && std::fabs(v) < 1e12 && positional.find('e') == std::string::npos) {
            ASSERT_EQ(json, positional.find('.') == std::string::npos ? positional + ".0" : positional);
        }
        ASSERT_EQ(std::strtod(json.c_str(), nullptr), v) << json;
        ASSERT_LE(json.size(), nlohmann::json(v).dump().size()) << json;
    }
}

} // namespace
} // namespace kalvino::records
