/*
 * Reads one car comparison record: the present taxable income, the car's value, the last company
 * car inclusion, and the figures of an own car that draws a travel allowance, which go into the
 * third travel vehicle slot. CalculateCarComparison then computes it. The five figures go out
 * under kResultKeys in that order, with no_result set when the engine gives no result.
 * carComparisonCalculator adds no_result to the result keys and wraps computeComparison with
 * entryCalculator.
 */
#include "records/car_comparison_calculator.hpp"

#include "engine/travel/single_payment.hpp"
#include "engine/vehicle/car_comparison.hpp"

#include <cmath>

namespace kalvino::records {

namespace {

// These are paired by index with the values array in computeComparison, so the two orders must
// match.
const std::vector<std::string> kResultKeys = {"present_tax", "tax_with_company_car", "deduction",
                                              "taxable_with_travel_allowance", "tax_with_travel_allowance"};

// The travel allowance vehicle's amounts and distances, in the order the window lists them.
struct VehicleKey {
    const char* key;
    double TravelVehicle::*member;
};
// Each key is read as a number that defaults to zero, into the TravelVehicle member it points to.
const VehicleKey kVehicleKeys[] = {{"original_value", &TravelVehicle::originalValue},
                                   {"allowance", &TravelVehicle::allowanceReceived},
                                   {"close_km", &TravelVehicle::closeKm},
                                   {"open_km", &TravelVehicle::openKm},
                                   {"business_km", &TravelVehicle::businessKm},
                                   {"fuel", &TravelVehicle::fuelOil},
                                   {"repairs", &TravelVehicle::repairsMaintenance},
                                   {"insurance", &TravelVehicle::insuranceLicence},
                                   {"other_expenses", &TravelVehicle::otherExpenses}};

Outcome computeComparison(RecordReader& r, const CalculatorEntry& entry) {
    CarComparisonState figures;
    TravelState travel;
    figures.presentTaxableIncome = r.number("present_taxable_income", 0);
    figures.carValue = r.number("car_value", 0);
    const Money lastTrueInclusion = r.number("company_car_taxable", 0);
    TravelVehicle& v = travel.slot3;
    // With no keys given, accurate records are off while fuel and maintenance are included.
    v.accurateRecord = static_cast<std::int16_t>(r.flag("accurate_records", 0));
    travel.slot3Costs.includeFuel = static_cast<std::int16_t>(r.flag("include_fuel", 1));
    travel.slot3Costs.includeMaintenance = static_cast<std::int16_t>(r.flag("include_maintenance", 1));
    for (const VehicleKey& k : kVehicleKeys)
        v.*k.member = r.number(k.key, 0);
    const Money wearAndTear = r.number("wear_and_tear", 0);
    const Money lease = r.number("lease", 0);
    // The wear and tear and the lease are entered as single payments, and a refusal throws under
    // the key it names.
    if (const Check refused = enterSinglePayments(v, wearAndTear, lease))
        throw RecordError(refused->key + ": " + refused->message);
    const std::string employee = r.text("employee", "", 50);
    // Every key, the employee name of up to 50 characters included, has been read before finish()
    // and before anything is computed.
    r.finish();

    Outcome out;
    const std::optional<CarComparisonResult> result =
        CalculateCarComparison(figures, travel, lastTrueInclusion);
    // With no result, the default result supplies the shown figures and the present tax is written
    // as 0.
    const CarComparisonResult shown = result.value_or(CarComparisonResult{});
    const double values[] = {result ? figures.presentTaxCommitment : 0, shown.taxWithCompanyCar,
                             shown.deduction, shown.taxableWithTravelAllowance, shown.taxWithTravelAllowance};
    for (std::size_t k = 0; k < kResultKeys.size(); ++k) {
        // A figure that is not finite throws under its own key rather than being written.
        if (!std::isfinite(values[k]))
            throw RecordError(kResultKeys[k] + ": the amounts are too large to compute it");
        // -0.0 compares equal to 0, so it is written as +0.0.
        out.results[kResultKeys[k]] = values[k] == 0 ? 0.0 : values[k]; // never a negative zero
    }
    out.results["no_result"] = !result.has_value();
    // The lambda captures copies of the figures, the travel state, the result and the name, so the
    // report can be built after this function returns, in either language.
    if (entry.report.table)
        out.report =
            PrintedReport{employee, [figures, travel, shown, employee](ReportLanguage language) {
                              return carComparisonReportRecord(figures, travel, shown, employee, language);
                          }};
    return out;
}

} // namespace

Calculator carComparisonCalculator(const CalculatorEntry& entry) {
    std::vector<std::string> keys = kResultKeys;
    keys.emplace_back("no_result");
    return entryCalculator(entry, std::move(keys), computeComparison);
}

} // namespace kalvino::records
