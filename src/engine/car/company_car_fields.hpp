#pragma once

#include "engine/car/company_car.hpp"
#include "engine/model/calculator_model.hpp"

#include <vector>

namespace kalvino {

// The keys the window's own rules, the list's checks and "&Add" name beside the declaration: the
// registration number that opens a vehicle, its dates of use and the day count they give, the
// SARS fuel table against the actual fuel expenses with the fuel component it shows, and the log
// book and year a new vehicle does not take from the template.
inline constexpr const char* kCarRegistrationKey = "registration";
inline constexpr const char* kCarYearKey = "year";
inline constexpr const char* kCarStartDateKey = "start_date";
inline constexpr const char* kCarEndDateKey = "end_date";
inline constexpr const char* kCarDaysKey = "days";
inline constexpr const char* kCarLogBookKey = "log_book";
inline constexpr const char* kCarActualFuelKey = "actual_fuel";
inline constexpr const char* kCarSarsTableKey = "sars_table";
inline constexpr const char* kCarFuelComponentKey = "fuel_component";

// The inputs of one company car, declared once: kalvino-calc's keys (one vehicle's, or each of
// "vehicles"), the window's controls, Save / Open, and what "&Add" copies from the template all
// come from them. The figures of one vehicle are its results, in the order kalvino-calc writes
// them; the list of vehicles is its list of records, computed together with their total.
const CalculatorModel<CompanyCarRecord, CompanyCarVehicleFigures>& companyCarVehicleModel();

// The list of vehicles a record may hold under "vehicles", as many as the window's list counts,
// computed one after the other as a clerk adds them, with the total adjustment over them.
const RecordListField<CompanyCarRecord, CompanyCarVehicleFigures>& companyCarVehicles();

// Whether a vehicle started by "&Add" takes this input from what was typed into the template
// while the list was empty: a new vehicle keeps no log book and no SARS table until the clerk
// ticks them, names no year of manufacture, and starts a tax year of its own.
bool takenByAdd(const InputField<CompanyCarRecord>& f);

} // namespace kalvino
