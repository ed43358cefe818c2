#include "records/company_car_calculator.hpp"

#include "engine/vehicle/company_car.hpp"
#include "engine/vehicle/company_car_fields.hpp"
#include "engine/vehicle/company_car_list.hpp"
#include "engine/vehicle/company_car_report.hpp"

#include <limits>

namespace kalvino::records {

namespace {

// One vehicle's figures, as its window shows them after computing it.
const std::vector<std::string> kVehicleResultKeys = {
    "days",           "total_distance", "business_distance", "private_distance",
    "true_inclusion", "fuel_component", "fuel_claim",        "additional_expenses",
    "fuel_expenses",  "less_3802",      "adjustment",        "completed"};

// The CLI's reading of a vehicle: the window's, and a warning where the report would print
// actual fuel expenses the figures do not use.
CompanyCarRecord readVehicle(RecordReader& r, std::vector<std::string>& warnings) {
    CompanyCarRecord v = readCompanyCarVehicle(r);
    // With the SARS table ticked the window holds no actual fuel expenses; the figures never
    // use them, but the report would print them.
    if (v.SARSTable == 1 && v.ActualExpEmployee != 0) {
        warnings.push_back(r.name("actual_fuel") +
                           ": the SARS fuel table is used, so the actual fuel expenses are taken as 0");
        v.ActualExpEmployee = 0;
    }
    return v;
}

Json figuresOf(const CompanyCarVehicleFigures& f) {
    const CompanyCarResult& s = f.result;
    Json out = Json::object();
    const double shown[] = {s.TotalDistance, s.BusDistance,     s.PrivateDistance, s.TrueInclusion,
                            s.FuelComponent, s.FuelClaim,       s.TotAddExpense,   s.FuelExp,
                            s.Less3802,      s.AdjustTaxableInc};
    out[kVehicleResultKeys.front()] = s.days;
    for (std::size_t k = 0; k < std::size(shown); ++k)
        out[kVehicleResultKeys[k + 1]] = shown[k];
    out[kVehicleResultKeys.back()] = f.completed;
    return out;
}

Outcome computeCars(RecordReader& r, const CalculatorEntry& entry) {
    Outcome out;
    std::vector<CompanyCarRecord> vehicles;
    std::optional<std::vector<RecordReader>> listed = r.records("vehicles");
    if (listed) {
        r.finish(); // a list of vehicles leaves no vehicle keys beside it
        if (listed->size() > static_cast<std::size_t>(std::numeric_limits<std::int16_t>::max()))
            throw RecordError("vehicles: at most 32767 vehicles, got " + std::to_string(listed->size()));
        for (RecordReader& vehicle : *listed)
            vehicles.push_back(readVehicle(vehicle, out.warnings));
    } else {
        vehicles.push_back(readVehicle(r, out.warnings));
    }

    const CompanyCarBatch batch = computeCompanyCars(vehicles);
    if (listed) {
        Json each = Json::array();
        for (const CompanyCarVehicleFigures& f : batch.vehicles)
            each.push_back(figuresOf(f));
        out.results["vehicles"] = std::move(each);
    } else {
        out.results = figuresOf(batch.vehicles.front());
    }
    out.results["total_adjustment"] = batch.totalAdjustment;

    if (entry.report.table)
        out.report = PrintedReport{{}, nullptr, [list = batch.list](ReportLanguage language) {
                                       CompanyCarList printed = list;
                                       return companyCarReportRows(printed, language);
                                   }};
    return out;
}

} // namespace

CompanyCarRecord readCompanyCarVehicle(RecordReader& r) {
    CompanyCarRecord v;
    for (const CompanyCarWholeField& f : companyCarWholeFields())
        v.*f.member = r.whole32(f.key, v.*f.member);
    for (const CompanyCarFlagField& f : companyCarFlagFields())
        v.*f.member = static_cast<std::int16_t>(r.flag(f.key, v.*f.member));
    v.CCStartDate = r.date("start_date", v.CCStartDate);
    v.CCEndDate = r.date("end_date", v.CCEndDate);
    for (const CompanyCarTextField& f : companyCarTextFields())
        v.*f.member = r.text(f.key, v.*f.member, f.maxLength);
    r.finish();
    if (const Check refused = checkCompanyCarDates(v))
        throw RecordError(r.name(refused->key) + ": " + refused->message);
    return v;
}

Calculator companyCarCalculator(const CalculatorEntry& entry) {
    std::vector<std::string> keys = kVehicleResultKeys;
    keys.emplace_back("total_adjustment");
    return entryCalculator(entry, std::move(keys), computeCars);
}

} // namespace kalvino::records
