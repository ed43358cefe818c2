/*
 * Tests the travel engine. DeemedDistanceSplit divides the odometer distance into business and
 * private km, and VehicleCostTable picks a band of fixed cost, fuel and maintenance rates by
 * vehicle value. CostTableMethod and ActualCostMethod turn a TravelVehicle and its cost flags into
 * a TravelResult, each writing only its own outputs. runTravelEngine copies the chosen slot into a
 * working vehicle and runs a method with that slot's flags; TaxAfterPrimaryRebate is tested on its
 * own.
 */
#include "engine/car/travel_engine.hpp"

#include <gtest/gtest.h>

namespace kalvino {
namespace {

// Sets only the distances and the period, leaving every cost at its default.
TravelVehicle distances(double close, double open, double logBook, double days) {
    TravelVehicle v;
    v.closeKm = close;
    v.openKm = open;
    v.businessKm = logBook;
    v.periodDays = days;
    return v;
}

struct SplitCase {
    const char* name;
    double close, open, logBook, days;
    DistanceSplit expected;
};

// For a full year, 40 000 km caps business at 14 000 and 25 000 km keeps 18 000 private. At 183
// days both limits halve, so 15 000 km keeps 9 000 private and 20 000 km takes 7 000 business. At
// 200 days business is 14 000 × 200 / 366 = 7 650.273…, while private is cut to cents, giving 32
// 349.72.
TEST(DeemedDistanceSplit, SplitsTheDistanceByLogBookOrDeemedLimits) {
    const SplitCase cases[] = {
        {"full year above 32 000 km: 14 000 business", 40000, 0, 0, 366, {14000, 26000, 40000}},
        {"full year, 25 000 km: 18 000 private", 25000, 0, 0, 366, {7000, 18000, 25000}},
        {"full year below 18 000 km: all private", 17999, 0, 0, 366, {0, 17999, 17999}},
        {"the distance is the odometer difference", 50000, 10000, 0, 366, {14000, 26000, 40000}},
        {"half year within the scaled limit: 3c overrides 3b", 15000, 0, 0, 183, {6000, 9000, 15000}},
        {"half year above the scaled limit", 20000, 0, 0, 183, {7000, 13000, 20000}},
        {"part year above 32 001 km: deemed business unrounded",
         40000,
         0,
         0,
         200,
         {7650.273224043716, 32349.72, 40000}},
        {"part year just below 32 001 km: business cut to cents",
         32000.5,
         0,
         0,
         100,
         {3825.13, 28175.37, 32000.5}},
        {"part year at 32 001 km: the cut no longer applies",
         32001,
         0,
         0,
         100,
         {3825.136612021858, 28175.86, 32001}},
        {"log book above the distance is taken as it stands", 4000, 0, 5000, 366, {5000, -1000, 4000}},
        {"no period: everything private", 10000, 0, 0, 0, {0, 10000, 10000}},
    };
    for (const SplitCase& c : cases) {
        SCOPED_TRACE(c.name);
        const DistanceSplit s = DeemedDistanceSplit(distances(c.close, c.open, c.logBook, c.days));
        EXPECT_EQ(s.businessKm, c.expected.businessKm);
        EXPECT_EQ(s.privateKm, c.expected.privateKm);
        EXPECT_EQ(s.totalKm, c.expected.totalKm);
    }
}

// Each bound belongs to the band below it, so 60 000 keeps the first band and 60 000.01 moves up;
// values under 0 use the first band, and values above 480 000 the last.
TEST(VehicleCostTable, BandIsAboveItsLowerAndUpToItsUpperBound) {
    const struct {
        Money value;
        VehicleCostBand band;
    } cases[] = {
        {-5000, {19492, 0.646, 0.264}},   {0, {19492, 0.646, 0.264}},
        {60000, {19492, 0.646, 0.264}},   {60000.01, {38726, 0.680, 0.292}},
        {120000, {38726, 0.680, 0.292}},  {150000, {52594, 0.713, 0.319}},
        {240000, {66440, 0.777, 0.350}},  {240000.5, {79185, 0.870, 0.447}},
        {360000, {91873, 0.939, 0.542}},  {400000, {105809, 1.009, 0.658}},
        {480000, {119683, 1.131, 0.676}}, {500000, {119683, 1.131, 0.676}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(VehicleCostTable(c.value), c.band);
    }
}

// fixedCost is the band's figure in rand, the per-km fields are in cents, and deduction is in
// rand.
struct CostTableCase {
    const char* name;
    Money value, allowance;
    double close, logBook, days;
    std::int16_t fuel, maintenance;
    // Expected outputs.
    Money fixedCost;
    double fixedPerKm, fuelPerKm, maintenancePerKm, totalPerKm;
    Money deduction;
};

// For a 150 000 car over 30 000 km, the fixed cost is 52 594 / 30 000 = 175.3133 c/km, with fuel
// at 71.3 and maintenance at 31.9. The stored total rounds to 278.5, but the deduction uses the
// unrounded sum: 20 000 × 2.785133 = 55 702.66. At 183 days the fixed rate drops to 87.6566, and
// an allowance caps the claim.
TEST(CostTableMethod, ClaimsBusinessKmTimesTheTableCostPerKm) {
    const CostTableCase cases[] = {
        {"150 000 car, both costs", 150000, 0, 30000, 20000, 366, 1, 1, 52594, 175.3133, 71.3,
         31.900000000000002, 278.5, 55702.65999999999},
        {"fuel not included", 150000, 0, 30000, 20000, 366, 0, 1, 52594, 175.3133, 0, 31.900000000000002,
         207.2, 41442.66},
        {"maintenance not included", 150000, 0, 30000, 20000, 366, 1, 0, 52594, 175.3133, 71.3, 0, 246.6,
         49322.66},
        {"capped by the allowance", 150000, 30000, 30000, 20000, 366, 1, 1, 52594, 175.3133, 71.3,
         31.900000000000002, 278.5, 30000},
        {"100 000 car, 10 000 of 20 000 km", 100000, 0, 20000, 10000, 366, 1, 1, 38726, 193.63, 68.0, 29.2,
         290.8, 29083},
        {"first band's top", 60000, 0, 30000, 20000, 366, 1, 1, 19492, 64.9733, 64.60000000000001,
         26.400000000000002, 156.0, 31194.660000000003},
        {"just into the second band", 60000.01, 0, 30000, 20000, 366, 1, 1, 38726, 129.0866, 68.0, 29.2,
         226.3, 45257.32},
        {"above the table", 500000, 0, 30000, 20000, 366, 1, 1, 119683, 398.9433, 113.1, 67.60000000000001,
         579.6, 115928.66000000002},
        {"half a year scales the fixed cost", 150000, 0, 30000, 20000, 183, 1, 1, 52594, 87.6566, 71.3,
         31.900000000000002, 190.9, 38171.31999999999},
        {"no period leaves the fixed cost whole", 150000, 0, 30000, 20000, 0, 1, 1, 52594, 175.3133, 71.3,
         31.900000000000002, 278.5, 55702.65999999999},
        {"under 1 km travelled: no fixed cost", 150000, 0, 0.5, 100, 366, 1, 1, 52594, 0, 71.3,
         31.900000000000002, 103.2, 103.2},
        {"default cap without an allowance", 500000, 0, 1e9, 1e9, 366, 1, 1, 119683, 0.0119, 113.1,
         67.60000000000001, 180.7, 9999999.97},
        // 0.25 c/km stored to one decimal: ties go to the even digit.
        {"stored total 0.25 rounds down to 0.2", 60000, 0, 7796800, 1, 366, 0, 0, 19492, 0.25, 0, 0, 0.2,
         0.0025},
        {"stored total 0.15 rounds up to 0.2", 60000, 0, 12994665, 1, 366, 0, 0, 19492, 0.15, 0, 0, 0.2,
         0.0015},
    };
    for (const CostTableCase& c : cases) {
        SCOPED_TRACE(c.name);
        TravelVehicle v = distances(c.close, 0, c.logBook, c.days);
        v.originalValue = c.value;
        v.allowanceReceived = c.allowance;
        TravelResult r;
        // The braces give the fuel and maintenance flags; 0 drops that rate from the total.
        CostTableMethod(v, {c.fuel, c.maintenance}, r);
        EXPECT_EQ(r.businessKm, c.logBook);
        EXPECT_EQ(r.totalKm, c.close);
        EXPECT_EQ(r.fixedCost, c.fixedCost);
        EXPECT_EQ(r.fixedCostPerKm, c.fixedPerKm);
        EXPECT_EQ(r.fuelCostPerKm, c.fuelPerKm);
        EXPECT_EQ(r.maintenanceCostPerKm, c.maintenancePerKm);
        EXPECT_EQ(r.totalCostPerKm, c.totalPerKm);
        EXPECT_EQ(r.deductionClaim, c.deduction);
    }
}

// value, allowance, close, open, log book, days, then fuel, repairs, insurance, other, wear
// and tear, lease.
TravelVehicle car(Money value, Money allowance, double close, double open, double logBook, double days,
                  Money fuel, Money repairs, Money insurance, Money other, Money wear, Money lease) {
    TravelVehicle v = distances(close, open, logBook, days);
    v.originalValue = value;
    v.allowanceReceived = allowance;
    v.fuelOil = fuel;
    v.repairsMaintenance = repairs;
    v.insuranceLicence = insurance;
    v.otherExpenses = other;
    v.wearAndTear = wear;
    v.leasePayments = lease;
    return v;
}

// Fills only the outputs the actual cost cases check.
TravelResult claim(double businessKm, double privateKm, Money totalCosts, Money privateUse, Money deduction) {
    TravelResult r;
    r.businessKm = businessKm;
    r.privateKm = privateKm;
    r.totalCosts = totalCosts;
    r.privateUse = privateUse;
    r.deductionClaim = deduction;
    return r;
}

struct ActualCase {
    const char* name;
    TravelVehicle vehicle;
    int slot; // 1 the car allowance vehicle, 3 the comparison's
    std::int16_t includeFuel, includeMaintenance;
    TravelResult expected; // the distances, total costs, private use and deduction
};

// Business share: the costs are 10 000 + 2 000 + 3 000 + 5 000 = 20 000, and 12 000 of 30 000 km
// gives 8 000, cut to the 6 000 allowance, with 12 000 private. With no km, a value-based private
// use of 25 200 applies instead; it becomes 12 600 at 183 days and 25 200 × 182 / 366 at 182 days.
// The comparison slot never gets the reduction.
TEST(ActualCostMethod, ClaimsTheBusinessShareOrTheCostsLessValueBasedPrivateUse) {
    const ActualCase cases[] = {
        {"business share capped by the allowance",
         car(0, 6000, 30000, 0, 12000, 366, 10000, 2000, 3000, 0, 5000, 0), 1, 1, 1,
         claim(12000, 18000, 20000, 12000, 6000)},
        {"business share, no allowance: default cap only",
         car(0, 0, 30000, 0, 12000, 366, 10000, 2000, 3000, 0, 5000, 0), 1, 1, 1,
         claim(12000, 18000, 20000, 12000, 8000)},
        {"deemed business distance", car(0, 0, 40000, 0, 0, 366, 10000, 0, 0, 0, 0, 0), 1, 1, 1,
         claim(14000, 26000, 10000, 6500, 3500)},
        {"log book above the distance claims more than the costs",
         car(0, 0, 4000, 0, 5000, 366, 1000, 0, 0, 0, 0, 0), 1, 1, 1, claim(5000, -1000, 1000, -250, 1250)},
        {"2 km travelled: share of 1 in 2", car(0, 0, 2, 0, 1, 366, 1000, 0, 0, 0, 0, 0), 1, 1, 1,
         claim(1, 1, 1000, 500, 500)},
        {"1 km travelled: no claim", car(0, 0, 1, 0, 1, 366, 1000, 0, 0, 0, 0, 0), 1, 1, 1,
         claim(1, 0, 1000, 1000, 0)},
        {"readings but no distance: no claim", car(0, 0, 5000, 5000, 0, 366, 1000, 0, 0, 0, 0, 0), 1, 1, 1,
         claim(0, 0, 1000, 1000, 0)},
        {"the default cap", car(0, 0, 30000, 0, 30000, 366, 20000000, 0, 0, 0, 0, 0), 1, 1, 1,
         claim(30000, 0, 20000000, 0, 9999999.97)},
        {"no km: private use less fuel and maintenance",
         car(100000, 0, 0, 0, 0, 366, 10000, 5000, 5000, 5000, 5000, 0), 1, 1, 1,
         claim(0, 0, 30000, 25200, 4800)},
        {"no km: less fuel only", car(100000, 0, 0, 0, 0, 366, 30000, 0, 0, 0, 0, 0), 1, 1, 0,
         claim(0, 0, 30000, 27360, 2640)},
        {"no km: no reduction", car(100000, 0, 0, 0, 0, 366, 30000, 0, 0, 0, 0, 0), 1, 0, 0,
         claim(0, 0, 30000, 30000, 0)},
        {"no km, comparison's car: never a reduction", car(100000, 0, 0, 0, 0, 366, 30000, 0, 0, 0, 0, 0), 3,
         1, 1, claim(0, 0, 30000, 30000, 0)},
        {"no km, half a year", car(100000, 0, 0, 0, 0, 183, 30000, 0, 0, 0, 0, 0), 1, 1, 1,
         claim(0, 0, 30000, 12600, 17400)},
        {"no km, 182 days", car(100000, 0, 0, 0, 0, 182, 30000, 0, 0, 0, 0, 0), 1, 1, 1,
         claim(0, 0, 30000, 12531.147540983606, 17468.852459016394)},
        {"no km, private use above the costs", car(100000, 0, 0, 0, 0, 366, 20000, 0, 0, 0, 0, 0), 1, 1, 1,
         claim(0, 0, 20000, 0, 0)},
        {"no km, capped by the allowance", car(100000, 3000, 0, 0, 0, 366, 30000, 0, 0, 0, 0, 0), 1, 1, 1,
         claim(0, 0, 30000, 25200, 3000)},
    };
    for (const ActualCase& c : cases) {
        SCOPED_TRACE(c.name);
        TravelResult r;
        ActualCostMethod(c.vehicle, static_cast<VehicleSlot>(c.slot), {c.includeFuel, c.includeMaintenance},
                         r);
        EXPECT_EQ(r.businessKm, c.expected.businessKm);
        EXPECT_EQ(r.privateKm, c.expected.privateKm);
        // totalKm is always the closing less the opening reading, whichever method runs.
        EXPECT_EQ(r.totalKm, c.vehicle.closeKm - c.vehicle.openKm);
        EXPECT_EQ(r.totalCosts, c.expected.totalCosts);
        EXPECT_EQ(r.privateUse, c.expected.privateUse);
        EXPECT_EQ(r.deductionClaim, c.expected.deductionClaim);
    }
}

// A caller reads only the outputs of the method it ran; the others must survive untouched.
TEST(TravelMethods, LeaveTheOutputsTheyDoNotSet) {
    // Every output starts with a distinct value, so any field a method overwrote would show.
    TravelResult before;
    before.totalCosts = 111;
    before.privateUse = 222;
    before.fixedCost = 333;
    before.fixedCostPerKm = 444;
    before.fuelCostPerKm = 555;
    before.maintenanceCostPerKm = 666;
    before.totalCostPerKm = 777;

    TravelVehicle v = distances(30000, 0, 20000, 366);
    v.originalValue = 150000;
    v.fuelOil = 9000;

    TravelResult table = before;
    // The cost table sets the fixed cost and per-km figures but keeps the 111 and 222 it did not
    // compute.
    CostTableMethod(v, {1, 1}, table);
    EXPECT_EQ(table.totalCosts, 111);
    EXPECT_EQ(table.privateUse, 222);
    EXPECT_EQ(table.fixedCost, 52594);

    TravelResult actual = before;
    // The actual cost method sets totalCosts to the 9 000 of fuel and leaves all five cost table
    // figures alone.
    ActualCostMethod(v, VehicleSlot::CarAllowance, {1, 1}, actual);
    EXPECT_EQ(actual.totalCosts, 9000);
    EXPECT_EQ(actual.fixedCost, 333);
    EXPECT_EQ(actual.fixedCostPerKm, 444);
    EXPECT_EQ(actual.fuelCostPerKm, 555);
    EXPECT_EQ(actual.maintenanceCostPerKm, 666);
    EXPECT_EQ(actual.totalCostPerKm, 777);
}

TEST(RunTravelEngine, WorksOnTheSlotWithItsOwnFlagsAndTheComparisonOverAFullYear) {
    TravelState travel;
    TravelVehicle v = distances(30000, 0, 20000, 183);
    v.originalValue = 150000;
    travel.slot1 = v;
    travel.slot1Costs = {0, 1};
    travel.slot3 = v;
    travel.slot3.periodDays = 100; // the comparison has no period of its own
    travel.slot3Costs = {1, 1};

    // The comparison runs over 366 days: working takes slot3's copy with a full year, slot3 keeps
    // its 100, and with both flags the claim equals the full-year 55 702.66.
    runTravelEngine(travel, VehicleSlot::CarComparison, TravelMethod::CostTable);
    EXPECT_EQ(travel.working.periodDays, 366);
    EXPECT_EQ(travel.working.originalValue, 150000);
    EXPECT_EQ(travel.slot3.periodDays, 100);
    EXPECT_EQ(travel.result.deductionClaim, 55702.65999999999);

    // slot1's flags drop fuel, so 20 000 × (87.6566 + 31.9) / 100 = 23 911.32 at 183 days, and
    // working is an exact copy of slot1.
    runTravelEngine(travel, VehicleSlot::CarAllowance, TravelMethod::CostTable);
    EXPECT_EQ(travel.working, travel.slot1);
    EXPECT_EQ(travel.result.fuelCostPerKm, 0);
    EXPECT_EQ(travel.result.fixedCostPerKm, 87.6566);
    EXPECT_EQ(travel.result.deductionClaim, 23911.32);

    travel.slot1.businessKm = 0;
    travel.slot1.closeKm = 0;
    travel.slot1.originalValue = 100000;
    travel.slot1.fuelOil = 30000;
    travel.slot1Costs = {1, 1};
    // No km at 183 days: private use is 25 200 / 2 = 12 600, and the claim is 30 000 − 12 600 = 17
    // 400.
    runTravelEngine(travel, VehicleSlot::CarAllowance, TravelMethod::ActualCost);
    EXPECT_EQ(travel.result.privateUse, 12600);
    EXPECT_EQ(travel.result.deductionClaim, 17400);
}

// Up to 59 750 the result stays 0; one rand above gives 0.18 in floating point, and 0 or a
// negative income never gives a negative figure.
TEST(TaxAfterPrimaryRebate, TaxLessThePrimaryRebateNeverBelowZero) {
    const struct {
        Money income, tax;
    } cases[] = {
        {59750, 0}, {59751, 0.18000000000029104}, {100000, 7245}, {200000, 28745}, {0, 0}, {-5000, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.income);
        EXPECT_EQ(TaxAfterPrimaryRebate(c.income), c.tax);
    }
}

} // namespace
} // namespace kalvino
