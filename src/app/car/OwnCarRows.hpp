#pragma once

#include "app/ui/Form.hpp"
#include "app/ui/NumberField.hpp"
#include "engine/car/own_car.hpp"

#include <QWidget>
#include <functional>
#include <vector>

namespace kalvino::app {

// What the rows of an own car need from their window: the car as it keeps it, where a changed
// car goes back, whether the window is filling its fields (which stores nothing), and how it
// refuses.
struct OwnCarHooks {
    std::function<OwnCar()> car;
    std::function<void(const OwnCar&)> keep;
    std::function<bool()> filling;
    std::function<void(const Refusal&)> refuse;
};

// The hooks of a car kept in `slot` of the shared travel engine.
OwnCarHooks ownCarInSlot(TravelState& travel, VehicleSlot slot, std::function<bool()> filling,
                         std::function<void(const Refusal&)> refuse);

// A row of the own car: its declaration and its control (a number field, or a check box for a
// flag the window does not lay out itself).
struct OwnCarRow {
    const OwnCarInput* declared;
    QWidget* control;
};

// The own car's declared inputs as rows of `grid`, in the declared order, with the controls and
// captions `window` declares; a flag whose control the window has already made is its own to
// lay out and is left to it. A typed value is stored in the car at once, or, where the input has
// an entry rule, taken by it when the field is left: a value the rule refuses leaves what the
// rule stored (wear and tear goes back to 0 while lease payments are positive), ready to be
// typed over.
std::vector<OwnCarRow> addOwnCarRows(QWidget* parent, FormGrid& grid, VehicleSlot window,
                                     const OwnCarHooks& hooks);

// Shows the car's amounts, distances and flags in their rows.
void showOwnCarRows(const std::vector<OwnCarRow>& rows, const OwnCar& car);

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

} // namespace kalvino::app
