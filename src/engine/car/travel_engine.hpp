#pragma once

#include "engine/car/travel_inputs.hpp"
#include "engine/tax/money.hpp"
#include "engine/tax/year_2012.hpp"

namespace kalvino {

// A full tax year for the deemed distances and the cost table's fixed cost.
inline constexpr double kTravelFullYearDays = year2012::kDaysInYear;
// The claim is never capped below this when no allowance amount was entered.
inline constexpr Money AllowanceCapDefault = 9999999.97;

// One row of the vehicle cost table: the fixed cost a year and the fuel and maintenance
// rates in rand per kilometre.
struct VehicleCostBand {
    Money fixedCost = 0;
    double fuelRate = 0;
    double maintenanceRate = 0;

    bool operator==(const VehicleCostBand&) const = default;
};

// The band of the cost table for a vehicle's original value: above the band's lower bound
// and at most its upper bound; the first band also takes 0 and negative values, and a value
// above 480 000 takes the last row.
VehicleCostBand VehicleCostTable(Money originalValue);

// How the kilometres split into business and private distance.
struct DistanceSplit {
    double businessKm = 0;
    double privateKm = 0;
    double totalKm = 0;

    bool operator==(const DistanceSplit&) const = default;
};

// The split both methods run first, over the vehicle's period days. A log-book distance is
// taken as it stands (even above the distance travelled); without one the deemed business
// distance applies.
DistanceSplit DeemedDistanceSplit(const TravelVehicle& vehicle);

// The claim when accurate records of the actual costs were kept: the business share of the
// costs, or, without any distance, the costs less a value-based private use. Only the car
// allowance's vehicle (slot 1) reduces that private use for fuel and maintenance it pays for.
// Writes the distances, total costs, private use and deduction; every other output keeps
// its value.
void ActualCostMethod(const TravelVehicle& vehicle, VehicleSlot slot, const CostInclusion& costs,
                      TravelResult& result);

// The claim when no accurate records were kept: business kilometres times the cost per
// kilometre of the cost table. Writes the distances, deduction and the cost-per-km figures;
// total costs and private use keep their value.
void CostTableMethod(const TravelVehicle& vehicle, const CostInclusion& costs, TravelResult& result);

enum class TravelMethod { ActualCost, CostTable };

// One run of the engine on a slot: the slot's vehicle goes into the working copy (the car
// comparison's over a full year of 366 days), the method runs on it with the slot's own
// cost-inclusion flags and writes the shared result.
void runTravelEngine(TravelState& travel, VehicleSlot slot, TravelMethod method);

// Annual tax less the primary rebate only, never below 0.
Money TaxAfterPrimaryRebate(Money annualTaxableIncome);

} // namespace kalvino
