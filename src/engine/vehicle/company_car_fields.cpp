#include "engine/vehicle/company_car_fields.hpp"

namespace kalvino {

const std::vector<CompanyCarWholeField>& companyCarWholeFields() {
    using R = CompanyCarRecord;
    static const std::vector<CompanyCarWholeField> fields{
        {"price", "numCCPrice", &R::CCPrice},
        {"end_mileage", "numEndMileage", &R::EndMileage},
        {"start_mileage", "numStartMileage", &R::StartMileage},
        {"total_distance", "numTotalDistance", &R::TotalDistance},
        {"business_distance", "numBusDistance", &R::BusDistance},
        {"actual_fuel", "numActualExpEmployee", &R::ActualExpEmployee},
        {"fuel_reimbursed", "numFuelReimbEmployer", &R::FuelReimbEmployer},
        {"insurance", "numEmpPaidInsurance", &R::EmpPaidInsurance},
        {"licence", "numEmpPaidLicence", &R::EmpPaidLicence},
        {"maintenance", "numEmpPaidMaintenance", &R::EmpPaidMaintenance},
        {"code_3802", "numActual3802", &R::Actual3802},
    };
    return fields;
}

const std::vector<CompanyCarFlagField>& companyCarFlagFields() {
    using R = CompanyCarRecord;
    static const std::vector<CompanyCarFlagField> fields{
        {"maintenance_plan", "chkMaintIncluded", &R::MaintIncluded},
        {"log_book", "chkBussMilage", &R::BussMilage},
        {"sars_table", "chkSARSTable", &R::SARSTable},
    };
    return fields;
}

const std::vector<CompanyCarTextField>& companyCarTextFields() {
    using R = CompanyCarRecord;
    static const std::vector<CompanyCarTextField> fields{
        {"registration", "txtCCRegNumber", &R::CCRegNumber, 10},
        {"make", "txtCCMake", &R::CCMake, 25},
        {"model", "txtCCModel", &R::CCModel, 25},
        {"year", "txtYearOfManfact", &R::YearOfManfact, 25},
    };
    return fields;
}

} // namespace kalvino
