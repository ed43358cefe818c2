#include "records/company_car_calculator.hpp"

#include "engine/vehicle/company_car.hpp"
#include "engine/vehicle/company_car_fields.hpp"
#include "engine/vehicle/company_car_list.hpp"
#include "engine/vehicle/company_car_report.hpp"

#include <array>
#include <cmath>
#include <limits>
#include <memory>

namespace kalvino::records {

namespace {

// One vehicle's figures, as its window shows them after computing it.
const std::vector<std::string> kVehicleResultKeys = {
    "days",           "total_distance", "business_distance", "private_distance",
    "true_inclusion", "fuel_component", "fuel_claim",        "additional_expenses",
    "fuel_expenses",  "less_3802",      "adjustment",        "completed"};

// With the SARS table ticked the window holds no actual fuel expenses; the figures never use
// them, but the report would print them.
bool actualFuelIgnored(const CompanyCarRecord& v) {
    return v.SARSTable == 1 && v.ActualExpEmployee != 0;
}

// The CLI's reading of a vehicle: the window's, and a warning where the report would print
// actual fuel expenses the figures do not use.
CompanyCarRecord readVehicle(RecordReader& r, std::vector<std::string>& warnings) {
    CompanyCarRecord v = readCompanyCarVehicle(r);
    if (actualFuelIgnored(v)) {
        warnings.push_back(r.name("actual_fuel") +
                           ": the SARS fuel table is used, so the actual fuel expenses are taken as 0");
        v.ActualExpEmployee = 0;
    }
    return v;
}

// A vehicle's figures in the order of its result keys: the days, the distances and amounts, and
// 1 when the calculation completed.
std::array<double, 12> figuresIn(const CompanyCarVehicleFigures& f) {
    const CompanyCarResult& s = f.result;
    return {static_cast<double>(s.days),
            s.TotalDistance,
            s.BusDistance,
            s.PrivateDistance,
            s.TrueInclusion,
            s.FuelComponent,
            s.FuelClaim,
            s.TotAddExpense,
            s.FuelExp,
            s.Less3802,
            s.AdjustTaxableInc,
            f.completed ? 1.0 : 0.0};
}

Json figuresOf(const CompanyCarVehicleFigures& f) {
    const std::array<double, 12> figures = figuresIn(f);
    Json out = Json::object();
    out[kVehicleResultKeys.front()] = f.result.days;
    for (std::size_t k = 1; k + 1 < figures.size(); ++k)
        out[kVehicleResultKeys[k]] = figures[k];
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

// One vehicle given by its keys, straight from the line: the figures its window shows after
// computing it. A list of vehicles, a refused date or a warning goes to the full reader.
class CompanyCarRun final : public DirectRun {
public:
    bool compute(const DirectValues& v, double* results) override {
        CompanyCarRecord vehicle;
        std::size_t k = 0;
        // Each key the record gives, as the full reader would take it.
        const auto take = [&v](std::size_t key, DirectKind kind, auto set) {
            double value = v.value[key];
            if (!v.has(key))
                return true;
            if (!settleDirect(kind, value))
                return false;
            set(value);
            return true;
        };
        for (const CompanyCarWholeField& f : companyCarWholeFields())
            if (!take(k++, DirectKind::Whole32, [&](double x) { vehicle.*f.member = x; }))
                return false;
        for (const CompanyCarFlagField& f : companyCarFlagFields())
            if (!take(k++, DirectKind::Flag,
                      [&](double x) { vehicle.*f.member = static_cast<std::int16_t>(x); }))
                return false;
        for (DayDate CompanyCarRecord::*date : {&CompanyCarRecord::CCStartDate, &CompanyCarRecord::CCEndDate})
            if (!take(k++, DirectKind::Date, [&](double x) { vehicle.*date = static_cast<DayDate>(x); }))
                return false;
        if (checkCompanyCarDates(vehicle) || actualFuelIgnored(vehicle))
            return false;
        const CompanyCarBatch batch = computeCompanyCars({vehicle});
        const std::array<double, 12> figures = figuresIn(batch.vehicles.front());
        for (std::size_t r = 0; r <= figures.size(); ++r) {
            const double figure = r < figures.size() ? figures[r] : batch.totalAdjustment;
            if (!std::isfinite(figure))
                return false;
            results[r] = figure == 0.0 ? 0.0 : figure; // never a negative zero
        }
        return true;
    }
};

// The keys of one vehicle in the order the full reader reads them.
std::shared_ptr<const DirectPlan> companyCarPlan(const std::vector<std::string>& resultKeys) {
    auto plan = std::make_shared<DirectPlan>();
    for (const CompanyCarWholeField& f : companyCarWholeFields())
        plan->keys.push_back({f.key, DirectKind::Whole32});
    for (const CompanyCarFlagField& f : companyCarFlagFields())
        plan->keys.push_back({f.key, DirectKind::Flag});
    plan->keys.push_back({"start_date", DirectKind::Date});
    plan->keys.push_back({"end_date", DirectKind::Date});
    for (const CompanyCarTextField& f : companyCarTextFields())
        plan->keys.push_back({f.key, DirectKind::Text, f.maxLength});
    plan->index();
    plan->resultCount = resultKeys.size();
    plan->wholeResults = 1U;                                                    // days
    plan->booleanResults = std::uint64_t{1} << (kVehicleResultKeys.size() - 1); // completed
    plan->start = [](const Setup&) -> std::unique_ptr<DirectRun> {
        return std::make_unique<CompanyCarRun>();
    };
    return plan;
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
    Calculator c = entryCalculator(entry, std::move(keys), computeCars);
    c.direct = companyCarPlan(c.resultKeys);
    return c;
}

} // namespace kalvino::records
