#include "engine/package/package_split.hpp"

#include "engine/payroll/employer_return.hpp"

namespace kalvino {

std::int64_t toCents(Money amount) {
    // The cents of the figure itself, as the window shows it: 2 012.475 held as 2 012.4749… is
    // 2 012.47 there, where rounding the product by 100 would give 2 012.48.
    return shownCents(amount).value_or(0);
}

double PackageBar::share(std::size_t segment) const {
    std::int64_t total = 0;
    for (const PackageSegment& s : segments)
        total += s.cents;
    return total == 0 ? 0.0
                      : static_cast<double>(segments.at(segment).cents) * 100.0 / static_cast<double>(total);
}

PackageSplit splitPackage(PackageDirection direction, const SalaryPackage& in, const PackageResult& r) {
    const bool forward = direction == PackageDirection::Forward;
    PackageSplit split;
    // Forward the package holds both medical aid contributions and the fringe benefits; back
    // the gross holds the employee's medical aid and the other expenses, the employer's medical
    // aid being added to the cost.
    const Money whole = r.noResult ? 0.0 : (forward ? in.amount : r.grossSalary);
    // A part made of figures the window shows is the sum of their shown cents, so it never
    // differs by a cent from the figures beside it.
    const auto cents = [&r](std::initializer_list<Money> amounts) {
        std::int64_t sum = 0;
        for (Money amount : amounts)
            sum += r.noResult ? 0 : toCents(amount);
        return sum;
    };
    const std::int64_t medical =
        forward ? cents({in.medicalAid, in.medicalAidEmployer}) : cents({in.medicalAid});
    const std::int64_t other = cents({r.medicalDeductions}) +
                               (forward ? cents({in.otherFringeBenefits}) : cents({in.otherExpensesTotal()}));

    std::vector<PackageSegment> parts{
        {"Tax", cents({r.tax}), "#c62828"},
        {"Pension and provident", cents({r.employeePension, r.employeeProvident}), "#1565c0"},
        {"UIF", cents({r.uifEmployee}), "#6a1b9a"},
        {"Medical aid", medical, "#00838f"},
        {"Benefits and other deductions", other, "#ef6c00"}};
    split.package.caption = forward ? "Package" : "Gross salary";
    split.package.figureCents = cents({whole});
    // Back, the take-home is the net salary the gross was searched for.
    split.package.segments.push_back({"Take-home", cents({forward ? r.takeHome : in.amount}), "#2e7d32"});
    split.package.segments.insert(split.package.segments.end(), parts.begin(), parts.end());

    split.cost.caption = "Cost to company";
    split.cost.figureCents = cents({r.totalCost});
    split.cost.segments = {
        {forward ? "Package" : "Gross salary", cents({whole}), "#546e7a"},
        {"Employer pension and provident", cents({r.employerPension, r.employerProvident}), "#42a5f5"},
        {"Employer UIF", cents({r.uifEmployer}), "#ab47bc"},
        {"Skills levy", cents({r.sdl}), "#8d6e63"},
        {"Employer medical aid", forward ? 0 : cents({in.medicalAidEmployer}), "#26c6da"},
        {"Company car", cents({in.carCost}), "#fdd835"}};
    return split;
}

} // namespace kalvino
