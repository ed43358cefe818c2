#pragma once

#include "engine/model/refusal.hpp"
#include "engine/settings/setup.hpp"
#include "engine/tax/money.hpp"

#include <array>
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

namespace kalvino {

// A package window works in monthly or in annual amounts.
enum class PackagePeriod { Monthly, Annual };

// Forward: from the total package to take-home and cost. Back: from the net salary required
// to the gross salary that yields it.
enum class PackageDirection { Forward, Back };

// Everything that differs between a monthly and an annual package, as data: the per-member
// medical amounts, the car's fringe benefit rate and the UIF ceiling are monthly figures that an
// annual package takes twelve times; the tax table and the fixed RA limits are annual figures
// that a monthly package takes a twelfth of. Multiplying or dividing by 1 is exact, so one
// set of steps serves both periods to the last bit.
struct PackagePeriodRules {
    PackagePeriod period;
    double monthsPerPeriod; // 1 monthly, 12 annual
    double periodsPerYear;  // 12 monthly, 1 annual
    Money maxTrialGross;    // the back search tries no gross above this
    const char* name;       // "Monthly" / "Annual"
    const char* salaryRequiredCaption;
    const char* each; // "a month" / "a year"
};

const PackagePeriodRules& packagePeriodRules(PackagePeriod period);

// One of the four other-expense rows: a description, the amount the employee pays and the amount
// shown in the cost-to-company column (a copy of the amount unless the clerk changes it; it is
// printed but enters no total).
struct OtherExpense {
    std::string description;
    Money amount = 0;
    Money costToCompany = 0;

    bool operator==(const OtherExpense&) const = default;
};

// What a clerk types into a package window. `amount` is the total package amount forward and
// the net salary required back. `ra` is the RA deduction entered; after a calculation it holds
// the RA allowed, which the next calculation starts from.
struct SalaryPackage {
    std::int16_t age = 0;
    Money amount = 0;
    Money carValue = 0; // a capital amount in both periods
    Money carCost = 0;  // the car's cost to the company for the period
    Money travelAllowance = 0;
    Money medicalAid = 0;         // paid by the employee
    Money medicalAidEmployer = 0; // paid by the employer
    double principalMembers = 0;  // principal member & first beneficiary: at most 2 count
    double additionalBeneficiaries = 0;
    Money otherFringeBenefits = 0;
    Money ra = 0;
    bool raDirective = false;    // true: the RA entered stands unlimited
    Money medicalDeductions = 0; // count from age 65 only
    std::array<OtherExpense, 4> otherExpenses{};

    // The four other-expense amounts added in row order.
    Money otherExpensesTotal() const;

    bool operator==(const SalaryPackage&) const = default;
};

// The retirement annuity limits of a calculation: the greatest of A, B and C, where C is 15 %
// of `base` (non-retirement-funding income, or the whole salary when nothing goes to a fund).
struct RaLimits {
    Money a = 0;
    Money b = 0;
    Money c = 0;
    Money base = 0;
    Money limit = 0;

    bool operator==(const RaLimits&) const = default;
};

// Every figure of one calculation, at full precision. With `noResult` (nothing to work from)
// every figure is 0.
struct PackageResult {
    bool noResult = true;
    double principalMembers = 0; // the count used: at most 2, a whole number back
    Money carBenefit = 0;
    Money rebate = 0;
    Money medicalCap = 0;
    Money medicalBalance = 0;
    Money taxFreeMedical = 0;
    Money deductibleMedical = 0; // back only: the medical aid deducted below 65
    Money salaryBase = 0;        // forward only: what the fund percentages apply to
    RaLimits raLimits;
    Money employeePension = 0;
    Money employerPension = 0;
    Money employeeProvident = 0;
    Money employerProvident = 0;
    Money raAllowed = 0;
    Money medicalDeductions = 0; // 0 below age 65
    Money taxableIncome = 0;     // for the period
    Money tax = 0;
    Money uifBase = 0;
    Money uifEmployee = 0;
    Money uifEmployer = 0;
    Money sdl = 0;
    Money trialGross = 0;  // back only: the gross of the last pass
    Money computedNet = 0; // back only: the take-home that gross yields
    Money takeHome = 0;    // forward only
    Money grossSalary = 0; // back only
    Money totalCost = 0;
    bool onceOffShown = false; // a company car with no cost: its value is shown as a once-off cost
    Money onceOff = 0;

    bool operator==(const PackageResult&) const = default;
};

// The answer to one Calculate of a package window.
struct PackageOutcome {
    PackageResult result;
    // The inputs as the calculation leaves them for the next one: principal members cut to 2,
    // the RA deduction replaced by the RA allowed, medical deductions cleared below 65.
    SalaryPackage next;
    // Messages shown while the calculation went on regardless.
    std::vector<std::string> warnings;
    // Set when the calculation refused: the message is shown and nothing is computed.
    Check refusal;
    // The clerk stopped the search: nothing is computed and nothing is said.
    bool cancelled = false;
};

inline constexpr const char* kTooManyPrincipalMembersMessage =
    "Only a maximum of 2 are allowed i.e. Principal member & first beneficiary";
inline constexpr const char* kFringeBenefitsMessage = "Fringe benefits more than salary required!";
// The back search found no gross up to its bound: says the bound and what to change.
std::string noGrossSalaryMessage(const PackagePeriodRules& rules);
// The back search could not settle: the net stands level with the net required, within rounding,
// over a long stretch of gross salaries.
inline constexpr const char* kLevelNetMessage =
    "The net salary hardly changes as the gross salary rises with these settings, so no one gross "
    "salary can be said to give this net salary. Enter a different net salary, or lower the fund "
    "contributions in Setup.";
// The package windows' plain messages carry the main window's caption.
inline constexpr const char* kPackageMessageTitle = "Kalvino 2012";
// The key of the package's main amount (the total package forward, the net salary required back),
// which the package declares and the back calculation's refusals name.
inline constexpr const char* kPackageAmountKey = "amount";

// How much work searches did: each pass looks up the income tax table once. A search adds its
// passes to what the counter holds.
struct SearchStats {
    long long passes = 0;
};

// The back calculation refuses fringe benefits, travel allowance and other expenses (less the
// RA entered) above the net salary required: no salary could pay them and leave that net.
Check checkFringeBenefits(const SalaryPackage& in);

// Forward: the total package amount to take-home salary and total cost to company.
PackageOutcome ComputePackage(const SalaryPackage& in, PackagePeriod period, const Setup& setup);

// Back: the smallest whole-rand gross whose take-home is greater than the net salary required,
// the figures of that gross, the gross salary and the total cost. Finds exactly what raising
// the gross by R 1 a pass finds, in far fewer passes. Refuses when the fringe benefits exceed the
// net required, or when no gross up to R 100 000 000 a month (R 1 200 000 000 a year) yields it.
// A set `cancel` stops the search between two passes.
PackageOutcome SearchGross(const SalaryPackage& in, PackagePeriod period, const Setup& setup,
                           SearchStats* stats = nullptr, const std::atomic<bool>* cancel = nullptr);

// The same answer by raising the gross R 1 a pass: the yardstick of SearchGross.
PackageOutcome SearchGrossByStepping(const SalaryPackage& in, PackagePeriod period, const Setup& setup,
                                     SearchStats* stats = nullptr);

// ComputePackage or SearchGross, as the window's direction says.
PackageOutcome CalculatePackage(PackageDirection direction, const SalaryPackage& in, PackagePeriod period,
                                const Setup& setup, const std::atomic<bool>* cancel = nullptr);

} // namespace kalvino
