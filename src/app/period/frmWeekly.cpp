#include "period/frmWeekly.hpp"

namespace kalvino::app {

frmWeekly::frmWeekly(AppContext& context, QWidget* parent)
    : PeriodWindow(context, QStringLiteral("frmWeekly"), tr("Weekly"), parent) {
    const AmountFields f = addAmountInputs({"silgEdit14", "sidbEdit2", "sidbEdit3", "sidbEdit4", "sidbEdit6",
                                            "silgEdit18", "silgEdit19", "silgEdit20",
                                            NumberField::Kind::Decimal, "Travel allowance received"});
    silgEdit14 = f.age;
    sidbEdit2 = f.salary;
    sidbEdit3 = f.commission;
    sidbEdit4 = f.bonus;
    sidbEdit6 = f.travel;
    silgEdit18 = f.medical;
    silgEdit19 = f.pension;
    silgEdit20 = f.ra;
    silgEdit21 = addCountInput(QStringLiteral("silgEdit21"), tr("Normal work week"), &inputs_.normalWeek);
    silgEdit22 = addCountInput(QStringLiteral("silgEdit22"), tr("This work week"), &inputs_.thisWeek);

    sidbEdit1 = addResult(QStringLiteral("sidbEdit1"), tr("Tax deduction"));
    addUifSdlResults();
}

void frmWeekly::resetInputs() {
    resetAmounts();
    inputs_ = WeeklyInputs{};
    silgEdit21->setValue(inputs_.normalWeek);
    silgEdit22->setValue(inputs_.thisWeek);
}

bool frmWeekly::calculate() {
    if (const auto refused = checkWeeklyDays(inputs_.normalWeek, inputs_.thisWeek)) {
        showError(tr(refused->c_str()), QString::fromLatin1(kIncorrectDaysTitle), cmdCalculate);
        return false;
    }
    inputs_.amounts = amountsForCalculation();
    result_ = computeWeekly(inputs_, settings_);
    sidbEdit1->setValue(result_.tax);
    showUifSdl(result_.uifSdl);
    return true;
}

} // namespace kalvino::app
