#pragma once

#include "app/ui/Form.hpp"
#include "app/ui/NumberField.hpp"
#include "engine/travel/single_payment.hpp"
#include "engine/vehicle/own_car.hpp"

#include <QLabel>
#include <functional>
#include <string_view>
#include <vector>

namespace kalvino::app {

// What the rows of an own car need from their window: the car typed values go to, whether the
// window is filling its fields (which stores nothing), and how it refuses.
struct OwnCarHooks {
    std::function<TravelVehicle&()> vehicle;
    std::function<bool()> filling;
    std::function<void(const Refusal&)> refuse;
};

// A row of the own car: its declaration and its field.
template <typename Inputs> struct OwnCarRow {
    const InputField<Inputs>* declared;
    NumberField* field;
};

// The own car's amounts and distances as rows of `grid`, each from its declaration, in the
// declared order. A typed value is stored in the car at once. Wear and
// tear and lease payments claim the same car's cost: a second positive amount is refused, and
// its field goes back to 0, ready to be typed over.
template <typename Inputs, OwnCar Inputs::*Car>
std::vector<OwnCarRow<Inputs>> addOwnCarRows(QWidget* window, FormGrid& grid,
                                             const std::vector<InputField<Inputs>>& inputs,
                                             const OwnCarHooks& hooks) {
    std::vector<OwnCarRow<Inputs>> rows;
    for (const InputField<Inputs>& f : inputs) {
        if (f.kind != FieldKind::Whole && f.kind != FieldKind::Distance)
            continue;
        if (std::string_view(f.key) == "original_value" || !rows.empty()) {
            NumberField* field = makeDeclaredField(window, QLatin1String(f.objectName), f.kind);
            field->setRange(f.minimum, f.maximum);
            grid.addRow(QObject::tr(f.label), field,
                        f.kind == FieldKind::Whole ? QStringLiteral("R") : QString());
            if (f.unit)
                grid.addBeside(field, new QLabel(QObject::tr(f.unit), window));
            const std::string_view key = f.key;
            const auto enter = key == "wear_and_tear" ? enterWearAndTear
                               : key == "lease"       ? enterLeasePayments
                                                      : nullptr;
            QObject::connect(field, &NumberField::valueChanged, window,
                             [&f, field, enter, hooks](double value) {
                                 if (hooks.filling())
                                     return;
                                 TravelVehicle& vehicle = hooks.vehicle();
                                 if (enter) {
                                     if (const Check refused = enter(vehicle, value)) {
                                         field->setValue(0); // stores the 0
                                         field->selectAll();
                                         hooks.refuse(*refused);
                                     }
                                     return;
                                 }
                                 Inputs in{};
                                 (in.*Car).vehicle = vehicle;
                                 f.set(in, value);
                                 vehicle = (in.*Car).vehicle;
                             });
            rows.push_back({&f, field});
        }
    }
    return rows;
}

// Shows the inputs' amounts and distances in their rows.
template <typename Inputs> void showOwnCarRows(const std::vector<OwnCarRow<Inputs>>& rows, const Inputs& in) {
    for (const OwnCarRow<Inputs>& row : rows)
        row.field->setValue(row.declared->get(in));
}

} // namespace kalvino::app
