#pragma once

#include "app/ui/DeclaredWindow.hpp"
#include "engine/period/period_model.hpp"

namespace kalvino::app {

// The window machinery for these inputs is compiled once, in frmWeekly.cpp, not in every file that
// opens the window.
extern template class DeclaredWindow<WeeklyInputs, WeeklyResult>;

// The tax, UIF and SDL of a week's pay, annualised on the days worked of the normal week.
class frmWeekly : public DeclaredWindow<WeeklyInputs, WeeklyResult> {
public:
    static constexpr const char* kName = "frmWeekly";
    explicit frmWeekly(AppContext& context, QWidget* parent = nullptr);

protected:
    // A refused day count sends the clerk back to "&Calculate", not into a field.
    QWidget* focusFor(const Refusal&) override { return cmdCalculate; }
};

} // namespace kalvino::app
