/*
 * Tests the car allowance calculation and the print record built from it. CalculateCarAllowance
 * takes a TravelState, a period (empty meaning the whole tax year) and the result the window
 * showed before. It returns a cost table panel and an actual cost panel, and it also writes
 * figures back into the TravelState. The tests check which panel a run refills, which one keeps
 * the earlier figures, and when the table panel is zeroed. checkCarAllowancePeriod validates the
 * dates. carAllowanceReportRecord turns the travel, car name, period and shown result into a print
 * record, and a feed store row can take the records of both methods in turn.
 */
#include "common/temp_dir.hpp"
#include "engine/car/car_allowance.hpp"
#include "engine/report/feed_store.hpp"

#include <gtest/gtest.h>

namespace kalvino {
namespace {

DayDate allowanceDate(int year, int month, int day) {
    // Every date the tests pass is a real calendar day (29/02/2012 falls in a leap year), so the
    // optional is dereferenced without a check.
    return *dayDateFromCalendar(year, month, day);
}

// A vehicle on the cost table: value, odometer and log book, both costs included.
TravelState costTableCar(Money value, double close, double logBook) {
    TravelState travel;
    // 0 picks the cost table method. The cost inclusion boxes stay at TravelState's defaults, and
    // the first test's nonzero fuel and maintenance rates show those defaults include both.
    travel.slot1.accurateRecord = 0;
    travel.slot1.originalValue = value;
    travel.slot1.closeKm = close;
    travel.slot1.businessKm = logBook;
    return travel;
}

// A result a previous calculation left in both panels.
CarAllowanceResult shownBefore() {
    CarAllowanceResult r;
    // Distinct nonzero values, 12 for the table panel and 7 for the cost panel, so any field a
    // calculation leaves untouched is told apart from one it wrote or zeroed.
    r.costTable = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    r.actualCost = {21, 22, 23, 24, 25, 26, 27};
    return r;
}

TEST(CarAllowance, HundredThousandCarHalfOnBusinessClaims290Point8CentsPerKm) {
    TravelState travel = costTableCar(100000, 20000, 10000);
    // An empty period means the whole tax year, 01/03/2011 to 29/02/2012, which is 366 days.
    const CarAllowanceResult r = CalculateCarAllowance(travel, {}, {});
    EXPECT_EQ(r.periodDays, 366);
    // The calculation also stores the day count in the vehicle, not only in the returned result.
    EXPECT_EQ(travel.slot1.periodDays, 366);
    // B, P, T; the fraction F x days over km x 366; fixed, fuel, maintenance and total c/km; claim.
    const CostTablePanel expected{10000, 10000,  20000, 38726, 366,   20000,
                                  366,   193.63, 68.0,  29.2,  290.8, 29083};
    // 193.63 + 68.0 + 29.2 = 290.83 c/km, shown as 290.8. The claim 29 083 is 10 000 business km
    // at the unrounded 290.83 c.
    EXPECT_EQ(r.costTable, expected);
    // The previous result was empty, so the untouched actual cost panel stays empty.
    EXPECT_EQ(r.actualCost, ActualCostPanel{});
}

TEST(CarAllowance, CostTablePanelShowsTheTableClaim) {
    const struct {
        const char* name;
        CostInclusion costs;
        CarAllowancePeriod period;
        // Doubles such as 31.900000000000002 carry their floating-point tail because EXPECT_EQ
        // compares them exactly.
        CostTablePanel expected; // laid out as in the first test
    } cases[] = {
        {"both costs, whole year",
         {1, 1},
         {},
         {20000, 10000, 30000, 52594, 366, 30000, 366, 175.3133, 71.3, 31.900000000000002, 278.5,
          55702.65999999999}},
        {"fuel not included",
         {0, 1},
         {},
         {20000, 10000, 30000, 52594, 366, 30000, 366, 175.3133, 0, 31.900000000000002, 207.2, 41442.66}},
        {"01/09/2011 to 29/02/2012",
         {1, 1},
         {allowanceDate(2011, 9, 1), allowanceDate(2012, 2, 29)},
         {20000, 10000, 30000, 52594, 182, 30000, 366, 87.1776, 71.3, 31.900000000000002, 190.4, 38075.52}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TravelState travel = costTableCar(150000, 30000, 20000);
        travel.slot1Costs = c.costs;
        const CarAllowanceResult r = CalculateCarAllowance(travel, c.period, shownBefore());
        EXPECT_EQ(r.periodDays, c.expected.fractionDays);
        EXPECT_EQ(r.costTable, c.expected);
        // A cost table run leaves the actual cost panel exactly as the previous result held it.
        EXPECT_EQ(r.actualCost, shownBefore().actualCost);
    }
}

TEST(CarAllowance, WithoutValueOrLogBookTheCostTablePanelIsZeroWhateverTheMethod) {
    const struct {
        const char* name;
        std::int16_t accurateRecord;
        Money value;
        double logBook;
    } cases[] = {
        {"no log book", 0, 150000, 0},
        {"no value", 0, 0, 20000},
        {"accurate records, no log book", 1, 150000, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TravelState travel = costTableCar(c.value, 30000, c.logBook);
        travel.slot1.accurateRecord = c.accurateRecord;
        const CarAllowanceResult r = CalculateCarAllowance(travel, {}, shownBefore());
        // With no value or no log-book distance the table panel is zeroed rather than kept, even
        // when accurate records select the other method.
        EXPECT_EQ(r.costTable, CostTablePanel{});
    }
}

TEST(CarAllowance, AccurateRecordsFillTheActualCostPanelAndLeaveTheTablePanel) {
    TravelState travel;
    TravelVehicle& v = travel.slot1;
    v.accurateRecord = 1;
    v.originalValue = 150000;
    v.allowanceReceived = 6000;
    v.closeKm = 30000;
    v.businessKm = 12000;
    v.fuelOil = 10000;
    v.repairsMaintenance = 2000;
    v.insuranceLicence = 3000;
    v.wearAndTear = 5000;
    const CarAllowanceResult r = CalculateCarAllowance(travel, {}, shownBefore());
    // Costs total 20 000, of which the private 18 000 / 30 000 km share is 12 000. That leaves 8
    // 000, capped to the 6 000 allowance.
    EXPECT_EQ(r.actualCost, (ActualCostPanel{12000, 18000, 30000, 20000, 12000, 6000, 6000}));
    // An actual cost run keeps the table panel of the previous result untouched.
    EXPECT_EQ(r.costTable, shownBefore().costTable);
}

TEST(CarAllowance, AccurateRecordsWithoutDistancesTakeTheValueBasedPrivateUse) {
    TravelState travel;
    travel.slot1.accurateRecord = 1;
    travel.slot1.originalValue = 100000;
    travel.slot1.fuelOil = 30000;
    const CarAllowanceResult r = CalculateCarAllowance(travel, {}, {});
    // With no distances the private share comes from the R 100 000 value instead: 25 200 of the 30
    // 000 costs, leaving 4 800.
    EXPECT_EQ(r.actualCost, (ActualCostPanel{0, 0, 0, 30000, 25200, 4800, 4800}));
    EXPECT_EQ(r.costTable, CostTablePanel{});
}

TEST(CarAllowance, PeriodMustLieInTheTaxYearWithTheStartFirst) {
    // A start outside the tax year is refused on start_date, with the tax year's bounds in the
    // message.
    const Refusal startRefused{
        "start_date", "The date entered is not correct please enter a date between 01/03/2011 and 29/02/2012",
        "Incorrect Date"};
    const struct {
        const char* name;
        CarAllowancePeriod period;
        // std::nullopt means the period passes; otherwise the Refusal names the field, the message
        // and its title.
        Check expected;
    } cases[] = {
        {"the whole tax year", {}, std::nullopt},
        {"one day", {allowanceDate(2011, 9, 1), allowanceDate(2011, 9, 1)}, std::nullopt},
        {"start before the tax year", {allowanceDate(2011, 2, 28), allowanceDate(2012, 2, 29)}, startRefused},
        {"start after the tax year", {allowanceDate(2012, 3, 1), allowanceDate(2012, 3, 1)}, startRefused},
        {"end before the start",
         {allowanceDate(2011, 9, 1), allowanceDate(2011, 8, 31)},
         Refusal{"end_date",
                 "The date entered is not correct please enter a date between 01/09/2011 and 29/02/2012",
                 "Incorrect Date"}},
        {"end after the tax year",
         {allowanceDate(2011, 3, 1), allowanceDate(2012, 3, 1)},
         Refusal{"end_date",
                 "The date entered is not correct please enter a date between 01/03/2011 and 29/02/2012",
                 "Incorrect Date"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(checkCarAllowancePeriod(c.period), c.expected);
    }
}

// The car of the record tests: distinct figures, so each field shows where it came from.
TravelState recordCar(std::int16_t accurateRecord) {
    TravelState travel;
    TravelVehicle& v = travel.slot1;
    v.accurateRecord = accurateRecord;
    v.originalValue = 150000;
    // The method decides the allowance. The cost table run gets 60 000, above its 55 702.66 claim,
    // and the actual cost run gets 6 000, below its 8 160 business share.
    v.allowanceReceived = accurateRecord ? 6000 : 60000;
    v.closeKm = 31000;
    // 31 000 closing − 1 000 opening gives the 30 000 total km the prints write as MTD.
    v.openKm = 1000;
    v.businessKm = accurateRecord ? 12000 : 20000;
    v.fuelOil = 10000;
    v.repairsMaintenance = 2000;
    v.insuranceLicence = 3000;
    v.otherExpenses = 400;
    v.wearAndTear = 5000;
    return travel;
}

// The fields every print writes first: the employee, the car, its readings and the claim.
ReportRecord commonFields(Money allowance, double logBook, Money deduction, double businessKm,
                          double privateKm) {
    // ReportRecord compares its fields in order, so the method's own fields are appended after
    // these in the order the record writes them.
    return {{
        {"TPName", std::string("Sipho Dlamini")},
        {"CARNO", std::int16_t{1}},
        {"mta01", std::string("Toyota Corolla")},
        {"mta04", allowance},
        {"mta05", 31000.0},
        {"mta06", 1000.0},
        {"mta07", logBook},
        {"tadeduction", deduction},
        {"MTD", 30000.0},
        {"MBD", businessKm},
        {"mpd", privateKm},
    }};
}

ReportRecord allowancePrinted(std::int16_t accurateRecord) {
    TravelState travel = recordCar(accurateRecord);
    // The print takes the result this calculation returned, with the default whole-year period.
    const CarAllowanceResult shown = CalculateCarAllowance(travel, {}, {});
    return carAllowanceReportRecord(travel, "Toyota Corolla", {}, shown, "Sipho Dlamini");
}

TEST(CarAllowanceRecord, CostTableWritesTheCommonAndTableFields) {
    const std::vector<ReportField> tableFields{
        {"mta03", 150000.0},
        {"mta14", 366.0},
        {"cv", 52594.0},
        {"fce", 175.3133},
        {"fc", 71.3},
        {"mc", 31.900000000000002},
        {"tatc", 278.5},
        {"FCDet", std::string("Fuel costs")},
        {"MCDet", std::string("Maintenance costs")},
        {"DateStart", std::string("01/03/2011")},
        {"DateEnd", std::string("29/02/2012")},
    };
    // 30 000 total − 20 000 log-book km leaves 10 000 private km.
    ReportRecord expected = commonFields(60000, 20000, 55702.65999999999, 20000, 10000);
    expected.fields.insert(expected.fields.end(), tableFields.begin(), tableFields.end());
    EXPECT_EQ(allowancePrinted(0), expected);
}

TEST(CarAllowanceRecord, ActualCostWritesTheCommonAndCostFields) {
    const std::vector<ReportField> costFields{
        {"mta08", 10000.0}, {"mta09", 2000.0}, {"mta10", 3000.0},    {"mta11", 400.0},
        {"mta12", 5000.0},  {"mta13", 0.0},    {"totcost", 20400.0}, {"pu", 12240.0},
    };
    // The 8 160 business share is capped to the 6 000 allowance, so the claim equals the
    // allowance.
    ReportRecord expected = commonFields(6000, 12000, 6000, 12000, 18000);
    expected.fields.insert(expected.fields.end(), costFields.begin(), costFields.end());
    EXPECT_EQ(allowancePrinted(1), expected);
}

TEST(CarAllowanceRecord, CostTextsFollowTheBoxesAndTheLanguage) {
    const struct {
        CostInclusion costs;
        ReportLanguage language;
        const char* fuel;
        const char* maintenance;
    } cases[] = {
        {{0, 0}, ReportLanguage::English, "Fuel costs not included", "Maintenance costs not included"},
        {{1, 1}, ReportLanguage::Afrikaans, "Brandstofkoste", "Instandhouding koste"},
        {{0, 0}, ReportLanguage::Afrikaans, "Brandstofkoste uitgesluit", "Instandhouding koste uitgesluit"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fuel);
        TravelState travel = recordCar(0);
        travel.slot1Costs = c.costs;
        const CarAllowanceResult shown = CalculateCarAllowance(travel, {}, {});
        // When the language is omitted, as in allowancePrinted, the record is English, giving
        // "Fuel costs" and "Maintenance costs" when both boxes are ticked.
        const ReportRecord r = carAllowanceReportRecord(travel, "", {}, shown, "", c.language);
        EXPECT_EQ(*r.find("FCDet"), FieldValue(std::string(c.fuel)));
        EXPECT_EQ(*r.find("MCDet"), FieldValue(std::string(c.maintenance)));
    }
}

// Without a log book the table panel shows nothing; the print must say so too, not the claim
// an earlier run left in the engine.
TEST(CarAllowanceRecord, PrintsTheFiguresShownNotAnEarlierRunsResult) {
    TravelState travel = recordCar(0);
    CarAllowanceResult shown = CalculateCarAllowance(travel, {}, {});
    travel.slot1.businessKm = 0;
    // The second run passes the first run's result as the one shown, so the zeroed table panel
    // replaces it.
    shown = CalculateCarAllowance(travel, {}, shown);
    // The earlier claim stays in travel.result, so a print reading the engine state instead of the
    // shown result would write 55 702.66.
    ASSERT_EQ(travel.result.deductionClaim, 55702.65999999999);
    const ReportRecord r = carAllowanceReportRecord(travel, "", {}, shown, "");
    EXPECT_EQ(*r.find("tadeduction"), FieldValue(0.0));
    EXPECT_EQ(*r.find("MTD"), FieldValue(0.0));
    EXPECT_EQ(*r.find("tatc"), FieldValue(0.0));
}

TEST(CarAllowanceRecord, FieldsOfTheOtherMethodKeepWhatTheRowHeld) {
    test::TempDir dir;
    // The database file lives in the TempDir and is removed with it at scope end.
    const ReportFeedStore store(dir / "Rivuvire.db");
    TravelState table = recordCar(0);
    const CarAllowancePeriod period{allowanceDate(2011, 9, 1), allowanceDate(2012, 2, 29)};
    // The first write is a cost table record for a 182-day period.
    store.editSingleRow(
        "traveldeduction",
        carAllowanceReportRecord(table, "Polo", period, CalculateCarAllowance(table, period, {}), ""));
    TravelState actual = recordCar(1);
    // The second write, by the actual cost method, replaces the common fields and its own cost
    // fields in the same single row.
    store.editSingleRow(
        "traveldeduction",
        carAllowanceReportRecord(actual, "Golf", {}, CalculateCarAllowance(actual, {}, {}), ""));

    const ReportRecord row = store.readRows("traveldeduction").at(0);
    EXPECT_EQ(*row.find("mta01"), FieldValue(std::string("Golf")));
    EXPECT_EQ(*row.find("tadeduction"), FieldValue(6000.0));
    EXPECT_EQ(*row.find("totcost"), FieldValue(20400.0));
    // The table fields the second record does not write keep the first write's values: 182 days,
    // 190.4 c/km and the 01/09/2011 start.
    EXPECT_EQ(*row.find("mta14"), FieldValue(182.0));
    EXPECT_EQ(*row.find("tatc"), FieldValue(190.4));
    EXPECT_EQ(*row.find("DateStart"), FieldValue(std::string("01/09/2011")));
}

TEST(CarAllowanceRecord, ReportFileByRecordsKeptAndLanguage) {
    // The report file depends on the accurate records flag and the language, which defaults to
    // English.
    EXPECT_STREQ(carAllowanceReportFile(1), "caeprk.rpt");
    EXPECT_STREQ(carAllowanceReportFile(0), "caepnrk.rpt");
    EXPECT_STREQ(carAllowanceReportFile(1, ReportLanguage::Afrikaans), "caaprk.rpt");
    EXPECT_STREQ(carAllowanceReportFile(0, ReportLanguage::Afrikaans), "caapnrk.rpt");
}

} // namespace
} // namespace kalvino
