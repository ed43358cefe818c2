#pragma once

#include "engine/tax/entry.hpp"

#include <QLineEdit>

namespace kalvino::app {

// An amount, age or count entry. Typing stores at once: valueChanged fires on every change with
// the value the text stands for. Text that cannot be read whole (letters, digit groups out of
// place, more decimals than the field has, cents in a whole-rand field, a figure outside the
// range) gets a red frame and a tip saying why; it is never trimmed or re-scaled silently, and
// the window computes nothing until it is corrected.
class NumberField : public QLineEdit {
    Q_OBJECT
public:
    enum class Kind { Whole, Decimal };

    NumberField(Kind kind, int displayDecimals, QWidget* parent = nullptr);

    double value() const;
    // False while the text cannot be read whole; problem() says why.
    bool readWhole() const;
    std::string problem() const;
    // Shows the value in the field's display format (displayDecimals places).
    void setValue(double value);
    void setRange(double minimum, double maximum);
    // Shows what was read in the display format, as leaving the field does, unless that would
    // hide part of the entry.
    void tidy();
    double minimum() const { return minimum_; }
    double maximum() const { return maximum_; }
    Kind kind() const { return kind_; }
    // The decimals an entry may carry, when more than those shown (a percentage of 7.125 shown
    // as 7.13): "7,125" there is a rate, not seven thousand.
    void setEntryPlaces(int places);

signals:
    void valueChanged(double value);

private:
    EntryFormat format() const;
    EntryReading reading() const;
    void showReading(const EntryReading& r);

    Kind kind_;
    int decimals_;
    int entryPlaces_;
    double minimum_;
    double maximum_;
};

} // namespace kalvino::app
