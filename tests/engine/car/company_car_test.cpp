/*
 * Tests the company car fringe benefit run NEW_FBCCCALC, the print pass Prin and the batch wrapper
 * computeCompanyCars, all working on a CompanyCarList built by companyCarListOf, where slot 0 is a
 * template and vehicles start at slot 1. Completed cases check the shown result against what the
 * run writes back into the record and into the list's LastTrueInclusion. Failure cases first fill
 * every shown figure with a distinct value, so the figures the run never reached can be seen.
 * Other tests cover totals over several vehicles, the fuel component bands and the print's own
 * rules.
 */
#include "engine/car/company_car.hpp"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace kalvino {
namespace {

// The worked vehicle: R 200 000, no maintenance plan, the whole year, a log book with 12 000 of
// 30 000 km on business, R 10 000 of fuel paid, R 70 000 under code 3802.
CompanyCarRecord worked() {
    // Traced: 200 000 at 3.5 % for twelve months is 84 000, and the log book leaves 18 000 of 30
    // 000 km private, so the true inclusion is 84 000 × 0.6 = 50 400; the fuel claim is the
    // business share of the fuel, 10 000 × 12 000 / 30 000 = 4 000.
    return {.CCPrice = 200000,
            .TotalDistance = 30000,
            .BusDistance = 12000,
            .BussMilage = 1,
            .ActualExpEmployee = 10000,
            .Actual3802 = 70000};
}
// The adjustment is 50 400 − 4 000 − 70 000 = −23 600; as the only vehicle, that is also the
// total.
const CompanyCarResult kWorked{366, 30000, 12000, 18000, 50400, 0, 4000, 0, 4000, 70000, -23600, -23600};

// Takes the record by value, so worked() gives a fresh copy each time; the capture-less lambdas
// below convert to the function pointer.
CompanyCarRecord with(CompanyCarRecord r, void (*edit)(CompanyCarRecord&)) {
    edit(r);
    return r;
}

struct CarCase {
    const char* name;
    CompanyCarRecord vehicle;
    CompanyCarResult expected;
};

// Vehicles the calculation completes on; the one vehicle of the list, so the total is its
// adjustment. Figures worked independently from the prescribed steps.
const CarCase kCompleted[] = {
    {"worked figures", worked(), kWorked},
    {"maintenance plan at 3.25 %",
     {.CCPrice = 300000, .MaintIncluded = 1, .TotalDistance = 20000},
     {366, 20000, 0, 20000, 117000, 0, 0, 0, 0, 0, 117000, 117000}},
    {"no maintenance plan at 3.5 %",
     {.CCPrice = 300000, .TotalDistance = 20000},
     {366, 20000, 0, 20000, 126000, 0, 0, 0, 0, 0, 126000, 126000}},
    {"used from 01/09/2011: 182 days, shares of two thirds and one third",
     {.CCPrice = 250000,
      .CCStartDate = TaxYear::first + 184,
      .TotalDistance = 15000,
      .BusDistance = 5000,
      .ActualExpEmployee = 6000,
      .FuelReimbEmployer = 1000,
      .EmpPaidInsurance = 2000,
      .EmpPaidLicence = 500,
      .EmpPaidMaintenance = 1500,
      .Actual3802 = 30000},
     {182, 15000, 5000, 10000, 52213, 0, 1667, 1333, 3000, 30000, 19213, 19213}},
    {"SARS table at 60 000 uses 0.646 per km",
     {.CCPrice = 60000, .TotalDistance = 10000, .BusDistance = 4000, .BussMilage = 1, .SARSTable = 1},
     {366, 10000, 4000, 6000, 15120, 6460, 2584, 0, 2584, 0, 12536, 12536}},
    {"SARS table at 60 001 uses 0.680 per km",
     {.CCPrice = 60001, .TotalDistance = 10000, .BusDistance = 4000, .BussMilage = 1, .SARSTable = 1},
     {366, 10000, 4000, 6000, 15120, 6800, 2720, 0, 2720, 0, 12400, 12400}},
    {"SARS table: 10 000 km at 0.713 is 7 130",
     {.CCPrice = 150000, .TotalDistance = 10000, .BusDistance = 4000, .BussMilage = 1, .SARSTable = 1},
     {366, 10000, 4000, 6000, 37800, 7130, 2852, 0, 2852, 0, 34948, 34948}},
    {"odometer readings replace a typed total",
     with(worked(),
          [](CompanyCarRecord& r) {
              // The readings give 50 000 − 20 000 = 30 000 km, which must win over the typed 99
              // 999 for kWorked to hold.
              r.EndMileage = 50000;
              r.StartMileage = 20000;
              r.TotalDistance = 99999;
          }),
     kWorked},
    {"no end mileage: the typed total stands",
     with(worked(), [](CompanyCarRecord& r) { r.StartMileage = 20000; }), kWorked},
    {"business above the total is cut to it; claims in full; floor at minus code 3802",
     {.CCPrice = 200000,
      .TotalDistance = 20000,
      .BusDistance = 25000,
      .BussMilage = 1,
      .ActualExpEmployee = 8000,
      .EmpPaidInsurance = 1000,
      .EmpPaidLicence = 500,
      .EmpPaidMaintenance = 300,
      .Actual3802 = 10000},
     {366, 20000, 20000, 0, 0, 0, 8000, 1800, 9800, 10000, -10000, -10000}},
    {"fuel reimbursed above the fuel paid: a negative claim",
     {.CCPrice = 100000,
      .TotalDistance = 10000,
      .BusDistance = 5000,
      .ActualExpEmployee = 3000,
      .FuelReimbEmployer = 5000},
     {366, 10000, 5000, 5000, 42000, 0, -1000, 0, -1000, 0, 43000, 43000}},
    {"halves round to the even rand",
     {.TotalDistance = 10000, .BusDistance = 5000, .ActualExpEmployee = 3001, .EmpPaidInsurance = 1003},
     {366, 10000, 5000, 5000, 0, 0, 1500, 502, 2002, 0, 0, 0}},
};

// Test names show the case, not its bytes.
void PrintTo(const CarCase& c, std::ostream* os) {
    *os << c.name;
}

class CompletedRun : public ::testing::TestWithParam<CarCase> {};

// Checks what the run shows and what it writes back: the distances, fuel component and adjustment
// into the record, and the true inclusion into the list.
TEST_P(CompletedRun, ShowsAndStoresTheFigures) {
    const CarCase& c = GetParam();
    CompanyCarList list = companyCarListOf({c.vehicle});
    CompanyCarResult shown;
    ASSERT_TRUE(NEW_FBCCCALC(list, shown));
    EXPECT_EQ(shown, c.expected);
    // Index 1, because companyCarListOf keeps slot 0 as the template and puts the first vehicle
    // after it.
    const CompanyCarRecord& r = list.records[1];
    EXPECT_EQ(r.TotalDistance, c.expected.TotalDistance);
    EXPECT_EQ(r.BusDistance, c.expected.BusDistance);
    EXPECT_EQ(r.FuelComponent, c.expected.FuelComponent);
    EXPECT_EQ(r.AdjustTaxableInc, c.expected.AdjustTaxableInc);
    EXPECT_EQ(list.LastTrueInclusion, c.expected.TrueInclusion);
}

// The print repeats the calculation, so on these vehicles it prints and stores the same figures.
TEST_P(CompletedRun, PrintComputesTheSameFigures) {
    const CarCase& c = GetParam();
    CompanyCarList list = companyCarListOf({c.vehicle});
    // Prin returns one entry per vehicle and also stores figures into the records, as the checks
    // below expect.
    const std::vector<CompanyCarPrintFigures> printed = Prin(list);
    ASSERT_EQ(printed.size(), 1u);
    const CompanyCarResult& e = c.expected;
    // The six printed figures are taken from the shown result in the order CompanyCarPrintFigures
    // holds them.
    EXPECT_EQ(printed[0], (CompanyCarPrintFigures{e.days, e.PrivateDistance, e.TrueInclusion, e.FuelClaim,
                                                  e.TotAddExpense, e.FuelExp}));
    const CompanyCarRecord& r = list.records[1];
    EXPECT_EQ(r.TotalDistance, e.TotalDistance);
    EXPECT_EQ(r.BusDistance, e.BusDistance);
    EXPECT_EQ(r.FuelComponent, e.FuelComponent);
    EXPECT_EQ(r.AdjustTaxableInc, e.AdjustTaxableInc);
}

// Names the generated tests by index; the PrintTo overloads give readable case names in failure
// output.
INSTANTIATE_TEST_SUITE_P(CompanyCar, CompletedRun, ::testing::ValuesIn(kCompleted),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

// What the window's result fields showed before the run, each figure distinct.
const CompanyCarResult kBefore{1, 0, 0, 7, 11111, 22222, 333, 444, 555, 666, 777, 888};
// Written into each failing record so a run that stops before the adjustment can be told apart
// from one that stores 0.
constexpr Money kStoredAdjustment = 5555;
// Put into LastTrueInclusion before the run; every failure case expects it replaced, either by 0
// or by the true inclusion the run reached.
constexpr Money kEarlierTrueInclusion = 9999;

// completed is what NEW_FBCCCALC returns; the last three fields are what the list and records[1]
// must hold afterwards.
struct FailureCase {
    const char* name;
    CompanyCarRecord vehicle;
    bool completed;
    CompanyCarResult expected;
    Money lastTrueInclusion;
    Money storedAdjustment;
    Money storedFuelComponent;
};

CompanyCarRecord stored(CompanyCarRecord r) {
    r.AdjustTaxableInc = kStoredAdjustment;
    return r;
}

// Traces from the kBefore values the run leaves alone: a negative business distance gives 11 111 −
// 555 − 5 000 = 5 556, and a flag of 2 gives 11 111 − 4 000 − 70 000 = −62 889. An oversized fuel
// component is 1.131 × 2 000 000 000 = 2 262 000 000, reached after a true inclusion of 500 000 ×
// 3.5 % × 12 = 210 000.
const FailureCase kFailures[] = {
    {"a price with no distance and a log book: 0 / 0 ends the run at the true inclusion",
     stored({.CCPrice = 200000, .BussMilage = 1, .Actual3802 = 70000}),
     false,
     {366, 0, 0, 0, 11111, 22222, 333, 444, 555, 666, 777, 888},
     0,
     kStoredAdjustment,
     0},
    {"no log book: the true inclusion is reached, the run ends at the fuel claim",
     stored({.CCPrice = 200000, .Actual3802 = 70000}),
     false,
     {366, 0, 0, 0, 84000, 0, 333, 444, 555, 666, 777, 888},
     84000,
     kStoredAdjustment,
     0},
    {"a negative business distance over no total skips each step that needs the share",
     stored({.CCPrice = 200000,
             .BusDistance = -500,
             .BussMilage = 1,
             .ActualExpEmployee = 1000,
             .Actual3802 = 5000}),
     true,
     {366, 0, -500, 500, 11111, 0, 333, 444, 555, 5000, 5556, 5556},
     0,
     5556,
     0},
    {"a closing reading below the opening one: the business distance follows the negative total, "
     "and the fuel and expenses stay as they showed",
     stored({.CCPrice = 200000,
             .EndMileage = 10000,
             .StartMileage = 20000,
             .BusDistance = 3000,
             .BussMilage = 1,
             .ActualExpEmployee = 2000,
             .Actual3802 = 1000}),
     true,
     {366, -10000, -10000, 0, 0, 0, 2000, 0, 555, 1000, -1000, -1000},
     0,
     -1000,
     0},
    {"a flag other than 0 or 1 leaves the true inclusion as it showed",
     stored(with(worked(), [](CompanyCarRecord& r) { r.MaintIncluded = 2; })),
     true,
     {366, 30000, 12000, 18000, 11111, 0, 4000, 0, 4000, 70000, -62889, -62889},
     0,
     -62889,
     0},
    {"a total distance too large for its field ends the run",
     stored(with(worked(),
                 [](CompanyCarRecord& r) {
                     // The difference is 4 294 967 295 km, and the run stops before the private
                     // distance, which keeps the 7 it showed.
                     r.EndMileage = 2147483647.0;
                     r.StartMileage = -2147483648.0;
                 })),
     false,
     {366, 30000, 12000, 7, 11111, 22222, 333, 444, 555, 666, 777, 888},
     0,
     kStoredAdjustment,
     0},
    {"a fuel component too large for its field ends the run after the true inclusion",
     stored({.CCPrice = 500000, .TotalDistance = 2000000000, .SARSTable = 1}),
     false,
     {366, 2000000000, 0, 2000000000, 210000, 22222, 333, 444, 555, 666, 777, 888},
     210000,
     kStoredAdjustment,
     0},
    {"price 0 and total 0: every figure 0, business distance cleared, stored adjustment kept",
     {.EndMileage = 40000, .BusDistance = 500, .Actual3802 = 7000, .AdjustTaxableInc = 777},
     true,
     {366, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 777},
     0,
     777,
     0},
};

void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.name;
}

class FailingRun : public ::testing::TestWithParam<FailureCase> {};

TEST_P(FailingRun, KeepsWhatItDidNotReach) {
    const FailureCase& c = GetParam();
    CompanyCarList list = companyCarListOf({c.vehicle});
    list.LastTrueInclusion = kEarlierTrueInclusion;
    // Starts from kBefore, so each figure the run leaves untouched stays recognisable.
    CompanyCarResult shown = kBefore;
    // A false return still leaves the figures already reached on show and the stored adjustment
    // unchanged.
    EXPECT_EQ(NEW_FBCCCALC(list, shown), c.completed);
    EXPECT_EQ(shown, c.expected);
    EXPECT_EQ(list.LastTrueInclusion, c.lastTrueInclusion);
    EXPECT_EQ(list.records[1].AdjustTaxableInc, c.storedAdjustment);
    EXPECT_EQ(list.records[1].FuelComponent, c.storedFuelComponent);
    EXPECT_EQ(list.records[1].BusDistance, c.expected.BusDistance);
}

INSTANTIATE_TEST_SUITE_P(CompanyCar, FailingRun, ::testing::ValuesIn(kFailures),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

// The total adds the stored adjustment of every vehicle in the list, not just the one computed:
// currentIndex 2 selects worked(), whose −23 600 joins the stored 1 000 and −500.
TEST(CompanyCarTotal, AddsTheStoredAdjustmentOfEveryVehicle) {
    CompanyCarRecord first{.AdjustTaxableInc = 1000};
    CompanyCarRecord third{.AdjustTaxableInc = -500};
    CompanyCarList list = companyCarListOf({first, worked(), third});
    list.currentIndex = 2;
    CompanyCarResult shown;
    ASSERT_TRUE(NEW_FBCCCALC(list, shown));
    EXPECT_EQ(shown.TotalAdjustment, 1000 - 23600 - 500);
}

TEST(CompanyCarTotal, AnEmptyListTotalsZero) {
    CompanyCarList list;
    // The run still computes the template and shows −23 600, but the total covers vehicles only,
    // so it stays 0.
    list.records[0] = worked(); // typed into the template, which is never a vehicle
    CompanyCarResult shown;
    ASSERT_TRUE(NEW_FBCCCALC(list, shown));
    EXPECT_EQ(shown.AdjustTaxableInc, -23600);
    EXPECT_EQ(shown.TotalAdjustment, 0);
}

// A price at a band's upper bound keeps that band's rate, and a cent above moves to the next band;
// prices below 0 use the first band and prices above 480 000 the last.
TEST(FuelComponentTable, BandsIncludeTheirUpperBound) {
    const std::pair<Money, double> bands[] = {
        {-1, 0.646},     {0, 0.646},      {60000, 0.646},  {60000.01, 0.680}, {120000, 0.680},
        {120001, 0.713}, {180000, 0.713}, {180001, 0.777}, {240000, 0.777},   {240001, 0.870},
        {300000, 0.870}, {300001, 0.939}, {360000, 0.939}, {360001, 1.009},   {420000, 1.009},
        {420001, 1.131}, {480000, 1.131}, {480001, 1.131}, {5000000, 1.131}};
    // Exact double comparison: the table's literal rates must come back unchanged.
    for (const auto& [price, rate] : bands)
        EXPECT_EQ(FUEL_COMPONENT_TABLE(price), rate) << price;
}

// Printing never fails on a vehicle the window cannot compute: with no total distance the
// figures that need the private share print as 0.
TEST(PrintFigures, NoTotalDistanceGivesZeroForTheShareFigures) {
    // No total distance and a business distance of −500: the print shows 500 private km and 0 for
    // every share figure, stores a fuel component of 0 and an adjustment of 0 − 70 000.
    CompanyCarRecord logBook{.CCPrice = 200000,
                             .BusDistance = -500,
                             .BussMilage = 1,
                             .SARSTable = 1,
                             .ActualExpEmployee = 1000,
                             .EmpPaidInsurance = 900,
                             .Actual3802 = 70000};
    CompanyCarRecord noLogBook{.CCPrice = 200000, .ActualExpEmployee = 1000, .Actual3802 = 70000};
    CompanyCarList list = companyCarListOf({logBook, noLogBook});
    const std::vector<CompanyCarPrintFigures> printed = Prin(list);
    ASSERT_EQ(printed.size(), 2u);
    EXPECT_EQ(printed[0], (CompanyCarPrintFigures{366, 500, 0, 0, 0, 0}));
    EXPECT_EQ(list.records[1].FuelComponent, 0);
    EXPECT_EQ(list.records[1].AdjustTaxableInc, -70000);
    EXPECT_EQ(printed[1], (CompanyCarPrintFigures{366, 0, 84000, 0, 0, 0}));
    // Without a log book the true inclusion is 84 000 in full; with no distance there is no fuel
    // claim, so 84 000 − 70 000 = 14 000.
    EXPECT_EQ(list.records[2].AdjustTaxableInc, 14000);
}

// Where the print's own rules differ from the window's: a business distance below 0 gives no
// fuel and expenses, and without the SARS table the stored fuel component becomes 0.
TEST(PrintFigures, NegativeBusinessDistanceAndNoSarsTable) {
    // Opening above closing gives −10 000 km. The print then treats the business distance as below
    // 0 and gives no fuel or expenses, and because SARSTable is 0 the stored 4 321 becomes 0.
    CompanyCarRecord r{.CCPrice = 200000,
                       .EndMileage = 10000,
                       .StartMileage = 20000,
                       .BusDistance = 3000,
                       .BussMilage = 1,
                       .ActualExpEmployee = 2000,
                       .Actual3802 = 1000,
                       .FuelComponent = 4321};
    CompanyCarList list = companyCarListOf({r});
    const std::vector<CompanyCarPrintFigures> printed = Prin(list);
    EXPECT_EQ(printed.at(0), (CompanyCarPrintFigures{366, 0, 0, 2000, 0, 0}));
    EXPECT_EQ(list.records[1].TotalDistance, -10000);
    EXPECT_EQ(list.records[1].BusDistance, -10000);
    EXPECT_EQ(list.records[1].FuelComponent, 0);
    EXPECT_EQ(list.records[1].AdjustTaxableInc, -1000);
}

// Only the window run updates LastTrueInclusion; Prin must leave the earlier 9 999.
TEST(PrintFigures, LeavesTheLatestTrueInclusionAlone) {
    CompanyCarList list = companyCarListOf({worked()});
    list.LastTrueInclusion = kEarlierTrueInclusion;
    Prin(list);
    EXPECT_EQ(list.LastTrueInclusion, kEarlierTrueInclusion);
}

// computeCompanyCars builds its own list, and the vehicle sits at records[1] there too.
TEST(CompanyCarBatch, OneVehicle) {
    const CompanyCarBatch batch = computeCompanyCars({worked()});
    ASSERT_EQ(batch.vehicles.size(), 1u);
    EXPECT_TRUE(batch.vehicles[0].completed);
    EXPECT_EQ(batch.vehicles[0].result, kWorked);
    EXPECT_EQ(batch.totalAdjustment, -23600);
    EXPECT_EQ(batch.list.records.at(1).AdjustTaxableInc, -23600);
}

// A vehicle whose run stops early reports what a newly added vehicle shows for the figures it
// did not reach, and adds its (unchanged) stored adjustment to the total.
TEST(CompanyCarBatch, AVehicleThatStopsEarly) {
    const CompanyCarRecord noDistance{.CCPrice = 200000, .BussMilage = 1, .Actual3802 = 70000};
    const CompanyCarRecord reimbursed{.CCPrice = 100000,
                                      .TotalDistance = 10000,
                                      .BusDistance = 5000,
                                      .ActualExpEmployee = 3000,
                                      .FuelReimbEmployer = 5000};
    const CompanyCarBatch batch = computeCompanyCars({worked(), noDistance, reimbursed});
    ASSERT_EQ(batch.vehicles.size(), 3u);
    EXPECT_TRUE(batch.vehicles[0].completed);
    EXPECT_FALSE(batch.vehicles[1].completed);
    // A vehicle that stopped early reports 366 days and zeros, as a newly added vehicle shows, and
    // its unchanged stored adjustment of 0 adds nothing to the total.
    EXPECT_EQ(batch.vehicles[1].result, (CompanyCarResult{366, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_TRUE(batch.vehicles[2].completed);
    EXPECT_EQ(batch.vehicles[2].result.AdjustTaxableInc, 43000);
    EXPECT_EQ(batch.totalAdjustment, -23600 + 0 + 43000);
}

TEST(CompanyCarBatch, NoVehicles) {
    const CompanyCarBatch batch = computeCompanyCars({});
    EXPECT_TRUE(batch.vehicles.empty());
    EXPECT_EQ(batch.totalAdjustment, 0);
    EXPECT_EQ(batch.list.vehicleCount, 0);
}

TEST(CompanyCarBatch, MoreVehiclesThanTheCountHolds) {
    // 32 768 is one past the largest 16-bit signed value; companyCarListOf must refuse that many
    // with invalid_argument.
    EXPECT_THROW(companyCarListOf(std::vector<CompanyCarRecord>(32768)), std::invalid_argument);
}

} // namespace
} // namespace kalvino
