// The two salary package reports rendered from one record with distinct figures, compared with
// the checked-in pages under tests/golden. After a deliberate change to a template, run the test
// with KALVINO_UPDATE_GOLDEN=1 to write the new pages, and review them before checking them in.
#include "common/golden.hpp"
#include "engine/package/package_report.hpp"
#include "engine/report/report_index.hpp"
#include "engine/report/templates.hpp"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace kalvino {
namespace {

// Every figure differs from every other, so a field printed in the wrong place shows. Other
// expense row 0 has no amount and prints blank; row 2 is empty.
const SalaryPackage kPackage{
    .age = 47,
    .amount = 23456.78,
    .carValue = 150000,
    .travelAllowance = 3210.5,
    .medicalAid = 432.1,
    .medicalAidEmployer = 1234.56,
    .principalMembers = 2,
    .additionalBeneficiaries = 3,
    .otherFringeBenefits = 321.09,
    .ra = 145.83,
    .raDirective = true,
    .otherExpenses = {OtherExpense{"School fees", 0, 75}, OtherExpense{"Cellphone & data <5G>", 345.67, 300},
                      OtherExpense{}, OtherExpense{"Gym", 89.01, 88.02}},
};

const PackageResult kFigures{
    .noResult = false,
    .taxFreeMedical = 1666.66,
    .raLimits = {},
    .employeePension = 1555.55,
    .employerPension = 2074.07,
    .employeeProvident = 111.11,
    .employerProvident = 222.22,
    .tax = 3456.78,
    .uifEmployee = 124.78,
    .uifEmployer = 124.79,
    .sdl = 198.76,
    .takeHome = 12345.67,
    .grossSalary = 28765.43,
    .totalCost = 26543.21,
    .onceOffShown = true,
    .onceOff = 150000,
};

TEST(PackageReports, RenderAsTheGoldenPages) {
    const struct {
        PackageDirection direction;
        PackagePeriod period;
        const char* window;
        const char* golden;
    } reports[] = {
        {PackageDirection::Forward, PackagePeriod::Annual, "frmFTaxAnn", "FrwrdTax.html"},
        {PackageDirection::Back, PackagePeriod::Monthly, "frmKalvinoMon", "Kalvino.html"},
    };
    const std::filesystem::path golden(KALVINO_GOLDEN_DIR);
    const std::vector<std::filesystem::path> dirs{KALVINO_SOURCE_TEMPLATES_DIR};
    for (const auto& r : reports) {
        SCOPED_TRACE(r.golden);
        const ReportRecord record =
            salPackageReportRecord(r.direction, r.period, kPackage, kFigures, "Nomsa O'Brien & <Co>");
        const std::string html =
            renderReport(findReportForWindow(r.window)->englishReport, dirs, {record}, "29/02/2012");
        test::expectGolden(html, golden / r.golden);
    }
}

} // namespace
} // namespace kalvino
