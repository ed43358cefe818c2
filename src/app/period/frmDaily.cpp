#include "app/period/frmDaily.hpp"

#include "engine/period/period_report.hpp"

namespace kalvino::app {

frmDaily::frmDaily(AppContext& context, QWidget* parent)
    : PeriodCalculatorWindow(context, QStringLiteral("frmDaily"), tr("Daily"), parent) {
    addAmountInputs({"silgEdit23", "sidbEdit1", "sidbEdit3", "sidbEdit4", "sidbEdit6", "silgEdit24",
                     "silgEdit25", "silgEdit26", NumberField::Kind::Decimal, "Travel allowance received"});

    sidbEdit2 = addTaxUifSdlResults(QStringLiteral("sidbEdit2"));
}

bool frmDaily::calculate() {
    in_.amounts = amountsForCalculation();
    result_ = computeDaily(in_, settings_);
    showTaxUifSdl(result_.tax, result_.uifSdl);
    return true;
}

ReportRecord frmDaily::reportRecord(const std::string& employee, ReportLanguage language) const {
    return dailyReportRecord(inputsAsEntered(), resultAsHeld(), employee, language);
}

} // namespace kalvino::app
