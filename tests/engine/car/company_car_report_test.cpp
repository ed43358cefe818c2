#include "common/temp_dir.hpp"
#include "engine/car/company_car_report.hpp"
#include "engine/report/feed_store.hpp"
#include "engine/report/feed_tables.hpp"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace kalvino {
namespace {

FieldValue carText(const char* value) {
    return std::string(value);
}

// Vehicle 1: the worked vehicle, edited since it was last computed (its stored adjustment
// and fuel component are stale). Vehicle 2: maintenance plan, no log book, the SARS table,
// odometer readings and every expense, used from 01/09/2011. Vehicle 3: a price but no
// distance, which the window cannot compute.
CompanyCarList threeVehicles() {
    CompanyCarRecord v1;
    v1.CCRegNumber = "CA 100-200";
    v1.CCMake = "Umfula";
    v1.CCModel = "Sedan 1.6";
    v1.YearOfManfact = "2008";
    v1.CCPrice = 200000;
    v1.TotalDistance = 30000;
    v1.BusDistance = 12000;
    v1.BussMilage = 1;
    v1.ActualExpEmployee = 10000;
    v1.Actual3802 = 70000;
    v1.FuelComponent = 999;
    v1.AdjustTaxableInc = 12345;

    CompanyCarRecord v2;
    v2.CCRegNumber = "ND 4321";
    v2.CCMake = "Kestrel";
    v2.CCModel = "Bakkie";
    v2.YearOfManfact = "2010";
    v2.CCPrice = 150000;
    v2.MaintIncluded = 1;
    v2.CCStartDate = TaxYear::first + 184; // 01/09/2011
    v2.EndMileage = 62000;
    v2.StartMileage = 50000;
    v2.TotalDistance = 1; // replaced by the readings
    v2.BusDistance = 4000;
    v2.SARSTable = 1;
    v2.FuelReimbEmployer = 2000;
    v2.EmpPaidInsurance = 1000;
    v2.EmpPaidLicence = 400;
    v2.EmpPaidMaintenance = 600;
    v2.Actual3802 = 40000;

    CompanyCarRecord v3;
    v3.CCRegNumber = "GP 7";
    v3.CCPrice = 100000;
    v3.ActualExpEmployee = 3000;
    v3.Actual3802 = 5000;
    return companyCarListOf({v1, v2, v3});
}

// Vehicle 1 in English: 50 400 true inclusion, 4 000 fuel claim, -23 600 adjustment.
const ReportRecord kVehicle1English{{
    {"CarNum", std::int16_t{1}},
    {"CMVMaxNum", std::int16_t{3}},
    {"CCRegNumber", carText("CA 100-200")},
    {"CCMake", carText("Umfula")},
    {"CCModel", carText("Sedan 1.6")},
    {"YearOfManfact", carText("2008")},
    {"CCPrice", 200000.0},
    {"MaintIncluded", carText("No")},
    {"CCStartDate", carText("01/03/2011")},
    {"CCEndDate", carText("29/02/2012")},
    {"BussMilage", carText("Yes")},
    {"EndMileage", 0.0},
    {"StartMileage", 0.0},
    {"TotalDistance", 30000.0},
    {"BusDistance", 12000.0},
    {"ActualExpEmployee", 10000.0},
    {"SARSTable", carText("No")},
    {"FuelReimbEmployer", 0.0},
    {"EmpPaidInsurance", 0.0},
    {"EmpPaidLicence", 0.0},
    {"EmpPaidMaintenance", 0.0},
    {"Actual3802", 70000.0},
    {"CCMonths", 366.0},
    {"AdjustTaxableInc", -23600.0},
    {"PrivateDistance", 18000.0},
    {"TrueInclusion", 50400.0},
    {"FuelComponent", 0.0},
    {"Arr_FuelClaim", 4000.0},
    {"TotAddExpense", 0.0},
    {"FuelExp", 4000.0},
}};

// Vehicle 2 in Afrikaans: 182 days, 12 000 km of which 8 000 private; true inclusion
// 29 090 at 3.25 %; fuel component 12 000 x 0.713 = 8 556; claims of one third: fuel
// (8 556 - 2 000) / 3 = 2 185, expenses 2 000 / 3 = 667; adjustment 29 090 - 2 852 - 40 000.
const ReportRecord kVehicle2Afrikaans{{
    {"CarNum", std::int16_t{2}},
    {"CMVMaxNum", std::int16_t{3}},
    {"CCRegNumber", carText("ND 4321")},
    {"CCMake", carText("Kestrel")},
    {"CCModel", carText("Bakkie")},
    {"YearOfManfact", carText("2010")},
    {"CCPrice", 150000.0},
    {"MaintIncluded", carText("Ja")},
    {"CCStartDate", carText("01/09/2011")},
    {"CCEndDate", carText("29/02/2012")},
    {"BussMilage", carText("Nee")},
    {"EndMileage", 62000.0},
    {"StartMileage", 50000.0},
    {"TotalDistance", 12000.0},
    {"BusDistance", 4000.0},
    {"ActualExpEmployee", 0.0},
    {"SARSTable", carText("Ja")},
    {"FuelReimbEmployer", 2000.0},
    {"EmpPaidInsurance", 1000.0},
    {"EmpPaidLicence", 400.0},
    {"EmpPaidMaintenance", 600.0},
    {"Actual3802", 40000.0},
    {"CCMonths", 182.0},
    {"AdjustTaxableInc", -13762.0},
    {"PrivateDistance", 8000.0},
    {"TrueInclusion", 29090.0},
    {"FuelComponent", 8556.0},
    {"Arr_FuelClaim", 2185.0},
    {"TotAddExpense", 667.0},
    {"FuelExp", 2852.0},
}};

TEST(CompanyCarReport, ThreeVehiclesGiveThreeRows) {
    CompanyCarList list = threeVehicles();
    const std::vector<ReportRecord> rows = companyCarReportRows(list, ReportLanguage::English);
    ASSERT_EQ(rows.size(), 3u);
    for (std::int16_t v = 1; v <= 3; ++v) {
        EXPECT_EQ(*rows[v - 1].find("CarNum"), FieldValue(v));
        EXPECT_EQ(*rows[v - 1].find("CMVMaxNum"), FieldValue(std::int16_t{3}));
    }
    EXPECT_EQ(rows[0], kVehicle1English);
    // No distance: the figures that need the private share print as 0; without a log book the
    // true inclusion is the full 42 000, less the 5 000 under code 3802.
    const ReportRecord& v3 = rows[2];
    EXPECT_EQ(*v3.find("TrueInclusion"), FieldValue(42000.0));
    EXPECT_EQ(*v3.find("Arr_FuelClaim"), FieldValue(0.0));
    EXPECT_EQ(*v3.find("TotAddExpense"), FieldValue(0.0));
    EXPECT_EQ(*v3.find("FuelExp"), FieldValue(0.0));
    EXPECT_EQ(*v3.find("AdjustTaxableInc"), FieldValue(37000.0));
}

TEST(CompanyCarReport, AfrikaansFlags) {
    CompanyCarList list = threeVehicles();
    const std::vector<ReportRecord> rows = companyCarReportRows(list, ReportLanguage::Afrikaans);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1], kVehicle2Afrikaans);
    EXPECT_EQ(*rows[0].find("BussMilage"), FieldValue(carText("Ja")));
    EXPECT_EQ(*rows[0].find("MaintIncluded"), FieldValue(carText("Nee")));
}

