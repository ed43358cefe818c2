#pragma once

#include "engine/car/single_payment.hpp"
#include "engine/car/travel_inputs.hpp"
#include "engine/model/calculator_model.hpp"
#include "engine/tax/entry.hpp"

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kalvino {

// The employee's own car that a travel allowance pays for, as the car allowance and the car
// comparison both take it: the method, the costs the cost table counts, the amounts and the
// distances.
struct OwnCar {
    TravelVehicle vehicle;
    CostInclusion costs;

    bool operator==(const OwnCar&) const = default;
};

// The own car's amounts and distances: the original value, the allowance, three distances,
// four costs, wear and tear and lease payments.
inline constexpr std::size_t kOwnCarFigures = 11;

// Where one window shows the own car: the "&Yes" option of accurate records, the two
// "Include ..." boxes, the controls of the amounts and distances in order, and the captions it
// words its own way.
struct OwnCarControls {
    const char* accurateRecord;
    const char* includeFuel;
    const char* includeMaintenance;
    std::array<const char*, kOwnCarFigures> figures;
    const char* businessKmLabel;
    const char* businessKmUnit; // the words after the field, or null
    const char* repairsLabel;
    const char* leaseLabel;
};

// Wear and tear and lease payments claim the same car's cost: a record may give only one of
// them above 0, and neither below 0. The messages are the fields' own (key "wear_and_tear" when
// both are positive).
Check checkSinglePayments(const TravelVehicle& vehicle);

// The travel engine's state with the own car in a slot: slot 1 the car allowance's, slot 3 the
// car comparison's.
TravelState travelStateWith(const OwnCar& car, VehicleSlot slot);

template <auto Car, auto Part, auto Member, typename Inputs> double ownCarValue(const Inputs& in) {
    return static_cast<double>(((in.*Car).*Part).*Member);
}
template <auto Car, auto Part, auto Member, typename Inputs> void setOwnCarValue(Inputs& in, double value) {
    auto& target = ((in.*Car).*Part).*Member;
    target = static_cast<std::remove_reference_t<decltype(target)>>(value);
}

// A wear-and-tear or lease-payments amount typed into the own car, taken by its entry rule.
template <auto Car, Check (*Enter)(TravelVehicle&, Money), typename Inputs>
Check enterOwnCar(Inputs& in, double value) {
    return Enter((in.*Car).vehicle, value);
}

// One input of the own car: `Member` of its vehicle or of its cost inclusion (`Part`).
template <typename Inputs, OwnCar Inputs::*Car, auto Part, auto Member>
InputField<Inputs> ownCarField(const char* key, const char* control, const char* label, FieldKind kind,
                               const char* unit = nullptr) {
    const bool flag = kind == FieldKind::Flag;
    InputField<Inputs> f{key,
                         control,
                         label,
                         kind,
                         flag ? 0 : -kLargestAmount,
                         flag ? 1 : kLargestAmount,
                         ownCarValue<Car, Part, Member, Inputs>,
                         setOwnCarValue<Car, Part, Member, Inputs>};
    f.unit = unit;
    return f;
}

// The own car's inputs, declared once for every calculator that has one, in the order the
// windows list them; `Car` is the OwnCar member of the calculator's inputs.
template <typename Inputs, OwnCar Inputs::*Car>
std::vector<InputField<Inputs>> ownCarInputs(const OwnCarControls& window) {
    using V = TravelVehicle;
    using C = CostInclusion;
    constexpr auto vehicle = &OwnCar::vehicle;
    constexpr auto costs = &OwnCar::costs;
    constexpr FieldKind flag = FieldKind::Flag;
    constexpr FieldKind rand = FieldKind::Whole;
    constexpr FieldKind km = FieldKind::Distance;
    std::size_t figure = 0;
    const auto next = [&] { return window.figures[figure++]; };
    std::vector<InputField<Inputs>> inputs{
        ownCarField<Inputs, Car, vehicle, &V::accurateRecord>("accurate_records", window.accurateRecord,
                                                              "Accurate record kept", flag),
        ownCarField<Inputs, Car, costs, &C::includeFuel>("include_fuel", window.includeFuel,
                                                         "Include Fuel Costs", flag),
        ownCarField<Inputs, Car, costs, &C::includeMaintenance>(
            "include_maintenance", window.includeMaintenance, "Include Maintenance Costs", flag)};
    // The amounts and distances in the order of their controls.
    inputs.push_back(ownCarField<Inputs, Car, vehicle, &V::originalValue>(
        "original_value", next(), "Original value of vehicle ", rand));
    inputs.push_back(ownCarField<Inputs, Car, vehicle, &V::allowanceReceived>(
        "allowance", next(), "Allowance received        ", rand));
    inputs.push_back(
        ownCarField<Inputs, Car, vehicle, &V::closeKm>("close_km", next(), "Close km reading", km));
    inputs.push_back(ownCarField<Inputs, Car, vehicle, &V::openKm>("open_km", next(), "Open km reading", km));
    inputs.push_back(ownCarField<Inputs, Car, vehicle, &V::businessKm>(
        "business_km", next(), window.businessKmLabel, km, window.businessKmUnit));
    inputs.push_back(ownCarField<Inputs, Car, vehicle, &V::fuelOil>(
        "fuel", next(), "Fuel/Oil                        ", rand));
    inputs.push_back(ownCarField<Inputs, Car, vehicle, &V::repairsMaintenance>("repairs", next(),
                                                                               window.repairsLabel, rand));
    inputs.push_back(ownCarField<Inputs, Car, vehicle, &V::insuranceLicence>(
        "insurance", next(), "Insurance/Licence         ", rand));
    inputs.push_back(ownCarField<Inputs, Car, vehicle, &V::otherExpenses>(
        "other_expenses", next(), "Other expenses             ", rand));
    inputs.push_back(ownCarField<Inputs, Car, vehicle, &V::wearAndTear>(
        "wear_and_tear", next(), "Wear and tear               ", rand));
    inputs.push_back(
        ownCarField<Inputs, Car, vehicle, &V::leasePayments>("lease", next(), window.leaseLabel, rand));
    // Wear and tear and lease payments claim the same car's cost: only one may be positive.
    inputs[inputs.size() - 2].enter = enterOwnCar<Car, enterWearAndTear, Inputs>;
    inputs.back().enter = enterOwnCar<Car, enterLeasePayments, Inputs>;
    return inputs;
}

// The own car's amounts and distances among a calculator's inputs, in their declared order.
template <typename Inputs>
std::span<const InputField<Inputs>> ownCarFigures(const std::vector<InputField<Inputs>>& inputs) {
    for (std::size_t k = 0; k + kOwnCarFigures <= inputs.size(); ++k)
        if (std::string_view(inputs[k].key) == "original_value")
            return {inputs.data() + k, kOwnCarFigures};
    return {};
}

} // namespace kalvino
