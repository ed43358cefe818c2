/*
 * Lays out the compcar report as one record of columns, each read from a CompanyCarReportRow
 * holding the vehicle's stored record, its print figures, its number, the vehicle count and the
 * language. companyCarReportRows gets the figures from Prin and hands them to compcarRows, which
 * checks there is one set per vehicle and builds a row for each vehicle in turn. Stored records
 * are indexed from 1, figures from 0.
 */
#include "engine/vehicle/company_car_report.hpp"

#include "engine/tax/daydate.hpp"

#include <algorithm>
#include <stdexcept>

namespace kalvino {

namespace {

using S = CompanyCarReportRow;
using Column = ReportColumn<S>;
using R = CompanyCarRecord;
using F = CompanyCarPrintFigures;

template <auto Member> Column recordText(const char* field) {
    return {field, FieldType::Text, [](const S& s, std::size_t) { return FieldValue{s.record.*Member}; }};
}
// The member is cast to double whatever its stored type, so whole amounts and distances print as
// Double columns.
template <auto Member> Column recordNumber(const char* field) {
    return {field, FieldType::Double,
            [](const S& s, std::size_t) { return FieldValue{static_cast<double>(s.record.*Member)}; }};
}
template <auto Member> Column printed(const char* field) {
    return {field, FieldType::Double,
            [](const S& s, std::size_t) { return FieldValue{static_cast<double>(s.figures.*Member)}; }};
}
// A flag's text in the chosen language; a value other than 0 or 1 writes nothing.
template <auto Member> Column yesNo(const char* field) {
    return {field, FieldType::Text,
            [](const S& s, std::size_t) {
                // For example, a stored 1 gives "Ja" in an Afrikaans row, and 0 gives "No" in an
                // English one.
                return FieldValue{std::string(s.record.*Member == 1 ? (s.afrikaans ? "Ja" : "Yes")
                                                                    : (s.afrikaans ? "Nee" : "No"))};
            },
            [](const S& s) { return s.record.*Member == 0 || s.record.*Member == 1; }};
}
// Dates are written as text through formatDayDate, not as numbers.
template <auto Member> Column date(const char* field) {
    return {field, FieldType::Text,
            [](const S& s, std::size_t) { return FieldValue{formatDayDate(s.record.*Member)}; }};
}

} // namespace

const ReportDeclaration<CompanyCarReportRow>& compcarReport() {
    // Built on the first call only; every row of every print shares this declaration.
    static const ReportDeclaration<S> report{
        {0,
         {{"CarNum", FieldType::Int16, [](const S& s, std::size_t) { return FieldValue{s.number}; }},
          {"CMVMaxNum", FieldType::Int16, [](const S& s, std::size_t) { return FieldValue{s.count}; }},
          recordText<&R::CCRegNumber>("CCRegNumber"),
          recordText<&R::CCMake>("CCMake"),
          recordText<&R::CCModel>("CCModel"),
          recordNumber<&R::CCPrice>("CCPrice"),
          yesNo<&R::MaintIncluded>("MaintIncluded"),
          printed<&F::days>("CCMonths"), // the days of use, whatever the column's name says
          recordNumber<&R::EndMileage>("EndMileage"),
          recordNumber<&R::StartMileage>("StartMileage"),
          recordNumber<&R::TotalDistance>("TotalDistance"),
          recordNumber<&R::BusDistance>("BusDistance"),
          recordNumber<&R::ActualExpEmployee>("ActualExpEmployee"),
          yesNo<&R::SARSTable>("SARSTable"),
          recordNumber<&R::FuelReimbEmployer>("FuelReimbEmployer"),
          recordNumber<&R::EmpPaidInsurance>("EmpPaidInsurance"),
          recordNumber<&R::EmpPaidLicence>("EmpPaidLicence"),
          recordNumber<&R::EmpPaidMaintenance>("EmpPaidMaintenance"),
          recordNumber<&R::Actual3802>("Actual3802"),
          recordNumber<&R::AdjustTaxableInc>("AdjustTaxableInc"),
          printed<&F::PrivateDistance>("PrivateDistance"),
          printed<&F::TrueInclusion>("TrueInclusion"),
          recordNumber<&R::FuelComponent>("FuelComponent"),
          printed<&F::FuelClaim>("Arr_FuelClaim"),
          printed<&F::TotAddExpense>("TotAddExpense"),
          printed<&F::FuelExp>("FuelExp"),
          yesNo<&R::BussMilage>("BussMilage"),
          recordText<&R::YearOfManfact>("YearOfManfact"),
          date<&R::CCStartDate>("CCStartDate"),
          date<&R::CCEndDate>("CCEndDate")}},
    };
    return report;
}

std::vector<ReportRecord> compcarRows(const CompanyCarList& list,
                                      const std::vector<CompanyCarPrintFigures>& figures,
                                      ReportLanguage language) {
    // A negative vehicle count is treated as 0, so it needs an empty figures list; a count of 3
    // needs exactly 3 sets of figures, and any other size throws before a row is built.
    if (figures.size() != static_cast<std::size_t>(std::max<std::int16_t>(list.vehicleCount, 0)))
        throw std::invalid_argument("the print figures do not match the vehicle list");
    std::vector<ReportRecord> rows;
    // Vehicle v reads records.at(v) and figures[v - 1], so vehicle 1 pairs records[1] with
    // figures[0]; at() throws if the records hold fewer than count + 1 entries.
    for (int v = 1; v <= list.vehicleCount; ++v)
        rows.push_back(declaredReport(compcarReport(), S{static_cast<std::int16_t>(v), list.vehicleCount,
                                                         list.records.at(static_cast<std::size_t>(v)),
                                                         figures[static_cast<std::size_t>(v - 1)],
                                                         language == ReportLanguage::Afrikaans}));
    return rows;
}

std::vector<ReportRecord> companyCarReportRows(CompanyCarList& list, ReportLanguage language) {
    // The figures are made afresh by Prin on each call, then matched one to one with the vehicles.
    const std::vector<CompanyCarPrintFigures> figures = Prin(list);
    return compcarRows(list, figures, language);
}

} // namespace kalvino
