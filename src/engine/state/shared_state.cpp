#include "engine/state/shared_state.hpp"

namespace kalvino {

void resetSharedState(SharedState& state) {
    // Both vehicles, every amount and flag of them, the working copy and the outputs go to 0;
    // the four cost-inclusion flags go back to ticked.
    state.travel = TravelState{};
    state.carAllowance = CarAllowanceInputs{};
    state.carComparison = CarComparisonInputs{};
    state.companyHouse = CompanyHouseState{};

    // The vehicles typed in stay in the list; the next opening of the company car window
    // starts from an empty count, so only the template at position 0 is used again.
    CompanyCarList& cars = state.companyCars;
    cars.vehicleCount = 0;
    cars.currentIndex = 0;
    cars.vehicleNumberShown = 0;
    cars.loaded = 0;
    cars.PublishedTotalAdjustment = 0;
    cars.LastTrueInclusion = 0;
}

} // namespace kalvino
