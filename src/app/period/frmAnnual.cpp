/*
 * Builds the annual window from its calculator entry and model, then ties the start and end date
 * fields so that each bounds the other.
 */
#include "app/period/frmAnnual.hpp"

namespace kalvino::app {

template class DeclaredWindow<AnnualInputs, AnnualResult>;

frmAnnual::frmAnnual(AppContext& context, QWidget* parent)
    : DeclaredWindow(context, *findCalculatorEntry(kName), annualModel(), parent) {
    auto* start = static_cast<DateField*>(inputControl(kStartDateKey));
    auto* end = static_cast<DateField*>(inputControl(kEndDateKey));
    keepInOrder(start, end);
}

} // namespace kalvino::app
