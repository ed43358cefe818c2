/*
 * Checks that enterWearAndTear and enterLeasePayments store an amount on a TravelVehicle unless
 * the other of the two is already positive. In that case they return a Refusal carrying the
 * entered field's key, the message and the "Single Payment" title, and leave both amounts as they
 * were.
 */
#include "engine/car/single_payment.hpp"

#include <gtest/gtest.h>

namespace kalvino {
namespace {

enum class Entered { WearAndTear, Lease };

struct PaymentCase {
    const char* name;
    Money wearBefore, leaseBefore;
    Entered field;
    Money value;
    const char* refusedKey; // null when accepted
    Money wearAfter, leaseAfter;
};

// 0 is always stored, even beside a positive other amount, while a negative entry is neither
// stored nor refused.
TEST(SinglePayment, OnlyOneOfWearAndTearAndLeasePaymentsMayBePositive) {
    const PaymentCase cases[] = {
        {"wear and tear while leasing", 0, 2000, Entered::WearAndTear, 5000, "wear_and_tear", 0, 2000},
        {"lease while claiming wear and tear", 1000, 0, Entered::Lease, 3000, "lease", 1000, 0},
        {"wear and tear without a lease", 0, 0, Entered::WearAndTear, 5000, nullptr, 5000, 0},
        {"lease without wear and tear", 0, 700, Entered::Lease, 3000, nullptr, 0, 3000},
        {"0 is stored", 700, 0, Entered::WearAndTear, 0, nullptr, 0, 0},
        {"0 is stored while leasing", 0, 2000, Entered::WearAndTear, 0, nullptr, 0, 2000},
        {"a negative amount is not stored", 700, 0, Entered::WearAndTear, -50, nullptr, 700, 0},
        {"a negative lease is not stored", 0, 900, Entered::Lease, -1, nullptr, 0, 900},
    };
    for (const PaymentCase& c : cases) {
        SCOPED_TRACE(c.name);
        TravelVehicle v;
        v.wearAndTear = c.wearBefore;
        v.leasePayments = c.leaseBefore;
        // Check converts to false when the entry is accepted, as EXPECT_FALSE below relies on.
        const Check refused =
            c.field == Entered::WearAndTear ? enterWearAndTear(v, c.value) : enterLeasePayments(v, c.value);
        if (c.refusedKey)
            EXPECT_EQ(refused,
                      (Refusal{c.refusedKey,
                               "Only one amount for either Wear & Tear or Lease payments will be accepted",
                               "Single Payment"}));
        else
            EXPECT_FALSE(refused);
        EXPECT_EQ(v.wearAndTear, c.wearAfter);
        EXPECT_EQ(v.leasePayments, c.leaseAfter);
    }
}

} // namespace
} // namespace kalvino
