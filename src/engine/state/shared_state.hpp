#pragma once

#include "engine/car/car_allowance.hpp"
#include "engine/car/car_comparison.hpp"
#include "engine/car/company_car.hpp"
#include "engine/car/travel_inputs.hpp"
#include "engine/house/company_house.hpp"

#include <cstdint>
#include <filesystem>
#include <string>

namespace kalvino {

// What the running program shares between windows for its whole run.
// The app owns one and hands it to the windows; "&Initialise All" resets it with
// resetSharedState. A window that keeps inputs across openings keeps them here.
struct SharedState {
    TravelState travel;
    // The car allowance's inputs, its car with them.
    CarAllowanceInputs carAllowance;
    // The car comparison's inputs, its own car with them.
    CarComparisonInputs carComparison;
    CompanyHouseState companyHouse;
    CompanyCarList companyCars;

    // Where the next report goes: 0 the preview window, 1 the printer. Each print sets it first.
    std::int16_t ReportDestination = 0;
    // The language of the report texts: 0 English, 1 Afrikaans. Each print sets it first.
    std::int16_t PrintLanguage = 0;

    // Set once at start-up and never checked for existence there.
    std::filesystem::path helpFile;
    std::filesystem::path reportFeedDatabase;
    std::filesystem::path settingsDatabase;

    bool operator==(const SharedState&) const = default;
};

// Step 1 of "&Initialise All", and step 4 of start-up: every item of the reset table back
// to its value there. The paths, the print destination and language, the settings and the
// company car records themselves (and DateErrorPending, which the table does not name) keep
// their values.
void resetSharedState(SharedState& state);

} // namespace kalvino
