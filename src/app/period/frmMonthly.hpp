#pragma once

#include "app/ui/DeclaredWindow.hpp"
#include "engine/period/period_model.hpp"

namespace kalvino::app {

// The window machinery for these inputs is compiled once, in frmMonthly.cpp, not in every file that
// opens the window.
extern template class DeclaredWindow<MonthlyInputs, MonthlyResult>;

// The tax, UIF and SDL of a month's pay, or of the days worked in one month.
class frmMonthly : public DeclaredWindow<MonthlyInputs, MonthlyResult> {
public:
    static constexpr const char* kName = "frmMonthly";
    explicit frmMonthly(AppContext& context, QWidget* parent = nullptr);
};

} // namespace kalvino::app
