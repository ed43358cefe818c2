#pragma once

#include "engine/package/salary_package.hpp"

#include <cstdint>
#include <vector>

namespace kalvino {

// One part of a bar: what it is, its amount in whole cents, and the colour the window and the
// report draw it in ("#rrggbb").
struct PackageSegment {
    const char* label;
    std::int64_t cents;
    const char* colour;
};

// A horizontal bar of where an amount goes, its parts in the order drawn. Every part is listed,
// also when it is 0.
struct PackageBar {
    const char* caption;
    std::vector<PackageSegment> segments;
    // The figure the bar stands for, as the window shows it (the package, the gross salary, the
    // total cost to company). Its parts, each rounded to the cent as shown, may add up to a cent
    // or two more or less.
    std::int64_t figureCents = 0;

    std::int64_t totalCents() const { return figureCents; }
    // A part's share of the bar, of all its parts, in per cent; 0 for an empty bar.
    double share(std::size_t segment) const;
};

// Where a calculated package goes, as two bars. The first is the package (forward) or the gross
// salary (back), split into take-home (back: the net salary required), tax, the employee's
// pension and provident contributions, UIF, medical aid, and fringe benefits with the other
// deductions, each part the figure the window shows. The second is the
// cost to company: that first amount with the employer's pension and provident contributions,
// UIF, skills levy, (back) the employer's medical aid, and the company car's cost.
struct PackageSplit {
    PackageBar package;
    PackageBar cost;
};

// Nothing to split (a package of 0) gives two bars of 0.
PackageSplit splitPackage(PackageDirection direction, const SalaryPackage& in, const PackageResult& result);

// An amount to the nearest cent as the window shows it (halves away from zero, on the figure's
// exact value); 0 for a figure too large for the bars.
std::int64_t toCents(Money amount);

} // namespace kalvino
