#include "engine/car/car_comparison_model.hpp"

namespace kalvino {

namespace {

CarComparisonFigures computeComparison(const CarComparisonInputs& in, const Setup&) {
    CarComparisonFigures out;
    out.state.presentTaxableIncome = in.presentTaxableIncome;
    out.state.carValue = in.carValue;
    TravelState travel = travelStateWith(in.car, VehicleSlot::CarComparison);
    const std::optional<CarComparisonResult> result =
        CalculateCarComparison(out.state, travel, in.companyCarTaxableAmount);
    out.compared = result.has_value();
    out.result = result.value_or(CarComparisonResult{});
    out.vehicle = travel.slot3;
    return out;
}

ReportRecord comparisonReport(const CarComparisonInputs& in, const CarComparisonFigures& r,
                              const std::string& employee, ReportLanguage language) {
    TravelState travel = travelStateWith(in.car, VehicleSlot::CarComparison);
    travel.slot3 = r.vehicle;
    return carComparisonReportRecord(r.state, travel, r.result, employee, language);
}

template <Money CarComparisonInputs::*M>
InputField<CarComparisonInputs> comparisonAmount(const char* key, const char* control, const char* label) {
    return {key,         control, label, FieldKind::Whole, -kLargestAmount, kLargestAmount, memberValue<M>,
            setMember<M>};
}

ResultField<CarComparisonFigures> comparisonFigure(const char* key,
                                                   double (*get)(const CarComparisonFigures&)) {
    return {key, nullptr, key, 0, get};
}

} // namespace

const CalculatorModel<CarComparisonInputs, CarComparisonFigures>& carComparisonModel() {
    static const CalculatorModel<CarComparisonInputs, CarComparisonFigures> model = [] {
        CalculatorModel<CarComparisonInputs, CarComparisonFigures> m{};
        m.inputs = {comparisonAmount<&CarComparisonInputs::presentTaxableIncome>(
                        "present_taxable_income", "silgEdit1", "Present taxable income"),
                    comparisonAmount<&CarComparisonInputs::carValue>("car_value", "silgEdit3", "Car value"),
                    comparisonAmount<&CarComparisonInputs::companyCarTaxableAmount>(
                        "company_car_taxable", "silgEdit4", "The taxable amount is")};
        for (InputField<CarComparisonInputs>& f :
             ownCarFields<CarComparisonInputs, &CarComparisonInputs::car>(VehicleSlot::CarComparison))
            m.inputs.push_back(f);
        // The figures unrounded, as the calculation holds them.
        m.results = {
            comparisonFigure(
                "present_tax",
                [](const CarComparisonFigures& r) { return r.compared ? r.state.presentTaxCommitment : 0; }),
            comparisonFigure("tax_with_company_car",
                             [](const CarComparisonFigures& r) { return r.result.taxWithCompanyCar; }),
            comparisonFigure("deduction", [](const CarComparisonFigures& r) { return r.result.deduction; }),
            comparisonFigure(
                "taxable_with_travel_allowance",
                [](const CarComparisonFigures& r) { return r.result.taxableWithTravelAllowance; }),
            comparisonFigure("tax_with_travel_allowance",
                             [](const CarComparisonFigures& r) { return r.result.taxWithTravelAllowance; }),
            comparisonFigure("no_result",
                             [](const CarComparisonFigures& r) { return r.compared ? 0.0 : 1.0; }),
        };
        m.results.back().written = ResultField<CarComparisonFigures>::Written::YesNo;
        m.settings = nullptr;
        m.check = [](const CarComparisonInputs& in) { return checkSinglePayments(in.car.vehicle); };
        m.compute = computeComparison;
        m.settle = nullptr;
        m.showsSettledInputs = false;
        m.report = comparisonReport;
        return m;
    }();
    return model;
}

} // namespace kalvino
