/*
 * Describes the company car calculator once, as a model of input and result fields bound to
 * members of CompanyCarRecord and CompanyCarResult. Small templates in the anonymous namespace
 * turn a member pointer into a field with its key, window control, label, kind, range and report
 * column. companyCarVehicleModel sets these in the window's row order, adds the check and compute
 * steps, and keeps the model in a function-local static built on first call. companyCarVehicles
 * wraps that model in a list of at most 32 767 vehicles, and takenByAdd picks the inputs a vehicle
 * started by Add copies from the template.
 */
#include "engine/vehicle/company_car_fields.hpp"

#include "engine/vehicle/company_car_list.hpp"

#include <limits>
#include <string_view>

namespace kalvino {

namespace {

using R = CompanyCarRecord;
using F = CompanyCarVehicleFigures;

// Each input names, last, its column of the compcar report table.
template <auto M>
InputField<R> whole(const char* key, const char* control, const char* label, FieldKind kind,
                    const char* column) {
    // The bounds are the whole range of a signed 32-bit integer, -2 147 483 648 to 2 147 483 647,
    // and reading and writing go through memberValue and setMember on the same member M.
    return {key, control, label, kind, -2147483648.0, 2147483647.0, memberValue<M>, setMember<M>, {}, column};
}

template <auto M>
InputField<R> distance(const char* key, const char* control, const char* label, const char* column) {
    // The caller gives no kind: a distance is always Whole32 and also carries the unit "kms".
    InputField<R> f = whole<M>(key, control, label, FieldKind::Whole32, column);
    f.unit = "kms";
    return f;
}

// Takes the field by value and returns the copy with its heading set; the model uses it to open
// the fuel group at actual_fuel and the additional expenses group at insurance.
InputField<R> headed(const char* heading, InputField<R> f) {
    f.heading = heading;
    return f;
}

// Only int16 members fit, and the range 0 to 1 matches a ticked or cleared box.
template <std::int16_t R::*M>
InputField<R> box(const char* key, const char* control, const char* label, const char* column) {
    return {key, control, label, FieldKind::Flag, 0, 1, memberValue<M>, setMember<M>, {}, column};
}

template <DayDate R::*M>
InputField<R> date(const char* key, const char* control, const char* label, const char* column) {
    // taxYearDate takes no report column, so the column is set on the built field afterwards, in
    // reportValue.
    InputField<R> f = taxYearDate<R>(key, control, label, memberValue<M>, setMember<M>);
    f.reportValue = column;
    return f;
}

template <std::string R::*M>
InputField<R> text(const char* key, const char* control, const char* label, std::size_t maxLength,
                   const char* column) {
    // A text field has no numeric range (0 to 0) and no numeric accessors; the lambdas copy the
    // string member in and out, and maxLength caps it, 10 for the registration and 25 for make,
    // model and year.
    InputField<R> f{key, control, label, FieldKind::Text, 0, 0, nullptr, nullptr, {}, column};
    f.getText = [](const R& r) { return r.*M; };
    f.setText = [](R& r, const std::string& value) { r.*M = value; };
    f.maxLength = maxLength;
    return f;
}

template <auto M> ResultField<F> figure(const char* key, const char* control) {
    // The key serves as the label too, and the member is cast to double whatever its type, so the
    // day count reads like any amount.
    return {key, control, key, 0, [](const F& f) { return static_cast<double>(f.result.*M); }};
}

} // namespace

const CalculatorModel<CompanyCarRecord, CompanyCarVehicleFigures>& companyCarVehicleModel() {
    // The lambda runs only on the first call; later calls return the same object, so its fields
    // and lambdas stay valid for the program's life.
    static const CalculatorModel<R, F> model = [] {
        CalculatorModel<R, F> m{};
        // Rand and kilometres alike, in whole numbers.
        constexpr FieldKind rand = FieldKind::Whole32;
        // In the order of the window's rows, which is also the order a record is read in.
        m.inputs = {
            text<&R::CCRegNumber>("registration", "txtCCRegNumber", "Vehicle registration number", 10,
                                  "CCRegNumber"),
            text<&R::CCMake>("make", "txtCCMake", "Car Make", 25, "CCMake"),
            text<&R::CCModel>("model", "txtCCModel", "Car Model", 25, "CCModel"),
            text<&R::YearOfManfact>("year", "txtYearOfManfact", "Year of manufacture", 25, "YearOfManfact"),
            whole<&R::CCPrice>("price", "numCCPrice", "Price of vehicle (incl VAT)", rand, "CCPrice"),
            box<&R::MaintIncluded>("maintenance_plan", "chkMaintIncluded", "Maint. plan included?   ",
                                   "MaintIncluded"),
            date<&R::CCStartDate>("start_date", "dtCCStartDate", "Start date ", "CCStartDate"),
            date<&R::CCEndDate>("end_date", "dtCCEndDate", "End date", "CCEndDate"),
            box<&R::BussMilage>("log_book", "chkBussMilage",
                                "Did you keep a log book detailing business mileage?", "BussMilage"),
            distance<&R::EndMileage>("end_mileage", "numEndMileage", "End mileage", "EndMileage"),
            distance<&R::StartMileage>("start_mileage", "numStartMileage", "Start mileage", "StartMileage"),
            distance<&R::TotalDistance>("total_distance", "numTotalDistance", "Total distance",
                                        "TotalDistance"),
            distance<&R::BusDistance>("business_distance", "numBusDistance", "Business distance",
                                      "BusDistance"),
            headed("Fuel expenses paid by employee",
                   whole<&R::ActualExpEmployee>("actual_fuel", "numActualExpEmployee",
                                                "Actual fuel expenses paid by the employee", rand,
                                                "ActualExpEmployee")),
            box<&R::SARSTable>("sars_table", "chkSARSTable", "Or use SARS's cents/km fuel table? ",
                               "SARSTable"),
            whole<&R::FuelReimbEmployer>("fuel_reimbursed", "numFuelReimbEmployer",
                                         "Fuel expenses reimbursement\tby employer", rand,
                                         "FuelReimbEmployer"),
            headed("Additional expenses paid by taxpayer",
                   whole<&R::EmpPaidInsurance>("insurance", "numEmpPaidInsurance",
                                               "Employee paid ALL insurance costs", rand,
                                               "EmpPaidInsurance")),
            whole<&R::EmpPaidLicence>("licence", "numEmpPaidLicence", "Employee paid ALL licensing fees",
                                      rand, "EmpPaidLicence"),
            whole<&R::EmpPaidMaintenance>("maintenance", "numEmpPaidMaintenance",
                                          "Employee paid ALL maintenance costs", rand, "EmpPaidMaintenance"),
            whole<&R::Actual3802>("code_3802", "numActual3802", "Actual code 3802 f/benefit on IRP5", rand,
                                  "Actual3802"),
        };
        m.results = {
            figure<&CompanyCarResult::days>("days", "numCCMonths"),
            figure<&CompanyCarResult::TotalDistance>("total_distance", "numTotalDistance"),
            figure<&CompanyCarResult::BusDistance>("business_distance", "numBusDistance"),
            figure<&CompanyCarResult::PrivateDistance>("private_distance", "numPrivateDistance"),
            figure<&CompanyCarResult::TrueInclusion>("true_inclusion", "numTrueInclusion"),
            figure<&CompanyCarResult::FuelComponent>("fuel_component", "numFuelComponent"),
            figure<&CompanyCarResult::FuelClaim>("fuel_claim", "numFuelClaim"),
            figure<&CompanyCarResult::TotAddExpense>("additional_expenses", "numTotAddExpense"),
            figure<&CompanyCarResult::FuelExp>("fuel_expenses", "numFuelExp"),
            figure<&CompanyCarResult::Less3802>("less_3802", "numLess3802"),
            figure<&CompanyCarResult::AdjustTaxableInc>("adjustment", "numAdjustTaxableInc"),
            {"completed", nullptr, "completed", 0, [](const F& f) { return f.completed ? 1.0 : 0.0; }},
        };
        // front() and back() pick by position: days is written as a whole number and completed,
        // read as 1.0 or 0.0, as yes or no; moving either row from first or last place changes
        // which figure these apply to.
        m.results.front().written = ResultField<F>::Written::Whole;
        m.results.back().written = ResultField<F>::Written::YesNo;
        m.settings = nullptr;
        m.check = checkCompanyCarDates;
        // The Setup is ignored: the one vehicle is wrapped in a one-element list, computed with
        // computeCompanyCars, and its figures are taken from the front of the result.
        m.compute = [](const R& vehicle, const Setup&) {
            return computeCompanyCars({vehicle}).vehicles.front();
        };
        m.settle = nullptr;
        m.showsSettledInputs = false;
        return m;
    }();
    return model;
}

const RecordListField<CompanyCarRecord, CompanyCarVehicleFigures>& companyCarVehicles() {
    // The cap, 32 767, is the largest int16, the type of the list's vehicle count.
    static const RecordListField<CompanyCarRecord, CompanyCarVehicleFigures> list{
        "vehicles", &companyCarVehicleModel(),
        static_cast<std::size_t>(std::numeric_limits<std::int16_t>::max())};
    return list;
}

bool takenByAdd(const InputField<CompanyCarRecord>& f) {
    const std::string_view key = f.key;
    // Every input is taken except date fields and the log_book, sars_table and year keys: price
    // and the mileages carry over, start_date and end_date do not. The key is compared as a
    // string_view, so its text counts, not its pointer.
    return f.kind != FieldKind::Date && key != "log_book" && key != "sars_table" && key != "year";
}

} // namespace kalvino
