/*
 * Runs the car allowance calculation for one record: it reads the vehicle's flags, amounts,
 * odometer readings and period, enters the wear-and-tear and lease payments, checks the period and
 * calls CalculateCarAllowance. The twelve result figures then come from the actual-cost panel or
 * the cost-table panel, depending on the accurate-records flag, in the order resultKeys gives.
 * When the entry has a report table, the outcome also carries a printed report that is built later
 * from copies of the record's state. travelCalculator hands computeTravel and these keys to
 * entryCalculator.
 */
#include "records/travel_calculator.hpp"

#include "engine/travel/single_payment.hpp"
#include "engine/vehicle/car_allowance.hpp"

#include <cmath>

namespace kalvino::records {

namespace {

// The result keys in their order; the figures of the method not chosen are 0, as the window's
// hidden panel is to the clerk.
const std::vector<std::string>& resultKeys() {
    // Built once, on first use. computeTravel indexes it in step with its figures array, so both
    // lists must keep the same order and the same length of twelve.
    static const std::vector<std::string> keys{
        "period_days",       "business_km",       "private_km",       "total_km",
        "fixed_cost",        "fixed_cost_per_km", "fuel_cost_per_km", "maintenance_cost_per_km",
        "total_cost_per_km", "total_costs",       "private_use",      "deduction"};
    return keys;
}

// A set Check is a refusal, and it becomes the record's error as "key: message".
void rejectIfRefused(const Check& refused) {
    if (refused)
        throw RecordError(refused->key + ": " + refused->message);
}

Outcome computeTravel(RecordReader& r, const CalculatorEntry& entry) {
    TravelState travel;
    TravelVehicle& v = travel.slot1;
    v.accurateRecord = static_cast<std::int16_t>(r.flag("accurate_records", 0));
    travel.slot1Costs.includeFuel = static_cast<std::int16_t>(r.flag("include_fuel", 1));
    travel.slot1Costs.includeMaintenance = static_cast<std::int16_t>(r.flag("include_maintenance", 1));
    v.originalValue = r.number("original_value", 0);
    v.allowanceReceived = r.number("allowance", 0);
    v.closeKm = r.number("close_km", 0);
    v.openKm = r.number("open_km", 0);
    v.businessKm = r.number("business_km", 0);
    v.fuelOil = r.number("fuel", 0);
    v.repairsMaintenance = r.number("repairs", 0);
    v.insuranceLicence = r.number("insurance", 0);
    v.otherExpenses = r.number("other_expenses", 0);
    const Money wearAndTear = r.number("wear_and_tear", 0);
    const Money lease = r.number("lease", 0);
    CarAllowancePeriod period;
    // A missing date keeps the default that the period was constructed with.
    period.start = r.date("start_date", period.start);
    period.end = r.date("end_date", period.end);
    const bool prints = entry.report.table != nullptr;
    // The vehicle's name and the employee's are printed only.
    const std::string vehicle = prints ? r.text("vehicle", "", 25) : std::string();
    const std::string employee = prints ? r.text("employee", "", 50) : std::string();
    // Every field is read before the payments and the period are checked, so a malformed field is
    // reported ahead of any refusal by the calculation.
    r.finish();

    rejectIfRefused(enterSinglePayments(v, wearAndTear, lease));
    rejectIfRefused(checkCarAllowancePeriod(period));
    const CarAllowanceResult shown = CalculateCarAllowance(travel, period, {});

    // With accurate records (flag 1), the distances and the deduction come from the actual-cost
    // panel; any other value takes them from the cost table. The fixed cost and the per-km rates
    // always come from the table, and total costs and private use always come from the actual
    // costs.
    const bool kept = v.accurateRecord == 1;
    const CostTablePanel& table = shown.costTable;
    const ActualCostPanel& actual = shown.actualCost;
    const double figures[] = {shown.periodDays,
                              kept ? actual.businessKm : table.businessKm,
                              kept ? actual.privateKm : table.privateKm,
                              kept ? actual.totalKm : table.totalKm,
                              table.fixedCost,
                              table.fixedCostPerKm,
                              table.fuelCostPerKm,
                              table.maintenanceCostPerKm,
                              table.totalCostPerKm,
                              actual.totalCosts,
                              actual.privateUse,
                              kept ? actual.deduction : table.deduction};
    Outcome out;
    for (std::size_t k = 0; k < resultKeys().size(); ++k) {
        // A figure that overflowed to infinity or became NaN rejects the whole record, naming the
        // first such key, instead of being written.
        if (!std::isfinite(figures[k]))
            throw RecordError(resultKeys()[k] + ": the amounts or distances are too large to compute it");
        out.results[resultKeys()[k]] = figures[k];
    }
    if (prints)
        // The window prints in English only, whatever language is asked for.
        out.report = PrintedReport{employee,
                                   [travel, vehicle, period, shown, employee](ReportLanguage) {
                                       return carAllowanceReportRecord(travel, vehicle, period, shown,
                                                                       employee, ReportLanguage::English);
                                   },
                                   nullptr, nullptr,
                                   carAllowanceReportFile(v.accurateRecord, ReportLanguage::English)};
    return out;
}

} // namespace

Calculator travelCalculator(const CalculatorEntry& entry) {
    return entryCalculator(entry, resultKeys(), computeTravel);
}

} // namespace kalvino::records
