/*
 * Instantiates the weekly window machinery once and builds the window from its calculator entry
 * and model.
 */
#include "app/period/frmWeekly.hpp"

namespace kalvino::app {

template class DeclaredWindow<WeeklyInputs, WeeklyResult>;

frmWeekly::frmWeekly(AppContext& context, QWidget* parent)
    : DeclaredWindow(context, *findCalculatorEntry(kName), weeklyModel(), parent) {}

} // namespace kalvino::app
