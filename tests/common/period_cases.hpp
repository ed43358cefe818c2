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
        // The SITE ceiling of R 45 below 65 only, the rebates at 65 and 75: the tax on R 200 000
        // is R 39 500 before the rebate.
        {"annual", {{"age", "64"}, {"salary", "200000"}}, {{"site", 45}, {"paye", 28700}, {"total", 28745}}},
        {"annual", {{"age", "65"}, {"salary", "200000"}}, {{"site", 0}, {"paye", 22733}, {"total", 22733}}},
        {"annual", {{"age", "74"}, {"salary", "200000"}}, {{"site", 0}, {"paye", 22733}, {"total", 22733}}},
        {"annual", {{"age", "75"}, {"salary", "200000"}}, {{"site", 0}, {"paye", 20733}, {"total", 20733}}},
        // The medical deduction counts from 65 only: R 195 000 taxed at 65.
        {"annual",
         {{"age", "64"}, {"salary", "200000"}, {"medical", "5000"}},
         {{"site", 45}, {"paye", 28700}, {"total", 28745}}},
        {"annual",
         {{"age", "65"}, {"salary", "200000"}, {"medical", "5000"}},
         {{"site", 0}, {"paye", 21483}, {"total", 21483}}},
        // The tax threshold of R 59 750, where 18 % meets the primary rebate.
        {"annual", {{"age", "30"}, {"salary", "59700"}}, {{"site", 0}, {"paye", 0}, {"total", 0}}},
        {"annual", {{"age", "30"}, {"salary", "59750"}}, {{"site", 0}, {"paye", 0}, {"total", 0}}},
        {"annual", {{"age", "30"}, {"salary", "59800"}}, {{"site", 9}, {"paye", 0}, {"total", 9}}},
        // From 65 the threshold is R 93 150, from 75 R 104 261.11; no SITE.
        {"annual", {{"age", "65"}, {"salary", "93100"}}, {{"site", 0}, {"paye", 0}, {"total", 0}}},
        {"annual", {{"age", "65"}, {"salary", "93150"}}, {{"site", 0}, {"paye", 0}, {"total", 0}}},
        {"annual", {{"age", "65"}, {"salary", "93200"}}, {{"site", 0}, {"paye", 9}, {"total", 9}}},
        {"annual", {{"age", "75"}, {"salary", "104250"}}, {{"site", 0}, {"paye", 0}, {"total", 0}}},
        {"annual", {{"age", "75"}, {"salary", "104300"}}, {{"site", 0}, {"paye", 7}, {"total", 7}}},
        // A tax of R 45 is all SITE; above it the rest is PAYE.
        {"annual", {{"age", "30"}, {"salary", "59950"}}, {{"site", 36}, {"paye", 0}, {"total", 36}}},
        {"annual", {{"age", "30"}, {"salary", "60000"}}, {{"site", 45}, {"paye", 0}, {"total", 45}}},
        {"annual", {{"age", "30"}, {"salary", "60050"}}, {{"site", 45}, {"paye", 9}, {"total", 54}}},
        // Each bracket's upper bound, and an income either side of it, less the primary rebate.
        {"annual", {{"age", "30"}, {"salary", "149950"}}, {{"site", 45}, {"paye", 16191}, {"total", 16236}}},
        {"annual", {{"age", "30"}, {"salary", "150000"}}, {{"site", 45}, {"paye", 16200}, {"total", 16245}}},
        {"annual", {{"age", "30"}, {"salary", "150004"}}, {{"site", 45}, {"paye", 16201}, {"total", 16246}}},
        {"annual", {{"age", "30"}, {"salary", "234996"}}, {{"site", 45}, {"paye", 37449}, {"total", 37494}}},
        {"annual", {{"age", "30"}, {"salary", "235000"}}, {{"site", 45}, {"paye", 37450}, {"total", 37495}}},
        {"annual",
         {{"age", "30"}, {"salary", "235005"}},
         {{"site", 45}, {"paye", 37451.5}, {"total", 37496.5}}},
        {"annual", {{"age", "30"}, {"salary", "324990"}}, {{"site", 45}, {"paye", 64447}, {"total", 64492}}},
        {"annual", {{"age", "30"}, {"salary", "325000"}}, {{"site", 45}, {"paye", 64450}, {"total", 64495}}},
        {"annual", {{"age", "30"}, {"salary", "325020"}}, {{"site", 45}, {"paye", 64457}, {"total", 64502}}},
        {"annual",
         {{"age", "30"}, {"salary", "454980"}},
         {{"site", 45}, {"paye", 109943}, {"total", 109988}}},
        {"annual",
         {{"age", "30"}, {"salary", "455000"}},
         {{"site", 45}, {"paye", 109950}, {"total", 109995}}},
        {"annual",
         {{"age", "30"}, {"salary", "455050"}},
         {{"site", 45}, {"paye", 109969}, {"total", 110014}}},
        {"annual",
         {{"age", "30"}, {"salary", "579950"}},
         {{"site", 45}, {"paye", 157431}, {"total", 157476}}},
        {"annual",
         {{"age", "30"}, {"salary", "580000"}},
         {{"site", 45}, {"paye", 157450}, {"total", 157495}}},
        {"annual",
         {{"age", "30"}, {"salary", "580005"}},
         {{"site", 45}, {"paye", 157452}, {"total", 157497}}},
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
        // UIF stops at the monthly limit of R 12 478: one rand either side of it.
        {"monthly",
         {{"age", "30"}, {"salary", "12477"}},
         {{"uif_employee", 124.77}, {"uif_employer", 124.77}}},
        {"monthly",
         {{"age", "30"}, {"salary", "12478"}},
         {{"uif_employee", 124.78}, {"uif_employer", 124.78}}},
        {"monthly",
         {{"age", "30"}, {"salary", "12479"}},
         {{"uif_employee", 124.78}, {"uif_employer", 124.78}}},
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
