// The two company car reports laid out from rows whose every figure differs, compared with the
// checked-in reports under tests/golden: a caption beside the wrong figure, or a vehicle left
// out, shows as a difference.
#include "common/temp_dir.hpp"
#include "engine/car/company_car_report.hpp"
#include "engine/report/templates.hpp"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace kalvino {
namespace {

// Two vehicles whose inputs and print figures are all distinct, the flags of one the opposite of
// the other's.
std::vector<ReportRecord> distinctRows(ReportLanguage language) {
    // The first vehicle has a maintenance plan, the SARS table and no log book, and starts on
    // 01/09/2011. Its stored fuel component and adjustment are non-zero, so they can be told apart
    // from the supplied print figures.
    CompanyCarRecord first{.CCRegNumber = "CA 123-456",
                           .CCMake = "Toyota",
                           .CCModel = "Corolla 1.6",
                           .YearOfManfact = "2009",
                           .CCPrice = 123456,
                           .MaintIncluded = 1,
                           .CCStartDate = TaxYear::first + 184,
                           .CCEndDate = TaxYear::last,
                           .EndMileage = 45678,
                           .StartMileage = 12345,
                           .TotalDistance = 33333,
                           .BusDistance = 11111,
                           .BussMilage = 0,
                           .SARSTable = 1,
                           .ActualExpEmployee = 2222,
                           .FuelReimbEmployer = 333,
                           .EmpPaidInsurance = 4444,
                           .EmpPaidLicence = 555,
                           .EmpPaidMaintenance = 6666,
                           .Actual3802 = 77777,
                           .FuelComponent = 9999,
                           .AdjustTaxableInc = -8888};
    // The registration and make contain <, >, & and quotes, so the golden files fix how the report
    // writes text that is special in HTML. The vehicle runs from 01/03/2011 for 92 days.
    CompanyCarRecord second{.CCRegNumber = "<b>&\"x\"",
                            .CCMake = "VW & Co",
                            .CCModel = "Polo",
                            .YearOfManfact = "2011",
                            .CCPrice = 250001,
                            .MaintIncluded = 0,
                            .CCStartDate = TaxYear::first,
                            .CCEndDate = TaxYear::first + 91,
                            .EndMileage = 0,
                            .StartMileage = 0,
                            .TotalDistance = 15000,
                            .BusDistance = 5000,
                            .BussMilage = 1,
                            .SARSTable = 0,
                            .ActualExpEmployee = 3210,
                            .FuelReimbEmployer = 1010,
                            .EmpPaidInsurance = 2020,
                            .EmpPaidLicence = 303,
                            .EmpPaidMaintenance = 4040,
                            .Actual3802 = 50505,
                            .FuelComponent = 0,
                            .AdjustTaxableInc = 1234567};
    const CompanyCarList list = companyCarListOf({first, second});
    // The print figures are supplied directly rather than computed, one list per vehicle in list
    // order. Every number is distinct, so a caption placed beside the wrong figure changes the
    // output.
    const std::vector<CompanyCarPrintFigures> figures{{182, 22222, 24680, 1357, 3579, 4936},
                                                      {92, 10000, 17247, 6060, 7070, 13130}};
    return compcarRows(list, figures, language);
}

TEST(CompanyCarReports, BothLanguagesLayOutEveryVehicleAsReviewed) {
    test::TempDir data;
    // Only the second template directory is searched; at throws if fewer than two are returned.
    const std::vector<std::filesystem::path> installed{templateDirectories(data.path()).at(1)};
    for (const auto& [reportFile, language, golden] :
         {std::tuple{"compcar.rpt", ReportLanguage::English, "compcar.html"},
          std::tuple{"ccarafri.rpt", ReportLanguage::Afrikaans, "ccarafri.html"}}) {
        SCOPED_TRACE(reportFile);
        // A fixed print date keeps the rendered HTML identical from run to run.
        const std::string html = renderReport(reportFile, installed, distinctRows(language), "15/01/2012");
        // KALVINO_GOLDEN is the directory holding the reviewed HTML. Any difference from it,
        // including a missing vehicle, fails the test.
        EXPECT_EQ(html, test::fileText(std::filesystem::path(KALVINO_GOLDEN) / golden));
    }
}

} // namespace
} // namespace kalvino
