#pragma once

#include "engine/period/period_model.hpp"

#include <string>
#include <utility>
#include <vector>

namespace kalvino::test {

// One calculation as a clerk types it and the figures it must give, the same through the
// engine, the window and kalvino-calc. Every figure here is exact in double arithmetic.
struct PeriodCase {
    const char* calculator;                                 // kalvino-calc's name
    std::vector<std::pair<std::string, std::string>> typed; // key, text as typed
    std::vector<std::pair<std::string, double>> figures;    // result key, figure
};

inline const std::vector<PeriodCase>& periodCases() {
    static const std::vector<PeriodCase> cases{
        {"annual", {{"age", "30"}, {"salary", "100000"}}, {{"site", 45}, {"paye", 7200}, {"total", 7245}}},
        // From 65 the medical contributions count and the secondary rebate applies.
        {"annual",
         {{"age", "70"}, {"salary", "200000"}, {"medical", "5000"}},
         {{"site", 0}, {"paye", 21483}, {"total", 21483}}},
        {"monthly",
         {{"age", "30"}, {"salary", "10000"}},
         {{"taxable_travel_allowance", 0},
          {"tax", 903.75},
          {"uif_employee", 100},
          {"uif_employer", 100},
          {"sdl", 100}}},
        // The bonus is taxed in full in the month; UIF stops at the monthly limit, SDL does not.
        {"monthly",
         {{"age", "30"}, {"salary", "10000"}, {"bonus", "5000"}},
         {{"tax", 1803.75}, {"uif_employee", 124.78}, {"uif_employer", 124.78}, {"sdl", 150}}},
        {"monthly",
         {{"age", "30"}, {"salary", "20000"}, {"travel_allowance", "5000"}},
         {{"taxable_travel_allowance", 4000}, {"uif_employee", 124.78}, {"sdl", 240}}},
        // Below 65 a medical amount changes nothing.
        {"monthly",
         {{"age", "40"}, {"salary", "10000"}, {"medical", "3000"}},
         {{"tax", 903.75}, {"uif_employee", 100}}},
        {"weekly",
         {{"age", "30"}, {"salary", "1000"}, {"normal_week", "5"}, {"this_week", "5"}},
         {{"tax", 0}, {"uif_employee", 10}, {"uif_employer", 10}, {"sdl", 10}}},
        {"daily",
         {{"age", "30"}, {"salary", "100"}},
         {{"tax", 0}, {"uif_employee", 1}, {"uif_employer", 1}, {"sdl", 1}}},
    };
    return cases;
}

// Calls f with the declaration of the named period calculator.
template <typename F> void withPeriodModel(const std::string& calculator, F f) {
    if (calculator == "annual")
        f(annualModel());
    else if (calculator == "monthly")
        f(monthlyModel());
    else if (calculator == "weekly")
        f(weeklyModel());
    else
        f(dailyModel());
}

} // namespace kalvino::test
