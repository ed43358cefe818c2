#include "engine/state/reset_table.hpp"
#include "engine/state/shared_state.hpp"

#include <gtest/gtest.h>

namespace kalvino {
namespace {

using test::kAmounts;
using test::kFlags;
using test::usedState;

TEST(ResetSharedState, SetsEveryItemOfTheResetTable) {
    SharedState s = usedState();
    resetSharedState(s);
    for (const auto& item : kAmounts)
        EXPECT_EQ(item.at(s), item.afterReset) << item.name;
    for (const auto& item : kFlags)
        EXPECT_EQ(item.at(s), item.afterReset) << item.name;
    EXPECT_EQ(s.carAllowanceVehicleName, "") << "car allowance vehicle name";
}

TEST(ResetSharedState, LeavesThePathsThePrintFlagsAndTheVehicleRecords) {
    const SharedState before = usedState();
    SharedState s = before;
    resetSharedState(s);
    EXPECT_EQ(s.helpFile, before.helpFile);
    EXPECT_EQ(s.reportFeedDatabase, before.reportFeedDatabase);
    EXPECT_EQ(s.settingsDatabase, before.settingsDatabase);
    EXPECT_EQ(s.ReportDestination, 1);
    EXPECT_EQ(s.PrintLanguage, 1);
    EXPECT_EQ(s.companyCars.records, before.companyCars.records);
    EXPECT_EQ(s.companyCars.DateErrorPending, 1);
}

// The program starts in the state the reset gives, so a window opened before any reset sees the
// same values as one opened after "&Initialise All".
TEST(ResetSharedState, AFreshStateIsAlreadyReset) {
    SharedState fresh;
    SharedState reset = fresh;
    resetSharedState(reset);
    EXPECT_EQ(reset, fresh);
    ASSERT_EQ(fresh.companyCars.records.size(), 1u);
    EXPECT_EQ(fresh.companyCars.records[0].CCStartDate, TaxYear::first);
    EXPECT_EQ(fresh.companyCars.records[0].CCEndDate, TaxYear::last);
}

// The car comparison's inputs are kept whole across openings, with the own car in the travel
// engine's slot 3 (where the comparison runs it) and in no second copy that could go stale.
TEST(KeptCarComparison, KeepsTheOwnCarInSlotThreeOnly) {
    SharedState s;
    CarComparisonInputs in{
        .presentTaxableIncome = 100000, .carValue = 180000, .companyCarTaxableAmount = 24000};
    in.car.vehicle.businessKm = 20000;
    in.car.costs.includeFuel = 0;
    keepCarComparison(s, in);
    EXPECT_EQ(s.travel.slot3, in.car.vehicle);
    EXPECT_EQ(s.travel.slot3Costs, in.car.costs);
    EXPECT_EQ(s.carComparison.car, OwnCar{});
    EXPECT_EQ(keptCarComparison(s), in);

    s.travel.slot3.businessKm = 5000; // as a calculation or the window leaves it
    EXPECT_EQ(keptCarComparison(s).car.vehicle.businessKm, 5000);
}

} // namespace
} // namespace kalvino
