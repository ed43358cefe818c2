#pragma once

#include "engine/car/company_car.hpp"
#include "engine/car/company_car_fields.hpp"
#include "engine/model/report_columns.hpp"
#include "engine/report/report_record.hpp"

#include <vector>

namespace kalvino {

// What one vehicle's row of the compcar table is written from: its number and the count, its
// record as Prin left it, the figures Prin computed for it, and the language of the flags' texts.
struct CompanyCarReportRow {
    std::int16_t number;
    std::int16_t count;
    const CompanyCarRecord& record;
    const CompanyCarPrintFigures& figures;
    bool afrikaans;
};

// A vehicle's row and the compcar table's columns, declared once: the report fields of the
// vehicle's declared inputs, then the figures a print computes. The table's are the built-in
// declaration's.
ReportDeclaration<CompanyCarReportRow>
compcarReport(const CalculatorModel<CompanyCarRecord, CompanyCarVehicleFigures>& vehicle);
const ReportDeclaration<CompanyCarReportRow>& compcarReport();

// The rows of the compcar report table, one per vehicle in list order, from the records as
// Prin left them and the figures it computed for this print. Yes/No (Ja/Nee in Afrikaans)
// stand for the three flags; a flag holding anything else leaves its column unassigned.
std::vector<ReportRecord> compcarRows(const CompanyCarList& list,
                                      const std::vector<CompanyCarPrintFigures>& figures,
                                      ReportLanguage language,
                                      const ReportDeclaration<CompanyCarReportRow>& report = compcarReport());

// What a print of the company car list writes: every vehicle recomputed by Prin (which also
// brings each record's stored figures up to date), then its row as the declaration the vehicles
// were entered by has it.
std::vector<ReportRecord> companyCarReportRows(
    CompanyCarList& list, ReportLanguage language,
    const CalculatorModel<CompanyCarRecord, CompanyCarVehicleFigures>& vehicle = companyCarVehicleModel());

} // namespace kalvino
