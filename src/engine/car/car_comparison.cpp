/*
 * Works out three annual taxes for the car comparison: the present tax, the tax with the company
 * car's taxable amount added, and the tax with an own-car travel allowance run through the travel
 * engine's slot 3. It then gives the figures the window shows, brings values in from the company
 * car list, and declares the CarComparison print row. The calculation changes both the inputs and
 * `travel.slot3`, and the report columns read slot 3 back. A report record built from that state
 * therefore reflects the car as the engine left it.
 */
#include "engine/car/car_comparison.hpp"

#include "engine/car/travel_engine.hpp"
#include "engine/report/report_text.hpp"
#include "engine/tax/rules.hpp"

namespace kalvino {

namespace {

// A figure the comparison keeps; the taxes print cut to whole rand.
template <Money CarComparisonInputs::*Member>
ReportColumn<CarComparisonReportSource> comparisonState(const char* field, bool tax) {
    // Only the tax figures are cut to whole rand with Int; the income and car value print as kept,
    // so 250000.75 prints unchanged.
    if (tax)
        return {field, FieldType::Double, [](const CarComparisonReportSource& s, std::size_t) {
                    return FieldValue{Int(s.figures.*Member)};
                }};
    return {field, FieldType::Double,
            [](const CarComparisonReportSource& s, std::size_t) { return FieldValue{s.figures.*Member}; }};
}

// A tax of the comparison, cut to whole rand as every printed tax is.
template <Money CarComparisonResult::*Member>
ReportColumn<CarComparisonReportSource> comparisonTax(const char* field) {
    return {field, FieldType::Double, [](const CarComparisonReportSource& s, std::size_t) {
                return FieldValue{Int(s.result.*Member)};
            }};
}

// A field of the own car in slot 3, as the calculation left it.
template <auto Member> ReportColumn<CarComparisonReportSource> comparisonCar(const char* field) {
    // The slot-3 members differ in type, so each is cast to double so every car column can be
    // declared as a Double field.
    return {field, FieldType::Double, [](const CarComparisonReportSource& s, std::size_t) {
                return FieldValue{static_cast<double>(s.travel.slot3.*Member)};
            }};
}

} // namespace

std::optional<CarComparisonResult> CalculateCarComparison(CarComparisonInputs& f, TravelState& travel,
                                                          Money lastTrueInclusion) {
    // Returning early leaves `f` and `travel` untouched, so a window with no income keeps whatever
    // was typed or computed before.
    if (f.presentTaxableIncome == 0)
        return std::nullopt;
    f.presentTaxCommitment = TaxAfterPrimaryRebate(f.presentTaxableIncome);
    // The taxable amount is overwritten by the caller's true inclusion, so a value typed into the
    // inputs does not survive a calculation.
    f.companyCarTaxableAmount = lastTrueInclusion;

    CarComparisonResult r;
    r.taxWithCompanyCar = TaxAfterPrimaryRebate(f.presentTaxableIncome + f.companyCarTaxableAmount);
    // The accurate-records flag picks the engine method; any value other than 1 falls to the cost
    // table.
    if (travel.slot3.accurateRecord == 1) {
        travel.slot3.originalValue = 0;
        // The engine must run before `travel.result` is read below, since the claim is taken from
        // what this call leaves there.
        runTravelEngine(travel, VehicleSlot::CarComparison, TravelMethod::ActualCost);
    } else {
        runTravelEngine(travel, VehicleSlot::CarComparison, TravelMethod::CostTable);
    }
    r.deduction = travel.result.deductionClaim;
    // Only the claim is rounded before it comes off. With income 200000, allowance 60000 and claim
    // 45000.4, the taxable figure is 200000 + 60000 − 45000 = 215000.
    r.taxableWithTravelAllowance =
        f.presentTaxableIncome + travel.slot3.allowanceReceived - Round(r.deduction, 0);
    r.taxWithTravelAllowance = TaxAfterPrimaryRebate(r.taxableWithTravelAllowance);
    return r;
}

CarComparisonShown carComparisonShown(const CarComparisonInputs& f, const CarComparisonResult& r) {
    // The values follow the declared order of CarComparisonShown: present tax, company car
    // taxable, then the two taxes.
    return {Int(f.presentTaxCommitment), Int(f.companyCarTaxableAmount), Int(r.taxWithCompanyCar),
            Round(r.taxWithTravelAllowance, 0)};
}

void importCompanyCarValues(CarComparisonInputs& f, const CompanyCarList& cars) {
    // The current index always names a record; should it not, there is no price to bring.
    const auto i = static_cast<std::size_t>(cars.currentIndex);
    f.carValue = cars.currentIndex >= 0 && i < cars.records.size() ? cars.records[i].CCPrice : 0;
    // NEW_FBCCCALC resets LastTrueInclusion to 0 on each run and sets it only when the
    // true-inclusion step succeeds, so a failed run imports 0.
    f.companyCarTaxableAmount = cars.LastTrueInclusion;
}

const ReportDeclaration<CarComparisonReportSource>& carComparisonReport() {
    using S = CarComparisonReportSource;
    using V = TravelVehicle;
    // The declaration is built once, on first call, and the same object is returned afterwards;
    // the vector's order is the order the fields are written.
    static const ReportDeclaration<S> report = [] {
        std::vector<ReportColumn<S>> columns{
            {"Employee", FieldType::Text, [](const S& s, std::size_t) { return FieldValue{s.employee}; }},
            comparisonState<&CarComparisonInputs::presentTaxableIncome>("PTInc", false),
            comparisonState<&CarComparisonInputs::presentTaxCommitment>("PTComit", true),
            comparisonState<&CarComparisonInputs::carValue>("CarVal", false),
            comparisonState<&CarComparisonInputs::companyCarTaxableAmount>("TaxAmount", true),
            comparisonState<&CarComparisonInputs::secondCarTaxableAmount>("TaxAmount2", true),
            comparisonTax<&CarComparisonResult::taxWithCompanyCar>("TaxComit1"),
            comparisonTax<&CarComparisonResult::secondCarTaxCommitment>("TaxComit2"),
            wordedColumn<S>("YesNo", [](const S& s) { return s.travel.slot3.accurateRecord == 1; },
                            {"Yes", "Ja"}, {"No", "Nee"}),
            comparisonCar<&V::originalValue>("OrigVal"),
            comparisonCar<&V::allowanceReceived>("AllRec"),
            comparisonCar<&V::closeKm>("CloseKM"),
            comparisonCar<&V::openKm>("OpenKM"),
            comparisonCar<&V::businessKm>("BussKM"),
            comparisonCar<&V::fuelOil>("FuelOil"),
            comparisonCar<&V::repairsMaintenance>("RepMain"),
            comparisonCar<&V::insuranceLicence>("InsLic"),
            comparisonCar<&V::otherExpenses>("OtherExp"),
            comparisonCar<&V::wearAndTear>("WearTear"),
            comparisonCar<&V::leasePayments>("LeasePay"),
            comparisonTax<&CarComparisonResult::taxWithTravelAllowance>("TaxComit3"),
            wordedColumn<S>("FCDet", [](const S& s) { return s.travel.slot3Costs.includeFuel == 1; },
                            {"Fuel costs included", "Brandstofkoste ingesluit"},
                            {"Fuel costs not included", "Brandstofkoste uitgesluit"}),
            wordedColumn<S>("MCDet", [](const S& s) { return s.travel.slot3Costs.includeMaintenance == 1; },
                            {"Maintenance costs included", "Instandhouding koste ingesluit"},
                            {"Maintenance costs not included", "Instandhouding koste uitgesluit"}),
        };
        return ReportDeclaration<S>{{0, std::move(columns)}};
    }();
    return report;
}

ReportRecord carComparisonReportRecord(const CarComparisonInputs& f, const TravelState& travel,
                                       const CarComparisonResult& result, const std::string& employee,
                                       ReportLanguage language) {
    // The source only holds references, so the inputs, travel state, result and employee must
    // outlive this call; the record is produced before it returns.
    return declaredReport(carComparisonReport(),
                          CarComparisonReportSource{f, travel, result, employee, language});
}

const char* carComparisonReportFile(ReportLanguage language) {
    // Each print language has its own report file.
    return inLanguage(language, "CarComp.rpt", "CarCompA.rpt");
}

} // namespace kalvino
