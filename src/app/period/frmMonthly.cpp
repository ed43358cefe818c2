/*
 * Builds the monthly window from its calculator entry and model, then sets the print panel's name
 * prompt, if the panel has one, to a text ending in a space.
 */
#include "app/period/frmMonthly.hpp"

namespace kalvino::app {

template class DeclaredWindow<MonthlyInputs, MonthlyResult>;

frmMonthly::frmMonthly(AppContext& context, QWidget* parent)
    : DeclaredWindow(context, *findCalculatorEntry(kName), monthlyModel(), parent) {
    fraPrint->setNameLabel(tr("Employee name : "));
}

} // namespace kalvino::app
