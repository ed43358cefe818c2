#include "app/ui/NumberField.hpp"

#include <QVariant>
#include <algorithm>

namespace kalvino::app {

NumberField::NumberField(Kind kind, int displayDecimals, QWidget* parent)
    : QLineEdit(parent), kind_(kind), decimals_(displayDecimals), entryPlaces_(displayDecimals),
      minimum_(-kLargestAmount), maximum_(kLargestAmount) {
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    connect(this, &QLineEdit::textChanged, this, [this] {
        const EntryReading r = reading();
        showReading(r);
        emit valueChanged(r.value);
    });
    // Leaving the field shows what it read, as the reports show amounts, unless that would hide
    // part of it (an age typed with a fraction keeps its fraction in view).
    connect(this, &QLineEdit::editingFinished, this, &NumberField::tidy);
}

void NumberField::tidy() {
    const EntryReading r = reading();
    if (!r.complete || text().trimmed().isEmpty())
        return;
    const std::string shown = formatEntry(r.value, decimals_);
    if (readEntry(shown, format()).value == r.value && QString::fromStdString(shown) != text())
        setText(QString::fromStdString(shown));
}

EntryFormat NumberField::format() const {
    // A figure shown whole but taken with a fraction (an age of 64.6) may carry cents' worth.
    return {kind_ == Kind::Decimal, minimum_, maximum_,
            kind_ == Kind::Decimal ? std::max(entryPlaces_, 2) : 0};
}

void NumberField::setEntryPlaces(int places) {
    entryPlaces_ = places;
    showReading(reading());
}

EntryReading NumberField::reading() const {
    return readEntry(text().toStdString(), format());
}

void NumberField::showReading(const EntryReading& r) {
    const bool wrong = !r.complete;
    // A red frame and a tip: the clerk sees that the entry was not read as typed. The frame
    // changes only when the reading turns; the tip follows every keystroke, so it names what is
    // wrong with the text as it stands now, as Calculate will.
    if (wrong != property("notANumber").toBool()) {
        setProperty("notANumber", wrong);
        setStyleSheet(wrong ? QStringLiteral("QLineEdit { border: 2px solid #c0392b; }") : QString());
    }
    setToolTip(wrong ? tr("Not read as typed: %1. Nothing is computed until it is corrected.")
                           .arg(QString::fromStdString(r.problem))
                     : QString());
}

bool NumberField::readWhole() const {
    return reading().complete;
}

std::string NumberField::problem() const {
    return reading().problem;
}

double NumberField::value() const {
    return reading().value;
}

void NumberField::setValue(double value) {
    setText(QString::fromStdString(formatEntry(value, decimals_)));
}

void NumberField::setRange(double minimum, double maximum) {
    minimum_ = minimum;
    maximum_ = maximum;
    showReading(reading());
}

} // namespace kalvino::app
