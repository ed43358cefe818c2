#pragma once

#include "app/period/PeriodWindow.hpp"
#include "engine/period/daily.hpp"

namespace kalvino::app {

// Daily: the tax to deduct from one day's pay, with UIF and SDL. Its amount fields are
// silgEdit23, sidbEdit1 to sidbEdit6 and silgEdit24 to 26.
class frmDaily : public PeriodCalculatorWindow<DailyInputs, DailyResult> {
public:
    explicit frmDaily(AppContext& context, QWidget* parent = nullptr);

    NumberField* sidbEdit2;

protected:
    bool calculate() override;
    ReportRecord reportRecord(const std::string& employee, ReportLanguage language) const override;
};

} // namespace kalvino::app
