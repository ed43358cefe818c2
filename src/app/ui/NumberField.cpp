#include "app/ui/NumberField.hpp"

#include "engine/tax/rules.hpp"

#include <QRegularExpression>
#include <QValidator>

namespace kalvino::app {

namespace {

// Accepts what can still become a number in range; refuses letters, a second point, a sign
// where negatives are not allowed, and figures already past the range.
class NumberValidator : public QValidator {
public:
    explicit NumberValidator(NumberField* field) : QValidator(field), field_(field) {}

    State validate(QString& input, int&) const override {
        static const QRegularExpression whole(QStringLiteral("^[+-]?[0-9]*$"));
        static const QRegularExpression decimal(QStringLiteral("^[+-]?[0-9]*\\.?[0-9]*$"));
        const QString text = input.trimmed();
        const auto& shape = field_->kind() == NumberField::Kind::Whole ? whole : decimal;
        if (!shape.match(text).hasMatch())
            return Invalid;
        if (text.startsWith('-') && field_->minimum() >= 0)
            return Invalid;
        const double v = readNumber(text.toStdString());
        if (v > field_->maximum() || v < field_->minimum())
            return Invalid;
        return Acceptable;
    }

private:
    NumberField* field_;
};

} // namespace

NumberField::NumberField(Kind kind, int displayDecimals, QWidget* parent)
    : QLineEdit(parent), kind_(kind), decimals_(displayDecimals), minimum_(-999999999.0),
      maximum_(999999999.0) {
    setValidator(new NumberValidator(this));
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    connect(this, &QLineEdit::textChanged, this,
            [this](const QString& text) { emit valueChanged(readNumber(text.toStdString())); });
}

double NumberField::value() const {
    return readNumber(text().toStdString());
}

void NumberField::setValue(double value) {
    setText(QString::number(value, 'f', decimals_));
}

void NumberField::setRange(double minimum, double maximum) {
    minimum_ = minimum;
    maximum_ = maximum;
}

} // namespace kalvino::app
