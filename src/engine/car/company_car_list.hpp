#pragma once

#include "engine/car/company_car.hpp"
#include "engine/car/company_car_fields.hpp"
#include "engine/model/refusal.hpp"
#include "engine/tax/daydate.hpp"

#include <optional>
#include <string>

namespace kalvino {

// The company car window's vehicle list as a clerk works it. The list lives in shared state for
// the whole run; `shown` is what the window's result fields show, which each operation
// recomputes where the window does. Showing a vehicle applies the SARS box rule to its record.

// Opening the window: vehicle 1 shown and computed, or, with no vehicles, the template record
// (the list cut back to it, its log-book flag, SARS flag and dates back to their defaults).
// The result fields start empty, as on a new window.
void openCompanyCars(CompanyCarList& list, CompanyCarResult& shown);

// "&Add": finishes the vehicle being left and starts a new last vehicle that takes the
// registration, make, model, amounts, distances and maintenance flag typed into the template (the
// inputs `takenByAdd` of the declaration the window was built from), with the default dates, no
// log book and no SARS table. Does nothing when the vehicle shown has no registration number, or
// when the count cannot grow further; returns whether it added.
bool addCompanyCar(CompanyCarList& list, CompanyCarResult& shown,
                   const std::vector<InputField<CompanyCarRecord>>& inputs = companyCarVehicleModel().inputs);

// "&Back" and "&Forward": finish the vehicle being left, move one vehicle (from vehicle 1 back
// to the last, from the last forward to vehicle 1) and compute the one now shown.
void backCompanyCar(CompanyCarList& list, CompanyCarResult& shown);
void forwardCompanyCar(CompanyCarList& list, CompanyCarResult& shown);

// "&Delete": removes the vehicle shown without asking; later vehicles move down one place, the
// template is blank again and vehicle 1 (or, with none left, the template) is shown and
// computed. The published total becomes the new total. Does nothing on an empty list.
void deleteCompanyCar(CompanyCarList& list, CompanyCarResult& shown);

// "&Calculate": computes the vehicle shown and publishes the total adjustment.
void calculateCompanyCar(CompanyCarList& list, CompanyCarResult& shown);

// The hidden "&Transfer adjustment to taxable income ": publishes the total shown.
void transferCompanyCarTotal(CompanyCarList& list, const CompanyCarResult& shown);

// The SARS box of the vehicle shown. Ticking it clears the actual fuel expenses for good;
// clearing it shows no fuel component.
void setSarsTable(CompanyCarList& list, CompanyCarResult& shown, bool ticked);

// "Full use of Company Car :  Vehicle number 2 of 3"
std::string companyCarCaption(const CompanyCarList& list);

// What the car comparison imports: the current vehicle's price and the latest true inclusion.
struct CompanyCarImport {
    Money price = 0;
    Money trueInclusion = 0;
};
CompanyCarImport companyCarImport(const CompanyCarList& list);

// Dates of use. A start date must lie from 01/03/2011 to the vehicle's end date, an end date
// from its start date to 29/02/2012; nothing stands for text that is not a date. A refused
// date stays as it was while the window is visible and goes back to its default otherwise. An
// end date before the start date is still pending (DateErrorPending) until the end date field
// loses the focus.
Check enterStartDate(CompanyCarList& list, std::optional<DayDate> start, bool windowVisible);
Check enterEndDate(CompanyCarList& list, std::optional<DayDate> end, bool windowVisible);
void endDateLeft(CompanyCarList& list);

// One vehicle's dates in the batch calculator: the start in the tax year, the end from the
// start to 29/02/2012.
Check checkCompanyCarDates(const CompanyCarRecord& vehicle);

// Closing the window: refused while an end date before the start date is pending; otherwise
// the vehicle shown is computed once more (the list stays in shared state).
inline const std::string kCompanyCarDatesMessage =
    std::string("The dates entered are not correct please enter a dates between ") + year2012::kFirstDayText +
    " and " + year2012::kLastDayText;
Check closeCompanyCars(CompanyCarList& list, CompanyCarResult& shown);

// The day-count field's own check of a typed entry (it is read-only, and the day counts a
// calculation puts there are never checked): 1 to 12, else refused and 12 put in its place.
inline constexpr const char* kPeriodOfUseMessage = "The period of use may only be between 1 and 12 months";
inline constexpr const char* kPeriodOfUseTitle = "Incorrect period of use!";
inline constexpr double kPeriodOfUseReplacement = 12;
Check checkTypedPeriodOfUse(double months);

} // namespace kalvino
