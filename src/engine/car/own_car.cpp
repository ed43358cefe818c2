#include "engine/car/own_car.hpp"

#include "engine/car/single_payment.hpp"

namespace kalvino {

Check checkSinglePayments(const TravelVehicle& vehicle) {
    TravelVehicle entered = vehicle;
    entered.wearAndTear = 0;
    entered.leasePayments = 0;
    return enterSinglePayments(entered, vehicle.wearAndTear, vehicle.leasePayments);
}

TravelState travelStateWith(const OwnCar& car, VehicleSlot slot) {
    TravelState travel;
    keepOwnCar(travel, slot, car);
    return travel;
}

OwnCar ownCarIn(const TravelState& travel, VehicleSlot slot) {
    if (slot == VehicleSlot::CarAllowance)
        return {travel.slot1, travel.slot1Costs};
    return {travel.slot3, travel.slot3Costs};
}

void keepOwnCar(TravelState& travel, VehicleSlot slot, const OwnCar& car) {
    (slot == VehicleSlot::CarAllowance ? travel.slot1 : travel.slot3) = car.vehicle;
    (slot == VehicleSlot::CarAllowance ? travel.slot1Costs : travel.slot3Costs) = car.costs;
}

} // namespace kalvino
