/*
 * Computes the car allowance claim on the travel engine's slot 1 and declares how a print writes
 * it. CalculateCarAllowance stores the period's days in slot 1 and runs the engine with the cost
 * table method for accurateRecord 0 or the actual cost method for accurateRecord 1. It copies the
 * engine's result into that method's panel, while the other panel keeps what `previous` held. The
 * report declaration, built once, marks the actual-cost columns to be written only with kept
 * records and the cost-table columns only without. Its column readers take the figures from the
 * panel the window shows, never from travel.result.
 */
#include "engine/car/car_allowance.hpp"

#include "engine/car/travel_engine.hpp"
#include "engine/report/report_text.hpp"

namespace kalvino {

namespace {

// Copies the engine's cost table result into the panel: the fraction's days come from slot 1's
// period, its km equal the total km and its year days are the fixed kTravelFullYearDays. Fuel and
// maintenance rates show 0 when their include flag is 0, whatever the engine computed.
CostTablePanel costTablePanel(const TravelState& travel) {
    const TravelResult& r = travel.result;
    CostTablePanel p;
    p.businessKm = r.businessKm;
    p.privateKm = r.privateKm;
    p.totalKm = r.totalKm;
    p.fixedCost = r.fixedCost;
    p.fractionDays = travel.slot1.periodDays;
    p.fractionKm = r.totalKm;
    p.fractionYearDays = kTravelFullYearDays;
    p.fixedCostPerKm = r.fixedCostPerKm;
    p.fuelCostPerKm = travel.slot1Costs.includeFuel == 0 ? 0 : r.fuelCostPerKm;
    p.maintenanceCostPerKm = travel.slot1Costs.includeMaintenance == 0 ? 0 : r.maintenanceCostPerKm;
    p.totalCostPerKm = r.totalCostPerKm;
    p.deduction = r.deductionClaim;
    return p;
}

// Positional: deductionClaim fills both travelExpenses and deduction, the last two members of
// ActualCostPanel, so both show the same claim.
ActualCostPanel actualCostPanel(const TravelResult& r) {
    return {r.businessKm, r.privateKm,      r.totalKm,       r.totalCosts,
            r.privateUse, r.deductionClaim, r.deductionClaim};
}

// Only the value 1 counts as kept; any other value takes the cost table side of every choice
// below.
bool keptRecords(const TravelVehicle& vehicle) {
    return vehicle.accurateRecord == 1;
}

// A column of the car in slot 1, as the calculation left it.
template <auto Member> ReportColumn<CarAllowanceReportSource> allowanceCar(const char* field) {
    // The pointer to member picks a slot 1 field, and the value is cast to double because the
    // column is declared Double whatever the field's own type.
    return {field, FieldType::Double, [](const CarAllowanceReportSource& s, std::size_t) {
                return FieldValue{static_cast<double>(s.travel.slot1.*Member)};
            }};
}

// A figure of the panel shown for the method chosen.
template <auto Actual, auto Table> ReportColumn<CarAllowanceReportSource> chosenMethod(const char* field) {
    return {field, FieldType::Double, [](const CarAllowanceReportSource& s, std::size_t) {
                // Reads the actual cost panel with kept records and the cost table panel
                // otherwise, the same choice the window makes in showing one panel.
                return FieldValue{keptRecords(s.travel.slot1) ? s.shown.actualCost.*Actual
                                                              : s.shown.costTable.*Table};
            }};
}

template <auto Member> ReportColumn<CarAllowanceReportSource> actualCostFigure(const char* field) {
    return {field, FieldType::Double, [](const CarAllowanceReportSource& s, std::size_t) {
                return FieldValue{static_cast<double>(s.shown.actualCost.*Member)};
            }};
}

template <auto Member> ReportColumn<CarAllowanceReportSource> costTableFigure(const char* field) {
    return {field, FieldType::Double, [](const CarAllowanceReportSource& s, std::size_t) {
                return FieldValue{static_cast<double>(s.shown.costTable.*Member)};
            }};
}

} // namespace

Check checkCarAllowancePeriod(const CarAllowancePeriod& period) {
    // The start is checked first, so the end's message can name a start already known to lie in
    // the tax year; an end equal to the start passes.
    if (period.start < TaxYear::first || period.start > TaxYear::last)
        return Refusal{kCarAllowanceStartKey, startDateRangeMessage(), kIncorrectDateTitle};
    if (period.end < period.start || period.end > TaxYear::last)
        return Refusal{kCarAllowanceEndKey, endDateRangeMessage(formatDayDate(period.start)), kIncorrectDateTitle};
    return std::nullopt;
}

CarAllowanceResult CalculateCarAllowance(TravelState& travel, const CarAllowancePeriod& period,
                                         const CarAllowanceResult& previous) {
    CarAllowanceResult shown = previous;
    TravelVehicle& v = travel.slot1;
    // Both ends count: a start and an end 30 days apart give 31 days, and a one-day period gives
    // 1.
    v.periodDays = period.end - period.start + 1;
    shown.periodDays = v.periodDays;

    // Without a value, a period or business km the engine is not run and the table panel is
    // zeroed, even when accurate records were kept.
    if (v.originalValue != 0 && v.periodDays != 0 && v.businessKm != 0) {
        // accurateRecord 0 here and 1 below exclude each other, so at most one engine run leaves
        // its result in travel.result before a panel copies it.
        if (v.accurateRecord == 0) {
            runTravelEngine(travel, VehicleSlot::CarAllowance, TravelMethod::CostTable);
            shown.costTable = costTablePanel(travel);
        }
    } else {
        shown.costTable = CostTablePanel{};
    }
    // The actual cost panel does not depend on the guard above: kept records alone trigger its
    // engine run.
    if (keptRecords(v)) {
        runTravelEngine(travel, VehicleSlot::CarAllowance, TravelMethod::ActualCost);
        shown.actualCost = actualCostPanel(travel.result);
    }
    return shown;
}

const ReportDeclaration<CarAllowanceReportSource>& carAllowanceReport() {
    using S = CarAllowanceReportSource;
    using V = TravelVehicle;
    using A = ActualCostPanel;
    using C = CostTablePanel;
    // Built on the first call; a function-local static is initialised once, even with concurrent
    // callers, and every caller gets the same declaration.
    static const ReportDeclaration<S> report = [] {
        std::vector<ReportColumn<S>> common{
            {"TPName", FieldType::Text, [](const S& s, std::size_t) { return FieldValue{s.employee}; }},
            {"CARNO", FieldType::Int16, [](const S&, std::size_t) { return FieldValue{std::int16_t{1}}; }},
            {"mta01", FieldType::Text, [](const S& s, std::size_t) { return FieldValue{s.vehicleName}; }},
            allowanceCar<&V::allowanceReceived>("mta04"),
            allowanceCar<&V::closeKm>("mta05"),
            allowanceCar<&V::openKm>("mta06"),
            allowanceCar<&V::businessKm>("mta07"),
            // The distances and the claim of the panel the clerk is looking at.
            chosenMethod<&A::deduction, &C::deduction>("tadeduction"),
            chosenMethod<&A::totalKm, &C::totalKm>("MTD"),
            chosenMethod<&A::businessKm, &C::businessKm>("MBD"),
            chosenMethod<&A::privateKm, &C::privateKm>("mpd"),
        };
        std::vector<ReportColumn<S>> actualCost{
            allowanceCar<&V::fuelOil>("mta08"),          allowanceCar<&V::repairsMaintenance>("mta09"),
            allowanceCar<&V::insuranceLicence>("mta10"), allowanceCar<&V::otherExpenses>("mta11"),
            allowanceCar<&V::wearAndTear>("mta12"),      allowanceCar<&V::leasePayments>("mta13"),
            actualCostFigure<&A::totalCosts>("totcost"), actualCostFigure<&A::privateUse>("pu"),
        };
        // The two flag texts test for exactly 1 and carry an English and an Afrikaans wording; the
        // dates print through formatDayDate.
        std::vector<ReportColumn<S>> costTable{
            allowanceCar<&V::originalValue>("mta03"),
            allowanceCar<&V::periodDays>("mta14"),
            costTableFigure<&C::fixedCost>("cv"),
            costTableFigure<&C::fixedCostPerKm>("fce"),
            costTableFigure<&C::fuelCostPerKm>("fc"),
            costTableFigure<&C::maintenanceCostPerKm>("mc"),
            costTableFigure<&C::totalCostPerKm>("tatc"),
            wordedColumn<S>("FCDet", [](const S& s) { return s.travel.slot1Costs.includeFuel == 1; },
                            {"Fuel costs", "Brandstofkoste"},
                            {"Fuel costs not included", "Brandstofkoste uitgesluit"}),
            wordedColumn<S>("MCDet", [](const S& s) { return s.travel.slot1Costs.includeMaintenance == 1; },
                            {"Maintenance costs", "Instandhouding koste"},
                            {"Maintenance costs not included", "Instandhouding koste uitgesluit"}),
            {"DateStart", FieldType::Text,
             [](const S& s, std::size_t) { return FieldValue{formatDayDate(s.period.start)}; }},
            {"DateEnd", FieldType::Text,
             [](const S& s, std::size_t) { return FieldValue{formatDayDate(s.period.end)}; }},
        };
        // The predicates are attached after construction so each group's rule sits in one place:
        // with kept records only actualCost's columns are written, without them only costTable's.
        for (ReportColumn<S>& c : actualCost)
            c.writes = [](const S& s) { return keptRecords(s.travel.slot1); };
        for (ReportColumn<S>& c : costTable)
            c.writes = [](const S& s) { return !keptRecords(s.travel.slot1); };
        return ReportDeclaration<S>{
            {0, std::move(common)}, {0, std::move(actualCost)}, {0, std::move(costTable)}};
    }();
    return report;
}

ReportRecord carAllowanceReportRecord(const TravelState& travel, const std::string& vehicleName,
                                      const CarAllowancePeriod& period, const CarAllowanceResult& shown,
                                      const std::string& employee, ReportLanguage language) {
    // The source holds only references to the arguments, so it must not outlive this call;
    // declaredReport reads each column from it.
    return declaredReport(carAllowanceReport(),
                          CarAllowanceReportSource{travel, vehicleName, period, shown, employee, language});
}

// Any accurateRecord other than 1 chooses the no-records report, matching keptRecords; inLanguage
// picks between the two file names by language.
const char* carAllowanceReportFile(std::int16_t accurateRecord, ReportLanguage language) {
    if (accurateRecord == 1)
        return inLanguage(language, "caeprk.rpt", "caaprk.rpt");
    return inLanguage(language, "caepnrk.rpt", "caapnrk.rpt");
}

} // namespace kalvino
