/*
 * Instantiates the daily window machinery once and builds the window from its calculator entry and
 * model.
 */
#include "app/period/frmDaily.hpp"

namespace kalvino::app {

template class DeclaredWindow<DailyInputs, DailyResult>;

frmDaily::frmDaily(AppContext& context, QWidget* parent)
    : DeclaredWindow(context, *findCalculatorEntry(kName), dailyModel(), parent) {}

} // namespace kalvino::app
