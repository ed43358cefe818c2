/*
 * Lists the record keys of an own car used for travel: three flags and eleven amounts, each tied
 * to its member of TravelInputs through a lambda. Reading uses these keys through the generic
 * readKeys first, then enters wear and tear and lease payments again through the same
 * single-payment rule the windows use.
 */
#include "app/vehicle/TravelRecord.hpp"

#include "engine/travel/single_payment.hpp"

namespace kalvino::app {

namespace {

template <typename Ref> RecordKey<TravelInputs> amount(const char* key, Ref ref) {
    return amountKey<TravelInputs>(key, ref);
}

} // namespace

const std::vector<RecordKey<TravelInputs>>& travelKeys() {
    // Built once, on the first call; every caller gets a reference to the same vector.
    static const std::vector<RecordKey<TravelInputs>> keys{
        flagKey<TravelInputs>(
            "accurate_records", [](auto& s) -> auto& { return s.vehicle.accurateRecord; }),
        flagKey<TravelInputs>(
            "include_fuel", [](auto& s) -> auto& { return s.costs.includeFuel; }),
        flagKey<TravelInputs>(
            "include_maintenance", [](auto& s) -> auto& { return s.costs.includeMaintenance; }),
        amount(
            "original_value", [](auto& s) -> auto& { return s.vehicle.originalValue; }),
        amount(
            "allowance", [](auto& s) -> auto& { return s.vehicle.allowanceReceived; }),
        amount(
            "close_km", [](auto& s) -> auto& { return s.vehicle.closeKm; }),
        amount(
            "open_km", [](auto& s) -> auto& { return s.vehicle.openKm; }),
        amount(
            "business_km", [](auto& s) -> auto& { return s.vehicle.businessKm; }),
        amount(
            "fuel", [](auto& s) -> auto& { return s.vehicle.fuelOil; }),
        amount(
            "repairs", [](auto& s) -> auto& { return s.vehicle.repairsMaintenance; }),
        amount(
            "insurance", [](auto& s) -> auto& { return s.vehicle.insuranceLicence; }),
        amount(
            "other_expenses", [](auto& s) -> auto& { return s.vehicle.otherExpenses; }),
        amount(
            "wear_and_tear", [](auto& s) -> auto& { return s.vehicle.wearAndTear; }),
        amount(
            "lease", [](auto& s) -> auto& { return s.vehicle.leasePayments; })};
    return keys;
}

void readTravelKeys(records::RecordReader& reader, TravelInputs& inputs) {
    readKeys(reader, travelKeys(), inputs);
    TravelVehicle& v = inputs.vehicle;
    const Money wearAndTear = v.wearAndTear;
    const Money lease = v.leasePayments;
    // Both amounts are cleared and then entered again together, so the rule judges only the two
    // values the record holds, not whatever readKeys already stored.
    v.wearAndTear = 0;
    v.leasePayments = 0;
    // A refusal carries the key it concerns, and the error message starts with reader.name of that
    // key; for example, a record with both amounts positive fails here and imports nothing.
    if (const Check refused = enterSinglePayments(v, wearAndTear, lease))
        throw records::RecordError(reader.name(refused->key) + ": " + refused->message);
}

} // namespace kalvino::app
