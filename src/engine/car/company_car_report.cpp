/*
 * Builds the compcar report table and turns a company car list into its rows. The columns are the
 * vehicle number and count, then each declared input that has a report field, then eight figures.
 * companyCarReportRows runs Prin over the list first, so the records and the computed figures that
 * each row reads belong to the same print. The built-in model's declaration is made once and
 * reused, while any other model gets a new declaration on each call.
 */
#include "engine/car/company_car_report.hpp"

#include "engine/car/company_car_fields.hpp"
#include "engine/tax/daydate.hpp"

#include <algorithm>
#include <stdexcept>

namespace kalvino {

namespace {

using CarColumn = ReportColumn<CompanyCarReportRow>;

// printed reads a member of the figures Prin computed for the vehicle, and stored (below) reads
// one from the vehicle's record; both write it as a double.
template <auto Member> CarColumn printed(const char* field) {
    return {field, FieldType::Double, [](const CompanyCarReportRow& s, std::size_t) {
                return FieldValue{static_cast<double>(s.figures.*Member)};
            }};
}
template <auto Member> CarColumn stored(const char* field) {
    return {field, FieldType::Double, [](const CompanyCarReportRow& s, std::size_t) {
                return FieldValue{static_cast<double>(s.record.*Member)};
            }};
}

// A declared input under its report field: the texts as typed, the amounts and distances as
// figures, the dates as "dd/mm/yyyy", and a flag as Yes or No (Ja or Nee in Afrikaans), which a
// value other than 0 or 1 leaves unwritten.
CarColumn inputColumn(const InputField<CompanyCarRecord>& f) {
    switch (f.kind) {
    case FieldKind::Text:
        // Each lambda captures the InputField by reference, so these columns stay valid only as
        // long as the model's input vector they were built from.
        return {f.reportValue, FieldType::Text,
                [&f](const CompanyCarReportRow& s, std::size_t) { return FieldValue{f.getText(s.record)}; }};
    case FieldKind::Date:
        return {f.reportValue, FieldType::Text, [&f](const CompanyCarReportRow& s, std::size_t) {
                    return FieldValue{formatDayDate(static_cast<DayDate>(f.get(s.record)))};
                }};
    // The fourth element holds only for 0 or 1; the header's rule that any other flag value leaves
    // the column unassigned rests on it.
    case FieldKind::Flag:
        return {f.reportValue, FieldType::Text,
                [&f](const CompanyCarReportRow& s, std::size_t) {
                    return FieldValue{std::string(f.get(s.record) == 1 ? (s.afrikaans ? "Ja" : "Yes")
                                                                       : (s.afrikaans ? "Nee" : "No"))};
                },
                [&f](const CompanyCarReportRow& s) { return f.get(s.record) == 0 || f.get(s.record) == 1; }};
    // Whole amounts, distances and any other kind are written as the raw figure.
    default:
        return {f.reportValue, FieldType::Double,
                [&f](const CompanyCarReportRow& s, std::size_t) { return FieldValue{f.get(s.record)}; }};
    }
}

} // namespace

ReportDeclaration<CompanyCarReportRow>
compcarReport(const CalculatorModel<CompanyCarRecord, CompanyCarVehicleFigures>& vehicle) {
    // The first two columns are the row's 1-based vehicle number and the list's vehicle count.
    std::vector<CarColumn> columns{
        {"CarNum", FieldType::Int16,
         [](const CompanyCarReportRow& s, std::size_t) { return FieldValue{s.number}; }},
        {"CMVMaxNum", FieldType::Int16,
         [](const CompanyCarReportRow& s, std::size_t) { return FieldValue{s.count}; }},
    };
    for (const InputField<CompanyCarRecord>& f : vehicle.inputs)
        if (f.reportValue)
            columns.push_back(inputColumn(f));
    // The figures the print computes, and those it stores in the record.
    for (CarColumn c : {printed<&CompanyCarPrintFigures::days>(
                            "CCMonths"), // the days of use, whatever the column's name says
                        stored<&CompanyCarRecord::AdjustTaxableInc>("AdjustTaxableInc"),
                        printed<&CompanyCarPrintFigures::PrivateDistance>("PrivateDistance"),
                        printed<&CompanyCarPrintFigures::TrueInclusion>("TrueInclusion"),
                        stored<&CompanyCarRecord::FuelComponent>("FuelComponent"),
                        printed<&CompanyCarPrintFigures::FuelClaim>("Arr_FuelClaim"),
                        printed<&CompanyCarPrintFigures::TotAddExpense>("TotAddExpense"),
                        printed<&CompanyCarPrintFigures::FuelExp>("FuelExp")})
        columns.push_back(std::move(c));
    return ReportDeclaration<CompanyCarReportRow>{{0, std::move(columns)}};
}

const ReportDeclaration<CompanyCarReportRow>& compcarReport() {
    // This function-local static is built from the built-in model on the first call and shared by
    // every later call.
    static const ReportDeclaration<CompanyCarReportRow> report = compcarReport(companyCarVehicleModel());
    return report;
}

std::vector<ReportRecord> compcarRows(const CompanyCarList& list,
                                      const std::vector<CompanyCarPrintFigures>& figures,
                                      ReportLanguage language,
                                      const ReportDeclaration<CompanyCarReportRow>& report) {
    // A negative vehicle count is taken as 0, so it expects no figures; with a count of 3, exactly
    // 3 figure sets are needed.
    if (figures.size() != static_cast<std::size_t>(std::max<std::int16_t>(list.vehicleCount, 0)))
        throw std::invalid_argument("the print figures do not match the vehicle list");
    std::vector<ReportRecord> rows;
    // Records are indexed from 1 and figures from 0, so vehicle 2 reads records.at(2) and
    // figures[1]; .at throws if the record list is shorter than the count.
    for (int v = 1; v <= list.vehicleCount; ++v)
        rows.push_back(
            declaredReport(report, CompanyCarReportRow{static_cast<std::int16_t>(v), list.vehicleCount,
                                                       list.records.at(static_cast<std::size_t>(v)),
                                                       figures[static_cast<std::size_t>(v - 1)],
                                                       language == ReportLanguage::Afrikaans}));
    return rows;
}

std::vector<ReportRecord>
companyCarReportRows(CompanyCarList& list, ReportLanguage language,
                     const CalculatorModel<CompanyCarRecord, CompanyCarVehicleFigures>& vehicle) {
    const std::vector<CompanyCarPrintFigures> figures = Prin(list);
    // The address comparison sends the built-in model to the cached declaration; any other model
    // gets a declaration built for this call only.
    if (&vehicle == &companyCarVehicleModel())
        return compcarRows(list, figures, language);
    return compcarRows(list, figures, language, compcarReport(vehicle));
}

} // namespace kalvino
