/*
 * Builds the own car's declared inputs as rows of a form and ties each control to the car through
 * OwnCarHooks. Every change fetches the car, alters it and hands it back through keep, while the
 * filling hook stops writes while the window loads values and refuse reports a refused entry.
 * Number inputs get a field; a flag gets a box only when the window has no control of that name.
 * showOwnCarRows later pushes a car's values into whichever controls were made.
 */
#include "app/car/OwnCarRows.hpp"

#include <QCheckBox>

namespace kalvino::app {

namespace {

// A flag added to the own car since the windows were laid out: a box of its own.
QCheckBox* addFlagRow(QWidget* parent, FormGrid& grid, const OwnCarInput& row, const OwnCarPlace& place,
                      const OwnCarHooks& hooks) {
    auto* box =
        makeNamed<QCheckBox>(parent, place.control, QObject::tr(place.label ? place.label : row.label));
    grid.addSpanning(box);
    // row is captured by reference and must outlive the box.
    QObject::connect(box, &QCheckBox::toggled, parent, [&row, hooks](bool ticked) {
        if (hooks.filling())
            return;
        OwnCar car = hooks.car();
        // A tick is stored as 1 and no tick as 0; showOwnCarRows reads back only 1 as ticked.
        row.set(car, ticked ? 1 : 0);
        hooks.keep(car);
    });
    return box;
}

NumberField* addNumberRow(QWidget* parent, FormGrid& grid, const OwnCarInput& row, const OwnCarPlace& place,
                          const OwnCarHooks& hooks) {
    NumberField* field =
        makeDeclaredField(parent, QLatin1String(place.control), row.kind, row.minimum(), row.maximum());
    addDeclaredRow(grid, QObject::tr(place.label ? place.label : row.label), field,
                   row.kind == FieldKind::Whole ? QStringLiteral("R") : QString(),
                   place.unit ? QObject::tr(place.unit) : QString());
    // Works on a fresh copy of the car, applies the value through the entry rule when there is one
    // or the plain setter otherwise, and keeps the car either way. On a refusal the field shows
    // what the car now holds and is selected so the clerk can type over it.
    const auto take = [&row, field, hooks](double value) {
        OwnCar car = hooks.car();
        Check refused;
        if (row.enter)
            refused = row.enter(car.vehicle, value);
        else
            row.set(car, value);
        hooks.keep(car);
        if (refused) {
            field->setValue(row.get(car));
            field->selectAll();
            hooks.refuse(*refused);
        }
    };
    QObject::connect(field, &NumberField::valueChanged, parent, [&row, hooks, take](double value) {
        // A rule that weighs this field against another (wear and tear against lease payments)
        // waits until the field is left, not the first keystroke.
        if (!hooks.filling() && !row.enter)
            take(value);
    });
    if (row.enter)
        QObject::connect(field, &QLineEdit::editingFinished, parent, [&row, field, hooks, take] {
            // Runs the rule only when the value differs from the car's, so leaving an untouched
            // field runs nothing.
            if (!hooks.filling() && field->value() != row.get(hooks.car()))
                take(field->value());
        });
    return field;
}

} // namespace

// travel is captured by reference, so it must outlive the hooks returned.
OwnCarHooks ownCarInSlot(TravelState& travel, VehicleSlot slot, std::function<bool()> filling,
                         std::function<void(const Refusal&)> refuse) {
    return {[&travel, slot] { return ownCarIn(travel, slot); },
            [&travel, slot](const OwnCar& car) { keepOwnCar(travel, slot, car); }, std::move(filling),
            std::move(refuse)};
}

std::vector<OwnCarRow> addOwnCarRows(QWidget* parent, FormGrid& grid, VehicleSlot window,
                                     const OwnCarHooks& hooks) {
    std::vector<OwnCarRow> rows;
    for (const OwnCarInput& row : kOwnCarInputs) {
        const OwnCarPlace& place = row.place(window);
        if (row.kind != FieldKind::Flag)
            rows.push_back({&row, addNumberRow(parent, grid, row, place, hooks)});
        else if (!parent->findChild<QWidget*>(QLatin1String(place.control)))
            rows.push_back({&row, addFlagRow(parent, grid, row, place, hooks)});
    }
    return rows;
}

// A control that is neither a number field nor a box is left alone; the box's toggle handler
// writes back unless the window's filling hook returns true.
void showOwnCarRows(const std::vector<OwnCarRow>& rows, const OwnCar& car) {
    for (const OwnCarRow& row : rows) {
        const double value = row.declared->get(car);
        if (auto* field = qobject_cast<NumberField*>(row.control))
            field->setValue(value);
        else if (auto* box = qobject_cast<QCheckBox*>(row.control))
            box->setChecked(value == 1);
    }
}

} // namespace kalvino::app
