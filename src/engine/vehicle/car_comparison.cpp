/*
 * Compares the tax on a present taxable income alone, with a company car's taxable amount added,
 * and with a travel allowance less its deduction, each after the primary rebate.
 * CalculateCarComparison writes the present tax and the company car amount into the shared state
 * and runs the travel engine on the third vehicle slot. carComparisonShown and the report record
 * then read that state and the result. Company car values can be brought in from the current
 * record of a company car list.
 */
#include "engine/vehicle/car_comparison.hpp"

#include "engine/tax/rules.hpp"
#include "engine/travel/travel_engine.hpp"
#include "engine/vehicle/report_text.hpp"

namespace kalvino {

std::optional<CarComparisonResult> CalculateCarComparison(CarComparisonState& f, TravelState& travel,
                                                          Money lastTrueInclusion) {
    // A zero income gives no comparison and leaves the state untouched.
    if (f.presentTaxableIncome == 0)
        return std::nullopt;
    f.presentTaxCommitment = TaxAfterPrimaryRebate(f.presentTaxableIncome);
    f.companyCarTaxableAmount = lastTrueInclusion;

    CarComparisonResult r;
    r.taxWithCompanyCar = TaxAfterPrimaryRebate(f.presentTaxableIncome + f.companyCarTaxableAmount);
    if (travel.slot3.accurateRecord == 1) {
        // With records kept, the vehicle's value is zeroed before the actual-cost run, and it
        // stays zero in the vehicle the report later prints.
        travel.slot3.originalValue = 0;
        runTravelEngine(travel, VehicleSlot::CarComparison, TravelMethod::ActualCost);
    } else {
        runTravelEngine(travel, VehicleSlot::CarComparison, TravelMethod::CostTable);
    }
    r.deduction = travel.result.deductionClaim;
    // The deduction is rounded to whole rand, ties to even: income 200 000, allowance 60 000 and
    // deduction 30 000.5 give 230 000.
    r.taxableWithTravelAllowance =
        f.presentTaxableIncome + travel.slot3.allowanceReceived - Round(r.deduction, 0);
    r.taxWithTravelAllowance = TaxAfterPrimaryRebate(r.taxableWithTravelAllowance);
    return r;
}

CarComparisonShown carComparisonShown(const CarComparisonState& f, const CarComparisonResult& r) {
    // The first three figures are floored and the last is rounded, so 8 018.9 shows as 8 018, 8
    // 018.5 as 8 018 and 8 019.5 as 8 020.
    return {Int(f.presentTaxCommitment), Int(f.companyCarTaxableAmount), Int(r.taxWithCompanyCar),
            Round(r.taxWithTravelAllowance, 0)};
}

void importCompanyCarValues(CarComparisonState& f, const CompanyCarList& cars) {
    // The current index always names a record; should it not, there is no price to bring.
    const auto i = static_cast<std::size_t>(cars.currentIndex);
    // An index below zero or past the end brings a price of 0.
    f.carValue = cars.currentIndex >= 0 && i < cars.records.size() ? cars.records[i].CCPrice : 0;
    f.companyCarTaxableAmount = cars.LastTrueInclusion;
}

ReportRecord carComparisonReportRecord(const CarComparisonState& f, const TravelState& travel,
                                       const CarComparisonResult& result, const std::string& employee,
                                       ReportLanguage language) {
    const TravelVehicle& v = travel.slot3;
    const bool kept = v.accurateRecord == 1;
    const bool fuel = travel.slot3Costs.includeFuel == 1;
    const bool maintenance = travel.slot3Costs.includeMaintenance == 1;

    ReportRecord r;
    r.text("Employee", employee);
    r.number("PTInc", f.presentTaxableIncome);
    // Tax figures go into the report floored to whole rand.
    r.number("PTComit", Int(f.presentTaxCommitment));
    r.number("CarVal", f.carValue);
    r.number("TaxAmount", Int(f.companyCarTaxableAmount));
    r.number("TaxAmount2", Int(f.secondCarTaxableAmount));
    r.number("TaxComit1", Int(result.taxWithCompanyCar));
    r.number("TaxComit2", Int(result.secondCarTaxCommitment));
    r.text("YesNo", kept ? inLanguage(language, "Yes", "Ja") : inLanguage(language, "No", "Nee"));
    r.number("OrigVal", v.originalValue);
    r.number("AllRec", v.allowanceReceived);
    r.number("CloseKM", v.closeKm);
    r.number("OpenKM", v.openKm);
    r.number("BussKM", v.businessKm);
    r.number("FuelOil", v.fuelOil);
    r.number("RepMain", v.repairsMaintenance);
    r.number("InsLic", v.insuranceLicence);
    r.number("OtherExp", v.otherExpenses);
    r.number("WearTear", v.wearAndTear);
    r.number("LeasePay", v.leasePayments);
    r.number("TaxComit3", Int(result.taxWithTravelAllowance));
    r.text("FCDet", fuel ? inLanguage(language, "Fuel costs included", "Brandstofkoste ingesluit")
                         : inLanguage(language, "Fuel costs not included", "Brandstofkoste uitgesluit"));
    r.text("MCDet",
           maintenance
               ? inLanguage(language, "Maintenance costs included", "Instandhouding koste ingesluit")
               : inLanguage(language, "Maintenance costs not included", "Instandhouding koste uitgesluit"));
    return r;
}

const char* carComparisonReportFile(ReportLanguage language) {
    return inLanguage(language, "CarComp.rpt", "CarCompA.rpt");
}

} // namespace kalvino
