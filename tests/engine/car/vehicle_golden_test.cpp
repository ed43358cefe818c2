// The vehicle reports laid out from records with distinct figures, against the HTML checked in
// under tests/golden. That HTML was read through against figures worked by hand: each figure in
// its place, formatted as the reports print amounts, and the employee's name escaped.
#include "common/temp_dir.hpp"
#include "engine/car/car_allowance.hpp"
#include "engine/house/company_house.hpp"
#include "engine/report/templates.hpp"

#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>

namespace kalvino {
namespace {

DayDate goldenDate(int year, int month, int day) {
    return *dayDateFromCalendar(year, month, day);
}

// A car with accurate records of its costs: 17 890 of 35 865 km on business.
ReportRecord actualCostRecord() {
    TravelState travel;
    TravelVehicle& v = travel.slot1;
    v.accurateRecord = 1;
    v.originalValue = 185000;
    v.allowanceReceived = 15000;
    v.closeKm = 48210;
    v.openKm = 12345;
    v.businessKm = 17890;
    v.fuelOil = 12340;
    v.repairsMaintenance = 2210;
    v.insuranceLicence = 3470;
    v.otherExpenses = 980;
    v.wearAndTear = 6550;
    const CarAllowancePeriod period;
    const CarAllowanceResult shown = CalculateCarAllowance(travel, period, {});
    return carAllowanceReportRecord(travel, "VW Polo Vivo", period, shown, "Pieter O'Neill");
}

// A R 212 000 car on the cost table for 01/06/2011 to 31/01/2012, maintenance paid by the
// employer.
ReportRecord costTableRecord() {
    TravelState travel;
    TravelVehicle& v = travel.slot1;
    v.originalValue = 212000;
    v.allowanceReceived = 0;
    v.closeKm = 61234;
    v.openKm = 21234;
    v.businessKm = 23456;
    travel.slot1Costs.includeMaintenance = 0;
    const CarAllowancePeriod period{goldenDate(2011, 6, 1), goldenDate(2012, 1, 31)};
    const CarAllowanceResult shown = CalculateCarAllowance(travel, period, {});
    return carAllowanceReportRecord(travel, "Ford Ranger 2.2", period, shown, "Lindiwe Mokoena");
}

// Furnished with the employee's own power, five rooms, nine months and some rent.
ReportRecord companyHouseRecord() {
    CompanyHouseState house;
    house.salary = 287500;
    house.accommodation = 2;
    house.fuelPower = 1;
    house.rooms = 5;
    house.rent = 3600;
    house.months = 9;
    RACCCALC(house);
    return companyHouseReportRecord(house, "Johan <Jr> van Wyk");
}

TEST(VehicleReportGolden, EachTemplateLaysOutItsRecordAsReviewed) {
    test::TempDir scratch;
    const std::vector<std::filesystem::path> installed{templateDirectories(scratch.path()).at(1)};
    const struct {
        const char* reportFile;
        const char* golden;
        std::function<ReportRecord()> record;
    } reports[] = {
        {"caeprk.rpt", "caeprk-en.html", actualCostRecord},
        {"caepnrk.rpt", "caepnrk-en.html", costTableRecord},
        {"comphosE.rpt", "comphosE-en.html", companyHouseRecord},
    };
    for (const auto& r : reports) {
        const std::string html = renderReport(r.reportFile, installed, {r.record()}, "15/01/2012");
        const std::filesystem::path golden = std::filesystem::path(KALVINO_GOLDEN_REPORTS) / r.golden;
        const std::string expected = test::fileText(golden);
        EXPECT_FALSE(expected.empty()) << golden;
        if (html != expected) {
            // Beside the build, for reading side by side with the reviewed file.
            const std::filesystem::path rendered = std::filesystem::current_path() / r.golden;
            std::ofstream(rendered, std::ios::binary) << html;
            ADD_FAILURE() << r.reportFile << " no longer lays out as " << golden << "; see " << rendered;
        }
    }
}

} // namespace
} // namespace kalvino
