#pragma once

#include "app/ui/Form.hpp"
#include "app/ui/NumberField.hpp"
#include "engine/car/own_car.hpp"

#include <QLabel>
#include <functional>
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

// The inputs as the car of the hooks holds them now.
template <typename Inputs, OwnCar Inputs::*Car> Inputs currentInputs(const OwnCarHooks& hooks) {
    Inputs in{};
    (in.*Car).vehicle = hooks.vehicle();
    return in;
}

// The own car's amounts and distances as rows of `grid`, each from its declaration, in the
// declared order. A typed value is stored in the car at once, or, where the field has an entry
// rule, taken by it when the field is left: a value the rule refuses leaves what the rule stored
// (wear and tear goes back to 0 while lease payments are positive), ready to be typed over.
template <typename Inputs, OwnCar Inputs::*Car>
std::vector<OwnCarRow<Inputs>> addOwnCarRows(QWidget* window, FormGrid& grid,
                                             const std::vector<InputField<Inputs>>& inputs,
                                             const OwnCarHooks& hooks) {
    std::vector<OwnCarRow<Inputs>> rows;
    for (const InputField<Inputs>& f : ownCarFigures(inputs)) {
        NumberField* field = makeDeclaredField(window, QLatin1String(f.objectName), f.kind);
        field->setRange(f.minimum, f.maximum);
        grid.addRow(QObject::tr(f.label), field,
                    f.kind == FieldKind::Whole ? QStringLiteral("R") : QString());
        if (f.unit)
            grid.addBeside(field, new QLabel(QObject::tr(f.unit), window));
        const auto take = [&f, field, hooks](double value) {
            Inputs in{};
            (in.*Car).vehicle = hooks.vehicle();
            Check refused;
            if (f.enter)
                refused = f.enter(in, value);
            else
                f.set(in, value);
            hooks.vehicle() = (in.*Car).vehicle;
            if (refused) {
                field->setValue(f.get(in));
                field->selectAll();
                hooks.refuse(*refused);
            }
        };
        QObject::connect(field, &NumberField::valueChanged, window, [&f, hooks, take](double value) {
            // A rule that weighs this field against another (wear and tear against lease
            // payments) waits until the field is left, not the first keystroke.
            if (!hooks.filling() && !f.enter)
                take(value);
        });
        if (f.enter)
            QObject::connect(field, &QLineEdit::editingFinished, window, [&f, field, hooks, take] {
                if (!hooks.filling() && field->value() != f.get(currentInputs<Inputs, Car>(hooks)))
                    take(field->value());
            });
        rows.push_back({&f, field});
    }
    return rows;
}

// Each declared input's control in a window built partly by hand: held to the declared range
// kalvino-calc holds the value to, and given to `bind` with its key, so that a refusal focuses it
// and a figure not taken as typed stops Calculate.
template <typename Inputs, typename Bind>
void bindDeclaredControls(QWidget* window, const std::vector<InputField<Inputs>>& inputs, Bind bind) {
    for (const InputField<Inputs>& f : inputs)
        if (QWidget* control = window->findChild<QWidget*>(QLatin1String(f.objectName))) {
            if (auto* number = qobject_cast<NumberField*>(control);
                number && entryFormat(f.kind, f.minimum, f.maximum))
                number->setRange(f.minimum, f.maximum);
            bind(f.key, control);
        }
}

// Shows the inputs' amounts and distances in their rows.
template <typename Inputs> void showOwnCarRows(const std::vector<OwnCarRow<Inputs>>& rows, const Inputs& in) {
    for (const OwnCarRow<Inputs>& row : rows)
        row.field->setValue(row.declared->get(in));
}

} // namespace kalvino::app
