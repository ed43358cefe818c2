/*
 * Defines the car allowance calculator model: its inputs, its figures in the window's layout
 * order, and its check, compute, report and date-refusal hooks. compute builds a fresh travel
 * state from the inputs' car, runs CalculateCarAllowance with an empty previous result and keeps
 * the shown figures with slot 1 as the calculation left it. report rebuilds the travel state and
 * restores that saved slot 1, so the print carries the calculated vehicle. The model is assembled
 * once in a function-local static and returned by reference. Figures made with panelFigure appear
 * only in the window's panels, while the others are also written by kalvino-calc.
 */
#include "engine/car/car_allowance_model.hpp"

#include "engine/state/shared_state.hpp"

#include <string_view>

namespace kalvino {

namespace {

// Decides from the vehicle saved with the figures rather than from the inputs.
bool kept(const CarAllowanceFigures& r) {
    return r.vehicle.accurateRecord == 1;
}

CarAllowanceFigures computeAllowance(const CarAllowanceInputs& in, const Setup&) {
    // A fresh state each time, with an empty previous result, so the panel of the method not run
    // stays zeroed rather than carrying an earlier run's figures.
    TravelState travel = travelStateWith(in.car, VehicleSlot::CarAllowance);
    const CarAllowanceResult shown = CalculateCarAllowance(travel, in.period, {});
    // Slot 1 is kept because the calculation writes the period days into it and the report needs
    // the vehicle as the calculation left it.
    return {shown, travel.slot1};
}

Check checkAllowance(const CarAllowanceInputs& in) {
    // checkSinglePayments runs first; the period is checked only when it passes, so at most one
    // refusal comes back.
    if (Check refused = checkSinglePayments(in.car.vehicle))
        return refused;
    return checkCarAllowancePeriod(in.period);
}

ReportRecord allowanceReport(const CarAllowanceInputs& in, const CarAllowanceFigures& r,
                             const std::string& employee, ReportLanguage) {
    TravelState travel = travelStateWith(in.car, VehicleSlot::CarAllowance);
    // Overwriting slot 1 brings back the period days and the other values the calculation set,
    // which a state rebuilt from the inputs alone would lack.
    travel.slot1 = r.vehicle;
    // The window prints in English only.
    return carAllowanceReportRecord(travel, in.vehicleName, in.period, r.shown, employee,
                                    ReportLanguage::English);
}

// One end of the period, within the tax year.
template <DayDate CarAllowancePeriod::*End>
InputField<CarAllowanceInputs> periodEnd(const char* key, const char* control, const char* label) {
    // The member pointer selects the start or the end; the field carries the date as a double,
    // cast back to DayDate when it is set.
    return taxYearDate<CarAllowanceInputs>(
        key, control, label, [](const CarAllowanceInputs& in) { return static_cast<double>(in.period.*End); },
        [](CarAllowanceInputs& in, double day) { in.period.*End = static_cast<DayDate>(day); });
}

// A figure both panels show: the chosen method's.
template <auto Actual, auto Table> double chosenPanel(const CarAllowanceFigures& r) {
    // With kept records the actual cost panel's figure, otherwise the cost table's, so the
    // distances and the deduction kalvino-calc writes match the visible panel.
    return kept(r) ? r.shown.actualCost.*Actual : r.shown.costTable.*Table;
}

template <auto Member> double tableFigure(const CarAllowanceFigures& r) {
    return static_cast<double>(r.shown.costTable.*Member);
}
template <auto Member> double actualFigure(const CarAllowanceFigures& r) {
    return static_cast<double>(r.shown.actualCost.*Member);
}

using AllowanceResult = ResultField<CarAllowanceFigures>;

// A figure kalvino-calc writes; the window shows it where it has a control.
AllowanceResult allowanceFigure(const char* key, int decimals, double (*get)(const CarAllowanceFigures&),
                                const char* control = nullptr, const char* label = nullptr,
                                const char* panel = nullptr, const char* unit = "R") {
    // The label falls back to the key and the unit defaults to "R", so a written figure without a
    // control still has a caption.
    AllowanceResult f{key, control, label ? label : key, decimals, get};
    f.panel = panel;
    f.unit = unit;
    return f;
}

// A figure only the window shows, in the panel of its method.
AllowanceResult panelFigure(const char* key, const char* control, const char* label, int decimals,
                            double (*get)(const CarAllowanceFigures&), const char* panel, const char* unit) {
    AllowanceResult f = allowanceFigure(key, decimals, get, control, label, panel, unit);
    // Marked Unwritten: shown in its panel but left out of the figures kalvino-calc writes.
    f.written = AllowanceResult::Written::Unwritten;
    return f;
}

Refusal allowanceDateRefusal(const char* key, const CarAllowanceInputs& in) {
    // The start key gets the start's message; every other key gets the end's, which names the
    // current start date, the same wording checkCarAllowancePeriod uses.
    if (std::string_view(key) == kCarAllowanceStartKey)
        return Refusal{kCarAllowanceStartKey, startDateRangeMessage(), kIncorrectDateTitle};
    return Refusal{kCarAllowanceEndKey, endDateRangeMessage(formatDayDate(in.period.start)),
                   kIncorrectDateTitle};
}

} // namespace

const CalculatorModel<CarAllowanceInputs, CarAllowanceFigures>& carAllowanceModel() {
    static const CalculatorModel<CarAllowanceInputs, CarAllowanceFigures> model = [] {
        CalculatorModel<CarAllowanceInputs, CarAllowanceFigures> m{};
        // The car's name is a text field capped at 25 characters, read and set through the getText
        // and setText lambdas below.
        InputField<CarAllowanceInputs> name{"vehicle", "Text1", "Car :", FieldKind::Text,
                                            0,         0,       nullptr, nullptr};
        name.getText = [](const CarAllowanceInputs& in) { return in.vehicleName; };
        name.setText = [](CarAllowanceInputs& in, const std::string& text) { in.vehicleName = text; };
        name.maxLength = 25;
        m.inputs = {name};
        // The own-car fields follow the name and are read and written through the car member.
        for (InputField<CarAllowanceInputs>& f :
             ownCarFields<CarAllowanceInputs, &CarAllowanceInputs::car>(VehicleSlot::CarAllowance))
            m.inputs.push_back(f);
        // The "Include ..." boxes stand side by side.
        for (std::size_t k = 1; k < m.inputs.size(); ++k) {
            const InputField<CarAllowanceInputs>& before = m.inputs[k - 1];
            InputField<CarAllowanceInputs>& f = m.inputs[k];
            f.besidePrevious = f.kind == FieldKind::Flag && !f.choice && before.kind == FieldKind::Flag &&
                               !before.choice && !before.besidePrevious;
        }
        // The period's two ends follow the car's fields, each bounded to the tax year by
        // taxYearDate.
        m.inputs.push_back(
            periodEnd<&CarAllowancePeriod::start>(kCarAllowanceStartKey, "dtCarAlStartDate", "Start Date"));
        m.inputs.push_back(
            periodEnd<&CarAllowancePeriod::end>(kCarAllowanceEndKey, "dtCarAlEndDate", "End Date"));
        // The figures in the order the window lays them out: the period among the inputs, then
        // the cost table panel and the actual cost panel. The written ones keep kalvino-calc's
        // order among themselves; the distances and the claim it writes are the chosen panel's.
        using C = CostTablePanel;
        using A = ActualCostPanel;
        const char* table = "fraCostTable";
        const char* actual = "fraActualCost";
        const char* km = "Kms.";
        const char* cents = "cents/km";
        const char* inDays = "days";
        // The period days have a control but no panel and no unit, and are placed after the end
        // date input.
        AllowanceResult days = allowanceFigure(
            kCarAllowanceDaysKey, 0, [](const CarAllowanceFigures& r) { return r.shown.periodDays; },
            "silgEdit12", "Period (number of days)", nullptr, "");
        days.afterInput = kCarAllowanceEndKey;
        days.typedOver = true;
        m.results = {
            days,
            allowanceFigure("business_km", 2, chosenPanel<&A::businessKm, &C::businessKm>),
            allowanceFigure("private_km", 2, chosenPanel<&A::privateKm, &C::privateKm>),
            allowanceFigure("total_km", 2, chosenPanel<&A::totalKm, &C::totalKm>),
            panelFigure("table_business_km", "sidbEdit3(0)", "Business distance", 2,
                        tableFigure<&C::businessKm>, table, km),
            panelFigure("table_private_km", "sidbEdit3(1)", "Private distance", 2, tableFigure<&C::privateKm>,
                        table, km),
            panelFigure("table_total_km", "sidbEdit3(2)", "Total distance", 2, tableFigure<&C::totalKm>,
                        table, km),
            // The fixed cost per km as a fraction: R fixed cost x period days over total km x 366 days.
            allowanceFigure("fixed_cost", 2, tableFigure<&C::fixedCost>, "sidbEdit3(3)", "Fixed cost", table),
            panelFigure("fraction_days", "silgEdit13(4)", inDays, 0, tableFigure<&C::fractionDays>, table,
                        ""),
            panelFigure("fraction_km", "sidbEdit3(4)", km, 2, tableFigure<&C::fractionKm>, table, ""),
            panelFigure("fraction_year_days", "silgEdit13(6)", inDays, 0, tableFigure<&C::fractionYearDays>,
                        table, ""),
            allowanceFigure("fixed_cost_per_km", 2, tableFigure<&C::fixedCostPerKm>, "sidbEdit1(0)",
                            "Fixed cost", table, cents),
            allowanceFigure("fuel_cost_per_km", 1, tableFigure<&C::fuelCostPerKm>, "sidbEdit1(1)",
                            "Fuel costs", table, cents),
            allowanceFigure("maintenance_cost_per_km", 1, tableFigure<&C::maintenanceCostPerKm>,
                            "sidbEdit1(2)", "Maintenance costs", table, cents),
            allowanceFigure("total_cost_per_km", 1, tableFigure<&C::totalCostPerKm>, "sidbEdit1(3)",
                            "Total costs", table, cents),
            panelFigure("table_deduction", "sidbEdit1(4)", "Deduction claim          R", 2,
                        tableFigure<&C::deduction>, table, ""),
            panelFigure("actual_business_km", "sidbEdit2(0)", "Business Km's", 2,
                        actualFigure<&A::businessKm>, actual, ""),
            panelFigure("actual_private_km", "sidbEdit2(1)", "Private Km's", 2, actualFigure<&A::privateKm>,
                        actual, ""),
            panelFigure("actual_total_km", "sidbEdit2(2)", "Total Km's", 2, actualFigure<&A::totalKm>, actual,
                        ""),
            allowanceFigure("total_costs", 2, actualFigure<&A::totalCosts>, "sidbEdit2(3)", "Total costs",
                            actual),
            allowanceFigure("private_use", 2, actualFigure<&A::privateUse>, "sidbEdit2(4)",
                            "Less private use", actual),
            panelFigure("travel_expenses", "sidbEdit2(5)", "Travel expenses", 2,
                        actualFigure<&A::travelExpenses>, actual, "R"),
            panelFigure("actual_deduction", "sidbEdit2(6)", "Deduction claim", 2, actualFigure<&A::deduction>,
                        actual, "R"),
            allowanceFigure("deduction", 2, chosenPanel<&A::deduction, &C::deduction>),
        };
        // The window's date refusals use the same messages as the check, so a date the window
        // refuses reads as the batch's refusal would.
        m.dateRefusal = allowanceDateRefusal;
        // Returns the state's carAllowance by reference, so the inputs live in SharedState across
        // openings of the window.
        m.sharedInputs = [](SharedState& state) -> CarAllowanceInputs& { return state.carAllowance; };
        m.settings = nullptr;
        m.check = checkAllowance;
        m.compute = computeAllowance;
        m.settle = nullptr;
        m.showsSettledInputs = false;
        m.englishOnly = true;
        m.report = allowanceReport;
        // The report file follows the kept-records flag of the inputs' car and is always the
        // English one, like the record allowanceReport builds.
        m.reportFile = [](const CarAllowanceInputs& in) {
            return carAllowanceReportFile(in.car.vehicle.accurateRecord, ReportLanguage::English);
        };
        return m;
    }();
    return model;
}

} // namespace kalvino
