/*
 * Declares the company car calculator's fields once: the inputs of one vehicle, the figures a
 * computed vehicle shows, and the list field that computes many vehicles together. Small builders
 * turn a CompanyCarRecord member pointer into an input field with its kind, range, unit and report
 * column. vehicleFigure and its wrappers do the same for a member of the vehicle's
 * CompanyCarResult, placing each figure after a named input. companyCarVehicleModel assembles
 * these into one model whose compute runs the batch calculator on a single vehicle and whose
 * records point at companyCarVehicles, which runs the batch over a whole list and keeps the
 * computed list for printing. takenByAdd decides which inputs a vehicle started by Add copies from
 * the template.
 */
#include "engine/car/company_car_fields.hpp"

#include "engine/car/company_car_list.hpp"
#include "engine/car/company_car_report.hpp"

#include <limits>
#include <string_view>

namespace kalvino {

namespace {

// Each input names, last, its column of the compcar report table.
template <auto M>
InputField<CompanyCarRecord> whole(const char* key, const char* control, const char* label, FieldKind kind,
                                   const char* column) {
    // The bounds are the full signed 32-bit range, -2147483648 to 2147483647, the same range as
    // the whole-number result fields; the value is read and written through memberValue and
    // setMember on the member pointer M, and the report column goes last.
    return {key, control, label, kind, -2147483648.0, 2147483647.0, memberValue<M>, setMember<M>, {}, column};
}

template <auto M>
InputField<CompanyCarRecord> distance(const char* key, const char* control, const char* label,
                                      const char* column) {
    // Distances are 32-bit whole numbers like the rand amounts; the only difference is the unit
    // "kms" shown beside them.
    InputField<CompanyCarRecord> f = whole<M>(key, control, label, FieldKind::Whole32, column);
    f.unit = "kms";
    return f;
}

// Takes the field by value and returns the changed copy, so a heading can wrap a builder call
// inside the inputs list.
InputField<CompanyCarRecord> headed(const char* heading, InputField<CompanyCarRecord> f) {
    f.heading = heading;
    return f;
}

template <std::int16_t CompanyCarRecord::*M>
InputField<CompanyCarRecord> box(const char* key, const char* control, const char* label,
                                 const char* column) {
    // A tick box holds only 0 or 1; adjust below and the list's setSarsTable read 1 as ticked.
    return {key, control, label, FieldKind::Flag, 0, 1, memberValue<M>, setMember<M>, {}, column};
}

template <DayDate CompanyCarRecord::*M>
InputField<CompanyCarRecord> date(const char* key, const char* control, const char* label,
                                  const char* column) {
    // Dates take their kind and range from taxYearDate, and the report column is set afterwards
    // because that builder is given no column.
    InputField<CompanyCarRecord> f =
        taxYearDate<CompanyCarRecord>(key, control, label, memberValue<M>, setMember<M>);
    f.reportValue = column;
    return f;
}

template <std::string CompanyCarRecord::*M>
InputField<CompanyCarRecord> vehicleText(const char* key, const char* control, const char* label,
                                         std::size_t maxLength, const char* column) {
    // Text inputs have no numeric getter or setter (both null, bounds 0 and 0); they are read and
    // written only through getText and setText, with maxLength capping them at 10 characters for
    // the registration number and 25 for the others.
    InputField<CompanyCarRecord> f{key, control, label, FieldKind::Text, 0, 0, nullptr, nullptr, {}, column};
    f.getText = [](const CompanyCarRecord& r) { return r.*M; };
    f.setText = [](CompanyCarRecord& r, const std::string& value) { r.*M = value; };
    f.maxLength = maxLength;
    return f;
}

using Figure = ResultField<CompanyCarVehicleFigures>;

// The adjustment over every vehicle: the window shows it beside each, kalvino-calc once a list.
constexpr const char* kTotalAdjustment = "total_adjustment";
constexpr const char* kCompleted = "completed";

// A whole figure of the vehicle shown, on its own row after the input it follows (or, with none,
// in the input's own field: the distances as the calculation leaves them).
template <auto M>
Figure vehicleFigure(const char* key, const char* control, const char* label, const char* after,
                     const char* unit = "R") {
    // The figure is read from the member M of the vehicle's CompanyCarResult and widened to
    // double, whatever the member's own type, so day counts, distances and rand amounts all go
    // through one path.
    Figure f{key, control, label, 0,
             [](const CompanyCarVehicleFigures& v) { return static_cast<double>(v.result.*M); }};
    f.unit = unit;
    f.afterInput = after;
    return f;
}

// A figure the calculation leaves in an input's own field (a distance): its key, control and
// words are the input's.
template <auto M> Figure inInputField(const InputField<CompanyCarRecord>& input) {
    // Giving no afterInput and the input's own key, control and unit puts the figure in the
    // input's field, so the distance the calculation settles on replaces what was typed.
    return vehicleFigure<M>(input.key, input.objectName, input.label, nullptr, input.unit);
}

Figure headed(const char* heading, Figure f) {
    f.heading = heading;
    return f;
}

Figure noted(Figure f, const char* note) {
    f.note = note;
    return f;
}

// A figure the window shows that kalvino-calc does not write for each vehicle.
Figure shownOnly(Figure f) {
    // Unwritten keeps the figure on the window only; kalvino-calc's output for each vehicle leaves
    // it out.
    f.written = Figure::Written::Unwritten;
    return f;
}

} // namespace

const CalculatorModel<CompanyCarRecord, CompanyCarVehicleFigures>& companyCarVehicleModel() {
    // Built once, on the first call, by the immediately invoked lambda; every later call returns
    // the same model.
    static const CalculatorModel<CompanyCarRecord, CompanyCarVehicleFigures> model = [] {
        CalculatorModel<CompanyCarRecord, CompanyCarVehicleFigures> m{};
        // Rand and kilometres alike, in whole numbers.
        constexpr FieldKind rand = FieldKind::Whole32;
        using R = CompanyCarRecord;
        // The inputs the figures follow.
        const auto endDate = date<&R::CCEndDate>(kCarEndDateKey, "dtCCEndDate", "End date", "CCEndDate");
        const auto totalDistance = distance<&R::TotalDistance>("total_distance", "numTotalDistance",
                                                               "Total distance", "TotalDistance");
        const auto businessDistance = distance<&R::BusDistance>("business_distance", "numBusDistance",
                                                                "Business distance", "BusDistance");
        const auto sarsTable = box<&R::SARSTable>(kCarSarsTableKey, "chkSARSTable",
                                                  "Or use SARS's cents/km fuel table? ", "SARSTable");
        const auto fuelReimbursed = whole<&R::FuelReimbEmployer>("fuel_reimbursed", "numFuelReimbEmployer",
                                                                 "Fuel expenses reimbursement\tby employer",
                                                                 rand, "FuelReimbEmployer");
        const auto maintenance =
            whole<&R::EmpPaidMaintenance>("maintenance", "numEmpPaidMaintenance",
                                          "Employee paid ALL maintenance costs", rand, "EmpPaidMaintenance");
        const auto code3802 = whole<&R::Actual3802>("code_3802", "numActual3802",
                                                    "Actual code 3802 f/benefit on IRP5", rand, "Actual3802");
        // In the order of the window's rows, which is also the order a record is read in.
        m.inputs = {
            vehicleText<&CompanyCarRecord::CCRegNumber>(kCarRegistrationKey, "txtCCRegNumber",
                                                        "Vehicle registration number", 10, "CCRegNumber"),
            vehicleText<&CompanyCarRecord::CCMake>("make", "txtCCMake", "Car Make", 25, "CCMake"),
            vehicleText<&CompanyCarRecord::CCModel>("model", "txtCCModel", "Car Model", 25, "CCModel"),
            vehicleText<&CompanyCarRecord::YearOfManfact>(kCarYearKey, "txtYearOfManfact",
                                                          "Year of manufacture", 25, "YearOfManfact"),
            whole<&CompanyCarRecord::CCPrice>("price", "numCCPrice", "Price of vehicle (incl VAT)", rand,
                                              "CCPrice"),
            box<&CompanyCarRecord::MaintIncluded>("maintenance_plan", "chkMaintIncluded",
                                                  "Maint. plan included?   ", "MaintIncluded"),
            date<&CompanyCarRecord::CCStartDate>(kCarStartDateKey, "dtCCStartDate", "Start date ",
                                                 "CCStartDate"),
            endDate,
            box<&CompanyCarRecord::BussMilage>(kCarLogBookKey, "chkBussMilage",
                                               "Did you keep a log book detailing business mileage?",
                                               "BussMilage"),
            distance<&CompanyCarRecord::EndMileage>("end_mileage", "numEndMileage", "End mileage",
                                                    "EndMileage"),
            distance<&CompanyCarRecord::StartMileage>("start_mileage", "numStartMileage", "Start mileage",
                                                      "StartMileage"),
            totalDistance,
            businessDistance,
            headed("Fuel expenses paid by employee",
                   whole<&CompanyCarRecord::ActualExpEmployee>(kCarActualFuelKey, "numActualExpEmployee",
                                                               "Actual fuel expenses paid by the employee",
                                                               rand, "ActualExpEmployee")),
            sarsTable,
            fuelReimbursed,
            headed("Additional expenses paid by taxpayer",
                   whole<&CompanyCarRecord::EmpPaidInsurance>("insurance", "numEmpPaidInsurance",
                                                              "Employee paid ALL insurance costs", rand,
                                                              "EmpPaidInsurance")),
            whole<&CompanyCarRecord::EmpPaidLicence>(
                "licence", "numEmpPaidLicence", "Employee paid ALL licensing fees", rand, "EmpPaidLicence"),
            maintenance,
            code3802,
        };
        using C = CompanyCarResult;
        // In the order kalvino-calc writes them; the window shows each after the input it names.
        m.results = {
            vehicleFigure<&C::days>(kCarDaysKey, "numCCMonths", "No of days ", endDate.key, ""),
            inInputField<&C::TotalDistance>(totalDistance),
            inInputField<&C::BusDistance>(businessDistance),
            vehicleFigure<&C::PrivateDistance>("private_distance", "numPrivateDistance", "Private distance",
                                               businessDistance.key, "kms"),
            noted(vehicleFigure<&C::TrueInclusion>("true_inclusion", "numTrueInclusion",
                                                   "True inclusion amount", businessDistance.key),
                  "(adjusted for private mileage)"),
            vehicleFigure<&C::FuelComponent>(kCarFuelComponentKey, "numFuelComponent", "Fuel component",
                                             sarsTable.key),
            vehicleFigure<&C::FuelClaim>("fuel_claim", "numFuelClaim", "Fuel claim (adjusted for mileage)",
                                         fuelReimbursed.key),
            vehicleFigure<&C::TotAddExpense>("additional_expenses", "numTotAddExpense",
                                             "Total additional expenses (adjusted for mileage)",
                                             maintenance.key),
            shownOnly(
                headed("Adjustment to taxable income",
                       vehicleFigure<&C::TrueInclusion>("adjustment_true_inclusion", "numTrueInclusion_1",
                                                        "True inclusion amount", code3802.key))),
            vehicleFigure<&C::FuelExp>("fuel_expenses", "numFuelExp", "Less fuel && expenses", code3802.key),
            vehicleFigure<&C::Less3802>("less_3802", "numLess3802", "Less code 3802 f/benefit amount",
                                        code3802.key),
            vehicleFigure<&C::AdjustTaxableInc>("adjustment", "numAdjustTaxableInc",
                                                "Adjustment to taxable income", code3802.key),
            // The list's total, which kalvino-calc writes once for the list.
            shownOnly(
                noted(vehicleFigure<&C::TotalAdjustment>(kTotalAdjustment, "numTotAdjustTaxableInc",
                                                         "Total Adjustment to taxable income", code3802.key),
                      "Accumulative total automatically adjusts taxable income")),
            // Whether the vehicle's figures are complete: its key is its label.
            {kCompleted, nullptr, kCompleted, 0,
             [](const CompanyCarVehicleFigures& f) { return f.completed ? 1.0 : 0.0; }},
        };
        // The completed entry is brace-initialised without a written kind, so it is marked YesNo
        // here, after the list has been built.
        m.results.back().written = ResultField<CompanyCarVehicleFigures>::Written::YesNo;
        m.settings = nullptr;
        // A vehicle whose dates fail checkCompanyCarDates is refused before compute, which
        // computeCompanyCars requires of its input.
        m.check = checkCompanyCarDates;
        m.compute = [](const CompanyCarRecord& vehicle, const Setup&) {
            // One vehicle is computed as a batch of one, so its figures are those of a first
            // vehicle added to an empty list; front() is that vehicle, and the batch's total and
            // list are dropped.
            return computeCompanyCars({vehicle}).vehicles.front();
        };
        m.settle = nullptr;
        m.showsSettledInputs = false;
        // This points at the list field's own static, and building that static does not call this
        // function, so initialising one while the other is being built does not recurse.
        m.records = &companyCarVehicles();
        // With the SARS table ticked the window holds no actual fuel expenses; the figures never
        // use them, but the report would print them.
        m.adjust = [](CompanyCarRecord& v) -> std::optional<InputNote> {
            // Example: SARSTable 1 with ActualExpEmployee 4 000 becomes 0, with a note on the
            // actual fuel input; SARSTable 0, or an amount already 0, leaves the record unchanged
            // and gives no note.
            if (v.SARSTable != 1 || v.ActualExpEmployee == 0)
                return std::nullopt;
            v.ActualExpEmployee = 0;
            return InputNote{kCarActualFuelKey,
                             "the SARS fuel table is used, so the actual fuel expenses are taken as 0"};
        };
        return m;
    }();
    return model;
}

const RecordListField<CompanyCarRecord, CompanyCarVehicleFigures>& companyCarVehicles() {
    using Vehicles = RecordListField<CompanyCarRecord, CompanyCarVehicleFigures>;
    // The largest count is 32 767, the maximum of the int16 vehicle count, so no list this field
    // accepts is too long for companyCarListOf.
    static const Vehicles list{"vehicles",
                               static_cast<std::size_t>(std::numeric_limits<std::int16_t>::max()),
                               {kTotalAdjustment},
                               [](const CalculatorModel<CompanyCarRecord, CompanyCarVehicleFigures>& vehicle,
                                  const std::vector<CompanyCarRecord>& vehicles) {
                                   // One batch computes every vehicle in order, so the per-vehicle
                                   // figures, the total and the list kept for printing all come
                                   // from the same run.
                                   CompanyCarBatch batch = computeCompanyCars(vehicles);
                                   return Vehicles::Figures{
                                       std::move(batch.vehicles),
                                       {batch.totalAdjustment},
                                       [list = std::move(batch.list), &vehicle](ReportLanguage language) {
                                           // The report function takes the list as non-const, so
                                           // each print copies the kept list; every print
                                           // therefore starts from the list as the batch left it.
                                           CompanyCarList printed = list;
                                           return companyCarReportRows(printed, language, vehicle);
                                       }};
                               }};
    return list;
}

bool takenByAdd(const InputField<CompanyCarRecord>& f) {
    // Dates are excluded by their kind and the rest by key: price, make and registration are
    // copied, while the dates, log book, SARS box and year of manufacture keep the fresh record's
    // values.
    const std::string_view key = f.key;
    return f.kind != FieldKind::Date && key != kCarLogBookKey && key != kCarSarsTableKey &&
           key != kCarYearKey;
}

} // namespace kalvino
