/*
 * Keeps wear and tear and lease payments from both being positive, checking one amount as typed or
 * both together from a record.
 */
#include "engine/car/single_payment.hpp"

#include <utility>

namespace kalvino {

namespace {

Check enterSinglePayment(Money& amount, Money other, Money value, const char* key) {
    if (value > 0 && other > 0) {
        // The refused amount is reset to 0 rather than left at its previous value.
        amount = 0;
        return Refusal{key, kSinglePaymentMessage, kSinglePaymentTitle};
    }
    // A negative value passes without a refusal but is not stored.
    if (value >= 0)
        amount = value;
    return std::nullopt;
}

} // namespace

Check enterWearAndTear(TravelVehicle& vehicle, Money value) {
    return enterSinglePayment(vehicle.wearAndTear, vehicle.leasePayments, value, kWearAndTearKey);
}

Check enterLeasePayments(TravelVehicle& vehicle, Money value) {
    return enterSinglePayment(vehicle.leasePayments, vehicle.wearAndTear, value, kLeaseKey);
}

Check enterSinglePayments(TravelVehicle& vehicle, Money wearAndTear, Money lease) {
    for (const auto& [key, amount] : {std::pair{kWearAndTearKey, wearAndTear}, std::pair{kLeaseKey, lease}})
        if (amount < 0)
            return Refusal{key, kNegativePaymentMessage, kSinglePaymentTitle};
    // Lease is entered first, so when both are positive, wear and tear meets a positive lease and
    // is refused under kWearAndTearKey.
    if (Check refused = enterLeasePayments(vehicle, lease))
        return refused;
    return enterWearAndTear(vehicle, wearAndTear);
}

} // namespace kalvino
