/*
 * Helpers for an own car in travel: a single-payments check, placing the car in a travel state's
 * slot, and lasting names for amount controls.
 */
#include "engine/vehicle/own_car.hpp"

#include "engine/travel/single_payment.hpp"

#include <deque>
#include <mutex>

namespace kalvino {

Check checkSinglePayments(const TravelVehicle& vehicle) {
    TravelVehicle entered = vehicle;
    // The copy has both amounts zeroed, and the originals go in apart, so enterSinglePayments sees
    // them only as the entered single payments.
    entered.wearAndTear = 0;
    entered.leasePayments = 0;
    return enterSinglePayments(entered, vehicle.wearAndTear, vehicle.leasePayments);
}

TravelState travelStateWith(const OwnCar& car, VehicleSlot slot) {
    TravelState travel;
    // CarAllowance fills slot 1; any other slot fills slot 3.
    if (slot == VehicleSlot::CarAllowance) {
        travel.slot1 = car.vehicle;
        travel.slot1Costs = car.costs;
    } else {
        travel.slot3 = car.vehicle;
        travel.slot3Costs = car.costs;
    }
    return travel;
}

namespace detail {

const char* amountControl(int number) {
    static std::mutex guard;
    // A deque keeps its elements in place as it grows, so a returned pointer, such as the one to
    // "silgEdit3", stays valid; each name is stored once.
    static std::deque<std::string> names;
    const std::string name = "silgEdit" + std::to_string(number);
    const std::lock_guard<std::mutex> lock(guard);
    for (const std::string& known : names)
        if (known == name)
            return known.c_str();
    return names.emplace_back(name).c_str();
}

} // namespace detail

} // namespace kalvino
