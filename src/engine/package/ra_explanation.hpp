#pragma once

#include "engine/package/salary_package.hpp"
#include "engine/tax/year_2012.hpp"

#include <array>
#include <string>

namespace kalvino {

// The rule the RA explanation states, line by line.
inline constexpr std::array<const char*, 4> kRaExplanationRule{
    "The maximum R/A contribution allowed is the greater between A, B or C.",
    year2012::kRetirementAnnuityLimitARule, year2012::kRetirementAnnuityLimitBRule,
    year2012::kRetirementAnnuityLimitCRule};

// The working of limits A and C of a calculation, in annual figures whatever the period.
struct RaExplanation {
    std::string limitA; // under line A
    std::string limitC; // under line C
};

RaExplanation explainRaLimits(const PackageResult& result, PackagePeriod period);

} // namespace kalvino