// The print brings every vehicle's stored figures up to date, so a vehicle edited but not
// recomputed on screen afterwards holds the adjustment it printed.
TEST(CompanyCarReport, PrintingStoresTheFiguresItPrints) {
    CompanyCarList list = threeVehicles();
    companyCarReportRows(list, ReportLanguage::English);
    EXPECT_EQ(list.records[1].AdjustTaxableInc, -23600);
    EXPECT_EQ(list.records[1].FuelComponent, 0);
    EXPECT_EQ(list.records[2].TotalDistance, 12000);
    EXPECT_EQ(list.records[2].FuelComponent, 8556);
    EXPECT_EQ(list.records[3].AdjustTaxableInc, 37000);
}

TEST(CompanyCarReport, RowsHoldTheTableColumnsInOrder) {
    CompanyCarList list = threeVehicles();
    const FeedTable* table = findFeedTable("compcar");
    ASSERT_NE(table, nullptr);
    for (const ReportRecord& row : companyCarReportRows(list, ReportLanguage::English)) {
        ASSERT_EQ(row.fields.size(), table->columns.size());
        for (std::size_t i = 0; i < row.fields.size(); ++i) {
            EXPECT_EQ(row.fields[i].name, table->columns[i].name);
            EXPECT_EQ(typeOf(row.fields[i].value), table->columns[i].type) << row.fields[i].name;
        }
    }
}

