#pragma once

#include "app/ui/DeclaredWindow.hpp"
#include "engine/period/period_model.hpp"

namespace kalvino::app {

// The window machinery for these inputs is compiled once, in frmDaily.cpp, not in every file that
// opens the window.
extern template class DeclaredWindow<DailyInputs, DailyResult>;

// The tax, UIF and SDL of one day's pay.
class frmDaily : public DeclaredWindow<DailyInputs, DailyResult> {
public:
    static constexpr const char* kName = "frmDaily";
    explicit frmDaily(AppContext& context, QWidget* parent = nullptr);
};

} // namespace kalvino::app
