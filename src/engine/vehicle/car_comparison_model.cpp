#include "engine/vehicle/car_comparison_model.hpp"

namespace kalvino {

namespace {

using In = CarComparisonInputs;
using Out = CarComparisonFigures;

CarComparisonFigures computeComparison(const In& in, const Setup&) {
    Out out;
    out.state.presentTaxableIncome = in.presentTaxableIncome;
    out.state.carValue = in.carValue;
    TravelState travel = travelStateWith(in.car, VehicleSlot::CarComparison);
    const std::optional<CarComparisonResult> result =
        CalculateCarComparison(out.state, travel, in.companyCarTaxable);
    out.compared = result.has_value();
    out.result = result.value_or(CarComparisonResult{});
    out.vehicle = travel.slot3;
    return out;
}

ReportRecord comparisonReport(const In& in, const Out& r, const std::string& employee,
                              ReportLanguage language) {
    TravelState travel = travelStateWith(in.car, VehicleSlot::CarComparison);
    travel.slot3 = r.vehicle;
    return carComparisonReportRecord(r.state, travel, r.result, employee, language);
}

template <Money In::*M> InputField<In> amount(const char* key, const char* control, const char* label) {
    return {key,         control, label, FieldKind::Whole, -kLargestAmount, kLargestAmount, memberValue<M>,
            setMember<M>};
}

ResultField<Out> figure(const char* key, double (*get)(const Out&)) {
    return {key, nullptr, key, 0, get};
}

} // namespace

const CalculatorModel<CarComparisonInputs, CarComparisonFigures>& carComparisonModel() {
    static const CalculatorModel<In, Out> model = [] {
        CalculatorModel<In, Out> m{};
        m.inputs = {
            amount<&In::presentTaxableIncome>("present_taxable_income", "silgEdit1",
                                              "Present taxable income"),
            amount<&In::carValue>("car_value", "silgEdit3", "Car value"),
            amount<&In::companyCarTaxable>("company_car_taxable", "silgEdit4", "The taxable amount is")};
        for (InputField<In>& f : ownCarInputs<In, &In::car>(
                 {"Option4",
                  "chkIncFuelCost",
                  "chkMaintenCost",
                  {"silgEdit8", "silgEdit9", "silgEdit10", "silgEdit11", "silgEdit12", "silgEdit13",
                   "silgEdit14", "silgEdit15", "silgEdit16", "silgEdit17", "silgEdit18"},
                  "Business km (if kept)",
                  nullptr,
                  "Repairs/Maintenance     ",
                  "Lease payments            "}))
            m.inputs.push_back(f);
        // The figures unrounded, as the calculation holds them.
        m.results = {
            figure("present_tax", [](const Out& r) { return r.compared ? r.state.presentTaxCommitment : 0; }),
            figure("tax_with_company_car", [](const Out& r) { return r.result.taxWithCompanyCar; }),
            figure("deduction", [](const Out& r) { return r.result.deduction; }),
            figure("taxable_with_travel_allowance",
                   [](const Out& r) { return r.result.taxableWithTravelAllowance; }),
            figure("tax_with_travel_allowance", [](const Out& r) { return r.result.taxWithTravelAllowance; }),
            figure("no_result", [](const Out& r) { return r.compared ? 0.0 : 1.0; }),
        };
        m.results.back().written = ResultField<Out>::Written::YesNo;
        m.settings = nullptr;
        m.check = [](const In& in) { return checkSinglePayments(in.car.vehicle); };
        m.compute = computeComparison;
        m.settle = nullptr;
        m.showsSettledInputs = false;
        m.report = comparisonReport;
        return m;
    }();
    return model;
}

} // namespace kalvino
