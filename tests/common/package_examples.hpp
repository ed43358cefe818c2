#pragma once

#include "engine/package/salary_package.hpp"

#include <string>
#include <utility>
#include <vector>

namespace kalvino::test {

// The settings of the worked examples: pension 7.5 % and 10 %, UIF and skills levy 1 % each,
// no provident fund, UIF monthly limit R 12 000, both inclusion rates 80 %, a maintenance plan.
inline Setup workedExampleSetup() {
    Setup s;
    s.UIFLimit = 12000;
    s.CompCarMPYesNo = true;
    return s;
}

// One salary package as a clerk types it and the figures it must give, the same through the
// window and kalvino-calc. Inputs and figures go by kalvino-calc's keys; every figure was worked
// by hand from the package rules, at full precision.
struct PackageExample {
    const char* name;
    PackageDirection direction;
    PackagePeriod period;
    Setup setup;
    std::vector<std::pair<std::string, double>> inputs;
    std::vector<std::pair<std::string, double>> figures;
};

inline const std::vector<PackageExample>& packageExamples() {
    using D = PackageDirection;
    using P = PackagePeriod;
    const Setup worked = workedExampleSetup();
    Setup noFunds = worked;
    noFunds.PensionCont = noFunds.EmployerPenCont = 0;
    Setup changed = worked;
    changed.PensionCont = 5;
    changed.EmployerPenCont = 8;
    changed.EmployeeUIF = 2;
    changed.EmployerUIF = 1.5;
    changed.UIFLimit = 15000;
    changed.SkillLevy = 0.5;
    changed.ProvCont = 3;
    changed.EmployerProvCont = 4;
    changed.TAIncRate8020 = changed.CompCarFBRate8020 = 0.2;
    changed.CompCarMPYesNo = false;
    static const std::vector<PackageExample> examples{
        // Salary base R 18 500; R 1 440 of the medical aid is tax-free, R 60 taxed.
        {"forward monthly worked example",
         D::Forward,
         P::Monthly,
         worked,
         {{"age", 40}, {"amount", 20000}, {"medical_aid_employer", 1500}, {"principal_members", 2}},
         {{"tax_free_medical", 1440},
          {"medical_balance", 60},
          {"employee_pension", 1387.5},
          {"employer_pension", 1850},
          {"ra_limit", 1750.0 / 12},
          {"ra_allowed", 0},
          {"tax", 2521.875},
          {"uif_employee", 120},
          {"uif_employer", 120},
          {"sdl", 171.725},
          {"take_home", 14470.625},
          {"total_cost", 22141.725}}},
        // One member's medical aid of exactly the cap of R 720: nothing is left over for limit C,
        // which is 15 % of the R 5 000 allowance, R 750, and cuts the RA of R 2 000 to it. The
        // taxable income is R 25 655, taxed at R 59 353 a year.
        {"forward monthly, medical aid exactly at the cap",
         D::Forward,
         P::Monthly,
         worked,
         {{"age", 40},
          {"amount", 30000},
          {"travel_allowance", 5000},
          {"medical_aid", 720},
          {"principal_members", 1},
          {"ra", 2000}},
         {{"tax_free_medical", 720},
          {"medical_balance", 0},
          {"ra_limit_c", 750},
          {"ra_allowed", 750},
          {"tax", 59353.0 / 12},
          {"uif_employee", 120},
          {"sdl", 263.75},
          {"take_home", 27285 - 59353.0 / 12},
          {"total_cost", 32883.75}}},
        // The search ends at R 12 161 (R 12 160 gives 9 999.61). The gross and the cost are sums
        // of the full-precision amounts: the doubles nearest 12 160.6315 and 13 609.22075 lie
        // one step away from them.
        {"back monthly worked example",
         D::Back,
         P::Monthly,
         worked,
         {{"age", 40}, {"amount", 10000}},
         {{"trial_gross", 12161},
          {"computed_net", 10000.368499999999},
          {"employee_pension", 912.075},
          {"employer_pension", 1216.1},
          {"tax", 1128.5565},
          {"uif_employee", 120},
          {"uif_employer", 120},
          {"sdl", 112.48925},
          {"gross_salary", 12160.631500000001},
          {"total_cost", 13609.220750000002}}},
        // Annual: the annual table, B of R 1 750, twelve times the UIF limit.
        {"back annual",
         D::Back,
         P::Annual,
         worked,
         {{"age", 40}, {"amount", 120000}},
         {{"trial_gross", 145927},
          {"employee_pension", 10944.525},
          {"ra_limit", 1750},
          {"tax", 13541.845500000003},
          {"uif_employee", 1440},
          {"sdl", 1349.82475},
          {"gross_salary", 145926.3705},
          {"total_cost", 163308.89525}}},
        // No fund percentages: C is 15 % of the whole package, and the RA entered is cut to it.
        {"forward annual without funds",
         D::Forward,
         P::Annual,
         noFunds,
         {{"age", 40}, {"amount", 240000}, {"ra", 50000}},
         {{"ra_limit_c", 36000},
          {"ra_allowed", 36000},
          {"tax", 29745},
          {"uif_employee", 1440},
          {"sdl", 2040},
          {"take_home", 208815},
          {"total_cost", 243480}}},
        // Every setting changed: the car's benefit is 3.5 % of its value at 20 %, the provident
        // funds take 3 % and 4 % of the salary base of R 15 500, UIF is on R 16 860, C is 15 % of
        // R 3 760; the car's cost is on top of the package.
        {"forward monthly with every setting changed",
         D::Forward,
         P::Monthly,
         changed,
         {{"age", 40},
          {"amount", 20000},
          {"car_value", 100000},
          {"car_cost", 900},
          {"travel_allowance", 3000},
          {"medical_aid_employer", 1500},
          {"principal_members", 2}},
         {{"car_benefit", 100000 * 0.035 * 0.2},
          {"employee_pension", 775},
          {"employer_pension", 1240},
          {"employee_provident", 465},
          {"employer_provident", 620},
          {"ra_limit_c", 564},
          {"tax", 2250},
          {"uif_employee", 300},
          {"uif_employer", 225},
          {"sdl", 80.425},
          {"take_home", 14710},
          {"total_cost", 22165.425 + 900}}},
    };
    return examples;
}

} // namespace kalvino::test
