#pragma once

#include "app/ui/NumberField.hpp"

#include <QGridLayout>
#include <QLabel>
#include <QString>
#include <initializer_list>

namespace kalvino {
enum class FieldKind;
} // namespace kalvino

namespace kalvino::app {

// Rows of label | field | unit ("R" beside an amount), the one layout every calculator uses.
class FormGrid {
public:
    explicit FormGrid(QGridLayout* grid) : grid_(grid) {}

    QLabel* addRow(const QString& label, QWidget* field, const QString& unit = {});
    // Puts a widget after the field of an existing row (a figure shown beside its input).
    void addBeside(QWidget* rowField, QWidget* widget);
    // Puts a widget across the whole row (option buttons, a caption).
    void addSpanning(QWidget* widget);
    // Puts a widget across a row of its own right after the row of `rowField`; the rows below
    // move down one (a command between two rows laid out before it).
    void insertSpanningAfter(QWidget* rowField, QWidget* widget);
    // Enables or disables a row as one: its caption, unit, field and what stands beside it.
    void setRowEnabled(QWidget* rowField, bool enabled);
    QGridLayout* layout() const { return grid_; }

private:
    QGridLayout* grid_;
};

// A button, box or label with its caption and the object name a test finds it by.
template <typename Control>
Control* makeNamed(QWidget* parent, const char* objectName, const QString& caption) {
    auto* control = new Control(caption, parent);
    control->setObjectName(QLatin1String(objectName));
    return control;
}

// Widgets side by side on a row of their own (option buttons, check boxes), from the left.
QWidget* sideBySide(QWidget* parent, std::initializer_list<QWidget*> widgets);

NumberField* makeNumberField(QWidget* parent, const QString& objectName, NumberField::Kind kind,
                             int decimals);
// The field of a declared input, read by the rule kalvino-calc reads its key by: an amount with
// cents; an age with any fraction (the calculation rounds it half to even); whole rand, counts
// and kilometres whole. Every window makes its number fields through it.
NumberField* makeDeclaredField(QWidget* parent, const QString& objectName, FieldKind kind);
// The same, held to the declared range, so that a value kalvino-calc refuses is refused as typed.
NumberField* makeDeclaredField(QWidget* parent, const QString& objectName, FieldKind kind, double minimum,
                               double maximum);
// The row of a declared input: its caption, the unit column ("R" beside an amount; empty for
// none), its control and the words after it (empty for none).
void addDeclaredRow(FormGrid& grid, const QString& label, QWidget* control, const QString& unit,
                    const QString& after);
// A read-only result field showing `decimals` places.
NumberField* makeResultField(QWidget* parent, const QString& objectName, int decimals = 2);
// An amount or distance typed in whole rand or kilometres, as a 32-bit whole number.
NumberField* makeWholeField(QWidget* parent, const char* objectName);
// A bold caption over a group of rows.
QLabel* makeHeading(const QString& text);

} // namespace kalvino::app
