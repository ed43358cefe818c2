/*
 * Runs one Calculate of a package window in either direction. ComputePackage walks forward from
 * the package amount through car benefit, medical cap, fund contributions, RA limits, tax, UIF and
 * levy to take-home and cost. SearchGross and SearchGrossByStepping hand a search strategy to
 * searchGrossWith, which prepares the inputs, runs the search and turns the found pass into gross
 * salary and cost. Both directions return a PackageOutcome whose `next` carries the inputs as
 * adjusted for the following calculation.
 */
#include "engine/package/salary_package.hpp"

#include "engine/package/gross_search.hpp"
#include "engine/package/package_rules.hpp"
#include "engine/tax/rules.hpp"

namespace kalvino {

namespace {

constexpr PackagePeriodRules kMonthly{
    .period = PackagePeriod::Monthly,
    .monthsPerPeriod = 1.0,
    .periodsPerYear = 12.0,
    .maxTrialGross = 100000000.0,
    .name = "Monthly",
    .salaryRequiredCaption = "Net monthly salary required",
    .each = "a month",
};
// The annual bound is twelve times the monthly one, in step with the rest of the period scaling.
constexpr PackagePeriodRules kAnnual{
    .period = PackagePeriod::Annual,
    .monthsPerPeriod = 12.0,
    .periodsPerYear = 1.0,
    .maxTrialGross = 1200000000.0,
    .name = "Annual",
    .salaryRequiredCaption = "Net annual salary required",
    .each = "a year",
};

using GrossSearch = std::optional<BackPass> (*)(const BackSearchInputs&, Money, long long&,
                                                const std::atomic<bool>*, bool* undecided);

// The shared body of both back searches; only the search strategy differs. The principal member
// cap runs first, so its warning and capped count come back even when the amount is 0 or the
// calculation is refused.
PackageOutcome searchGrossWith(GrossSearch search, const SalaryPackage& in, PackagePeriod period,
                               const Setup& setup, SearchStats* stats, const std::atomic<bool>* cancel) {
    PackageOutcome out;
    out.next = in;
    const double principalMembers = packagePrincipalMembers(PackageDirection::Back, out);
    PackageResult& r = out.result;
    if (in.amount == 0)
        return out;
    if (const Check refused = checkFringeBenefits(in)) {
        out.refusal = refused;
        return out;
    }
    const Money otherExpenses = in.otherExpensesTotal();
    const BackSearchInputs s = backSearchInputs(in, principalMembers, period, setup);
    long long passes = 0;
    bool undecided = false;
    const std::optional<BackPass> found =
        search(s, packagePeriodRules(period).maxTrialGross, passes, cancel, &undecided);
    if (stats)
        stats->passes += passes;
    // Cancellation is checked only after the search returns; the outcome is rebuilt, so warnings
    // and the capped count are dropped and `next` is the untouched input.
    if (cancel && cancel->load(std::memory_order_relaxed)) {
        out = PackageOutcome{};
        out.next = in;
        out.cancelled = true;
        return out;
    }
    if (!found) {
        // A search that reported it could not settle gets the level-net message; any other failure
        // names the period's bound.
        out.refusal = Refusal{kPackageAmountKey,
                              undecided ? std::string(kLevelNetMessage)
                                        : noGrossSalaryMessage(packagePeriodRules(period)),
                              kPackageMessageTitle};
        return out;
    }
    r = found->figures;
    r.principalMembers = principalMembers;
    // The final pass's RA allowed and medical deductions go back into `next` for the following
    // calculation.
    out.next.ra = r.raAllowed;
    out.next.medicalDeductions = r.medicalDeductions;
    // The gross salary is built from the net required and the last pass's deductions, not from
    // the trial gross: it pays exactly the net asked for.
    r.grossSalary = in.amount + r.employeePension + r.medicalDeductions + r.uifEmployee + r.tax +
                    otherExpenses + r.employeeProvident + in.medicalAid;
    packageOnceOff(in, r);
    // The back gross leaves out the employer's medical aid, so the cost adds it here.
    r.totalCost = r.grossSalary + in.medicalAidEmployer + r.employerPension + r.uifEmployer + r.sdl +
                  in.carCost + r.employerProvident;
    return out;
}

} // namespace

// Example: 100000000 has nine digits and gets a space before positions 3 and 6, giving "100 000
// 000"; 1200000000 becomes "1 200 000 000".
std::string noGrossSalaryMessage(const PackagePeriodRules& rules) {
    // The bound in whole rand, its thousands grouped as the windows group them.
    const std::string digits = std::to_string(static_cast<long long>(rules.maxTrialGross));
    std::string bound;
    for (std::size_t k = 0; k < digits.size(); ++k) {
        if (k > 0 && (digits.size() - k) % 3 == 0)
            bound += ' ';
        bound += digits[k];
    }
    return "No gross salary up to R " + bound + " " + rules.each +
           " gives this net salary with these settings. Enter a smaller net salary, or lower the fund "
           "contributions in Setup.";
}

const PackagePeriodRules& packagePeriodRules(PackagePeriod period) {
    // Any period other than Monthly gets the annual rules.
    return period == PackagePeriod::Monthly ? kMonthly : kAnnual;
}

Money SalaryPackage::otherExpensesTotal() const {
    // Only the amount column is added; costToCompany enters no total.
    return otherExpenses[0].amount + otherExpenses[1].amount + otherExpenses[2].amount +
           otherExpenses[3].amount;
}

Check checkFringeBenefits(const SalaryPackage& in) {
    // An amount of 0 is never refused. Example: a net of 10 000 with travel 6 000, fringe 3 000
    // and other expenses 2 000, less an RA of 500, comes to 10 500 and is refused.
    if (in.amount != 0 &&
        in.travelAllowance + in.otherFringeBenefits + in.otherExpensesTotal() - in.ra > in.amount)
        return Refusal{kPackageAmountKey, kFringeBenefitsMessage, kPackageMessageTitle};
    return std::nullopt;
}

PackageOutcome ComputePackage(const SalaryPackage& in, PackagePeriod period, const Setup& setup) {
    const PackagePeriodRules& rules = packagePeriodRules(period);
    PackageOutcome out;
    out.next = in;
    // Capped before the zero check, so the warning shows even for an empty package; noResult stays
    // true until the amount is known to be non-zero.
    const double principalMembers = packagePrincipalMembers(PackageDirection::Forward, out);
    PackageResult& r = out.result;
    if (in.amount == 0)
        return out;
    r.noResult = false;
    r.principalMembers = principalMembers;
    r.carBenefit = packageCarBenefit(in.carValue, setup, rules);
    r.rebate = AgeRebate(in.age);
    const bool aged = medicalCounts(in.age);
    // Medical deductions count only when medicalCounts holds for the age; otherwise they are
    // cleared in the result and in `next` alike.
    r.medicalDeductions = aged ? in.medicalDeductions : 0.0;
    out.next.medicalDeductions = r.medicalDeductions;
    const PackageMedical m = packageMedical(principalMembers, in.additionalBeneficiaries, in.medicalAid,
                                            in.medicalAidEmployer, rules);
    r.medicalCap = m.cap;
    r.medicalBalance = m.balance;
    r.taxFreeMedical = m.taxFree;

    // The employer's medical aid, the travel allowance and the fringe benefits are part of the
    // package but not of the salary the funds take their percentages of.
    r.salaryBase = in.amount - in.travelAllowance - in.otherFringeBenefits - in.medicalAidEmployer;
    r.employeePension = r.salaryBase * setup.PensionCont / 100.0;
    r.employerPension = r.salaryBase * setup.EmployerPenCont / 100.0;
    r.employeeProvident = r.salaryBase * setup.ProvCont / 100.0;
    r.employerProvident = r.salaryBase * setup.EmployerProvCont / 100.0;

    // With any fund percentage, C's base is the income no fund takes a share of: car benefit,
    // travel allowance, other fringe benefits and the medical balance. With none, it is the whole
    // package.
    const Money cBase = anyFundPercentage(setup)
                            ? r.carBenefit + in.travelAllowance + in.otherFringeBenefits + m.balance
                            : in.amount;
    r.raLimits = packageRaLimits(r.employeePension, cBase, rules);
    r.raAllowed = packageRaAllowed(in.ra, in.raDirective, r.raLimits.limit);
    // The RA allowed replaces the entered RA in `next`, so the following calculation starts from
    // it.
    out.next.ra = r.raAllowed;

    // Only this taxable share of the travel allowance enters taxable income and the UIF base.
    const Money taxableTA = in.travelAllowance * setup.TAIncRate8020;
    if (aged) {
        // From 65 all medical aid and the medical expenses are deducted in full.
        r.taxableIncome = in.amount - in.travelAllowance - in.medicalAidEmployer - in.medicalAid + taxableTA +
                          r.carBenefit - r.employeePension - r.raAllowed - r.medicalDeductions;
    } else {
        r.taxableIncome = in.amount - in.travelAllowance - in.medicalAidEmployer - in.medicalAid;
        // Uses contributions less cap rather than m.balance, because under the cap the balance is
        // the whole contribution and would tax what is tax-free.
        if (m.contributions >= m.cap)
            r.taxableIncome = r.taxableIncome + (m.contributions - m.cap);
        r.taxableIncome = r.taxableIncome + taxableTA + r.carBenefit - r.employeePension - r.raAllowed;
    }
    r.tax = packageTax(r.taxableIncome, r.rebate, rules).tax;

    // When medicalCounts does not hold, the employee pays no medical aid and the employer's share
    // reaches the cap, the medical balance joins this base before the ceiling is applied.
    r.uifBase = in.amount - in.travelAllowance - in.medicalAidEmployer + taxableTA + r.carBenefit;
    // The employer's medical aid above the tax-free amount is remuneration for UIF below 65.
    if (!aged && in.medicalAid == 0 && in.medicalAidEmployer >= m.cap)
        r.uifBase = r.uifBase + m.balance;
    const Money ceiling = packageUifCeiling(setup, rules);
    r.uifEmployee = packageUif(r.uifBase, ceiling, setup.EmployeeUIF);
    r.uifEmployer = packageUif(r.uifBase, ceiling, setup.EmployerUIF);
    // The levy takes the full UIF base, not capped at the UIF ceiling, less the pension and the RA
    // allowed.
    r.sdl = (r.uifBase - (r.employeePension + r.raAllowed)) * setup.SkillLevy / 100.0;

    // The travel allowance and the other expenses stay in the take-home.
    r.takeHome = in.amount - in.medicalAid - in.otherFringeBenefits - r.employeePension -
                 r.employeeProvident - r.medicalDeductions - r.uifEmployee - r.tax - in.medicalAidEmployer;
    packageOnceOff(in, r);
    // The package amount already holds the employer's medical aid, so unlike the back cost this
    // adds nothing for it.
    r.totalCost = in.amount + r.employerPension + r.employerProvident + r.uifEmployer + r.sdl + in.carCost;
    return out;
}

PackageOutcome SearchGross(const SalaryPackage& in, PackagePeriod period, const Setup& setup,
                           SearchStats* stats, const std::atomic<bool>* cancel) {
    return searchGrossWith(firstGrossAbove, in, period, setup, stats, cancel);
}

PackageOutcome SearchGrossByStepping(const SalaryPackage& in, PackagePeriod period, const Setup& setup,
                                     SearchStats* stats) {
    // This strategy never reports an undecided search, so its failures always name the bound;
    // searchGrossWith gets no cancel flag here, so the search always runs to its end.
    const GrossSearch stepping = [](const BackSearchInputs& s, Money maxGross, long long& passes,
                                    const std::atomic<bool>* cancel,
                                    bool*) { return firstGrossAboveByStepping(s, maxGross, passes, cancel); };
    return searchGrossWith(stepping, in, period, setup, stats, nullptr);
}

PackageOutcome CalculatePackage(PackageDirection direction, const SalaryPackage& in, PackagePeriod period,
                                const Setup& setup, const std::atomic<bool>* cancel) {
    return direction == PackageDirection::Forward ? ComputePackage(in, period, setup)
                                                  : SearchGross(in, period, setup, nullptr, cancel);
}

} // namespace kalvino
