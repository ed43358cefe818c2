#pragma once

#include <QLineEdit>

namespace kalvino::app {

// An amount, age or count entry. Typing stores at once: valueChanged fires on every change with
// the numeric value of the text. Only number-shaped text within the allowed range can be typed.
class NumberField : public QLineEdit {
    Q_OBJECT
public:
    enum class Kind { Whole, Decimal };

    NumberField(Kind kind, int displayDecimals, QWidget* parent = nullptr);

    double value() const;
    // Shows the value in the field's display format (displayDecimals places).
    void setValue(double value);
    void setRange(double minimum, double maximum);
    double minimum() const { return minimum_; }
    double maximum() const { return maximum_; }
    Kind kind() const { return kind_; }

signals:
    void valueChanged(double value);

private:
    Kind kind_;
    int decimals_;
    double minimum_;
    double maximum_;
};

} // namespace kalvino::app
