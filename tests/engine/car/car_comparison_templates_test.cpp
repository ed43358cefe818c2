// The two car comparison reports laid out from a record whose every figure differs, compared with
// the checked-in reports under tests/golden: a caption beside the wrong figure shows as a
// difference. KALVINO_UPDATE_GOLDEN=1 writes them anew for review.
#include "common/golden.hpp"
#include "common/temp_dir.hpp"
#include "engine/car/car_comparison.hpp"
#include "engine/report/templates.hpp"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace kalvino {
namespace {

ReportRecord distinctRecord(ReportLanguage language) {
    // The employee name carries <, & and quote characters, so the golden file also fixes how
    // rendering writes them out.
    const CarComparisonInputs figures{.presentTaxableIncome = 101101,
                                      .carValue = 303303,
                                      .companyCarTaxableAmount = 40404.4,
                                      .presentTaxCommitment = 2020.9,
                                      .secondCarTaxableAmount = 5050.5};
    TravelState travel;
    // slot3 is the vehicle the comparison reads. Lease payments, left at 0, is the one figure that
    // repeats.
    travel.slot3 = {.accurateRecord = 1,
                    .originalValue = 60606,
                    .allowanceReceived = 70707,
                    .closeKm = 88888,
                    .openKm = 11111,
                    .businessKm = 22222,
                    .fuelOil = 9191,
                    .repairsMaintenance = 8181,
                    .insuranceLicence = 7171,
                    .otherExpenses = 6161,
                    .wearAndTear = 5151,
                    .leasePayments = 0};
    // {0, 1} excludes fuel and includes maintenance, so both texts differ on the report.
    travel.slot3Costs = {0, 1};
    CarComparisonResult result;
    result.taxWithCompanyCar = 12121.7;
    result.taxWithTravelAllowance = 13131.9;
    return carComparisonReportRecord(figures, travel, result, "<b>Lerato & \"Co\"", language);
}

TEST(CarComparisonReports, BothLanguagesLayOutTheRecordAsReviewed) {
    test::TempDir data;
    // Only the second directory templateDirectories gives for this empty data folder is passed on,
    // so the layout comes from that directory alone.
    const std::vector<std::filesystem::path> installed{templateDirectories(data.path()).at(1)};
    for (ReportLanguage language : {ReportLanguage::English, ReportLanguage::Afrikaans}) {
        const std::string reportFile = carComparisonReportFile(language);
        SCOPED_TRACE(reportFile);
        const std::string html =
            renderReport(reportFile, installed, {distinctRecord(language)}, "15/01/2012");
        const std::filesystem::path golden =
            std::filesystem::path(KALVINO_GOLDEN) / (reportFile.substr(0, reportFile.size() - 4) + ".html");
        test::expectGolden(html, golden);
    }
}

} // namespace
} // namespace kalvino
