#include "engine/vehicle/company_car_fields.hpp"

namespace kalvino {

const std::vector<CompanyCarWholeField>& companyCarWholeFields() {
    using R = CompanyCarRecord;
    static const std::vector<CompanyCarWholeField> fields{
        {"price", "numCCPrice", &R::CCPrice, true},
        {"end_mileage", "numEndMileage", &R::EndMileage, true},
        {"start_mileage", "numStartMileage", &R::StartMileage, true},
        {"total_distance", "numTotalDistance", &R::TotalDistance, true},
        {"business_distance", "numBusDistance", &R::BusDistance, true},
        {"actual_fuel", "numActualExpEmployee", &R::ActualExpEmployee, true},
        {"fuel_reimbursed", "numFuelReimbEmployer", &R::FuelReimbEmployer, true},
        {"insurance", "numEmpPaidInsurance", &R::EmpPaidInsurance, true},
        {"licence", "numEmpPaidLicence", &R::EmpPaidLicence, true},
        {"maintenance", "numEmpPaidMaintenance", &R::EmpPaidMaintenance, true},
        {"code_3802", "numActual3802", &R::Actual3802, true},
    };
    return fields;
}

const std::vector<CompanyCarFlagField>& companyCarFlagFields() {
    using R = CompanyCarRecord;
    static const std::vector<CompanyCarFlagField> fields{
        // A new vehicle keeps no log book and no SARS table until the clerk ticks them.
        {"maintenance_plan", "chkMaintIncluded", &R::MaintIncluded, true},
        {"log_book", "chkBussMilage", &R::BussMilage, false},
        {"sars_table", "chkSARSTable", &R::SARSTable, false},
    };
    return fields;
}

const std::vector<CompanyCarTextField>& companyCarTextFields() {
    using R = CompanyCarRecord;
    static const std::vector<CompanyCarTextField> fields{
        {"registration", "txtCCRegNumber", &R::CCRegNumber, 10, true},
        {"make", "txtCCMake", &R::CCMake, 25, true},
        {"model", "txtCCModel", &R::CCModel, 25, true},
        {"year", "txtYearOfManfact", &R::YearOfManfact, 25, false},
    };
    return fields;
}

} // namespace kalvino
