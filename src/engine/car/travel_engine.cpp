#include "engine/car/travel_engine.hpp"

#include "engine/tax/rules.hpp"
#include "engine/tax/year_2012.hpp"

#include <iterator>

namespace kalvino {

namespace {

// The deemed business and private distances of a year, scaled to the period.
constexpr double kDeemedUpperKm = year2012::kDeemedDistanceUpperKm;
constexpr double kDeemedPrivateKm = year2012::kDeemedPrivateKm;
constexpr double kDeemedBusinessKm = year2012::kDeemedBusinessKm;
constexpr double kPartYearUpperKm = year2012::kPartYearDistanceLimitKm;

// The value-based private use: 2.5 % of the value a month, less 0.22 % for fuel and 0.18 %
// for maintenance the employee bears.
constexpr double kPrivateUseRate = year2012::kPrivateUseRate;
constexpr double kFuelReduction = year2012::kPrivateUseFuelReduction;
constexpr double kMaintenanceReduction = year2012::kPrivateUseMaintenanceReduction;
constexpr double kMonths = 12;

// A cap of 0 means no allowance was entered: only the default cap applies.
Money allowanceCap(Money allowance) {
    return allowance == 0 ? AllowanceCapDefault : allowance;
}

void writeSplit(const DistanceSplit& split, TravelResult& result) {
    result.businessKm = split.businessKm;
    result.privateKm = split.privateKm;
    result.totalKm = split.totalKm;
}

} // namespace

VehicleCostBand VehicleCostTable(Money originalValue) {
    const year2012::DeemedVehicleCost* row = std::end(year2012::kDeemedVehicleCostTable) - 1;
    for (const year2012::DeemedVehicleCost& band : year2012::kDeemedVehicleCostTable)
        if (originalValue <= band.valueUpTo) {
            row = &band;
            break;
        }
    return {row->fixedCost, row->fuelCost, row->maintenanceCost};
}

DistanceSplit DeemedDistanceSplit(const TravelVehicle& vehicle) {
    const double D = vehicle.periodDays;
    const double L = vehicle.businessKm;
    const double T = vehicle.closeKm - vehicle.openKm;
    double B = 0;
    double P = 0;
    if (L > 0)
        return {L, T - L, T};

    if (T > kDeemedUpperKm) {
        B = kDeemedBusinessKm * D / kTravelFullYearDays;
        P = Int((T - B) * 100) / 100;
    } else {
        P = Int(kDeemedPrivateKm * D / kTravelFullYearDays * 100) / 100;
        if (P > T) {
            B = 0;
            P = T;
        } else {
            B = T - P;
        }
    }
    // Below the deemed private distance everything is private.
    if (T < kDeemedPrivateKm) {
        B = 0;
        P = T;
    }
    // Part of a year: both deemed limits shrink with the period, and this overrides the above.
    if (D < kTravelFullYearDays && T < kPartYearUpperKm) {
        const double X = kDeemedUpperKm * D / kTravelFullYearDays;
        const double Y = kDeemedPrivateKm * D / kTravelFullYearDays;
        if (T > X) {
            B = Int((X - Y) * 100) / 100;
            P = T - B;
        } else {
            P = Int(Y * 100) / 100;
            if (P > T) {
                P = T;
                B = 0;
            } else {
                B = T - P;
            }
        }
    }
    return {B, P, T};
}

void ActualCostMethod(const TravelVehicle& v, VehicleSlot slot, const CostInclusion& costs,
                      TravelResult& result) {
    const DistanceSplit split = DeemedDistanceSplit(v);
    writeSplit(split, result);
    const Money S = v.fuelOil + v.repairsMaintenance + v.insuranceLicence + v.otherExpenses + v.wearAndTear +
                    v.leasePayments;
    result.totalCosts = S;
    const double D = v.periodDays;
    const Money V = v.originalValue;
    const Money A = v.allowanceReceived;

    if (v.closeKm != 0 || v.openKm != 0 || v.businessKm != 0) {
        Money deduction = split.totalKm > 1 ? S * split.businessKm / split.totalKm : 0;
        result.privateUse = S - deduction;
        if (deduction > allowanceCap(A))
            deduction = allowanceCap(A);
        result.deductionClaim = deduction;
        return;
    }

    // No distances at all: the private use follows from the vehicle's value.
    Money u = V * kPrivateUseRate * kMonths * D / kTravelFullYearDays;
    if (slot == VehicleSlot::CarAllowance && V > 0) {
        if (costs.includeFuel == 1)
            u = u - kFuelReduction * V * D / kTravelFullYearDays * kMonths;
        if (costs.includeMaintenance == 1)
            u = u - V * kMaintenanceReduction * D / kTravelFullYearDays * kMonths;
    }
    result.privateUse = u > S ? 0 : u;
    Money deduction = notBelowZero(S - u);
    // Only an allowance actually entered caps this claim.
    if (A != 0 && deduction > A)
        deduction = A;
    result.deductionClaim = deduction;
}

void CostTableMethod(const TravelVehicle& v, const CostInclusion& costs, TravelResult& result) {
    const DistanceSplit split = DeemedDistanceSplit(v);
    writeSplit(split, result);
    const VehicleCostBand band = VehicleCostTable(v.originalValue);
    double f = band.fuelRate;
    double m = band.maintenanceRate;
    if (costs.includeFuel == 0)
        f = 0;
    if (costs.includeMaintenance == 0)
        m = 0;

    const double T = split.totalKm;
    const double D = v.periodDays;
    double c = T >= 1 ? band.fixedCost / T : 0;
    if (0 < D && D < kTravelFullYearDays)
        c = c * D / kTravelFullYearDays;
    // The fixed cost per km is cut to whole millionths of a rand, then shown in cents.
    c = Int(c * 1000000) / 1000000;
    c = c * 100;
    const double fuel = f * 100;
    const double maintenance = m * 100;
    const double t = c + fuel + maintenance;

    // The claim uses the unrounded cost per km; only the stored figure is rounded.
    Money deduction = split.businessKm * t / 100;
    if (deduction > allowanceCap(v.allowanceReceived))
        deduction = allowanceCap(v.allowanceReceived);
    result.deductionClaim = deduction;
    result.fixedCost = band.fixedCost;
    result.fixedCostPerKm = c;
    result.fuelCostPerKm = fuel;
    result.maintenanceCostPerKm = maintenance;
    result.totalCostPerKm = Round(t, 1);
}

void runTravelEngine(TravelState& travel, VehicleSlot slot, TravelMethod method) {
    const bool comparison = slot == VehicleSlot::CarComparison;
    travel.working = comparison ? travel.slot3 : travel.slot1;
    // The comparison is always over a full year.
    if (comparison)
        travel.working.periodDays = kTravelFullYearDays;
    const CostInclusion& costs = comparison ? travel.slot3Costs : travel.slot1Costs;
    if (method == TravelMethod::ActualCost)
        ActualCostMethod(travel.working, slot, costs, travel.result);
    else
        CostTableMethod(travel.working, costs, travel.result);
}

Money TaxAfterPrimaryRebate(Money x) {
    const Money r = IncomeTaxTable(x) - year2012::kPrimaryRebate;
    return r >= 0 ? r : 0;
}

} // namespace kalvino
