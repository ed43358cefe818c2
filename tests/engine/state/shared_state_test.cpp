/*
 * Checks resetSharedState against the reset table: every listed item goes to its reset value. The
 * paths, print flags, vehicle records and pending date error survive the reset. A freshly built
 * SharedState is already in the reset state.
 */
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
    // usedState puts every item away from its reset value, so each check below proves that the
    // reset wrote that item.
    resetSharedState(s);
    for (const auto& item : kAmounts)
        EXPECT_EQ(item.at(s), item.afterReset) << item.name;
    for (const auto& item : kFlags)
        EXPECT_EQ(item.at(s), item.afterReset) << item.name;
    EXPECT_EQ(s.carAllowance.vehicleName, "") << "car allowance vehicle name";
    EXPECT_EQ(s.carAllowance.period, CarAllowancePeriod{}) << "car allowance period";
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
    // If the fresh state and the reset state are equal, a window opened before any reset sees the
    // same values as one opened after it. The fresh state holds one record that spans the whole
    // tax year.
    EXPECT_EQ(reset, fresh);
    ASSERT_EQ(fresh.companyCars.records.size(), 1u);
    EXPECT_EQ(fresh.companyCars.records[0].CCStartDate, TaxYear::first);
    EXPECT_EQ(fresh.companyCars.records[0].CCEndDate, TaxYear::last);
}

} // namespace
} // namespace kalvino
