/*
 * Works out the car allowance for the first vehicle slot and turns it into report fields. After
 * the period is checked against the tax year, CalculateCarAllowance sets the vehicle's days and
 * runs the travel engine by cost table when no accurate record is kept, and by actual cost when
 * one is, copying each run into its own panel. The report record and its file name then follow the
 * same record flag.
 */
#include "engine/vehicle/car_allowance.hpp"

#include "engine/travel/travel_engine.hpp"
#include "engine/vehicle/report_text.hpp"

namespace kalvino {

namespace {

// Fuel and maintenance per km show as 0 when their include flag is 0; the fraction is the period's
// days over a full year's.
CostTablePanel costTablePanel(const TravelState& travel) {
    const TravelResult& r = travel.result;
    CostTablePanel p;
    p.businessKm = r.businessKm;
    p.privateKm = r.privateKm;
    p.totalKm = r.totalKm;
    p.fixedCost = r.fixedCost;
    p.fractionDays = travel.slot1.periodDays;
    p.fractionKm = r.totalKm;
    p.fractionYearDays = kTravelFullYearDays;
    p.fixedCostPerKm = r.fixedCostPerKm;
    p.fuelCostPerKm = travel.slot1Costs.includeFuel == 0 ? 0 : r.fuelCostPerKm;
    p.maintenanceCostPerKm = travel.slot1Costs.includeMaintenance == 0 ? 0 : r.maintenanceCostPerKm;
    p.totalCostPerKm = r.totalCostPerKm;
    p.deduction = r.deductionClaim;
    return p;
}

// deductionClaim fills both of the panel's last two fields.
ActualCostPanel actualCostPanel(const TravelResult& r) {
    return {r.businessKm, r.privateKm,      r.totalKm,       r.totalCosts,
            r.privateUse, r.deductionClaim, r.deductionClaim};
}

bool keptRecords(const TravelVehicle& vehicle) {
    return vehicle.accurateRecord == 1;
}

} // namespace

// The start must lie in the tax year and the end between the start and the year's end, so a
// one-day period passes.
Check checkCarAllowancePeriod(const CarAllowancePeriod& period) {
    if (period.start < TaxYear::first || period.start > TaxYear::last)
        return Refusal{"start_date", startDateRangeMessage(), kIncorrectDateTitle};
    if (period.end < period.start || period.end > TaxYear::last)
        return Refusal{"end_date", endDateRangeMessage(formatDayDate(period.start)), kIncorrectDateTitle};
    return std::nullopt;
}

CarAllowanceResult CalculateCarAllowance(TravelState& travel, const CarAllowancePeriod& period,
                                         const CarAllowanceResult& previous) {
    // Starting from the previous result keeps any panel this call does not redo. With records kept
    // and all three inputs nonzero, the cost-table panel stays as it was, while any zero input
    // clears it without a run.
    CarAllowanceResult shown = previous;
    TravelVehicle& v = travel.slot1;
    // Days are inclusive, so 1 to 31 March gives 31; costTablePanel reads this value, so it is set
    // before either run.
    v.periodDays = period.end - period.start + 1;
    shown.periodDays = v.periodDays;

    if (v.originalValue != 0 && v.periodDays != 0 && v.businessKm != 0) {
        if (v.accurateRecord == 0) {
            runTravelEngine(travel, VehicleSlot::CarAllowance, TravelMethod::CostTable);
            shown.costTable = costTablePanel(travel);
        }
    } else {
        shown.costTable = CostTablePanel{};
    }
    if (keptRecords(v)) {
        runTravelEngine(travel, VehicleSlot::CarAllowance, TravelMethod::ActualCost);
        shown.actualCost = actualCostPanel(travel.result);
    }
    return shown;
}

ReportRecord carAllowanceReportRecord(const TravelState& travel, const std::string& vehicleName,
                                      const CarAllowancePeriod& period, const CarAllowanceResult& shown,
                                      const std::string& employee, ReportLanguage language) {
    const TravelVehicle& v = travel.slot1;
    const bool kept = keptRecords(v);
    // The distances and the claim of the panel the clerk is looking at.
    const ActualCostPanel& a = shown.actualCost;
    const CostTablePanel& c = shown.costTable;

    ReportRecord r;
    r.text("TPName", employee);
    r.int16("CARNO", 1);
    r.text("mta01", vehicleName);
    r.number("mta04", v.allowanceReceived);
    r.number("mta05", v.closeKm);
    r.number("mta06", v.openKm);
    r.number("mta07", v.businessKm);
    // Distances and the claim come from the actual-cost panel when records are kept, otherwise
    // from the cost-table panel.
    r.number("tadeduction", kept ? a.deduction : c.deduction);
    r.number("MTD", kept ? a.totalKm : c.totalKm);
    r.number("MBD", kept ? a.businessKm : c.businessKm);
    r.number("mpd", kept ? a.privateKm : c.privateKm);
    if (kept) {
        r.number("mta08", v.fuelOil);
        r.number("mta09", v.repairsMaintenance);
        r.number("mta10", v.insuranceLicence);
        r.number("mta11", v.otherExpenses);
        r.number("mta12", v.wearAndTear);
        r.number("mta13", v.leasePayments);
        r.number("totcost", a.totalCosts);
        r.number("pu", a.privateUse);
        return r;
    }
    // Only a cost-table report gets here; it adds the value, days, per-km rates, include texts and
    // period dates.
    const bool fuel = travel.slot1Costs.includeFuel == 1;
    const bool maintenance = travel.slot1Costs.includeMaintenance == 1;
    r.number("mta03", v.originalValue);
    r.number("mta14", v.periodDays);
    r.number("cv", c.fixedCost);
    r.number("fce", c.fixedCostPerKm);
    r.number("fc", c.fuelCostPerKm);
    r.number("mc", c.maintenanceCostPerKm);
    r.number("tatc", c.totalCostPerKm);
    r.text("FCDet", fuel ? inLanguage(language, "Fuel costs", "Brandstofkoste")
                         : inLanguage(language, "Fuel costs not included", "Brandstofkoste uitgesluit"));
    r.text("MCDet", maintenance ? inLanguage(language, "Maintenance costs", "Instandhouding koste")
                                : inLanguage(language, "Maintenance costs not included",
                                             "Instandhouding koste uitgesluit"));
    r.text("DateStart", formatDayDate(period.start));
    r.text("DateEnd", formatDayDate(period.end));
    return r;
}

// Only an accurateRecord of 1 selects the first pair of names; the language then picks one of the
// pair.
const char* carAllowanceReportFile(std::int16_t accurateRecord, ReportLanguage language) {
    if (accurateRecord == 1)
        return inLanguage(language, "caeprk.rpt", "caaprk.rpt");
    return inLanguage(language, "caepnrk.rpt", "caapnrk.rpt");
}

} // namespace kalvino
