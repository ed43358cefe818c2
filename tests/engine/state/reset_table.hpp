/*
 * Lists every item that resetSharedState must set, each with an accessor into SharedState and the
 * value it must hold afterwards. The amounts are doubles and the flags are int16_t, so they sit in
 * two typed arrays. usedState walks both arrays through the same accessors and writes a value into
 * each item that differs from its reset value. It also fills the items that the reset leaves
 * alone, so a test can check both what is cleared and what is kept.
 */
#pragma once

// The table of the shared state after "&Initialise All", item by item, shared by the
// engine's reset test and the main window's "&Initialise All" test.
#include "engine/state/shared_state.hpp"

#include <cstdint>

namespace kalvino::test {

// One row of the reset table broken into its items: where the item lives and its value
// after "&Initialise All".
template <typename T> struct Item {
    // The item's label, printed when its check fails.
    const char* name;
    // A plain function pointer that returns a reference, so a captureless lambda can fill it and
    // the table can stay a constant array. The one accessor serves both for writing the used value
    // and for reading the value after the reset.
    T& (*at)(SharedState&);
    // Every amount resets to 0. Each flag resets to 0 except the include fuel and include
    // maintenance flags of both cars, which reset to 1.
    T afterReset;
};

// Each line is one item of the table, in the table's order.
inline const Item<double> kAmounts[] = {
    // Car allowance vehicle (slot 1).
    {"car allowance original value",
     [](SharedState& s) -> double& { return s.carAllowance.car.vehicle.originalValue; }, 0},
    {"car allowance allowance received",
     [](SharedState& s) -> double& { return s.carAllowance.car.vehicle.allowanceReceived; }, 0},
    {"car allowance close km", [](SharedState& s) -> double& { return s.carAllowance.car.vehicle.closeKm; },
     0},
    {"car allowance open km", [](SharedState& s) -> double& { return s.carAllowance.car.vehicle.openKm; }, 0},
    {"car allowance business km",
     [](SharedState& s) -> double& { return s.carAllowance.car.vehicle.businessKm; }, 0},
    {"car allowance fuel/oil", [](SharedState& s) -> double& { return s.carAllowance.car.vehicle.fuelOil; },
     0},
    {"car allowance repairs",
     [](SharedState& s) -> double& { return s.carAllowance.car.vehicle.repairsMaintenance; }, 0},
    {"car allowance insurance",
     [](SharedState& s) -> double& { return s.carAllowance.car.vehicle.insuranceLicence; }, 0},
    {"car allowance other",
     [](SharedState& s) -> double& { return s.carAllowance.car.vehicle.otherExpenses; }, 0},
    {"car allowance wear and tear",
     [](SharedState& s) -> double& { return s.carAllowance.car.vehicle.wearAndTear; }, 0},
    {"car allowance lease",
     [](SharedState& s) -> double& { return s.carAllowance.car.vehicle.leasePayments; }, 0},
    {"car allowance period days",
     [](SharedState& s) -> double& { return s.carAllowance.car.vehicle.periodDays; }, 0},
    // Car comparison own car.
    {"comparison original value",
     [](SharedState& s) -> double& { return s.carComparison.car.vehicle.originalValue; }, 0},
    {"comparison allowance received",
     [](SharedState& s) -> double& { return s.carComparison.car.vehicle.allowanceReceived; }, 0},
    {"comparison close km", [](SharedState& s) -> double& { return s.carComparison.car.vehicle.closeKm; }, 0},
    {"comparison open km", [](SharedState& s) -> double& { return s.carComparison.car.vehicle.openKm; }, 0},
    {"comparison business km",
     [](SharedState& s) -> double& { return s.carComparison.car.vehicle.businessKm; }, 0},
    {"comparison fuel/oil", [](SharedState& s) -> double& { return s.carComparison.car.vehicle.fuelOil; }, 0},
    {"comparison repairs",
     [](SharedState& s) -> double& { return s.carComparison.car.vehicle.repairsMaintenance; }, 0},
    {"comparison insurance",
     [](SharedState& s) -> double& { return s.carComparison.car.vehicle.insuranceLicence; }, 0},
    {"comparison other", [](SharedState& s) -> double& { return s.carComparison.car.vehicle.otherExpenses; },
     0},
    {"comparison wear and tear",
     [](SharedState& s) -> double& { return s.carComparison.car.vehicle.wearAndTear; }, 0},
    {"comparison lease", [](SharedState& s) -> double& { return s.carComparison.car.vehicle.leasePayments; },
     0},
    {"comparison period days",
     [](SharedState& s) -> double& { return s.carComparison.car.vehicle.periodDays; }, 0},
    // The engine's working copy.
    {"working original value", [](SharedState& s) -> double& { return s.travel.working.originalValue; }, 0},
    {"working allowance received",
     [](SharedState& s) -> double& { return s.travel.working.allowanceReceived; }, 0},
    {"working close km", [](SharedState& s) -> double& { return s.travel.working.closeKm; }, 0},
    {"working open km", [](SharedState& s) -> double& { return s.travel.working.openKm; }, 0},
    {"working business km", [](SharedState& s) -> double& { return s.travel.working.businessKm; }, 0},
    {"working fuel/oil", [](SharedState& s) -> double& { return s.travel.working.fuelOil; }, 0},
    {"working repairs", [](SharedState& s) -> double& { return s.travel.working.repairsMaintenance; }, 0},
    {"working insurance", [](SharedState& s) -> double& { return s.travel.working.insuranceLicence; }, 0},
    {"working other", [](SharedState& s) -> double& { return s.travel.working.otherExpenses; }, 0},
    {"working wear and tear", [](SharedState& s) -> double& { return s.travel.working.wearAndTear; }, 0},
    {"working lease", [](SharedState& s) -> double& { return s.travel.working.leasePayments; }, 0},
    {"working period days", [](SharedState& s) -> double& { return s.travel.working.periodDays; }, 0},
    // Every TravelResult value.
    {"result business km", [](SharedState& s) -> double& { return s.travel.result.businessKm; }, 0},
    {"result private km", [](SharedState& s) -> double& { return s.travel.result.privateKm; }, 0},
    {"result total km", [](SharedState& s) -> double& { return s.travel.result.totalKm; }, 0},
    {"result total costs", [](SharedState& s) -> double& { return s.travel.result.totalCosts; }, 0},
    {"result private use", [](SharedState& s) -> double& { return s.travel.result.privateUse; }, 0},
    {"result deduction claim", [](SharedState& s) -> double& { return s.travel.result.deductionClaim; }, 0},
    {"result fixed cost", [](SharedState& s) -> double& { return s.travel.result.fixedCost; }, 0},
    {"result fixed c/km", [](SharedState& s) -> double& { return s.travel.result.fixedCostPerKm; }, 0},
    {"result fuel c/km", [](SharedState& s) -> double& { return s.travel.result.fuelCostPerKm; }, 0},
    {"result maintenance c/km",
     [](SharedState& s) -> double& { return s.travel.result.maintenanceCostPerKm; }, 0},
    {"result total c/km", [](SharedState& s) -> double& { return s.travel.result.totalCostPerKm; }, 0},
    // Car comparison figures.
    {"present taxable income", [](SharedState& s) -> double& { return s.carComparison.presentTaxableIncome; },
     0},
    {"present tax commitment", [](SharedState& s) -> double& { return s.carComparison.presentTaxCommitment; },
     0},
    {"company car value", [](SharedState& s) -> double& { return s.carComparison.carValue; }, 0},
    {"company car taxable amount",
     [](SharedState& s) -> double& { return s.carComparison.companyCarTaxableAmount; }, 0},
    {"second-car taxable amount",
     [](SharedState& s) -> double& { return s.carComparison.secondCarTaxableAmount; }, 0},
    // Company house.
    {"house salary", [](SharedState& s) -> double& { return s.companyHouse.salary; }, 0},
    {"house rooms", [](SharedState& s) -> double& { return s.companyHouse.rooms; }, 0},
    {"house rent", [](SharedState& s) -> double& { return s.companyHouse.rent; }, 0},
    {"house months", [](SharedState& s) -> double& { return s.companyHouse.months; }, 0},
    {"house rate", [](SharedState& s) -> double& { return s.companyHouse.rate; }, 0},
    {"house taxable amount", [](SharedState& s) -> double& { return s.companyHouse.taxableAmount; }, 0},
    // Company car list.
    {"PublishedTotalAdjustment",
     [](SharedState& s) -> double& { return s.companyCars.PublishedTotalAdjustment; }, 0},
    {"LastTrueInclusion", [](SharedState& s) -> double& { return s.companyCars.LastTrueInclusion; }, 0},
};

// The flags are kept apart from the amounts because an Item's accessor returns a T&, which must
// match the member's exact type.
inline const Item<std::int16_t> kFlags[] = {
    {"car allowance accurate record",
     [](SharedState& s) -> std::int16_t& { return s.carAllowance.car.vehicle.accurateRecord; }, 0},
    {"car allowance include fuel",
     [](SharedState& s) -> std::int16_t& { return s.carAllowance.car.costs.includeFuel; }, 1},
    {"car allowance include maintenance",
     [](SharedState& s) -> std::int16_t& { return s.carAllowance.car.costs.includeMaintenance; }, 1},
    {"comparison accurate record",
     [](SharedState& s) -> std::int16_t& { return s.carComparison.car.vehicle.accurateRecord; }, 0},
    {"comparison include fuel",
     [](SharedState& s) -> std::int16_t& { return s.carComparison.car.costs.includeFuel; }, 1},
    {"comparison include maintenance",
     [](SharedState& s) -> std::int16_t& { return s.carComparison.car.costs.includeMaintenance; }, 1},
    {"working accurate record",
     [](SharedState& s) -> std::int16_t& { return s.travel.working.accurateRecord; }, 0},
    {"house accommodation flag", [](SharedState& s) -> std::int16_t& { return s.companyHouse.accommodation; },
     0},
    {"house fuel/power flag", [](SharedState& s) -> std::int16_t& { return s.companyHouse.fuelPower; }, 0},
    {"number of vehicles", [](SharedState& s) -> std::int16_t& { return s.companyCars.vehicleCount; }, 0},
    {"current vehicle index", [](SharedState& s) -> std::int16_t& { return s.companyCars.currentIndex; }, 0},
    {"loaded marker", [](SharedState& s) -> std::int16_t& { return s.companyCars.loaded; }, 0},
    {"vehicle number shown", [](SharedState& s) -> std::int16_t& { return s.companyCars.vehicleNumberShown; },
     0},
};

// A state a long session could leave behind: every item away from its reset value.
inline SharedState usedState() {
    SharedState s;
    // The amounts are numbered from 11 upward, so every one starts away from 0. Each one also
    // differs from the others, so no item is left where a correct reset would put it.
    double amount = 11;
    for (const auto& item : kAmounts)
        item.at(s) = amount++;
    // The flags are numbered from 2 upward, so none equals either reset value, 0 or 1. The values
    // stay small enough to fit an int16_t.
    std::int16_t flag = 2;
    for (const auto& item : kFlags)
        item.at(s) = flag++;
    // The vehicle name and the period are not in the arrays, but they are reset too. The engine's
    // reset test checks them separately.
    s.carAllowance.vehicleName = "Toyota Corolla";
    // Moving the start 30 days off TaxYear::first makes the period differ from a default
    // CarAllowancePeriod.
    s.carAllowance.period.start = TaxYear::first + 30;
    CompanyCarRecord car;
    car.CCRegNumber = "CA 123-456";
    car.CCPrice = 250000;
    // Three records, the first one a default, so the list differs from the single record of a
    // fresh state. The reset must keep these records as they are.
    s.companyCars.records = {CompanyCarRecord{}, car, car};
    // DateErrorPending, the two print flags and the three paths below are items the reset keeps.
    // Setting them away from their defaults makes it visible if the reset clears them.
    s.companyCars.DateErrorPending = 1;
    s.ReportDestination = 1;
    s.PrintLanguage = 1;
    s.helpFile = "/opt/kalvino/help/kalv2012.qhc";
    s.reportFeedDatabase = "/home/clerk/.local/share/kalvino/Rivuvire.db";
    s.settingsDatabase = "/home/clerk/.local/share/kalvino/Settings.db";
    return s;
}

} // namespace kalvino::test
