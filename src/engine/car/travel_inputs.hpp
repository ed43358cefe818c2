#pragma once

#include "engine/tax/money.hpp"

#include <cstdint>

namespace kalvino {

// Which of the travel allowance engine's two vehicles a run works on: slot 1 is the car
// allowance window's, slot 3 the car comparison's.
enum class VehicleSlot { CarAllowance = 1, CarComparison = 3 };

// One vehicle for which a travel allowance is received. The windows write the fields
// as the clerk types; slot 3 has no period of its own and always runs over 366 days.
struct TravelVehicle {
    std::int16_t accurateRecord = 0; // 0 No, 1 Yes: chooses the actual-cost or the cost-table method
    Money originalValue = 0;
    Money allowanceReceived = 0;
    double closeKm = 0;
    double openKm = 0;
    double businessKm = 0; // from a log book; 0 when none is kept
    Money fuelOil = 0;
    Money repairsMaintenance = 0;
    Money insuranceLicence = 0;
    Money otherExpenses = 0;
    Money wearAndTear = 0;
    Money leasePayments = 0;
    double periodDays = 0;

    bool operator==(const TravelVehicle&) const = default;
};

// Whether the cost table's fuel and maintenance rates count for a slot: 1 include, 0 exclude.
struct CostInclusion {
    std::int16_t includeFuel = 1;
    std::int16_t includeMaintenance = 1;

    bool operator==(const CostInclusion&) const = default;
};

// The employee's own car that a travel allowance pays for, as the car allowance and the car
// comparison both take it: the method, the costs the cost table counts, the amounts and the
// distances.
struct OwnCar {
    TravelVehicle vehicle;
    CostInclusion costs;

    bool operator==(const OwnCar&) const = default;
};

// The travel allowance engine's outputs, one set overwritten by every run.
struct TravelResult {
    double businessKm = 0;
    double privateKm = 0;
    double totalKm = 0;
    Money totalCosts = 0;
    Money privateUse = 0;
    Money deductionClaim = 0;
    Money fixedCost = 0;             // rand per year
    double fixedCostPerKm = 0;       // cents per km
    double fuelCostPerKm = 0;        // cents per km
    double maintenanceCostPerKm = 0; // cents per km
    double totalCostPerKm = 0;       // cents per km, one decimal

    bool operator==(const TravelResult&) const = default;
};

// What the travel allowance engine runs on: both vehicles, their cost-inclusion flags, the
// working copy a run computes on, and the last run's outputs. A calculation puts its car in its
// slot (travelStateWith); the windows keep their cars with their own inputs.
struct TravelState {
    TravelVehicle slot1;      // the car allowance's car
    TravelVehicle slot3;      // the car comparison's own car
    CostInclusion slot1Costs; // the car allowance's "Include ..." flags
    CostInclusion slot3Costs; // the car comparison's "Include ..." flags
    TravelVehicle working;    // the copy of a slot that the last run computed on
    TravelResult result;

    bool operator==(const TravelState&) const = default;
};

} // namespace kalvino
