#pragma once

#include "engine/car/travel_inputs.hpp"
#include "engine/model/refusal.hpp"
#include "engine/tax/money.hpp"

namespace kalvino {

inline constexpr const char* kSinglePaymentMessage =
    "Only one amount for either Wear & Tear or Lease payments will be accepted";
inline constexpr const char* kSinglePaymentTitle = "Single Payment";
inline constexpr const char* kNegativePaymentMessage = "a negative amount is not taken; enter 0 or more";
// The keys of the two amounts, which the own car declares and the refusals name.
inline constexpr const char* kWearAndTearKey = "wear_and_tear";
inline constexpr const char* kLeaseKey = "lease";

// A new wear-and-tear amount typed for a travel allowance vehicle. Wear and tear and lease
// payments are two ways of claiming the cost of the same car, so only one may be positive:
// a positive amount while lease payments are positive is refused (kWearAndTearKey) and
// the field goes back to 0, which is stored. 0 is stored; a negative amount is not (the
// vehicle keeps its last amount).
Check enterWearAndTear(TravelVehicle& vehicle, Money value);

// The same for a new lease-payments amount (kLeaseKey) against wear and tear.
Check enterLeasePayments(TravelVehicle& vehicle, Money value);

// Both amounts of one record (a saved calculation, a batch line) into a vehicle that holds
// neither yet. A negative amount, which the field never stores, is refused rather than read as
// 0; both positive is refused naming wear and tear, with the window's message.
Check enterSinglePayments(TravelVehicle& vehicle, Money wearAndTear, Money lease);

} // namespace kalvino
