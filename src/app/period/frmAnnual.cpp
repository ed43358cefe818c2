#include "period/frmAnnual.hpp"

namespace kalvino::app {

frmAnnual::frmAnnual(AppContext& context, QWidget* parent)
    : PeriodWindow(context, QStringLiteral("frmAnnual"), tr("Annual"), parent) {
    using K = NumberField::Kind;
    silgEdit1 = addAgeInput(QStringLiteral("silgEdit1"), tr("Age"));
    silgEdit2 = addAmountInput(QStringLiteral("silgEdit2"), tr("Remuneration/salary"), &PeriodAmounts::salary,
                               K::Whole);
    silgEdit3 =
        addAmountInput(QStringLiteral("silgEdit3"), tr("Commissions"), &PeriodAmounts::commission, K::Whole);
    silgEdit4 = addAmountInput(QStringLiteral("silgEdit4"), tr("Bonus"), &PeriodAmounts::bonus, K::Whole);
    silgEdit8 = addAmountInput(QStringLiteral("silgEdit8"), tr("Travel allowance received"),
                               &PeriodAmounts::travelAllowance, K::Whole);
    silgEdit5 = addAmountInput(QStringLiteral("silgEdit5"), tr("Medical aid contributions"),
                               &PeriodAmounts::medical, K::Whole);
    silgEdit6 = addAmountInput(QStringLiteral("silgEdit6"), tr("Allowable pension contributions"),
                               &PeriodAmounts::pension, K::Whole);
    silgEdit7 = addAmountInput(QStringLiteral("silgEdit7"), tr("Allowable R/A contributions"),
                               &PeriodAmounts::ra, K::Whole);
    addDateInputs(dtStartDate, QStringLiteral("dtStartDate"), dtEndDate, QStringLiteral("dtEndDate"));
    connect(dtStartDate, &DateField::dateChanged, this, [this](DayDate d) { inputs_.start = d; });
    connect(dtEndDate, &DateField::dateChanged, this, [this](DayDate d) { inputs_.end = d; });
    // Each date bounds the other, so the start never comes after the end.
    connect(dtStartDate, &DateField::focusEntered, this,
            [this] { dtStartDate->setMaximum(dtEndDate->date()); });
    connect(dtEndDate, &DateField::focusEntered, this,
            [this] { dtEndDate->setMinimum(dtStartDate->date()); });

    numAns[0] = addResult(QStringLiteral("numAns(0)"), tr("SITE"));
    numAns[1] = addResult(QStringLiteral("numAns(1)"), tr("PAYE"));
    numAns[2] = addResult(QStringLiteral("numAns(2)"), tr("Total"));
}

void frmAnnual::resetInputs() {
    resetAmounts();
    inputs_ = AnnualInputs{};
    dtStartDate->setRange(TaxYear::first, TaxYear::last);
    dtEndDate->setRange(TaxYear::first, TaxYear::last);
    dtStartDate->setDate(inputs_.start);
    dtEndDate->setDate(inputs_.end);
}

bool frmAnnual::calculate() {
    inputs_.amounts = amountsForCalculation();
    result_ = computeAnnual(inputs_, settings_.taRate);
    numAns[0]->setValue(result_.site);
    numAns[1]->setValue(result_.paye);
    numAns[2]->setValue(result_.total);
    return true;
}

} // namespace kalvino::app
