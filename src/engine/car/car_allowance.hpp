#pragma once

#include "engine/car/travel_inputs.hpp"
#include "engine/model/refusal.hpp"
#include "engine/model/report_columns.hpp"
#include "engine/report/report_record.hpp"
#include "engine/tax/daydate.hpp"

#include <cstdint>
#include <string>

namespace kalvino {

// The period of the car allowance claim: the whole tax year unless the clerk narrows it.
struct CarAllowancePeriod {
    DayDate start = TaxYear::first;
    DayDate end = TaxYear::last;

    bool operator==(const CarAllowancePeriod&) const = default;
};

// The keys of the period's two ends, which its check names.
inline constexpr const char* kCarAllowanceStartKey = "start_date";
inline constexpr const char* kCarAllowanceEndKey = "end_date";
// The key of the period's days, which the window shows among the inputs.
inline constexpr const char* kCarAllowanceDaysKey = "period_days";

// The car allowance's inputs: the own car, the period of the claim and the car's name. The
// window keeps them across its openings until "&Initialise All", but the period, which starts
// as the whole tax year at every opening.
struct CarAllowanceInputs {
    OwnCar car;
    CarAllowancePeriod period;
    std::string vehicleName; // at most 25 characters

    bool operator==(const CarAllowanceInputs&) const = default;
};

// The start must lie in the tax year (key "start_date"), the end between the start and the
// end of the tax year (key "end_date"); the messages are the date fields' own.
Check checkCarAllowancePeriod(const CarAllowancePeriod& period);

// What the cost table panel shows: its twelve figures.
struct CostTablePanel {
    double businessKm = 0;
    double privateKm = 0;
    double totalKm = 0;
    // The fixed-cost fraction: fixed cost x period days over total km x 366 days.
    Money fixedCost = 0;
    double fractionDays = 0;
    double fractionKm = 0;
    double fractionYearDays = 0;
    double fixedCostPerKm = 0;       // cents per km
    double fuelCostPerKm = 0;        // cents per km; 0 when fuel is not included
    double maintenanceCostPerKm = 0; // cents per km; 0 when maintenance is not included
    double totalCostPerKm = 0;       // cents per km, one decimal
    Money deduction = 0;

    bool operator==(const CostTablePanel&) const = default;
};

// What the actual cost panel shows.
struct ActualCostPanel {
    double businessKm = 0;
    double privateKm = 0;
    double totalKm = 0;
    Money totalCosts = 0;
    Money privateUse = 0;     // "Less private use"
    Money travelExpenses = 0; // the deduction claim, under "Travel expenses"
    Money deduction = 0;

    bool operator==(const ActualCostPanel&) const = default;
};

// Everything the car allowance window shows after a calculation. Only the panel of the
// chosen method is visible; the other keeps what it showed before.
struct CarAllowanceResult {
    double periodDays = 0;
    CostTablePanel costTable;
    ActualCostPanel actualCost;

    bool operator==(const CarAllowanceResult&) const = default;
};

// The car allowance calculation on the travel allowance engine's slot 1 (its vehicle and its
// "Include ..." flags, where travelStateWith puts the car). Stores the period days
// from the dates in slot 1, then fills the panels from `previous`: the cost table panel only
// with a value, a period and log-book business km (without a log-book distance there is no
// table claim, and the panel goes to 0 whatever the method), the actual cost panel only when
// accurate records were kept. The batch calculator passes an empty `previous`.
CarAllowanceResult CalculateCarAllowance(TravelState& travel, const CarAllowancePeriod& period,
                                         const CarAllowanceResult& previous);

// What a print of the car allowance writes its traveldeduction row from: the car as the
// calculation left it in slot 1, its name and period, the figures the window shows, the
// employee and the print language.
struct CarAllowanceReportSource {
    const TravelState& travel;
    const std::string& vehicleName;
    const CarAllowancePeriod& period;
    const CarAllowanceResult& shown;
    const std::string& employee;
    ReportLanguage language;
};

// The traveldeduction row and the table's columns, declared once: the common fields, then those
// of the actual costs, then those of the cost table. A print writes the common fields and those
// of the chosen method only; the row's other fields keep what an earlier print left there
// (ReportFeedStore::editSingleRow keeps them; rendered alone, they are empty), which the other
// method's report never reads.
const ReportDeclaration<CarAllowanceReportSource>& carAllowanceReport();

// The fields of the traveldeduction row a print writes, in writing order. The figures are those
// the window shows, so a print never carries another run's scratch results. The texts follow the
// print language; the window always prints English.
ReportRecord carAllowanceReportRecord(const TravelState& travel, const std::string& vehicleName,
                                      const CarAllowancePeriod& period, const CarAllowanceResult& shown,
                                      const std::string& employee,
                                      ReportLanguage language = ReportLanguage::English);

// The report file of a car allowance print: with or without accurate records kept.
const char* carAllowanceReportFile(std::int16_t accurateRecord,
                                   ReportLanguage language = ReportLanguage::English);

} // namespace kalvino
