#include "app/period/frmMonthly.hpp"

#include "engine/period/period_report.hpp"
#include "engine/tax/rules.hpp"

namespace kalvino::app {

frmMonthly::frmMonthly(AppContext& context, QWidget* parent)
    : PeriodCalculatorWindow(context, QStringLiteral("frmMonthly"), tr("Monthly"), parent) {
    addAmountInputs({"silgEdit9", "silgEdit10", "silgEdit11", "silgEdit12", "silgEdit13", "silgEdit15",
                     "silgEdit16", "silgEdit17", NumberField::Kind::Whole, "Travel Allowance R"});
    // The taxable part of the allowance, in whole rand, on the allowance's own row.
    numMTAAns = makeResultField(this, QStringLiteral("numMTAAns"), 0);
    inputForm().addBeside(fields_.travel, numMTAAns);

    addDateInputs(dtMStartDate, QStringLiteral("dtMStartDate"), dtMEndDate, QStringLiteral("dtMEndDate"));
    connect(dtMStartDate, &DateField::dateChanged, this, [this](DayDate d) { in_.start = d; });
    connect(dtMEndDate, &DateField::dateChanged, this, [this](DayDate d) { in_.end = d; });

    numMAns = addTaxUifSdlResults(QStringLiteral("numMAns"));
    fraPrint->setNameLabel(tr("Employee name : "));
}

void frmMonthly::showOpeningInputs() {
    dtMStartDate->setDate(in_.start);
    dtMEndDate->setDate(in_.end);
}

bool frmMonthly::calculate() {
    switch (checkMonthlyDates(in_.start, in_.end)) {
    case MonthlyDateCheck::NotSameMonth:
        showError(tr(kNotSameMonthMessage), QString::fromLatin1(kIncorrectDateTitle), dtMEndDate);
        return false;
    case MonthlyDateCheck::StartAfterEnd:
        showError(tr(kStartAfterEndMessage), QString::fromLatin1(kIncorrectDateTitle), dtMStartDate);
        return false;
    case MonthlyDateCheck::Ok:
        break;
    }
    in_.amounts = amountsForCalculation();
    result_ = computeMonthly(in_, settings_);
    // Below 65 the medical contributions do not count, and the field says so.
    if (!medicalCounts(in_.amounts.age))
        fields_.medical->setValue(0);
    numMTAAns->setValue(Round(result_.taxableTA, 0));
    showTaxUifSdl(result_.tax, result_.uifSdl);
    return true;
}

ReportRecord frmMonthly::reportRecord(const std::string& employee, ReportLanguage language) const {
    return monthlyReportRecord(inputsAsEntered(), resultAsHeld(), employee, language);
}

} // namespace kalvino::app
