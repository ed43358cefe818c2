#pragma once

#include "engine/tax/year_2012.hpp"

namespace kalvino {

// The one row of the Setup table: the rates and limits a user may change. Field names are
// those of the stored table. Percentages are percent figures (1 means 1 %).
struct Setup {
    double PensionCont = year2012::kDefaultPensionContributionPercent;
    double EmployerPenCont = year2012::kDefaultEmployerPensionContributionPercent;
    double EmployeeUIF = year2012::kUifEmployeeContributionPercent;
    double EmployerUIF = year2012::kUifEmployerContributionPercent;
    double SkillLevy = year2012::kSkillsDevelopmentLevyPercent;
    double ProvCont = year2012::kDefaultProvidentContributionPercent;
    double EmployerProvCont = year2012::kDefaultEmployerProvidentContributionPercent;
    double UIFLimit = year2012::kUifEarningsCeiling;
    double TAIncRate8020 = year2012::kPayeInclusionRate;
    double CompCarFBRate8020 = year2012::kPayeInclusionRate;
    bool CompCarMPYesNo = year2012::kDefaultMaintenancePlan;

    bool operator==(const Setup&) const = default;
};

} // namespace kalvino
