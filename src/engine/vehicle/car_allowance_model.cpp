/*
 * Describes the car allowance calculator as a model built once. Its inputs are the vehicle name,
 * the own-car fields of the first vehicle slot and the two period dates, and its results read the
 * figures CalculateCarAllowance leaves. The check refuses single-payment clashes and out-of-range
 * periods, compute runs the calculation on a fresh travel state, and report rebuilds that state
 * with the computed vehicle before writing the record. Figures that both panels show come from the
 * panel the record flag chooses.
 */
#include "engine/vehicle/car_allowance_model.hpp"

namespace kalvino {

namespace {

using AllowanceIn = CarAllowanceInputs;
using AllowanceOut = CarAllowanceFigures;

bool kept(const AllowanceOut& r) {
    return r.vehicle.accurateRecord == 1;
}

// Passing an empty previous result means a panel that is not run stays default-constructed, so
// with records kept the cost-table figures read that default. The returned vehicle carries the
// period days the calculation set.
CarAllowanceFigures computeAllowance(const AllowanceIn& in, const Setup&) {
    TravelState travel = travelStateWith(in.car, VehicleSlot::CarAllowance);
    const CarAllowanceResult shown = CalculateCarAllowance(travel, in.period, {});
    return {shown, travel.slot1};
}

Check checkAllowance(const AllowanceIn& in) {
    // Single payments are checked before the period, so a wear-and-tear and lease clash is refused
    // first.
    if (Check refused = checkSinglePayments(in.car.vehicle))
        return refused;
    return checkCarAllowancePeriod(in.period);
}

ReportRecord allowanceReport(const AllowanceIn& in, const AllowanceOut& r, const std::string& employee,
                             ReportLanguage) {
    TravelState travel = travelStateWith(in.car, VehicleSlot::CarAllowance);
    // Copying back the computed vehicle makes the report print the vehicle as computed, with its
    // period days.
    travel.slot1 = r.vehicle;
    // The window prints in English only.
    return carAllowanceReportRecord(travel, in.vehicleName, in.period, r.shown, employee,
                                    ReportLanguage::English);
}

// One end of the period, within the tax year.
template <DayDate CarAllowancePeriod::*End>
InputField<AllowanceIn> periodEnd(const char* key, const char* control, const char* label) {
    // The member pointer picks start or end; the day serial is read out as a double and cast back
    // to DayDate on entry.
    return taxYearDate<AllowanceIn>(
        key, control, label, [](const AllowanceIn& in) { return static_cast<double>(in.period.*End); },
        [](AllowanceIn& in, double day) { in.period.*End = static_cast<DayDate>(day); });
}

// A figure both panels show: the chosen method's.
template <auto Actual, auto Table> double chosenPanel(const AllowanceOut& r) {
    // With accurateRecord 1 the actual-cost member is read, otherwise the cost-table one; for
    // example, business_km then shows actualCost.businessKm.
    return kept(r) ? r.shown.actualCost.*Actual : r.shown.costTable.*Table;
}

// A figure of a panel; the figures both panels show come from the chosen one.
ResultField<AllowanceOut> allowanceFigure(const char* key, int decimals, double (*get)(const AllowanceOut&)) {
    // The key fills both the first and the third fields, and the second is null.
    return {key, nullptr, key, decimals, get};
}

} // namespace

const CalculatorModel<CarAllowanceInputs, CarAllowanceFigures>& carAllowanceModel() {
    // A function-local static, so the model is built on the first call and shared after that.
    static const CalculatorModel<AllowanceIn, AllowanceOut> model = [] {
        CalculatorModel<AllowanceIn, AllowanceOut> m{};
        InputField<AllowanceIn> name{"vehicle", "Text1", "Car :", FieldKind::Text, 0, 0, nullptr, nullptr};
        name.getText = [](const AllowanceIn& in) { return in.vehicleName; };
        name.setText = [](AllowanceIn& in, const std::string& text) { in.vehicleName = text; };
        name.maxLength = 25;
        m.inputs = {name};
        for (InputField<AllowanceIn>& f : ownCarInputs<AllowanceIn, &AllowanceIn::car>(
                 {"Option4",
                  "Check1",
                  "Check2",
                  {"silgEdit1", "silgEdit2", "silgEdit3", "silgEdit4", "silgEdit5", "silgEdit6", "silgEdit7",
                   "silgEdit8", "silgEdit9", "silgEdit10", "silgEdit11"},
                  "Business km",
                  " (if kept)",
                  "Repairs/Miantenance     ",
                  "Lease payments             "}))
            m.inputs.push_back(f);
        m.inputs.push_back(
            periodEnd<&CarAllowancePeriod::start>("start_date", "dtCarAlStartDate", "Start Date"));
        m.inputs.push_back(periodEnd<&CarAllowancePeriod::end>("end_date", "dtCarAlEndDate", "End Date"));
        // Fixed cost and the per-km rates always read the cost-table panel, and total costs and
        // private use always read the actual-cost panel, whichever method the record flag chose.
        m.results = {
            allowanceFigure("period_days", 0, [](const AllowanceOut& r) { return r.shown.periodDays; }),
            allowanceFigure("business_km", 2,
                            chosenPanel<&ActualCostPanel::businessKm, &CostTablePanel::businessKm>),
            allowanceFigure("private_km", 2,
                            chosenPanel<&ActualCostPanel::privateKm, &CostTablePanel::privateKm>),
            allowanceFigure("total_km", 2, chosenPanel<&ActualCostPanel::totalKm, &CostTablePanel::totalKm>),
            allowanceFigure("fixed_cost", 2,
                            [](const AllowanceOut& r) { return r.shown.costTable.fixedCost; }),
            allowanceFigure("fixed_cost_per_km", 2,
                            [](const AllowanceOut& r) { return r.shown.costTable.fixedCostPerKm; }),
            allowanceFigure("fuel_cost_per_km", 1,
                            [](const AllowanceOut& r) { return r.shown.costTable.fuelCostPerKm; }),
            allowanceFigure("maintenance_cost_per_km", 1,
                            [](const AllowanceOut& r) { return r.shown.costTable.maintenanceCostPerKm; }),
            allowanceFigure("total_cost_per_km", 1,
                            [](const AllowanceOut& r) { return r.shown.costTable.totalCostPerKm; }),
            allowanceFigure("total_costs", 2,
                            [](const AllowanceOut& r) { return r.shown.actualCost.totalCosts; }),
            allowanceFigure("private_use", 2,
                            [](const AllowanceOut& r) { return r.shown.actualCost.privateUse; }),
            allowanceFigure("deduction", 2,
                            chosenPanel<&ActualCostPanel::deduction, &CostTablePanel::deduction>),
        };
        m.settings = nullptr;
        m.check = checkAllowance;
        m.compute = computeAllowance;
        m.settle = nullptr;
        m.showsSettledInputs = false;
        // The report is built in English whatever language is asked for, matching allowanceReport
        // and reportFile.
        m.englishOnly = true;
        m.report = allowanceReport;
        m.reportFile = [](const AllowanceIn& in) {
            return carAllowanceReportFile(in.car.vehicle.accurateRecord, ReportLanguage::English);
        };
        return m;
    }();
    return model;
}

} // namespace kalvino
