#include "records/company_house_calculator.hpp"

#include "engine/vehicle/company_house.hpp"

#include <cmath>

namespace kalvino::records {

namespace {

// The window's check boxes as words: each pair sets its flag to 1 or 2, and neither ticked
// (the state after "&Initialise All") leaves it 0.
std::int16_t pairFlag(RecordReader& r, const std::string& key, const std::string& first,
                      const std::string& second) {
    const std::string chosen = r.choice(key, {first, second}, "");
    return chosen == first ? 1 : chosen == second ? 2 : 0;
}

Outcome computeHouse(RecordReader& r, const CalculatorEntry& entry) {
    CompanyHouseState house;
    house.salary = r.number("salary", 0);
    house.accommodation = pairFlag(r, "accommodation", "unfurnished", "furnished");
    house.fuelPower = pairFlag(r, "power", "self", "employer");
    house.rooms = r.number("rooms", 0);
    house.rent = r.number("rent", 0);
    // A whole year of occupation unless the record says otherwise.
    house.months = r.number("months", 12);
    const std::string employee = entry.report.table ? r.text("employee", "", 50) : std::string();
    r.finish();
    if (const Check refused = checkHouseMonths(house.months))
        throw RecordError(refused->key + ": " + refused->message);
    RACCCALC(house);
    if (!std::isfinite(house.taxableAmount))
        throw RecordError(
            "taxable_amount: the salary or the rent is too large to compute the taxable amount");

    Outcome out;
    out.results["rate"] = house.rate;
    out.results["taxable_amount"] = house.taxableAmount;
    out.results["shown_amount"] = shownTaxableAmount(house);
    if (entry.report.table)
        // The window prints in English only, whatever language is asked for.
        out.report =
            PrintedReport{employee, [house, employee](ReportLanguage) {
                              return companyHouseReportRecord(house, employee, ReportLanguage::English);
                          }};
    return out;
}

} // namespace

Calculator companyHouseCalculator(const CalculatorEntry& entry) {
    return entryCalculator(entry, {"rate", "taxable_amount", "shown_amount"}, computeHouse);
}

} // namespace kalvino::records
