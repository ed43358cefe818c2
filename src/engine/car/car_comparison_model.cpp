#include "engine/car/car_comparison_model.hpp"

#include "engine/state/shared_state.hpp"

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

// A comparison keeps the present tax it worked out and the own car as the engine left it (its
// value 0 where accurate records are kept); nothing compared changes nothing.
void settleComparison(CarComparisonInputs& in, const CarComparisonFigures& r) {
    if (!r.compared)
        return;
    in.presentTaxCommitment = r.state.presentTaxCommitment;
    in.companyCarTaxableAmount = r.state.companyCarTaxableAmount;
    in.car.vehicle = r.vehicle;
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

// A tax the window shows in a field the clerk may type over, after the row of `afterInput` or,
// without one, below the own car.
ResultField<CarComparisonFigures> shownTax(const char* key, const char* control, const char* label,
                                           const char* afterInput, bool cut,
                                           double (*get)(const CarComparisonFigures&)) {
    ResultField<CarComparisonFigures> f = comparisonFigure(key, get);
    f.objectName = control;
    f.label = label;
    f.afterInput = afterInput;
    f.shownCut = cut;
    f.typedOver = true;
    return f;
}

} // namespace

const CalculatorModel<CarComparisonInputs, CarComparisonFigures>& carComparisonModel() {
    static const CalculatorModel<CarComparisonInputs, CarComparisonFigures> model = [] {
        CalculatorModel<CarComparisonInputs, CarComparisonFigures> m{};
        m.inputs = {comparisonAmount<&CarComparisonInputs::presentTaxableIncome>(
                        kPresentTaxableIncomeKey, "silgEdit1", "Present taxable income"),
                    comparisonAmount<&CarComparisonInputs::carValue>("car_value", "silgEdit3", "Car value"),
                    comparisonAmount<&CarComparisonInputs::companyCarTaxableAmount>(
                        kCompanyCarTaxableKey, "silgEdit4", "The taxable amount is")};
        m.inputs[1].heading = "Use of Company car";
        // The own car stands in the right half, under its heading, above the tax it gives.
        for (InputField<CarComparisonInputs>& f :
             ownCarFields<CarComparisonInputs, &CarComparisonInputs::car>(VehicleSlot::CarComparison)) {
            f.amongResults = true;
            m.inputs.push_back(f);
        }
        m.inputs[3].heading = "Travel Allowance";
        for (InputField<CarComparisonInputs>& f : m.inputs)
            if (f.kind == FieldKind::Whole)
                f.symbol = "R";
        // The figures unrounded, as the calculation holds them; the window shows the present tax
        // and the tax with the company car cut to whole rand, as the report prints them.
        m.results = {
            shownTax(
                kPresentTaxKey, "silgEdit2", "Present tax commitment", kPresentTaxableIncomeKey, true,
                [](const CarComparisonFigures& r) { return r.compared ? r.state.presentTaxCommitment : 0; }),
            shownTax("tax_with_company_car", "silgEdit6", "Tax commitment", kCompanyCarTaxableKey, true,
                     [](const CarComparisonFigures& r) { return r.result.taxWithCompanyCar; }),
            comparisonFigure("deduction", [](const CarComparisonFigures& r) { return r.result.deduction; }),
            comparisonFigure(
                "taxable_with_travel_allowance",
                [](const CarComparisonFigures& r) { return r.result.taxableWithTravelAllowance; }),
            shownTax("tax_with_travel_allowance", "silgEdit19", "Tax commitment", nullptr, false,
                     [](const CarComparisonFigures& r) { return r.result.taxWithTravelAllowance; }),
            comparisonFigure("no_result",
                             [](const CarComparisonFigures& r) { return r.compared ? 0.0 : 1.0; }),
        };
        m.results.back().written = ResultField<CarComparisonFigures>::Written::YesNo;
        m.settings = nullptr;
        m.check = [](const CarComparisonInputs& in) { return checkSinglePayments(in.car.vehicle); };
        m.compute = computeComparison;
        m.settle = settleComparison;
        // The fields keep what was typed until the window next shows its kept inputs.
        m.showsSettledInputs = false;
        // The comparison's inputs outlast the window, until "&Initialise All".
        m.sharedInputs = [](SharedState& state) -> CarComparisonInputs& { return state.carComparison; };
        m.report = comparisonReport;
        return m;
    }();
    return model;
}

} // namespace kalvino
