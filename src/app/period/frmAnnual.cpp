#include "app/period/frmAnnual.hpp"

#include "engine/period/period_report.hpp"

namespace kalvino::app {

frmAnnual::frmAnnual(AppContext& context, QWidget* parent)
    : PeriodCalculatorWindow(context, QStringLiteral("frmAnnual"), tr("Annual"), parent) {
    addAmountInputs({"silgEdit1", "silgEdit2", "silgEdit3", "silgEdit4", "silgEdit8", "silgEdit5",
                     "silgEdit6", "silgEdit7", NumberField::Kind::Whole, "Travel allowance received"});
    addDateInputs(dtStartDate, QStringLiteral("dtStartDate"), dtEndDate, QStringLiteral("dtEndDate"));
    connect(dtStartDate, &DateField::dateChanged, this, [this](DayDate d) { in_.start = d; });
    connect(dtEndDate, &DateField::dateChanged, this, [this](DayDate d) { in_.end = d; });
    // Each date bounds the other, so the start never comes after the end.
    connect(dtStartDate, &DateField::focusEntered, this,
            [this] { dtStartDate->setMaximum(dtEndDate->date()); });
    connect(dtEndDate, &DateField::focusEntered, this,
            [this] { dtEndDate->setMinimum(dtStartDate->date()); });

    numAns[0] = addResult(QStringLiteral("numAns(0)"), tr("SITE"));
    numAns[1] = addResult(QStringLiteral("numAns(1)"), tr("PAYE"));
    numAns[2] = addResult(QStringLiteral("numAns(2)"), tr("Total"));
}

void frmAnnual::showOpeningInputs() {
    dtStartDate->setRange(TaxYear::first, TaxYear::last);
    dtEndDate->setRange(TaxYear::first, TaxYear::last);
    dtStartDate->setDate(in_.start);
    dtEndDate->setDate(in_.end);
}

bool frmAnnual::calculate() {
    in_.amounts = amountsForCalculation();
    result_ = computeAnnual(in_, settings_.taRate);
    numAns[0]->setValue(result_.site);
    numAns[1]->setValue(result_.paye);
    numAns[2]->setValue(result_.total);
    return true;
}

ReportRecord frmAnnual::reportRecord(const std::string& employee, ReportLanguage language) const {
    return annualReportRecord(inputsAsEntered(), resultAsHeld(), employee, language);
}

} // namespace kalvino::app
