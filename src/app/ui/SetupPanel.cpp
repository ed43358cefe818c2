/*
 * Builds the Setup panel from a list of setting fields. Each percent or amount setting becomes a
 * NumberField, and each other setting becomes a pair of radio buttons; every control writes into
 * the window's working Setup as it changes. load fills the controls from a stored Setup and then
 * replaces the working copy with it. takeTextFields copies the current readings of text-saved
 * fields into the working copy. O&K and Escape only emit signals, leaving saving or restoring to
 * the window.
 */
#include "app/ui/SetupPanel.hpp"

#include "app/ui/Form.hpp"
#include "engine/tax/year_2012.hpp"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace kalvino::app {

SetupPanel::SetupPanel(QWidget* window, const std::vector<const SettingField*>& fields, Setup& working,
                       int percentDecimals)
    : OverlayPanel(tr("Setup"), window), fields_(fields), working_(working) {
    setObjectName(QStringLiteral("Frame3"));
    auto* grid = new QGridLayout;
    FormGrid form(grid);
    for (const SettingField* f : fields_) {
        Control c{f};
        if (f->kind == SettingKind::Percent || f->kind == SettingKind::Amount) {
            const bool percent = f->kind == SettingKind::Percent;
            c.number = makeNumberField(this, QString::fromLatin1(f->objectName), NumberField::Kind::Decimal,
                                       percent ? percentDecimals : 2);
            c.number->setRange(f->minimum, f->maximum);
            if (percent)
                c.number->setEntryPlaces(3); // the stored rates keep a third decimal (7.125 %)
            form.addRow(tr(f->label), c.number, percent ? QStringLiteral("%") : QStringLiteral("R"));
            // The lambda keeps the SettingField pointer, so each field must outlive the panel;
            // fields_ holds pointers only.
            connect(c.number, &NumberField::valueChanged, this, [this, f](double v) { f->set(working_, v); });
        } else {
            const bool rate = f->kind == SettingKind::Rate8020;
            c.first = new QRadioButton(
                rate ? QString::fromLatin1(year2012::kPayeInclusionRateText) : tr("Yes"), this);
            c.first->setObjectName(QString::fromLatin1(f->objectName));
            c.second = new QRadioButton(
                rate ? QString::fromLatin1(year2012::kPayeInclusionRateMostlyBusinessText) : tr("No"), this);
            c.second->setObjectName(QString::fromLatin1(f->otherOption));
            auto* row = new QWidget(this);
            auto* layout = new QHBoxLayout(row);
            layout->setContentsMargins(0, 0, 0, 0);
            layout->addWidget(new QLabel(tr(f->label)));
            layout->addWidget(c.first);
            layout->addWidget(c.second);
            form.addSpanning(row);
            // A Rate8020 pair stores the two inclusion rates from year2012; any other pair stores
            // 1 for its first button and 0 for its second.
            const double firstValue = rate ? year2012::kPayeInclusionRate : 1.0;
            const double secondValue = rate ? year2012::kPayeInclusionRateMostlyBusiness : 0.0;
            connect(c.first, &QRadioButton::clicked, this,
                    [this, f, firstValue] { f->set(working_, firstValue); });
            connect(c.second, &QRadioButton::clicked, this,
                    [this, f, secondValue] { f->set(working_, secondValue); });
        }
        controls_.push_back(c);
    }
    cmdSetupOK = new QPushButton(tr("O&K"), this);
    cmdSetupOK->setObjectName(QStringLiteral("cmdSetupOK"));
    auto* panel = new QVBoxLayout(this);
    panel->addLayout(grid);
    panel->addWidget(cmdSetupOK, 0, Qt::AlignRight);
    connect(cmdSetupOK, &QPushButton::clicked, this, &SetupPanel::saveRequested);
}

bool SetupPanel::accept() {
    // When no focused button of the panel took Enter, Enter presses O&K. Either way the result is
    // true, so the window never handles Enter itself while this panel is in front.
    if (!OverlayPanel::accept())
        cmdSetupOK->click();
    return true;
}

bool SetupPanel::cancel() {
    emit cancelRequested();
    return true;
}

void SetupPanel::load(const Setup& stored) {
    // The fields echo their values into the working copy, so fill them first, then take the
    // stored values exactly (a field shows only its decimals of a percentage).
    for (const Control& c : controls_) {
        const double value = c.field->get(stored);
        if (c.number) {
            c.number->setValue(value);
        } else if (c.field->kind == SettingKind::Rate8020) {
            (value == year2012::kPayeInclusionRateMostlyBusiness ? c.second : c.first)->setChecked(true);
        } else {
            (value != 0.0 ? c.first : c.second)->setChecked(true);
        }
    }
    // setChecked does not emit clicked, so only the number fields have echoed. This assignment
    // undoes the rounding of their displayed decimals.
    working_ = stored;
}

void SetupPanel::takeTextFields() {
    // Only fields marked savedFromText are re-read, and each takes the value its text reads now,
    // replacing whatever load put in the working copy.
    for (const Control& c : controls_)
        if (c.number && c.field->savedFromText)
            c.field->set(working_, c.number->value());
}

} // namespace kalvino::app
