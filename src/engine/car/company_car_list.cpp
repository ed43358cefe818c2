/*
 * Drives the company car window's list of vehicles: opening, adding, moving back and forward,
 * deleting, computing and closing, together with the checks on the dates of use. Each operation
 * works on the record at currentIndex and keeps vehicleCount, currentIndex and vehicleNumberShown
 * in step, with position 0 as the template. Before leaving a vehicle the code computes it with
 * NEW_FBCCCALC so that its stored adjustment is current, then shows and computes the next one.
 * PublishedTotalAdjustment changes only through delete, calculate and transferCompanyCarTotal.
 * DateErrorPending is set by a refused end date before the start, and closing is blocked until
 * endDateLeft clears it.
 */
#include "engine/car/company_car_list.hpp"

#include "engine/car/company_car_fields.hpp"

#include <algorithm>
#include <limits>

namespace kalvino {

namespace {

CompanyCarRecord& current(CompanyCarList& list) {
    // at throws std::out_of_range when currentIndex is negative or past the records, rather than
    // reading outside them.
    return list.records.at(static_cast<std::size_t>(list.currentIndex));
}

// Filling the window's fields from the current record. The fields write back into the record,
// so only the SARS box rule changes it: a ticked box clears the actual fuel expenses.
void showVehicle(CompanyCarList& list, CompanyCarResult& shown) {
    CompanyCarRecord& r = current(list);
    // A SARS value other than 0 or 1 is left alone; 1 clears the actual fuel expenses and 0 clears
    // the shown fuel component.
    if (r.SARSTable == 1 || r.SARSTable == 0)
        setSarsTable(list, shown, r.SARSTable == 1);
    // Only these three figures come from the record; every other shown figure keeps its value
    // until the next run.
    shown.AdjustTaxableInc = r.AdjustTaxableInc;
    shown.TotalDistance = r.TotalDistance;
    shown.BusDistance = r.BusDistance;
}

// Back and Forward: the vehicle being left is finished, the other one shown and computed.
void moveTo(CompanyCarList& list, CompanyCarResult& shown, std::int16_t (*next)(const CompanyCarList&)) {
    // Computing the vehicle being left first stores its adjustment, so the total summed by the
    // second run includes it.
    NEW_FBCCCALC(list, shown);
    list.currentIndex = next(list);
    showVehicle(list, shown);
    list.vehicleNumberShown = list.currentIndex;
    NEW_FBCCCALC(list, shown);
}

// A vehicle started by Add takes what was typed into the template while the list was empty,
// as its fields' declaration says, but starts a tax year of its own.
CompanyCarRecord newVehicle(const CompanyCarRecord& typed,
                            const std::vector<InputField<CompanyCarRecord>>& inputs) {
    CompanyCarRecord r;
    // Text inputs go through getText and setText because their numeric get and set are null.
    for (const InputField<CompanyCarRecord>& f : inputs)
        if (!takenByAdd(f))
            continue;
        else if (f.setText)
            f.setText(r, f.getText(typed));
        else
            f.set(r, f.get(typed));
    return r;
}

Refusal incorrectDate(const char* key, std::string message) {
    return {key, std::move(message), kIncorrectDateTitle};
}

// The start date field allows 01/03/2011 up to the end date of the vehicle.
Check startDateRefusal(std::optional<DayDate> start, DayDate latest) {
    // A missing start is refused, and the upper bound is the earlier of the given latest date and
    // the tax year's last day.
    if (start && *start >= TaxYear::first && *start <= std::min(latest, TaxYear::last))
        return std::nullopt;
    return incorrectDate(kCarStartDateKey, startDateRangeMessage());
}

// The end date field allows the start date up to 29/02/2012; its message names the start date.
Check endDateRefusal(DayDate start, std::optional<DayDate> end) {
    // Example: a start of 01/06/2011 makes 01/06/2011 the earliest end; a start before the tax
    // year still lets the end begin at TaxYear::first.
    if (end && *end >= std::max(start, TaxYear::first) && *end <= TaxYear::last)
        return std::nullopt;
    return incorrectDate(kCarEndDateKey, endDateRangeMessage(formatDayDate(start)));
}

} // namespace

void openCompanyCars(CompanyCarList& list, CompanyCarResult& shown) {
    shown = CompanyCarResult{};
    if (list.vehicleCount < 1) {
        // After "&Initialise All" the old records are still there; only the template is kept.
        list.currentIndex = 0;
        list.vehicleNumberShown = 0;
        // Only the template's log book, dates and SARS box are reset; its other typed values stay
        // for the next Add.
        list.records.resize(1);
        list.vehicleCount = 0;
        CompanyCarRecord& blank = list.records[0];
        blank.BussMilage = 0;
        blank.CCStartDate = TaxYear::first;
        blank.CCEndDate = TaxYear::last;
        blank.SARSTable = 0;
        showVehicle(list, shown);
    } else {
        list.currentIndex = 1;
        showVehicle(list, shown);
        NEW_FBCCCALC(list, shown);
        list.vehicleNumberShown = 1;
    }
    list.loaded = 1;
}

bool addCompanyCar(CompanyCarList& list, CompanyCarResult& shown,
                   const std::vector<InputField<CompanyCarRecord>>& inputs) {
    // A vehicle with no registration number blocks Add, but the template does not, so the first
    // vehicle can be added to an empty list.
    if (current(list).CCRegNumber.empty() && list.currentIndex != 0)
        return false;
    if (list.vehicleCount == std::numeric_limits<std::int16_t>::max())
        return false;
    NEW_FBCCCALC(list, shown);
    const std::int16_t index = static_cast<std::int16_t>(list.vehicleCount + 1);
    // Example: a count of 2 gives index 3 and four records; any records left beyond the count are
    // dropped.
    list.records.resize(static_cast<std::size_t>(index) + 1);
    list.records[static_cast<std::size_t>(index)] = newVehicle(list.records[0], inputs);
    list.records[0].SARSTable = 0;
    list.vehicleCount = index;
    list.currentIndex = index;
    // This clears the fuel component the previous vehicle showed.
    setSarsTable(list, shown, false);
    list.vehicleNumberShown = index;
    NEW_FBCCCALC(list, shown);
    return true;
}

void backCompanyCar(CompanyCarList& list, CompanyCarResult& shown) {
    moveTo(list, shown, [](const CompanyCarList& l) -> std::int16_t {
        if (l.vehicleCount < 1 || l.vehicleNumberShown <= 0)
            return l.currentIndex;
        // Wraps around: with 3 vehicles, Back from 1 goes to 3.
        return l.currentIndex > 1 ? static_cast<std::int16_t>(l.currentIndex - 1) : l.vehicleCount;
    });
}

void forwardCompanyCar(CompanyCarList& list, CompanyCarResult& shown) {
    moveTo(list, shown, [](const CompanyCarList& l) -> std::int16_t {
        if (l.vehicleCount < 1 || l.vehicleNumberShown > l.vehicleCount)
            return l.currentIndex;
        // Wraps around: with 3 vehicles, Forward from 3 goes to 1.
        return l.currentIndex < l.vehicleCount ? static_cast<std::int16_t>(l.currentIndex + 1)
                                               : std::int16_t{1};
    });
}

void deleteCompanyCar(CompanyCarList& list, CompanyCarResult& shown) {
    // Only a vehicle can be deleted: the template of an empty list is not one.
    if (list.vehicleCount < 1 || list.currentIndex < 1 || list.currentIndex > list.vehicleCount)
        return;
    list.records.erase(list.records.begin() + list.currentIndex);
    list.vehicleCount = static_cast<std::int16_t>(list.vehicleCount - 1);
    list.records.resize(static_cast<std::size_t>(list.vehicleCount) + 1);
    // The template is cleared completely, so anything typed into it before is lost.
    list.records[0] = CompanyCarRecord{};
    list.currentIndex = 1;
    list.vehicleNumberShown = 1;
    if (list.vehicleCount < 1) {
        list.currentIndex = 0;
        list.vehicleNumberShown = 0;
        list.PublishedTotalAdjustment = 0;
    }
    showVehicle(list, shown);
    NEW_FBCCCALC(list, shown);
    list.PublishedTotalAdjustment = shown.TotalAdjustment;
}

void calculateCompanyCar(CompanyCarList& list, CompanyCarResult& shown) {
    NEW_FBCCCALC(list, shown);
    transferCompanyCarTotal(list, shown);
}

void transferCompanyCarTotal(CompanyCarList& list, const CompanyCarResult& shown) {
    list.PublishedTotalAdjustment = shown.TotalAdjustment;
}

void setSarsTable(CompanyCarList& list, CompanyCarResult& shown, bool ticked) {
    CompanyCarRecord& r = current(list);
    if (ticked) {
        r.SARSTable = 1;
        // Unticking clears only the shown fuel component, not the record's FuelComponent.
        r.ActualExpEmployee = 0;
    } else {
        r.SARSTable = 0;
        shown.FuelComponent = 0;
    }
}

std::string companyCarCaption(const CompanyCarList& list) {
    // Example: "Full use of Company Car :  Vehicle number 2 of 3", with two spaces after the
    // colon.
    return "Full use of Company Car : " + std::string(" Vehicle number ") +
           std::to_string(list.vehicleNumberShown) + " of " + std::to_string(list.vehicleCount);
}

CompanyCarImport companyCarImport(const CompanyCarList& list) {
    // The true inclusion is that of the latest run, whichever vehicle it computed.
    return {list.records.at(static_cast<std::size_t>(list.currentIndex)).CCPrice, list.LastTrueInclusion};
}

Check enterStartDate(CompanyCarList& list, std::optional<DayDate> start, bool windowVisible) {
    CompanyCarRecord& r = current(list);
    Check refused = startDateRefusal(start, r.CCEndDate);
    // A refused start keeps the old date while the window is visible, and falls back to the tax
    // year's first day when it is hidden.
    if (!refused)
        r.CCStartDate = *start;
    else if (!windowVisible)
        r.CCStartDate = TaxYear::first;
    return refused;
}

Check enterEndDate(CompanyCarList& list, std::optional<DayDate> end, bool windowVisible) {
    CompanyCarRecord& r = current(list);
    Check refused = endDateRefusal(r.CCStartDate, end);
    if (!refused) {
        r.CCEndDate = *end;
        return refused;
    }
    // Only an end before the start sets the flag; a missing end, or one past the tax year, is
    // refused without setting it.
    if (end && *end < r.CCStartDate)
        list.DateErrorPending = 1;
    if (!windowVisible)
        r.CCEndDate = TaxYear::last;
    return refused;
}

void endDateLeft(CompanyCarList& list) {
    list.DateErrorPending = 0;
}

Check checkCompanyCarDates(const CompanyCarRecord& vehicle) {
    // The start is checked only against the tax year's end, so a start after the end is reported
    // by the end date check.
    if (Check refused = startDateRefusal(vehicle.CCStartDate, TaxYear::last))
        return refused;
    return endDateRefusal(vehicle.CCStartDate, vehicle.CCEndDate);
}

Check closeCompanyCars(CompanyCarList& list, CompanyCarResult& shown) {
    if (list.DateErrorPending == 1)
        return incorrectDate(kCarStartDateKey, kCompanyCarDatesMessage);
    NEW_FBCCCALC(list, shown);
    return std::nullopt;
}

Check checkTypedPeriodOfUse(double months) {
    // Example: 1 and 12 pass, while 0.5, 13 and NaN are refused.
    if (months >= 1 && months <= 12)
        return std::nullopt;
    return Refusal{kCarDaysKey, kPeriodOfUseMessage, kPeriodOfUseTitle};
}

} // namespace kalvino
