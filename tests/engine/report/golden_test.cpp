// Each period report rendered from a record whose every field holds a figure of its own, against
// the reviewed HTML in tests/golden. Two tags swapped in a template put one figure where another
// belongs, and the comparison fails. KALVINO_UPDATE_GOLDEN=1 writes the files anew for review.
#include "common/golden.hpp"
#include "common/temp_dir.hpp"
#include "engine/period/period_model.hpp"
#include "engine/report/report_index.hpp"
#include "engine/report/templates.hpp"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace kalvino {
namespace {

// Each amount repeats a digit pattern of its own, so no two can be mistaken for each other in the
// rendered page.
PeriodAmounts distinctAmounts() {
    PeriodAmounts a;
    a.age = 66;
    a.salary = 10101.01;
    a.commission = 2020.02;
    a.bonus = 3030.03;
    a.travelAllowance = 4040.04;
    a.medical = 5050.05;
    a.pension = 6060.06;
    a.ra = 7070.07;
    return a;
}

// Three different figures, so the UIF shares and SDL cannot swap places unnoticed.
UifSdl distinctUifSdl() {
    return {111.11, 222.22, 333.33};
}

template <typename Inputs, typename Result>
void expectGolden(const char* window, const CalculatorModel<Inputs, Result>& model, const Inputs& in,
                  const Result& result) {
    test::TempDir scratch;
    const auto dirs = templateDirectories(scratch.path());
    for (ReportLanguage language : {ReportLanguage::English, ReportLanguage::Afrikaans}) {
        const char* file = findReportForWindow(window)->reportFile(language);
        const std::string html = renderReport(
            file, dirs, {declaredReportRecord(model, in, result, "Lerato Mokoena", language)}, "15/01/2012");
        const std::filesystem::path golden =
            std::filesystem::path(KALVINO_GOLDEN) /
            (std::string(window) + (language == ReportLanguage::English ? ".en.html" : ".af.html"));
        test::expectGolden(html, golden);
    }
}

TEST(GoldenReports, Annual) {
    const AnnualInputs in{distinctAmounts(), *parseDayDate("01/06/2011"), *parseDayDate("30/11/2011")};
    AnnualResult r;
    r.site = 818.18;
    r.paye = 919.19;
    // The total is site plus PAYE: 818.18 + 919.19 = 1737.37.
    r.total = 1737.37;
    expectGolden("frmAnnual", annualModel(), in, r);
}

TEST(GoldenReports, Monthly) {
    const MonthlyInputs in{distinctAmounts(), *parseDayDate("02/07/2011"), *parseDayDate("29/07/2011")};
    MonthlyResult r;
    r.taxableTA = 3232.03;
    r.tax = 1212.12;
    r.uifSdl = distinctUifSdl();
    expectGolden("frmMonthly", monthlyModel(), in, r);
}

TEST(GoldenReports, Weekly) {
    // A 6-day normal week with 4 days worked, a pair checkWeeklyDays accepts.
    const WeeklyInputs in{distinctAmounts(), 6, 4};
    WeeklyResult r;
    r.tax = 1212.12;
    r.uifSdl = distinctUifSdl();
    expectGolden("frmWeekly", weeklyModel(), in, r);
}

TEST(GoldenReports, Daily) {
    // Daily inputs hold only the amounts.
    const DailyInputs in{distinctAmounts()};
    DailyResult r;
    r.tax = 1212.12;
    r.uifSdl = distinctUifSdl();
    expectGolden("frmDaily", dailyModel(), in, r);
}

} // namespace
} // namespace kalvino
