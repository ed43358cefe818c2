#pragma once

#include "engine/package/salary_package.hpp"

#include <gtest/gtest.h>

namespace kalvino::test {

inline constexpr auto Monthly = PackagePeriod::Monthly;
inline constexpr auto Annual = PackagePeriod::Annual;

// The settings of the worked examples: pension 7.5 % and 10 %, UIF and skills levy 1 % each,
// no provident fund, UIF monthly limit R 12 000, both inclusion rates 80 %, maintenance plan.
inline Setup workedSetup() {
    Setup s;
    s.PensionCont = 7.5;
    s.EmployerPenCont = 10;
    s.EmployeeUIF = 1;
    s.EmployerUIF = 1;
    s.SkillLevy = 1;
    s.ProvCont = 0;
    s.EmployerProvCont = 0;
    s.UIFLimit = 12000;
    s.TAIncRate8020 = 0.8;
    s.CompCarFBRate8020 = 0.8;
    s.CompCarMPYesNo = true;
    return s;
}

// The worked examples' settings with some changed.
template <typename Change> Setup setupWith(Change change) {
    Setup s = workedSetup();
    change(s);
    return s;
}

// The figures a package calculation is checked on, exactly, each by its name; a figure a case
// leaves out is checked to be 0.
struct PackageFigures {
    double carBenefit = 0, medicalCap = 0, medicalBalance = 0, taxFree = 0, employeePension = 0,
           employerPension = 0, employeeProvident = 0, employerProvident = 0, a = 0, b = 0, c = 0, limit = 0,
           raAllowed = 0, taxable = 0, tax = 0, uifBase = 0, uifEmployee = 0, uifEmployer = 0, sdl = 0,
           salary = 0, totalCost = 0, onceOff = 0, medicalDeductions = 0;
};

// `salary` is the take-home forward and the gross salary back.
inline void expectFigures(const PackageResult& r, const PackageFigures& e, Money salary) {
    EXPECT_FALSE(r.noResult);
    EXPECT_EQ(r.carBenefit, e.carBenefit);
    EXPECT_EQ(r.medicalCap, e.medicalCap);
    EXPECT_EQ(r.medicalBalance, e.medicalBalance);
    EXPECT_EQ(r.taxFreeMedical, e.taxFree);
    EXPECT_EQ(r.employeePension, e.employeePension);
    EXPECT_EQ(r.employerPension, e.employerPension);
    EXPECT_EQ(r.employeeProvident, e.employeeProvident);
    EXPECT_EQ(r.employerProvident, e.employerProvident);
    EXPECT_EQ(r.raLimits.a, e.a);
    EXPECT_EQ(r.raLimits.b, e.b);
    EXPECT_EQ(r.raLimits.c, e.c);
    EXPECT_EQ(r.raLimits.limit, e.limit);
    EXPECT_EQ(r.raAllowed, e.raAllowed);
    EXPECT_EQ(r.taxableIncome, e.taxable);
    EXPECT_EQ(r.tax, e.tax);
    EXPECT_EQ(r.uifBase, e.uifBase);
    EXPECT_EQ(r.uifEmployee, e.uifEmployee);
    EXPECT_EQ(r.uifEmployer, e.uifEmployer);
    EXPECT_EQ(r.sdl, e.sdl);
    EXPECT_EQ(salary, e.salary);
    EXPECT_EQ(r.totalCost, e.totalCost);
    EXPECT_EQ(r.onceOff, e.onceOff);
    EXPECT_EQ(r.onceOffShown, e.onceOff > 0);
    EXPECT_EQ(r.medicalDeductions, e.medicalDeductions);
}

} // namespace kalvino::test
