#pragma once

#include "engine/period/period_model.hpp"

#include <string>
#include <utility>
#include <vector>

namespace kalvino::test {

// One calculation as a clerk types it and the figures it must give, the same through the
// engine, the window and kalvino-calc. A figure is exact in double arithmetic, unless the case
// says how far the calculation may lie from it: a figure worked by hand as a fraction of the
// period's share of the year (the tax of a month a twelfth of the year's) is a rand figure the
// calculation reaches only to within its rounding.
struct PeriodCase {
    const char* calculator;                                 // kalvino-calc's name
    std::vector<std::pair<std::string, std::string>> typed; // key, text as typed
    std::vector<std::pair<std::string, double>> figures;    // result key, figure
    double within = 0;                                      // 0: exactly
};

// Far below a cent, far above what the double arithmetic of a year's figures loses.
inline constexpr double kWorkedByHand = 1e-6;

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
        // The month at each tax threshold: the year's tax on the income annualised over twelve months
        // meets the rebate at R 59 750 below 65, R 93 150 from 65 and R 104 261.11 from 75;
        // the whole rand either side of each, and the month's share of the year's tax above the rebate.
        {"monthly", {{"age", "30"}, {"salary", "4979"}}, {{"tax", 0}}, kWorkedByHand},
        {"monthly", {{"age", "30"}, {"salary", "4980"}}, {{"tax", 0.15}}, kWorkedByHand},
        {"monthly", {{"age", "65"}, {"salary", "7762"}}, {{"tax", 0}}, kWorkedByHand},
        {"monthly", {{"age", "65"}, {"salary", "7763"}}, {{"tax", 0.09}}, kWorkedByHand},
        {"monthly", {{"age", "75"}, {"salary", "8688"}}, {{"tax", 0}}, kWorkedByHand},
        {"monthly", {{"age", "75"}, {"salary", "8689"}}, {{"tax", 31.0 / 300}}, kWorkedByHand},
        // Each bracket's bound of the table annualised, with the whole rand either side (and the bound
        // itself where it can be typed), less the primary rebate.
        {"monthly", {{"age", "30"}, {"salary", "12499"}}, {{"tax", 1353.57}}, kWorkedByHand},
        {"monthly", {{"age", "30"}, {"salary", "12500"}}, {{"tax", 1353.75}}, kWorkedByHand},
        {"monthly", {{"age", "30"}, {"salary", "12501"}}, {{"tax", 1354}}, kWorkedByHand},
        {"monthly", {{"age", "30"}, {"salary", "19583"}}, {{"tax", 3124.5}}, kWorkedByHand},
        {"monthly", {{"age", "30"}, {"salary", "19584"}}, {{"tax", 187487.0 / 60}}, kWorkedByHand},
        {"monthly", {{"age", "30"}, {"salary", "27083"}}, {{"tax", 322469.0 / 60}}, kWorkedByHand},
        {"monthly", {{"age", "30"}, {"salary", "27084"}}, {{"tax", 322489.0 / 60}}, kWorkedByHand},
        {"monthly", {{"age", "30"}, {"salary", "37916"}}, {{"tax", 549961.0 / 60}}, kWorkedByHand},
        {"monthly", {{"age", "30"}, {"salary", "37917"}}, {{"tax", 2749913.0 / 300}}, kWorkedByHand},
        {"monthly", {{"age", "30"}, {"salary", "48333"}}, {{"tax", 3937337.0 / 300}}, kWorkedByHand},
        {"monthly", {{"age", "30"}, {"salary", "48334"}}, {{"tax", 13124.85}}, kWorkedByHand},
        // The secondary rebate and the medical deduction from 65, the tertiary rebate from 75.
        {"monthly",
         {{"age", "64"}, {"salary", "20000"}, {"medical", "1000"}},
         {{"tax", 38995.0 / 12}},
         kWorkedByHand},
        {"monthly",
         {{"age", "65"}, {"salary", "20000"}, {"medical", "1000"}},
         {{"tax", 2477.75}},
         kWorkedByHand},
        {"monthly",
         {{"age", "74"}, {"salary", "20000"}, {"medical", "1000"}},
         {{"tax", 2477.75}},
         kWorkedByHand},
        {"monthly",
         {{"age", "75"}, {"salary", "20000"}, {"medical", "1000"}},
         {{"tax", 27733.0 / 12}},
         kWorkedByHand},
        // The week at each tax threshold: the year's tax on the income annualised over 52 weeks
        // meets the rebate at R 59 750 below 65, R 93 150 from 65 and R 104 261.11 from 75;
        // the cent either side of each, and the week's share of the year's tax above the rebate.
        {"weekly", {{"age", "30"}, {"salary", "1149.03"}}, {{"tax", 0}}, kWorkedByHand},
        {"weekly", {{"age", "30"}, {"salary", "1149.04"}}, {{"tax", 9.0 / 32500}}, kWorkedByHand},
        {"weekly", {{"age", "65"}, {"salary", "1791.34"}}, {{"tax", 0}}, kWorkedByHand},
        {"weekly", {{"age", "65"}, {"salary", "1791.35"}}, {{"tax", 9.0 / 13000}}, kWorkedByHand},
        {"weekly", {{"age", "75"}, {"salary", "2005.02"}}, {{"tax", 0}}, kWorkedByHand},
        {"weekly", {{"age", "75"}, {"salary", "2005.03"}}, {{"tax", 101.0 / 65000}}, kWorkedByHand},
        // Each bracket's bound of the table annualised, with the cent either side (and the bound
        // itself where it can be typed), less the primary rebate.
        {"weekly", {{"age", "30"}, {"salary", "2884.61"}}, {{"tax", 20306187.0 / 65000}}, kWorkedByHand},
        {"weekly", {{"age", "30"}, {"salary", "2884.63"}}, {{"tax", 312.4075}}, kWorkedByHand},
        {"weekly", {{"age", "30"}, {"salary", "4519.23"}}, {{"tax", 721.0575}}, kWorkedByHand},
        {"weekly", {{"age", "30"}, {"salary", "4519.24"}}, {{"tax", 4686893.0 / 6500}}, kWorkedByHand},
        {"weekly", {{"age", "30"}, {"salary", "6249.99"}}, {{"tax", 16123711.0 / 13000}}, kWorkedByHand},
        {"weekly", {{"age", "30"}, {"salary", "6250"}}, {{"tax", 64495.0 / 52}}, kWorkedByHand},
        {"weekly", {{"age", "30"}, {"salary", "6250.01"}}, {{"tax", 32247591.0 / 26000}}, kWorkedByHand},
        {"weekly", {{"age", "30"}, {"salary", "8749.99"}}, {{"tax", 54997409.0 / 26000}}, kWorkedByHand},
        {"weekly", {{"age", "30"}, {"salary", "8750"}}, {{"tax", 109995.0 / 52}}, kWorkedByHand},
        {"weekly", {{"age", "30"}, {"salary", "8750.01"}}, {{"tax", 137493997.0 / 65000}}, kWorkedByHand},
        {"weekly", {{"age", "30"}, {"salary", "11153.84"}}, {{"tax", 98434299.0 / 32500}}, kWorkedByHand},
        {"weekly", {{"age", "30"}, {"salary", "11153.85"}}, {{"tax", 3937377.0 / 1300}}, kWorkedByHand},
        // The secondary rebate and the medical deduction from 65, the tertiary rebate from 75.
        {"weekly",
         {{"age", "64"}, {"salary", "5000"}, {"medical", "250"}},
         {{"tax", 44995.0 / 52}},
         kWorkedByHand},
        {"weekly",
         {{"age", "65"}, {"salary", "5000"}, {"medical", "250"}},
         {{"tax", 35083.0 / 52}},
         kWorkedByHand},
        {"weekly",
         {{"age", "74"}, {"salary", "5000"}, {"medical", "250"}},
         {{"tax", 35083.0 / 52}},
         kWorkedByHand},
        {"weekly",
         {{"age", "75"}, {"salary", "5000"}, {"medical", "250"}},
         {{"tax", 33083.0 / 52}},
         kWorkedByHand},
        // UIF stops at the week's share of the monthly limit of R 12 478 (twelve months over 52 weeks: R 2
        // 879.54).
        {"weekly",
         {{"age", "30"}, {"salary", "2879.53"}},
         {{"uif_employee", 28.7953}, {"uif_employer", 28.7953}},
         kWorkedByHand},
        {"weekly",
         {{"age", "30"}, {"salary", "2879.54"}},
         {{"uif_employee", 18717.0 / 650}, {"uif_employer", 18717.0 / 650}},
         kWorkedByHand},
        // The day at each tax threshold: the year's tax on the income annualised over 261 working days
        // meets the rebate at R 59 750 below 65, R 93 150 from 65 and R 104 261.11 from 75;
        // the cent either side of each, and the day's share of the year's tax above the rebate.
        {"daily", {{"age", "30"}, {"salary", "228.92"}}, {{"tax", 0}}, kWorkedByHand},
        {"daily", {{"age", "30"}, {"salary", "228.93"}}, {{"tax", 73.0 / 145000}}, kWorkedByHand},
        {"daily", {{"age", "65"}, {"salary", "356.89"}}, {{"tax", 0}}, kWorkedByHand},
        {"daily", {{"age", "65"}, {"salary", "356.90"}}, {{"tax", 9.0 / 14500}}, kWorkedByHand},
        {"daily", {{"age", "75"}, {"salary", "399.46"}}, {{"tax", 0}}, kWorkedByHand},
        {"daily", {{"age", "75"}, {"salary", "399.47"}}, {{"tax", 503.0 / 1305000}}, kWorkedByHand},
        // Each bracket's bound of the table annualised, with the cent either side (and the bound
        // itself where it can be typed), less the primary rebate.
        {"daily", {{"age", "30"}, {"salary", "574.71"}}, {{"tax", 9024931.0 / 145000}}, kWorkedByHand},
        {"daily", {{"age", "30"}, {"salary", "574.72"}}, {{"tax", 135379.0 / 2175}}, kWorkedByHand},
        {"daily", {{"age", "30"}, {"salary", "900.38"}}, {{"tax", 2499653.0 / 17400}}, kWorkedByHand},
        {"daily", {{"age", "30"}, {"salary", "900.39"}}, {{"tax", 37495537.0 / 261000}}, kWorkedByHand},
        {"daily", {{"age", "30"}, {"salary", "1245.21"}}, {{"tax", 64494943.0 / 261000}}, kWorkedByHand},
        {"daily", {{"age", "30"}, {"salary", "1245.22"}}, {{"tax", 64495847.0 / 261000}}, kWorkedByHand},
        {"daily", {{"age", "30"}, {"salary", "1743.29"}}, {{"tax", 219989083.0 / 522000}}, kWorkedByHand},
        {"daily", {{"age", "30"}, {"salary", "1743.30"}}, {{"tax", 54997747.0 / 130500}}, kWorkedByHand},
        {"daily", {{"age", "30"}, {"salary", "2222.22"}}, {{"tax", 393736949.0 / 652500}}, kWorkedByHand},
        {"daily", {{"age", "30"}, {"salary", "2222.23"}}, {{"tax", 13124651.0 / 21750}}, kWorkedByHand},
        {"daily",
         {{"age", "64"}, {"salary", "1000"}, {"medical", "50"}},
         {{"tax", 45295.0 / 261}},
         kWorkedByHand},
        {"daily",
         {{"age", "65"}, {"salary", "1000"}, {"medical", "50"}},
         {{"tax", 35368.0 / 261}},
         kWorkedByHand},
        // The secondary rebate and the medical deduction from 65, the tertiary rebate from 75.
        {"daily",
         {{"age", "74"}, {"salary", "1000"}, {"medical", "50"}},
         {{"tax", 35368.0 / 261}},
         kWorkedByHand},
        {"daily",
         {{"age", "75"}, {"salary", "1000"}, {"medical", "50"}},
         {{"tax", 33368.0 / 261}},
         kWorkedByHand},
        {"daily",
         {{"age", "30"}, {"salary", "748.67"}},
         {{"uif_employee", 7.4867}, {"uif_employer", 7.4867}},
         kWorkedByHand},
        {"daily",
         {{"age", "30"}, {"salary", "748.68"}},
         {{"uif_employee", 7.4868}, {"uif_employer", 7.4868}},
         kWorkedByHand},
        // UIF stops at the day's share of the monthly limit of R 12 478 (twelve months over 200 days: R
        // 748.68).
        {"daily",
         {{"age", "30"}, {"salary", "748.69"}},
         {{"uif_employee", 7.4868}, {"uif_employer", 7.4868}},
         kWorkedByHand},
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
