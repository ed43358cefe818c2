/*
 * Computes the taxable value of employer-provided housing from the salary, rooms, furnishing,
 * power and rent, and supplies the report row and file for printing it.
 */
#include "engine/house/company_house.hpp"

#include "engine/house/company_house_model.hpp"
#include "engine/report/report_text.hpp"
#include "engine/tax/year_2012.hpp"

namespace kalvino {

namespace {

constexpr std::int16_t kFurnished = 2;
constexpr std::int16_t kPaidByEmployer = 2;

// The first R 20 000 of the salary is left out of the accommodation's value.
constexpr Money kSalaryAbatement = year2012::kAccommodationRemunerationOffset;

} // namespace

// Both ends count: 1 and 12 pass, while 0.5 and 13 are refused.
Check checkHouseMonths(double months) {
    if (months >= 1 && months <= 12)
        return std::nullopt;
    return Refusal{kHouseMonthsKey, kHouseMonthsMessage, kHouseMonthsTitle};
}

void RACCCALC(CompanyHouseState& h) {
    h.rate = year2012::kAccommodationFactor;
    if (h.rooms > year2012::kAccommodationLargerAboveRooms &&
        (h.accommodation == kFurnished || h.fuelPower == kPaidByEmployer))
        h.rate = year2012::kAccommodationFactorLarger;
    // Furnished together with power paid by the employer overrides the larger-house rate whatever
    // the room count.
    if (h.accommodation == kFurnished && h.fuelPower == kPaidByEmployer)
        h.rate = year2012::kAccommodationFactorFurnishedAndPower;
    // For example, a salary of 100 000 at 0.15 for 6 months with 2 000 rent gives (100 000 − 20
    // 000) × 0.15 × 0.5 − 2 000 = 4 000.
    h.taxableAmount = (h.salary - kSalaryAbatement) * h.rate * (h.months / 12) - h.rent;
}

Money shownTaxableAmount(const CompanyHouseState& house) {
    return house.taxableAmount >= 0 ? house.taxableAmount : 0;
}

ReportRecord companyHouseReportRecord(const CompanyHouseState& h, const std::string& employee,
                                      ReportLanguage language) {
    return declaredReportRecord(companyHouseModel(), h, {h.rate, h.taxableAmount, shownTaxableAmount(h)},
                                employee, language);
}

const char* companyHouseReportFile(ReportLanguage language) {
    return inLanguage(language, "comphosE.rpt", "comphosA.rpt");
}

} // namespace kalvino
