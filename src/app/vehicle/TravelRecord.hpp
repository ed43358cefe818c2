#pragma once

#include "app/ui/InputRecord.hpp"
#include "engine/state/shared_state.hpp"

#include <vector>

namespace kalvino::app {

// The own car of a travel allowance as a record holds it: the method, the costs included, the
// amounts and distances, wear and tear and lease payments. The car allowance window and the car
// comparison share these keys with kalvino-calc's travel and car-comparison calculators.
struct TravelInputs {
    TravelVehicle vehicle;
    CostInclusion costs;
};

const std::vector<RecordKey<TravelInputs>>& travelKeys();

// Reads the car's keys; wear and tear and lease payments are taken as the window takes them,
// so a record with both positive, or with a negative one, is refused naming the key.
void readTravelKeys(records::RecordReader& reader, TravelInputs& inputs);

} // namespace kalvino::app
