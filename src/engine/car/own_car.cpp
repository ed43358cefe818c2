/*
 * Two own-car helpers: a check that replays a record's single-payment amounts through the entry
 * rule, and a builder placing the car into a travel engine slot.
 */
#include "engine/car/own_car.hpp"

#include "engine/car/single_payment.hpp"

namespace kalvino {

Check checkSinglePayments(const TravelVehicle& vehicle) {
    TravelVehicle entered = vehicle;
    // Both amounts are zeroed because enterSinglePayments expects a vehicle holding neither, and
    // working on a copy leaves the caller's record untouched.
    entered.wearAndTear = 0;
    entered.leasePayments = 0;
    return enterSinglePayments(entered, vehicle.wearAndTear, vehicle.leasePayments);
}

TravelState travelStateWith(const OwnCar& car, VehicleSlot slot) {
    TravelState travel;
    (slot == VehicleSlot::CarAllowance ? travel.slot1 : travel.slot3) = car.vehicle;
    (slot == VehicleSlot::CarAllowance ? travel.slot1Costs : travel.slot3Costs) = car.costs;
    return travel;
}

} // namespace kalvino
