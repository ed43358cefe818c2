#include "engine/car/car_allowance_model.hpp"

namespace kalvino {

namespace {

bool kept(const CarAllowanceFigures& r) {
    return r.vehicle.accurateRecord == 1;
}

CarAllowanceFigures computeAllowance(const CarAllowanceInputs& in, const Setup&) {
    TravelState travel = travelStateWith(in.car, VehicleSlot::CarAllowance);
    const CarAllowanceResult shown = CalculateCarAllowance(travel, in.period, {});
    return {shown, travel.slot1};
}

Check checkAllowance(const CarAllowanceInputs& in) {
    if (Check refused = checkSinglePayments(in.car.vehicle))
        return refused;
    return checkCarAllowancePeriod(in.period);
}

ReportRecord allowanceReport(const CarAllowanceInputs& in, const CarAllowanceFigures& r,
                             const std::string& employee, ReportLanguage) {
    TravelState travel = travelStateWith(in.car, VehicleSlot::CarAllowance);
    travel.slot1 = r.vehicle;
    // The window prints in English only.
    return carAllowanceReportRecord(travel, in.vehicleName, in.period, r.shown, employee,
                                    ReportLanguage::English);
}

// One end of the period, within the tax year.
template <DayDate CarAllowancePeriod::*End>
InputField<CarAllowanceInputs> periodEnd(const char* key, const char* control, const char* label) {
    return taxYearDate<CarAllowanceInputs>(
        key, control, label, [](const CarAllowanceInputs& in) { return static_cast<double>(in.period.*End); },
        [](CarAllowanceInputs& in, double day) { in.period.*End = static_cast<DayDate>(day); });
}

// A figure both panels show: the chosen method's.
template <auto Actual, auto Table> double chosenPanel(const CarAllowanceFigures& r) {
    return kept(r) ? r.shown.actualCost.*Actual : r.shown.costTable.*Table;
}

// A figure of a panel; the figures both panels show come from the chosen one.
ResultField<CarAllowanceFigures> allowanceFigure(const char* key, int decimals,
                                                 double (*get)(const CarAllowanceFigures&)) {
    return {key, nullptr, key, decimals, get};
}

} // namespace

const CalculatorModel<CarAllowanceInputs, CarAllowanceFigures>& carAllowanceModel() {
    static const CalculatorModel<CarAllowanceInputs, CarAllowanceFigures> model = [] {
        CalculatorModel<CarAllowanceInputs, CarAllowanceFigures> m{};
        InputField<CarAllowanceInputs> name{"vehicle", "Text1", "Car :", FieldKind::Text,
                                            0,         0,       nullptr, nullptr};
        name.getText = [](const CarAllowanceInputs& in) { return in.vehicleName; };
        name.setText = [](CarAllowanceInputs& in, const std::string& text) { in.vehicleName = text; };
        name.maxLength = 25;
        m.inputs = {name};
        for (InputField<CarAllowanceInputs>& f :
             ownCarFields<CarAllowanceInputs, &CarAllowanceInputs::car>(VehicleSlot::CarAllowance))
            m.inputs.push_back(f);
        m.inputs.push_back(
            periodEnd<&CarAllowancePeriod::start>("start_date", "dtCarAlStartDate", "Start Date"));
        m.inputs.push_back(periodEnd<&CarAllowancePeriod::end>("end_date", "dtCarAlEndDate", "End Date"));
        m.results = {
            allowanceFigure("period_days", 0,
                            [](const CarAllowanceFigures& r) { return r.shown.periodDays; }),
            allowanceFigure("business_km", 2,
                            chosenPanel<&ActualCostPanel::businessKm, &CostTablePanel::businessKm>),
            allowanceFigure("private_km", 2,
                            chosenPanel<&ActualCostPanel::privateKm, &CostTablePanel::privateKm>),
            allowanceFigure("total_km", 2, chosenPanel<&ActualCostPanel::totalKm, &CostTablePanel::totalKm>),
            allowanceFigure("fixed_cost", 2,
                            [](const CarAllowanceFigures& r) { return r.shown.costTable.fixedCost; }),
            allowanceFigure("fixed_cost_per_km", 2,
                            [](const CarAllowanceFigures& r) { return r.shown.costTable.fixedCostPerKm; }),
            allowanceFigure("fuel_cost_per_km", 1,
                            [](const CarAllowanceFigures& r) { return r.shown.costTable.fuelCostPerKm; }),
            allowanceFigure(
                "maintenance_cost_per_km", 1,
                [](const CarAllowanceFigures& r) { return r.shown.costTable.maintenanceCostPerKm; }),
            allowanceFigure("total_cost_per_km", 1,
                            [](const CarAllowanceFigures& r) { return r.shown.costTable.totalCostPerKm; }),
            allowanceFigure("total_costs", 2,
                            [](const CarAllowanceFigures& r) { return r.shown.actualCost.totalCosts; }),
            allowanceFigure("private_use", 2,
                            [](const CarAllowanceFigures& r) { return r.shown.actualCost.privateUse; }),
            allowanceFigure("deduction", 2,
                            chosenPanel<&ActualCostPanel::deduction, &CostTablePanel::deduction>),
        };
        m.settings = nullptr;
        m.check = checkAllowance;
        m.compute = computeAllowance;
        m.settle = nullptr;
        m.showsSettledInputs = false;
        m.englishOnly = true;
        m.report = allowanceReport;
        m.reportFile = [](const CarAllowanceInputs& in) {
            return carAllowanceReportFile(in.car.vehicle.accurateRecord, ReportLanguage::English);
        };
        return m;
    }();
    return model;
}

} // namespace kalvino
