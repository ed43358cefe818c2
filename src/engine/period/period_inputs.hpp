#pragma once

#include "engine/settings/setup.hpp"
#include "engine/tax/money.hpp"
#include "engine/tax/rules.hpp"
#include "engine/tax/year_2012.hpp"

#include <cstdint>

namespace kalvino {

// The keys of a period's start and end dates, which the date checks' refusals name.
inline constexpr const char* kStartDateKey = "start_date";
inline constexpr const char* kEndDateKey = "end_date";

// What every period calculator takes for its period: the amounts a clerk types in.
struct PeriodAmounts {
    std::int16_t age = 0;
    Money salary = 0;
    Money commission = 0;
    Money bonus = 0;
    Money travelAllowance = 0;
    Money medical = 0; // counts from age 65 only
    Money pension = 0;
    Money ra = 0;
};

// The medical contributions a calculation may deduct: none below age 65.
constexpr Money countedMedical(const PeriodAmounts& a) {
    return medicalCounts(a.age) ? a.medical : 0.0;
}

// A period window's working copy of the five settings it owns.
struct PeriodSettings {
    double employeeUif = year2012::kUifEmployeeContributionPercent; // percent
    double employerUif = year2012::kUifEmployerContributionPercent; // percent
    double skillsLevy = year2012::kSkillsDevelopmentLevyPercent;    // percent
    Money uifLimit = year2012::kUifEarningsCeiling;                 // rand per month
    double taRate = year2012::kPayeInclusionRate; // travel allowance inclusion rate, 0.8 or 0.2

    static PeriodSettings fromSetup(const Setup& setup) {
        return {setup.EmployeeUIF, setup.EmployerUIF, setup.SkillLevy, setup.UIFLimit, setup.TAIncRate8020};
    }
    void applyTo(Setup& setup) const {
        setup.EmployeeUIF = employeeUif;
        setup.EmployerUIF = employerUif;
        setup.SkillLevy = skillsLevy;
        setup.UIFLimit = uifLimit;
        setup.TAIncRate8020 = taRate;
    }
};

} // namespace kalvino
