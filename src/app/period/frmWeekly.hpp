#pragma once

#include "app/period/PeriodWindow.hpp"
#include "engine/period/weekly.hpp"

namespace kalvino::app {

// Weekly: the tax to deduct from a week's pay, the week possibly shorter than the normal one,
// with UIF and SDL. Its amount fields are silgEdit14, sidbEdit2 to sidbEdit6 and silgEdit18 to 20.
class frmWeekly : public PeriodCalculatorWindow<WeeklyInputs, WeeklyResult> {
public:
    explicit frmWeekly(AppContext& context, QWidget* parent = nullptr);

    NumberField* silgEdit21;
    NumberField* silgEdit22;
    NumberField* sidbEdit1;

protected:
    void showOpeningInputs() override;
    bool calculate() override;
    ReportRecord reportRecord(const std::string& employee, ReportLanguage language) const override;
};

} // namespace kalvino::app
