#include "period/frmAnnual.hpp"

namespace kalvino::app {

frmAnnual::frmAnnual(AppContext& context, QWidget* parent)
    : PeriodWindow(context, QStringLiteral("frmAnnual"), tr("Annual"), parent) {
    const AmountFields f =
        addAmountInputs({"silgEdit1", "silgEdit2", "silgEdit3", "silgEdit4", "silgEdit8", "silgEdit5",
                         "silgEdit6", "silgEdit7", NumberField::Kind::Whole, "Travel allowance received"});
    silgEdit1 = f.age;
    silgEdit2 = f.salary;
    silgEdit3 = f.commission;
    silgEdit4 = f.bonus;
    silgEdit8 = f.travel;
    silgEdit5 = f.medical;
    silgEdit6 = f.pension;
    silgEdit7 = f.ra;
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
