#pragma once

#include "engine/tax/daydate.hpp"
#include "engine/tax/money.hpp"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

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

// What the travel allowance engine keeps between runs: both vehicles, their cost-inclusion
// flags, the working copy a run computes on, and the last run's outputs.
struct TravelState {
    TravelVehicle slot1;      // the car allowance window's vehicle
    TravelVehicle slot3;      // the car comparison's own car
    CostInclusion slot1Costs; // the car allowance window's "Include ..." boxes
    CostInclusion slot3Costs; // the car comparison's "Include ..." boxes
    TravelVehicle working;    // the copy of a slot that the last run computed on
    TravelResult result;

    bool operator==(const TravelState&) const = default;
};

// The car comparison's figures that survive closing its window.
struct CarComparisonState {
    Money presentTaxableIncome = 0;
    Money presentTaxCommitment = 0;
    Money carValue = 0;
    Money companyCarTaxableAmount = 0;
    Money secondCarTaxableAmount = 0;

    bool operator==(const CarComparisonState&) const = default;
};

// The company house inputs and result, kept across openings of its window.
struct CompanyHouseState {
    Money salary = 0;
    double rooms = 0;
    Money rent = 0;
    double months = 0;
    double rate = 0; // 0.15, 0.17 or 0.18 once RACCCALC has run
    Money taxableAmount = 0;
    std::int16_t accommodation = 0; // 1 unfurnished, 2 furnished, 0 not chosen yet
    std::int16_t fuelPower = 0;     // 1 paid by the employee, 2 by the employer, 0 not chosen yet

    bool operator==(const CompanyHouseState&) const = default;
};

// One company car. Field names are those of the compcar report table.
struct CompanyCarRecord {
    std::string CCRegNumber{};   // at most 10 characters
    std::string CCMake{};        // at most 25
    std::string CCModel{};       // at most 25
    std::string YearOfManfact{}; // at most 25
    Money CCPrice = 0;           // the determined value, incl VAT
    std::int16_t MaintIncluded = 0;
    DayDate CCStartDate = TaxYear::first;
    DayDate CCEndDate = TaxYear::last;
    double EndMileage = 0;
    double StartMileage = 0;
    double TotalDistance = 0;
    double BusDistance = 0;
    std::int16_t BussMilage = 0; // a log book of business mileage was kept
    std::int16_t SARSTable = 0;  // 1 the SARS fuel table, 0 actual costs
    Money ActualExpEmployee = 0;
    Money FuelReimbEmployer = 0;
    Money EmpPaidInsurance = 0;
    Money EmpPaidLicence = 0;
    Money EmpPaidMaintenance = 0;
    Money Actual3802 = 0;
    Money FuelComponent = 0;
    Money AdjustTaxableInc = 0;

    bool operator==(const CompanyCarRecord&) const = default;
};

// The employee's company cars. Position 0 of the records is a template, never a
// vehicle; vehicles are positions 1 to vehicleCount.
struct CompanyCarList {
    std::vector<CompanyCarRecord> records{CompanyCarRecord{}};
    std::int16_t vehicleCount = 0;
    std::int16_t currentIndex = 0;
    std::int16_t vehicleNumberShown = 0;
    std::int16_t loaded = 0;
    Money PublishedTotalAdjustment = 0;
    // The true inclusion of the latest company car run; the car comparison imports it.
    Money LastTrueInclusion = 0;
    // 1 while a rejected end date before the start date still holds the focus.
    std::int16_t DateErrorPending = 0;

    bool operator==(const CompanyCarList&) const = default;
};

// What the running program shares between windows for its whole run.
// The app owns one and hands it to the windows; "&Initialise All" resets it with
// resetSharedState. A window that keeps inputs across openings keeps them here.
struct SharedState {
    TravelState travel;
    std::string carAllowanceVehicleName; // at most 25 characters
    CarComparisonState carComparison;
    CompanyHouseState companyHouse;
    CompanyCarList companyCars;

    // Where the next report goes: 0 the preview window, 1 the printer. Each print sets it first.
    std::int16_t ReportDestination = 0;
    // The language of the report texts: 0 English, 1 Afrikaans. Each print sets it first.
    std::int16_t PrintLanguage = 0;

    // Set once at start-up and never checked for existence there.
    std::filesystem::path helpFile;
    std::filesystem::path reportFeedDatabase;
    std::filesystem::path settingsDatabase;

    bool operator==(const SharedState&) const = default;
};

// Step 1 of "&Initialise All", and step 4 of start-up: every item of the reset table back
// to its value there. The paths, the print destination and language, the settings and the
// company car records themselves (and DateErrorPending, which the table does not name) keep
// their values.
void resetSharedState(SharedState& state);

} // namespace kalvino
