#include "app/period/frmWeekly.hpp"

#include "engine/period/period_report.hpp"

namespace kalvino::app {

frmWeekly::frmWeekly(AppContext& context, QWidget* parent)
    : PeriodCalculatorWindow(context, QStringLiteral("frmWeekly"), tr("Weekly"), parent) {
    addAmountInputs({"silgEdit14", "sidbEdit2", "sidbEdit3", "sidbEdit4", "sidbEdit6", "silgEdit18",
                     "silgEdit19", "silgEdit20", NumberField::Kind::Decimal, "Travel allowance received"});
    silgEdit21 = addCountInput(QStringLiteral("silgEdit21"), tr("Normal work week"), &in_.normalWeek);
    silgEdit22 = addCountInput(QStringLiteral("silgEdit22"), tr("This work week"), &in_.thisWeek);

    sidbEdit1 = addTaxUifSdlResults(QStringLiteral("sidbEdit1"));
}

void frmWeekly::showOpeningInputs() {
    silgEdit21->setValue(in_.normalWeek);
    silgEdit22->setValue(in_.thisWeek);
}

bool frmWeekly::calculate() {
    if (const auto refused = checkWeeklyDays(in_.normalWeek, in_.thisWeek)) {
        showError(tr(refused->c_str()), QString::fromLatin1(kIncorrectDaysTitle), cmdCalculate);
        return false;
    }
    in_.amounts = amountsForCalculation();
    result_ = computeWeekly(in_, settings_);
    showTaxUifSdl(result_.tax, result_.uifSdl);
    return true;
}

ReportRecord frmWeekly::reportRecord(const std::string& employee, ReportLanguage language) const {
    return weeklyReportRecord(inputsAsEntered(), resultAsHeld(), employee, language);
}

} // namespace kalvino::app
