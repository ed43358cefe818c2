#include "engine/vehicle/company_car_report.hpp"

#include "engine/tax/daydate.hpp"

#include <algorithm>
#include <stdexcept>

namespace kalvino {

namespace {

// A flag's text in the chosen language; a value other than 0 or 1 writes nothing.
void yesNo(ReportRecord& row, const char* column, std::int16_t flag, bool afrikaans) {
    if (flag == 1)
        row.text(column, afrikaans ? "Ja" : "Yes");
    else if (flag == 0)
        row.text(column, afrikaans ? "Nee" : "No");
}

} // namespace

std::vector<ReportRecord> compcarRows(const CompanyCarList& list,
                                      const std::vector<CompanyCarPrintFigures>& figures,
                                      ReportLanguage language) {
    if (figures.size() != static_cast<std::size_t>(std::max<std::int16_t>(list.vehicleCount, 0)))
        throw std::invalid_argument("the print figures do not match the vehicle list");
    const bool afrikaans = language == ReportLanguage::Afrikaans;
    std::vector<ReportRecord> rows;
    for (std::int16_t v = 1; v <= list.vehicleCount; ++v) {
        const CompanyCarRecord& r = list.records.at(static_cast<std::size_t>(v));
        const CompanyCarPrintFigures& f = figures[static_cast<std::size_t>(v - 1)];
        ReportRecord row;
        row.int16("CarNum", v);
        row.int16("CMVMaxNum", list.vehicleCount);
        row.text("CCRegNumber", r.CCRegNumber);
        row.text("CCMake", r.CCMake);
        row.text("CCModel", r.CCModel);
        row.number("CCPrice", r.CCPrice);
        yesNo(row, "MaintIncluded", r.MaintIncluded, afrikaans);
        row.number("CCMonths", f.days); // the days of use, whatever the column's name says
        row.number("EndMileage", r.EndMileage);
        row.number("StartMileage", r.StartMileage);
        row.number("TotalDistance", r.TotalDistance);
        row.number("BusDistance", r.BusDistance);
        row.number("ActualExpEmployee", r.ActualExpEmployee);
        yesNo(row, "SARSTable", r.SARSTable, afrikaans);
        row.number("FuelReimbEmployer", r.FuelReimbEmployer);
        row.number("EmpPaidInsurance", r.EmpPaidInsurance);
        row.number("EmpPaidLicence", r.EmpPaidLicence);
        row.number("EmpPaidMaintenance", r.EmpPaidMaintenance);
        row.number("Actual3802", r.Actual3802);
        row.number("AdjustTaxableInc", r.AdjustTaxableInc);
        row.number("PrivateDistance", f.PrivateDistance);
        row.number("TrueInclusion", f.TrueInclusion);
        row.number("FuelComponent", r.FuelComponent);
        row.number("Arr_FuelClaim", f.FuelClaim);
        row.number("TotAddExpense", f.TotAddExpense);
        row.number("FuelExp", f.FuelExp);
        yesNo(row, "BussMilage", r.BussMilage, afrikaans);
        row.text("YearOfManfact", r.YearOfManfact);
        row.text("CCStartDate", formatDayDate(r.CCStartDate));
        row.text("CCEndDate", formatDayDate(r.CCEndDate));
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<ReportRecord> companyCarReportRows(CompanyCarList& list, ReportLanguage language) {
    const std::vector<CompanyCarPrintFigures> figures = Prin(list);
    return compcarRows(list, figures, language);
}

} // namespace kalvino
