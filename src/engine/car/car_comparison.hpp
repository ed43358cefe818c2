#pragma once

#include "engine/car/company_car.hpp"
#include "engine/car/travel_inputs.hpp"
#include "engine/model/report_columns.hpp"
#include "engine/report/report_record.hpp"
#include "engine/tax/money.hpp"

#include <optional>
#include <string>

namespace kalvino {

// The car comparison's inputs: the present taxable income, the company car's value and taxable
// amount (the latest company car run's true inclusion, which the window imports), the own car of
// the travel allowance; then what the comparison keeps beside them: the present tax it last
// worked out (or the clerk typed over) and the second car's taxable amount, never shown.
struct CarComparisonInputs {
    Money presentTaxableIncome = 0;
    Money carValue = 0;
    Money companyCarTaxableAmount = 0;
    OwnCar car;
    Money presentTaxCommitment = 0;
    Money secondCarTaxableAmount = 0;

    bool operator==(const CarComparisonInputs&) const = default;
};

// The figures of one comparison that the window keeps for itself (lost on closing).
struct CarComparisonResult {
    Money taxWithCompanyCar = 0;
    Money deduction = 0; // the travel allowance claim, unrounded
    Money taxableWithTravelAllowance = 0;
    Money taxWithTravelAllowance = 0;
    Money secondCarTaxCommitment = 0; // a second company car is never compared: always 0

    bool operator==(const CarComparisonResult&) const = default;
};

// The annual tax (primary rebate only) now, with the company car's taxable value added, and
// with a travel allowance for an own car over a full year (the travel allowance engine's
// slot 3, whatever `figures.car` holds) added and its claim, to whole rand, taken off. Stores
// the present tax and the company car's taxable amount (the latest company car run's true
// inclusion) in `figures`;
// with accurate records kept, the slot-3 value goes to 0 first, so the claim is the costs
// themselves. Nothing is computed or changed when the present taxable income is 0.
std::optional<CarComparisonResult> CalculateCarComparison(CarComparisonInputs& figures, TravelState& travel,
                                                          Money lastTrueInclusion);

// The whole-rand figures the window shows. The taxes are cut to whole rand, except the tax
// with the travel allowance, which is rounded (ties to even); the print cuts every tax, so
// 8 019.5 shows 8 020 and prints 8 019.
struct CarComparisonShown {
    Money presentTax = 0;
    Money companyCarTaxable = 0;
    Money taxWithCompanyCar = 0;
    Money taxWithTravelAllowance = 0;

    bool operator==(const CarComparisonShown&) const = default;
};
CarComparisonShown carComparisonShown(const CarComparisonInputs& figures, const CarComparisonResult& result);

// "Click here to Import values now": the car value is the price of the company car window's
// current vehicle and the taxable amount its latest true inclusion.
void importCompanyCarValues(CarComparisonInputs& figures, const CompanyCarList& cars);

// What a print of the car comparison writes its CarComparison row from: the comparison's own
// figures, the own car as the calculation left it in slot 3, the comparison's results, the
// employee and the print language.
struct CarComparisonReportSource {
    const CarComparisonInputs& figures;
    const TravelState& travel;
    const CarComparisonResult& result;
    const std::string& employee;
    ReportLanguage language;
};

// The CarComparison row and the table's columns, declared once; a print writes every field.
const ReportDeclaration<CarComparisonReportSource>& carComparisonReport();

// The CarComparison row a print writes, in writing order, with the texts in the print
// language.
ReportRecord carComparisonReportRecord(const CarComparisonInputs& figures, const TravelState& travel,
                                       const CarComparisonResult& result, const std::string& employee,
                                       ReportLanguage language);

const char* carComparisonReportFile(ReportLanguage language);

} // namespace kalvino
