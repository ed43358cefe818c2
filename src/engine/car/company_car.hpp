#pragma once

#include "engine/tax/daydate.hpp"
#include "engine/tax/money.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace kalvino {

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

// What the company car window's result fields show. Each field holds a 32-bit whole number,
// and a later step reads the whole number back from its field, so a step that is skipped or
// never reached leaves the field, and every step built on it, with what it showed before.
struct CompanyCarResult {
    std::int16_t days = 0;    // numCCMonths: days of use, end date less start date plus one
    double TotalDistance = 0; // the record's, after the odometer readings are applied
    double BusDistance = 0;   // the record's, after the cap at the total distance
    double PrivateDistance = 0;
    Money TrueInclusion = 0; // numTrueInclusion and the summary's numTrueInclusion_1
    Money FuelComponent = 0; // the SARS rate per km times the total distance
    Money FuelClaim = 0;     // business share of the fuel the employee paid
    Money TotAddExpense = 0; // business share of insurance, licence and maintenance
    Money FuelExp = 0;       // fuel and expenses taken off the true inclusion
    Money Less3802 = 0;      // what the employer put on the IRP5 under code 3802
    Money AdjustTaxableInc = 0;
    Money TotalAdjustment = 0; // numTotAdjustTaxableInc: the adjustment over all vehicles

    bool operator==(const CompanyCarResult&) const = default;
};

// The SARS fuel cost in rand per km for a vehicle of this determined value: the fuel column of
// the vehicle cost table, the first band taking every value up to 60 000 and the last band
// every value above 420 000.
double FUEL_COMPONENT_TABLE(Money price);

// The company car fringe benefit of the vehicle at the list's current index, as the window
// computes it. Writes the record's TotalDistance, BusDistance, FuelComponent and
// AdjustTaxableInc, sets LastTrueInclusion, and puts every figure into `shown` (the window's
// result fields, which keep what they showed before the run).
//
// An arithmetic failure never raises anything. Zero over zero (a price with no distance), or a
// figure too large for its 32-bit result field, ends the run at that step: what it did not
// reach keeps what it showed, the record keeps its earlier adjustment and the total is not
// recomputed. A non-zero number over zero (a negative business distance against no total)
// skips only that step. Returns false when the run ended early.
bool NEW_FBCCCALC(CompanyCarList& list, CompanyCarResult& shown);

// The sum of the stored adjustments of vehicles 1 to the count, in that order: a vehicle that
// has not been computed since it was edited counts with its previous adjustment.
Money sumOfAdjustments(const CompanyCarList& list);

// The figures a print computes for one vehicle beside those it stores in the record.
struct CompanyCarPrintFigures {
    int days = 0;
    double PrivateDistance = 0;
    Money TrueInclusion = 0;
    Money FuelClaim = 0;
    Money TotAddExpense = 0;
    Money FuelExp = 0;

    bool operator==(const CompanyCarPrintFigures&) const = default;
};

// Recomputes every vehicle for the printed report, in order, storing TotalDistance,
// BusDistance, FuelComponent and AdjustTaxableInc (FuelComponent 0 without the SARS table).
// It neither shows anything nor touches LastTrueInclusion or the window's total. A vehicle
// with no total distance has no private share: its log-book true inclusion, fuel claim and
// additional expenses are 0, so it still prints, with the full benefit less code 3802 when no
// log book was kept. Returns one entry per vehicle, vehicle 1 first.
std::vector<CompanyCarPrintFigures> Prin(CompanyCarList& list);

// A list holding these vehicles as vehicles 1 to n (position 0 the blank template), with the
// first one current. More than 32 767 vehicles do not fit the count (std::invalid_argument).
CompanyCarList companyCarListOf(const std::vector<CompanyCarRecord>& vehicles);

// The batch calculator's figures for one vehicle: what the window shows after computing it on
// a newly added vehicle (so a figure the run did not reach is 0), and whether the run
// completed.
struct CompanyCarVehicleFigures {
    CompanyCarResult result;
    bool completed = false;

    bool operator==(const CompanyCarVehicleFigures&) const = default;
};

struct CompanyCarBatch {
    std::vector<CompanyCarVehicleFigures> vehicles;
    CompanyCarList list;       // the vehicles as computed, for the printed report
    Money totalAdjustment = 0; // over all vehicles, after each has been computed once

    bool operator==(const CompanyCarBatch&) const = default;
};

// Computes each vehicle in turn, as a clerk adding them one after the other would. The dates
// must have passed checkCompanyCarDates.
CompanyCarBatch computeCompanyCars(const std::vector<CompanyCarRecord>& vehicles);

} // namespace kalvino
