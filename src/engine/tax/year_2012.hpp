#pragma once

#include "engine/tax/money.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>

// The figures of the 2012 tax year (1 March 2011 to 29 February 2012), each once. Every
// calculator, store and window takes its figures from here; where a text shows a figure, the
// text stands beside it. Percentages are percent figures (3.5 means 3.5 %) where the law
// states them so, fractions (0.15) where the calculation applies them so.
namespace kalvino::year2012 {

// ---- The year ----------------------------------------------------------------------------

// First and last day of the year as day serials (days from 30/12/1899), and as shown.
inline constexpr int kFirstDay = 40603;
inline constexpr const char* kFirstDayText = "01/03/2011";
inline constexpr int kLastDay = 40968;
inline constexpr const char* kLastDayText = "29/02/2012";
// A leap year: time-apportioned figures are spread over 366 days.
inline constexpr double kDaysInYear = kLastDay - kFirstDay + 1;
// The year's only February, February 2012, has 29 days.
inline constexpr int kDaysInFebruary = 29;
// A day's pay is annualised over the year's working days, a week's over its weeks.
inline constexpr double kWorkingDaysInYear = 261;
inline constexpr double kWeeksInYear = 52;

// ---- Income tax --------------------------------------------------------------------------

// One bracket of the rates of tax for individuals: the tax on the income up to its lower
// bound, plus its rate on the part above it.
struct TaxBracket {
    Money above;        // lower bound of the taxable income
    Money baseTax;      // tax on the income up to the lower bound
    double ratePercent; // marginal rate on the part above the lower bound
};
// The rates of tax for individuals; the first bracket takes every income up to 150 000.
inline constexpr TaxBracket kIncomeTaxBrackets[] = {
    {0, 0, 18},          {150000, 27000, 25},  {235000, 48250, 30},
    {325000, 75250, 35}, {455000, 120750, 38}, {580000, 168250, 40},
};
inline constexpr std::size_t kIncomeTaxBracketCount = std::size(kIncomeTaxBrackets);
// The incomes at which the table moves to its next rate.
inline constexpr std::array<Money, kIncomeTaxBracketCount - 1> kIncomeTaxBracketBounds = [] {
    std::array<Money, kIncomeTaxBracketCount - 1> bounds{};
    for (std::size_t i = 0; i < bounds.size(); ++i)
        bounds[i] = kIncomeTaxBrackets[i + 1].above;
    return bounds;
}();

// Primary rebate: every natural person.
inline constexpr Money kPrimaryRebate = 10755;
// Secondary rebate: a person aged 65 or older, on top of the primary.
inline constexpr Money kSecondaryRebate = 6012;
inline constexpr std::int16_t kSecondaryRebateAge = 65;
// Tertiary rebate: a person aged 75 or older, on top of the primary and the secondary.
inline constexpr Money kTertiaryRebate = 2000;
inline constexpr std::int16_t kTertiaryRebateAge = 75;
// Medical expenses and all medical scheme contributions are deductible in full from 65.
inline constexpr std::int16_t kMedicalFullDeductionAge = kSecondaryRebateAge;
// Tax threshold below 65: the income at which the first bracket's tax equals the primary
// rebate.
inline constexpr Money kTaxThreshold = kPrimaryRebate * 100 / kIncomeTaxBrackets[0].ratePercent;

// SITE: the part of an annual tax below 65 treated as standard income tax on employees.
inline constexpr Money kSiteCap = 45;

// ---- UIF and skills development levy -----------------------------------------------------

// UIF: remuneration above this a month carries no contribution.
inline constexpr Money kUifEarningsCeiling = 12478;
// A day's pay is held to the year's ceiling (twelve months' worth) spread over these days.
inline constexpr double kUifDaysInYear = 200;
// UIF contribution of the employee and of the employer, percent of remuneration.
inline constexpr double kUifEmployeeContributionPercent = 1;
inline constexpr double kUifEmployerContributionPercent = 1;
// Skills development levy, percent of the remuneration the employer pays.
inline constexpr double kSkillsDevelopmentLevyPercent = 1;

// ---- Factory settings of the Setup row (the employer's fund rules, not law) --------------

// Pension fund contributions of the employee and of the employer, percent of salary.
inline constexpr double kDefaultPensionContributionPercent = 7.5;
inline constexpr double kDefaultEmployerPensionContributionPercent = 10;
// Provident fund contributions of the employee and of the employer, percent of salary.
inline constexpr double kDefaultProvidentContributionPercent = 0;
inline constexpr double kDefaultEmployerProvidentContributionPercent = 0;
// Whether a company car's price included a maintenance plan.
inline constexpr bool kDefaultMaintenancePlan = false;

// ---- Inclusion of travel allowances and company car benefits for employees' tax -----------

// Share of a travel allowance or company car benefit on which employees' tax is withheld.
inline constexpr double kPayeInclusionRate = 0.8;
inline constexpr const char* kPayeInclusionRateText = "80%";
// The same when the employer is satisfied that at least 80 % of the use is for business.
inline constexpr double kPayeInclusionRateMostlyBusiness = 0.2;
inline constexpr const char* kPayeInclusionRateMostlyBusinessText = "20%";

// ---- Medical scheme fees -----------------------------------------------------------------

// Contributions tax-free a month for the member and the first dependant, each.
inline constexpr Money kMedicalSchemeFeesCapMember = 720;
inline constexpr const char* kMedicalSchemeFeesCapMemberNote = "(R720pm each)";
inline constexpr char kMedicalSchemeFeesCapMemberReportNote[] = "(R 720pm each)";
// Contributions tax-free a month for each additional dependant.
inline constexpr Money kMedicalSchemeFeesCapDependant = 440;
inline constexpr const char* kMedicalSchemeFeesCapDependantNote = "(R440pm each)";
inline constexpr char kMedicalSchemeFeesCapDependantReportNote[] = "(R 440pm each)";

// ---- Retirement annuity fund contributions: the greatest of A, B and C a year -------------

// A: R 3 500 less the current contributions to a pension fund.
inline constexpr Money kRetirementAnnuityLimitA = 3500;
inline constexpr const char* kRetirementAnnuityLimitAText = "R 3 500";
inline constexpr const char* kRetirementAnnuityLimitARule =
    "A:  R 3 500 less employee pension contributions ";
// B: R 1 750.
inline constexpr Money kRetirementAnnuityLimitB = 1750;
inline constexpr const char* kRetirementAnnuityLimitBRule = "B: R 1 750";
// C: 15 % of the non-retirement funding income.
inline constexpr double kRetirementAnnuityLimitCRate = 0.15;
inline constexpr const char* kRetirementAnnuityLimitCText = "15%";
inline constexpr const char* kRetirementAnnuityLimitCRule = "C: 15% of non-retirement funding income. ";

// ---- Travel allowance: the deemed cost of a vehicle ----------------------------------------

// One row of the table of deemed vehicle costs, by the vehicle's value.
struct DeemedVehicleCost {
    Money valueUpTo;        // upper bound of the vehicle's value, inclusive
    Money fixedCost;        // rand a year
    double fuelCost;        // rand per km
    double maintenanceCost; // rand per km
};
// Above the last upper bound the last row applies.
inline constexpr DeemedVehicleCost kDeemedVehicleCostTable[] = {
    {60000, 19492, 0.646, 0.264},   {120000, 38726, 0.680, 0.292},  {180000, 52594, 0.713, 0.319},
    {240000, 66440, 0.777, 0.350},  {300000, 79185, 0.870, 0.447},  {360000, 91873, 0.939, 0.542},
    {420000, 105809, 1.009, 0.658}, {480000, 119683, 1.131, 0.676},
};

// Deemed distances of a year without a log book: above 32 000 km the business distance is
// 14 000 km; otherwise 18 000 km are private.
inline constexpr double kDeemedDistanceUpperKm = 32000;
inline constexpr double kDeemedPrivateKm = 18000;
inline constexpr double kDeemedBusinessKm = 14000;
// A part year is scaled when the distance is below 32 001 km.
inline constexpr double kPartYearDistanceLimitKm = 32001;

// Private use by value: 2.5 % of the value a month, less 0.22 % when the employee bears the
// fuel and 0.18 % when the employee bears the maintenance.
inline constexpr double kPrivateUseRate = 0.025;
inline constexpr double kPrivateUseFuelReduction = 0.0022;
inline constexpr double kPrivateUseMaintenanceReduction = 0.0018;

// ---- Company car fringe benefit ------------------------------------------------------------

// The taxable value a month: 3.5 % of the determined value, 3.25 % when the price included a
// maintenance plan.
inline constexpr double kCompanyCarBenefitPercent = 3.5;
inline constexpr double kCompanyCarBenefitPercentMaintenancePlan = 3.25;
// The same as fractions of the value, for the salary packages (3.5 / 100 is the double 0.035).
inline constexpr double kCompanyCarBenefitRate = kCompanyCarBenefitPercent / 100;
inline constexpr double kCompanyCarBenefitRateMaintenancePlan =
    kCompanyCarBenefitPercentMaintenancePlan / 100;

// ---- Residential accommodation (company house) ---------------------------------------------

// The first R 20 000 of the employee's remuneration is left out of the value.
inline constexpr Money kAccommodationRemunerationOffset = 20000;
// Remuneration factor: 15 %, 17 % for more than three rooms furnished or with power supplied,
// 18 % furnished and with power supplied.
inline constexpr double kAccommodationFactor = 0.15;
inline constexpr double kAccommodationFactorLarger = 0.17;
inline constexpr double kAccommodationFactorFurnishedAndPower = 0.18;
inline constexpr int kAccommodationLargerAboveRooms = 3;

} // namespace kalvino::year2012
