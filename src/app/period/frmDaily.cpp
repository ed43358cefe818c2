#include "period/frmDaily.hpp"

namespace kalvino::app {

frmDaily::frmDaily(AppContext& context, QWidget* parent)
    : PeriodWindow(context, QStringLiteral("frmDaily"), tr("Daily"), parent) {
    const AmountFields f = addAmountInputs({"silgEdit23", "sidbEdit1", "sidbEdit3", "sidbEdit4", "sidbEdit6",
                                            "silgEdit24", "silgEdit25", "silgEdit26",
                                            NumberField::Kind::Decimal, "Travel allowance received"});
    silgEdit23 = f.age;
    sidbEdit1 = f.salary;
    sidbEdit3 = f.commission;
    sidbEdit4 = f.bonus;
    sidbEdit6 = f.travel;
    silgEdit24 = f.medical;
    silgEdit25 = f.pension;
    silgEdit26 = f.ra;

    sidbEdit2 = addResult(QStringLiteral("sidbEdit2"), tr("Tax deduction"));
    addUifSdlResults();
}

void frmDaily::resetInputs() {
    resetAmounts();
    inputs_ = DailyInputs{};
}

bool frmDaily::calculate() {
    inputs_.amounts = amountsForCalculation();
    result_ = computeDaily(inputs_, settings_);
    sidbEdit2->setValue(result_.tax);
    showUifSdl(result_.uifSdl);
    return true;
}

} // namespace kalvino::app
