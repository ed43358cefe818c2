#include "records/company_car_calculator.hpp"

#include "engine/car/company_car.hpp"
#include "engine/car/company_car_fields.hpp"
#include "engine/car/company_car_list.hpp"
#include "engine/car/company_car_report.hpp"
#include "records/model_calculator.hpp"

#include <cmath>
#include <memory>

namespace kalvino::records {

namespace {

// With the SARS table ticked the window holds no actual fuel expenses; the figures never use
// them, but the report would print them.
bool actualFuelIgnored(const CompanyCarRecord& v) {
    return v.SARSTable == 1 && v.ActualExpEmployee != 0;
}

// A warning where the report would print actual fuel expenses the figures do not use.
void ignoreActualFuel(RecordReader& r, CompanyCarRecord& v, std::vector<std::string>& warnings) {
    if (actualFuelIgnored(v)) {
        warnings.push_back(r.name("actual_fuel") +
                           ": the SARS fuel table is used, so the actual fuel expenses are taken as 0");
        v.ActualExpEmployee = 0;
    }
}

// A vehicle's figures under its result keys.
Json figuresOf(const CompanyCarVehicleFigures& f) {
    Json out = Json::object();
    for (const ResultField<CompanyCarVehicleFigures>& r : companyCarVehicleModel().results)
        out[r.key] = writtenResult(r, f);
    return out;
}

Outcome computeCars(RecordReader& r, const CalculatorEntry& entry) {
    Outcome out;
    // The employee the list is for names the report's file, as every calculator's name does;
    // read before the vehicles, which finish the record.
    const std::string employee = r.text("employee", "", 50);
    bool listed = false;
    const std::vector<CompanyCarRecord> vehicles =
        readCompanyCarVehicles(r, listed, [&out](RecordReader& vehicle, CompanyCarRecord& v) {
            ignoreActualFuel(vehicle, v, out.warnings);
        });

    const CompanyCarBatch batch = computeCompanyCars(vehicles);
    if (listed) {
        Json each = Json::array();
        for (const CompanyCarVehicleFigures& f : batch.vehicles)
            each.push_back(figuresOf(f));
        out.results[companyCarVehicles().key] = std::move(each);
    } else {
        out.results = figuresOf(batch.vehicles.front());
    }
    out.results["total_adjustment"] = batch.totalAdjustment;

    if (entry.report.table)
        out.report = PrintedReport{employee, nullptr, [list = batch.list](ReportLanguage language) {
                                       CompanyCarList printed = list;
                                       return companyCarReportRows(printed, language);
                                   }};
    return out;
}

// One vehicle given by its keys, straight from the line: the figures its window shows after
// computing it, and the total over the one vehicle. A list of vehicles, a refused date or a
// warning goes to the full reader.
class CompanyCarRun final : public DirectRun {
public:
    CompanyCarRun() : inputs_(nullptr, companyCarVehicleModel().inputs, Setup{}, CompanyCarRecord{}) {}

    bool compute(const DirectValues& v, double* results) override {
        Setup unused;
        CompanyCarRecord vehicle;
        if (!inputs_.read(v, unused, vehicle) || checkCompanyCarDates(vehicle) || actualFuelIgnored(vehicle))
            return false;
        const CompanyCarBatch batch = computeCompanyCars({vehicle});
        const auto& fields = companyCarVehicleModel().results;
        for (std::size_t r = 0; r <= fields.size(); ++r) {
            const double figure =
                r < fields.size() ? fields[r].get(batch.vehicles.front()) : batch.totalAdjustment;
            if (!std::isfinite(figure))
                return false;
            results[r] = figure == 0.0 ? 0.0 : figure; // never a negative zero
        }
        return true;
    }

private:
    DirectInputs<CompanyCarRecord> inputs_;
};

// The keys of one vehicle in the order the full reader reads them.
std::shared_ptr<const DirectPlan> companyCarPlan() {
    auto plan = std::make_shared<DirectPlan>();
    addDirectKeys(*plan, nullptr, companyCarVehicleModel().inputs);
    plan->keys.push_back({"employee", DirectKind::Text, 50});
    plan->index();
    markResults(*plan, companyCarVehicleModel().results);
    ++plan->resultCount; // and the total adjustment
    plan->start = [](const Setup&) -> std::unique_ptr<DirectRun> {
        return std::make_unique<CompanyCarRun>();
    };
    return plan;
}

} // namespace

std::vector<CompanyCarRecord>
readCompanyCarVehicles(RecordReader& r, bool& listed,
                       const std::function<void(RecordReader&, CompanyCarRecord&)>& each) {
    return readRecordList(r, companyCarVehicles(), listed, [&each](RecordReader& vehicle) {
        CompanyCarRecord v = readCompanyCarVehicle(vehicle);
        if (each)
            each(vehicle, v);
        return v;
    });
}

CompanyCarRecord readCompanyCarVehicle(RecordReader& r) {
    const CompanyCarRecord v = readOpeningInputs(r, companyCarVehicleModel());
    r.finish();
    if (const Check refused = checkCompanyCarDates(v))
        throw RecordError(r.name(refused->key) + ": " + refused->message);
    return v;
}

Calculator companyCarCalculator(const CalculatorEntry& entry) {
    std::vector<std::string> keys;
    for (const ResultField<CompanyCarVehicleFigures>& f : companyCarVehicleModel().results)
        keys.emplace_back(f.key);
    keys.emplace_back("total_adjustment");
    Calculator c = entryCalculator(entry, std::move(keys), computeCars);
    c.direct = companyCarPlan();
    return c;
}

} // namespace kalvino::records
