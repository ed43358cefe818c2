/*
 * Keeps wear and tear and lease payments from both being positive: a positive entry while the
 * other is positive sets the entered amount to 0 and returns a refusal under its key.
 */
#include "engine/travel/single_payment.hpp"

namespace kalvino {

namespace {

Check enterSinglePayment(Money& amount, Money other, Money value, const char* key) {
    if (value > 0 && other > 0) {
        amount = 0;
        return Refusal{key, kSinglePaymentMessage, kSinglePaymentTitle};
    }
    // Negative entries are ignored.
    if (value >= 0)
        amount = value;
    return std::nullopt;
}

} // namespace

Check enterWearAndTear(TravelVehicle& vehicle, Money value) {
    return enterSinglePayment(vehicle.wearAndTear, vehicle.leasePayments, value, "wear_and_tear");
}

Check enterLeasePayments(TravelVehicle& vehicle, Money value) {
    return enterSinglePayment(vehicle.leasePayments, vehicle.wearAndTear, value, "lease");
}

} // namespace kalvino
