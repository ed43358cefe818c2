#pragma once

#include "engine/car/single_payment.hpp"
#include "engine/car/travel_inputs.hpp"
#include "engine/model/calculator_model.hpp"
#include "engine/tax/entry.hpp"

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace kalvino {

// Wear and tear and lease payments claim the same car's cost: a record may give only one of
// them above 0, and neither below 0. The messages are the fields' own (key "wear_and_tear" when
// both are positive).
Check checkSinglePayments(const TravelVehicle& vehicle);

// The travel engine's state with the own car in a slot: slot 1 the car allowance's, slot 3 the
// car comparison's.
TravelState travelStateWith(const OwnCar& car, VehicleSlot slot);

// Where one window shows an own-car input: its control, and its caption and the words after
// the field where that window words them its own way (null: the input's own).
struct OwnCarPlace {
    const char* control;
    const char* label = nullptr;
    const char* unit = nullptr;
};

// Which method's claim an own-car input counts for: the car allowance window enables a cost only
// while accurate records are kept.
enum class OwnCarUse { Both, ActualCost };

// One input of the own car, declared once for kalvino-calc, the car allowance window and the car
// comparison window.
struct OwnCarInput {
    const char* key;
    FieldKind kind;
    const char* label;
    double (*get)(const OwnCar&);
    void (*set)(OwnCar&, double);
    OwnCarPlace allowance;  // in the car allowance window
    OwnCarPlace comparison; // in the car comparison window
    OwnCarUse use = OwnCarUse::Both;
    // The rule a typed value is taken by where it is not simply stored (wear and tear against
    // lease payments): it stores what it takes and refuses the rest.
    Check (*enter)(TravelVehicle&, Money) = nullptr;
    // The report field a print writes the figure to, where the report's own layout does not
    // already hold it (one added since the reports were laid out).
    const char* reportField = nullptr;
    // A flag asked as No or Yes, as both windows ask it.
    const FlagChoice* choice = nullptr;

    // A flag is 0 or 1; an amount or distance is held to what the arithmetic keeps exact.
    constexpr double minimum() const { return kind == FieldKind::Flag ? 0 : -kLargestAmount; }
    constexpr double maximum() const { return kind == FieldKind::Flag ? 1 : kLargestAmount; }
    constexpr const OwnCarPlace& place(VehicleSlot window) const {
        return window == VehicleSlot::CarAllowance ? allowance : comparison;
    }
};

template <auto Part, auto Member> double ownCarValue(const OwnCar& car) {
    return static_cast<double>((car.*Part).*Member);
}
template <auto Part, auto Member> void setOwnCarValue(OwnCar& car, double value) {
    auto& target = (car.*Part).*Member;
    target = static_cast<std::remove_reference_t<decltype(target)>>(value);
}

// Whether accurate records of the car's costs are kept: "&No" or "&Yes".
inline constexpr FlagChoice kAccurateRecordChoice{"Option3", "&No", "&Yes"};

// The own car's inputs in the order the windows list them and kalvino-calc reads them. An input
// is a TravelVehicle (or CostInclusion) member and a row here: both windows show it, kalvino-calc
// reads it, a saved calculation keeps it and a print writes it.
constexpr auto ownCarInputs() {
    using V = TravelVehicle;
    using C = CostInclusion;
    constexpr auto vehicle = &OwnCar::vehicle;
    constexpr auto costs = &OwnCar::costs;
    constexpr FieldKind flag = FieldKind::Flag;
    constexpr FieldKind rand = FieldKind::Whole;
    constexpr FieldKind km = FieldKind::Distance;
    constexpr OwnCarUse cost = OwnCarUse::ActualCost;
    return std::array{
        OwnCarInput{"accurate_records",
                    flag,
                    "Accurate record kept",
                    ownCarValue<vehicle, &V::accurateRecord>,
                    setOwnCarValue<vehicle, &V::accurateRecord>,
                    {"Option4"},
                    {"Option4", "Accurate record kept (Y/N)"},
                    OwnCarUse::Both,
                    nullptr,
                    nullptr,
                    &kAccurateRecordChoice},
        OwnCarInput{"include_fuel",
                    flag,
                    "Include Fuel Costs",
                    ownCarValue<costs, &C::includeFuel>,
                    setOwnCarValue<costs, &C::includeFuel>,
                    {"Check1"},
                    {"chkIncFuelCost"}},
        OwnCarInput{"include_maintenance",
                    flag,
                    "Include Maintenance Costs",
                    ownCarValue<costs, &C::includeMaintenance>,
                    setOwnCarValue<costs, &C::includeMaintenance>,
                    {"Check2"},
                    {"chkMaintenCost"}},
        OwnCarInput{"original_value",
                    rand,
                    "Original value of vehicle ",
                    ownCarValue<vehicle, &V::originalValue>,
                    setOwnCarValue<vehicle, &V::originalValue>,
                    {"silgEdit1"},
                    {"silgEdit8"}},
        OwnCarInput{"allowance",
                    rand,
                    "Allowance received        ",
                    ownCarValue<vehicle, &V::allowanceReceived>,
                    setOwnCarValue<vehicle, &V::allowanceReceived>,
                    {"silgEdit2"},
                    {"silgEdit9"}},
        OwnCarInput{"close_km",
                    km,
                    "Close km reading",
                    ownCarValue<vehicle, &V::closeKm>,
                    setOwnCarValue<vehicle, &V::closeKm>,
                    {"silgEdit3"},
                    {"silgEdit10"}},
        OwnCarInput{"open_km",
                    km,
                    "Open km reading",
                    ownCarValue<vehicle, &V::openKm>,
                    setOwnCarValue<vehicle, &V::openKm>,
                    {"silgEdit4"},
                    {"silgEdit11"}},
        OwnCarInput{"business_km",
                    km,
                    "Business km",
                    ownCarValue<vehicle, &V::businessKm>,
                    setOwnCarValue<vehicle, &V::businessKm>,
                    {"silgEdit5", nullptr, " (if kept)"},
                    {"silgEdit12", "Business km (if kept)"}},
        OwnCarInput{"fuel",
                    rand,
                    "Fuel/Oil                        ",
                    ownCarValue<vehicle, &V::fuelOil>,
                    setOwnCarValue<vehicle, &V::fuelOil>,
                    {"silgEdit6"},
                    {"silgEdit13"},
                    cost},
        OwnCarInput{"repairs",
                    rand,
                    "Repairs/Maintenance     ",
                    ownCarValue<vehicle, &V::repairsMaintenance>,
                    setOwnCarValue<vehicle, &V::repairsMaintenance>,
                    {"silgEdit7", "Repairs/Miantenance     "},
                    {"silgEdit14"},
                    cost},
        OwnCarInput{"insurance",
                    rand,
                    "Insurance/Licence         ",
                    ownCarValue<vehicle, &V::insuranceLicence>,
                    setOwnCarValue<vehicle, &V::insuranceLicence>,
                    {"silgEdit8"},
                    {"silgEdit15"},
                    cost},
        OwnCarInput{"other_expenses",
                    rand,
                    "Other expenses             ",
                    ownCarValue<vehicle, &V::otherExpenses>,
                    setOwnCarValue<vehicle, &V::otherExpenses>,
                    {"silgEdit9"},
                    {"silgEdit16"},
                    cost},
        // Wear and tear and lease payments claim the same car's cost: only one may be positive.
        OwnCarInput{kWearAndTearKey,
                    rand,
                    "Wear and tear               ",
                    ownCarValue<vehicle, &V::wearAndTear>,
                    setOwnCarValue<vehicle, &V::wearAndTear>,
                    {"silgEdit10"},
                    {"silgEdit17"},
                    cost,
                    enterWearAndTear},
        OwnCarInput{kLeaseKey,
                    rand,
                    "Lease payments            ",
                    ownCarValue<vehicle, &V::leasePayments>,
                    setOwnCarValue<vehicle, &V::leasePayments>,
                    {"silgEdit11", "Lease payments             "},
                    {"silgEdit18"},
                    cost,
                    enterLeasePayments},
    };
}

inline constexpr auto kOwnCarInputs = ownCarInputs();

namespace detail {
// The declared row of own-car input `Row` among a calculator's inputs (`Car` its OwnCar member).
template <typename Inputs, OwnCar Inputs::*Car, std::size_t Row>
InputField<Inputs> ownCarField(VehicleSlot window) {
    constexpr const OwnCarInput& row = kOwnCarInputs[Row];
    const OwnCarPlace& place = row.place(window);
    InputField<Inputs> f{row.key,
                         place.control,
                         place.label ? place.label : row.label,
                         row.kind,
                         row.minimum(),
                         row.maximum(),
                         [](const Inputs& in) { return kOwnCarInputs[Row].get(in.*Car); },
                         [](Inputs& in, double value) { kOwnCarInputs[Row].set(in.*Car, value); }};
    f.unit = place.unit;
    f.symbol = row.kind == FieldKind::Whole ? "R" : nullptr;
    f.choice = row.choice;
    f.reportValue = row.reportField;
    if constexpr (row.enter != nullptr)
        f.enter = [](Inputs& in, double value) { return kOwnCarInputs[Row].enter((in.*Car).vehicle, value); };
    return f;
}

template <typename Inputs, OwnCar Inputs::*Car, std::size_t... Row>
std::vector<InputField<Inputs>> ownCarFields(VehicleSlot window, std::index_sequence<Row...>) {
    return {ownCarField<Inputs, Car, Row>(window)...};
}
} // namespace detail

// The own car's inputs as a calculator declares them, `Car` being the OwnCar member of its
// inputs, with the controls and captions of `window`.
template <typename Inputs, OwnCar Inputs::*Car>
std::vector<InputField<Inputs>> ownCarFields(VehicleSlot window) {
    return detail::ownCarFields<Inputs, Car>(window, std::make_index_sequence<kOwnCarInputs.size()>{});
}

} // namespace kalvino
