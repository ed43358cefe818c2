#include "period/frmMonthly.hpp"

#include "tax/rules.hpp"

namespace kalvino::app {

frmMonthly::frmMonthly(AppContext& context, QWidget* parent)
    : PeriodWindow(context, QStringLiteral("frmMonthly"), tr("Monthly"), parent) {
    const AmountFields f =
        addAmountInputs({"silgEdit9", "silgEdit10", "silgEdit11", "silgEdit12", "silgEdit13", "silgEdit15",
                         "silgEdit16", "silgEdit17", NumberField::Kind::Whole, "Travel Allowance R"});
    silgEdit9 = f.age;
    silgEdit10 = f.salary;
    silgEdit11 = f.commission;
    silgEdit12 = f.bonus;
    silgEdit13 = f.travel;
    silgEdit15 = f.medical;
    silgEdit16 = f.pension;
    silgEdit17 = f.ra;
    // The taxable part of the allowance, in whole rand, on the allowance's own row.
    numMTAAns = makeResultField(this, QStringLiteral("numMTAAns"), 0);
    inputs_grid().addBeside(numMTAAns);

    addDateInputs(dtMStartDate, QStringLiteral("dtMStartDate"), dtMEndDate, QStringLiteral("dtMEndDate"));
    connect(dtMStartDate, &DateField::dateChanged, this, [this](DayDate d) { inputs_.start = d; });
    connect(dtMEndDate, &DateField::dateChanged, this, [this](DayDate d) { inputs_.end = d; });

    numMAns = addResult(QStringLiteral("numMAns"), tr("Tax deduction"));
    addUifSdlResults();
}

void frmMonthly::resetInputs() {
    resetAmounts();
    inputs_ = MonthlyInputs{};
    dtMStartDate->setDate(inputs_.start);
    dtMEndDate->setDate(inputs_.end);
}

bool frmMonthly::calculate() {
    switch (checkMonthlyDates(inputs_.start, inputs_.end)) {
    case MonthlyDateCheck::NotSameMonth:
        showError(tr(kNotSameMonthMessage), QString::fromLatin1(kIncorrectDateTitle), dtMEndDate);
        return false;
    case MonthlyDateCheck::StartAfterEnd:
        showError(tr(kStartAfterEndMessage), QString::fromLatin1(kIncorrectDateTitle), dtMStartDate);
        return false;
    case MonthlyDateCheck::Ok:
        break;
    }
    inputs_.amounts = amountsForCalculation();
    result_ = computeMonthly(inputs_, settings_);
    // Below 65 the medical contributions do not count, and the field says so.
    if (!medicalCounts(inputs_.amounts.age))
        silgEdit15->setValue(0);
    numMTAAns->setValue(Round(result_.taxableTA, 0));
    numMAns->setValue(result_.tax);
    showUifSdl(result_.uifSdl);
    return true;
}

} // namespace kalvino::app
