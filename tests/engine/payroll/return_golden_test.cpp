// The printed employer's return against reviewed HTML in tests/golden, from totals whose every
// line differs: a line printed in another's place fails the comparison. English shows a monthly
// return with UIF and SDL and rejected lines; Afrikaans an annual one with SITE and PAYE apart.
// KALVINO_UPDATE_GOLDEN=1 writes the files anew for review.
#include "common/golden.hpp"
#include "common/temp_dir.hpp"
#include "engine/payroll/employer_return.hpp"
#include "engine/report/templates.hpp"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace kalvino {
namespace {

ReturnFigures distinctFigures() {
    ReturnFigures f;
    f.remuneration = 10101010;
    f.taxableAllowances = 202020;
    f.site = 3030;
    f.paye = 404040;
    f.employeesTax = 407070;
    f.uifEmployee = 5050;
    f.uifEmployer = 6060;
    f.sdl = 7070;
    return f;
}

TEST(GoldenReports, EmployerReturn) {
    test::TempDir scratch;
    const auto dirs = templateDirectories(scratch.path());
    EmployerReturn monthly({false, true});
    monthly.add(distinctFigures());
    monthly.reject(4);
    monthly.reject(9);
    EmployerReturn annual({true, false});
    annual.add(distinctFigures());
    annual.add(distinctFigures());
    const struct {
        const EmployerReturn& totals;
        int period;
        ReportLanguage language;
        const char* golden;
    } cases[] = {{monthly, 5, ReportLanguage::English, "EmpReturn.en.html"},
                 {annual, kWholeTaxYear, ReportLanguage::Afrikaans, "EmpReturn.af.html"}};
    for (const auto& c : cases) {
        const std::string html = renderReport(
            kReturnReportFile, dirs,
            {employerReturnRecord(c.totals, c.period, "Ubuntu <Traders> & Sons", c.language)}, "31/08/2011");
        const std::filesystem::path golden = std::filesystem::path(KALVINO_GOLDEN) / c.golden;
        test::expectGolden(html, golden);
    }
}

} // namespace
} // namespace kalvino