TEST(CompanyCarReport, AFlagOtherThanYesOrNoIsLeftUnassigned) {
    CompanyCarList list = threeVehicles();
    list.records[1].MaintIncluded = 2;
    const std::vector<ReportRecord> rows = companyCarReportRows(list, ReportLanguage::English);
    EXPECT_EQ(rows[0].find("MaintIncluded"), nullptr);
    EXPECT_EQ(rows[0].fields.size(), kVehicle1English.fields.size() - 1);
}

// A print replaces the rows of the last one: three vehicles, then none.
TEST(CompanyCarReport, TheTableHoldsEveryVehicleOfTheLastPrint) {
    test::TempDir dir;
    ReportFeedStore store(dir / "Rivuvire.db");
    store.ensure();
    CompanyCarList list = threeVehicles();
    const std::vector<ReportRecord> rows = companyCarReportRows(list, ReportLanguage::English);
    store.replaceAllRows("compcar", rows);
    EXPECT_EQ(store.readRows("compcar"), rows);

    CompanyCarList empty;
    const std::vector<ReportRecord> none = companyCarReportRows(empty, ReportLanguage::English);
    EXPECT_TRUE(none.empty());
    store.replaceAllRows("compcar", none);
    EXPECT_TRUE(store.readRows("compcar").empty());
}

// The compcar table of the report-feed file keeps its stored names, order and types (T text,
// I a 16-bit whole number, D a double) whatever the declaration's layout: files made before
// hold them.
// The templates read the columns by name: the names and types stay, whatever their order.
TEST(CompanyCarReport, TableKeepsItsStoredColumns) {
    std::set<std::string> columns;
    for (const FeedColumn& c : findFeedTable("compcar")->columns)
        columns.insert(std::string(c.name) + ":" +
                       (c.type == FieldType::Text    ? "T"
                        : c.type == FieldType::Int16 ? "I"
                                                     : "D"));
    const std::set<std::string> stored{"CarNum:I",
                                       "CMVMaxNum:I",
                                       "CCRegNumber:T",
                                       "CCMake:T",
                                       "CCModel:T",
                                       "CCPrice:D",
                                       "MaintIncluded:T",
                                       "CCMonths:D",
                                       "EndMileage:D",
                                       "StartMileage:D",
                                       "TotalDistance:D",
                                       "BusDistance:D",
                                       "ActualExpEmployee:D",
                                       "SARSTable:T",
                                       "FuelReimbEmployer:D",
                                       "EmpPaidInsurance:D",
                                       "EmpPaidLicence:D",
                                       "EmpPaidMaintenance:D",
                                       "Actual3802:D",
                                       "AdjustTaxableInc:D",
                                       "PrivateDistance:D",
                                       "TrueInclusion:D",
                                       "FuelComponent:D",
                                       "Arr_FuelClaim:D",
                                       "TotAddExpense:D",
                                       "FuelExp:D",
                                       "BussMilage:T",
                                       "YearOfManfact:T",
                                       "CCStartDate:T",
                                       "CCEndDate:T"};
    EXPECT_EQ(findFeedTable("compcar")->columns.size(), stored.size());
    EXPECT_EQ(columns, stored);
}

} // namespace
} // namespace kalvino
