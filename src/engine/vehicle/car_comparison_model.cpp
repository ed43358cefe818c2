/*
 * Describes the car comparison calculator as a model built once: three whole amounts and the
 * own-car fields of the third vehicle slot go in, and the unrounded comparison figures come out.
 * compute copies the income and car value into a fresh comparison state, runs
 * CalculateCarComparison with the entered company car amount, and keeps the vehicle that call
 * leaves. report rebuilds the travel state from that vehicle before writing the record.
 */
#include "engine/vehicle/car_comparison_model.hpp"

namespace kalvino {

namespace {

using ComparisonIn = CarComparisonInputs;
using ComparisonOut = CarComparisonFigures;

CarComparisonFigures computeComparison(const ComparisonIn& in, const Setup&) {
    ComparisonOut out;
    out.state.presentTaxableIncome = in.presentTaxableIncome;
    out.state.carValue = in.carValue;
    TravelState travel = travelStateWith(in.car, VehicleSlot::CarComparison);
    const std::optional<CarComparisonResult> result =
        CalculateCarComparison(out.state, travel, in.companyCarTaxable);
    // compared is false only when the present taxable income is zero, and the result is then a
    // default-constructed one.
    out.compared = result.has_value();
    out.result = result.value_or(CarComparisonResult{});
    // The vehicle is kept as the calculation left it, so a records-kept vehicle carries a value of
    // zero into the report.
    out.vehicle = travel.slot3;
    return out;
}

ReportRecord comparisonReport(const ComparisonIn& in, const ComparisonOut& r, const std::string& employee,
                              ReportLanguage language) {
    TravelState travel = travelStateWith(in.car, VehicleSlot::CarComparison);
    travel.slot3 = r.vehicle;
    // The requested report language is passed through, unlike in the allowance model.
    return carComparisonReportRecord(r.state, travel, r.result, employee, language);
}

template <Money ComparisonIn::*M>
InputField<ComparisonIn> comparisonAmount(const char* key, const char* control, const char* label) {
    // Whole amounts from -kLargestAmount to kLargestAmount, read and written through the member
    // pointer.
    return {key,         control, label, FieldKind::Whole, -kLargestAmount, kLargestAmount, memberValue<M>,
            setMember<M>};
}

ResultField<ComparisonOut> comparisonFigure(const char* key, double (*get)(const ComparisonOut&)) {
    return {key, nullptr, key, 0, get};
}

} // namespace

const CalculatorModel<CarComparisonInputs, CarComparisonFigures>& carComparisonModel() {
    // Built once on the first call and shared after that.
    static const CalculatorModel<ComparisonIn, ComparisonOut> model = [] {
        CalculatorModel<ComparisonIn, ComparisonOut> m{};
        m.inputs = {comparisonAmount<&ComparisonIn::presentTaxableIncome>(
                        "present_taxable_income", "silgEdit1", "Present taxable income"),
                    comparisonAmount<&ComparisonIn::carValue>("car_value", "silgEdit3", "Car value"),
                    comparisonAmount<&ComparisonIn::companyCarTaxable>("company_car_taxable", "silgEdit4",
                                                                       "The taxable amount is")};
        for (InputField<ComparisonIn>& f : ownCarInputs<ComparisonIn, &ComparisonIn::car>(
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
            comparisonFigure(
                "present_tax",
                [](const ComparisonOut& r) { return r.compared ? r.state.presentTaxCommitment : 0; }),
            comparisonFigure("tax_with_company_car",
                             [](const ComparisonOut& r) { return r.result.taxWithCompanyCar; }),
            comparisonFigure("deduction", [](const ComparisonOut& r) { return r.result.deduction; }),
            comparisonFigure("taxable_with_travel_allowance",
                             [](const ComparisonOut& r) { return r.result.taxableWithTravelAllowance; }),
            comparisonFigure("tax_with_travel_allowance",
                             [](const ComparisonOut& r) { return r.result.taxWithTravelAllowance; }),
            comparisonFigure("no_result", [](const ComparisonOut& r) { return r.compared ? 0.0 : 1.0; }),
        };
        // present_tax reads 0 and no_result reads 1 when no comparison was made. no_result must
        // stay last, because it is the only figure written as yes or no.
        m.results.back().written = ResultField<ComparisonOut>::Written::YesNo;
        m.settings = nullptr;
        // Only the vehicle's single payments are checked; this model has no period to check.
        m.check = [](const ComparisonIn& in) { return checkSinglePayments(in.car.vehicle); };
        m.compute = computeComparison;
        m.settle = nullptr;
        m.showsSettledInputs = false;
        m.report = comparisonReport;
        return m;
    }();
    return model;
}

} // namespace kalvino
