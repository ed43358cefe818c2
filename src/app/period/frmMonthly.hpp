#pragma once

#include "app/period/PeriodWindow.hpp"
#include "engine/period/monthly.hpp"

namespace kalvino::app {

// Monthly: the tax to deduct from a month's pay, or part of a month, with UIF and SDL. Its
// amount fields are silgEdit9 to silgEdit17.
class frmMonthly : public PeriodCalculatorWindow<MonthlyInputs, MonthlyResult> {
public:
    explicit frmMonthly(AppContext& context, QWidget* parent = nullptr);

    NumberField* numMTAAns;
    DateField* dtMStartDate;
    DateField* dtMEndDate;
    NumberField* numMAns;

protected:
    void showOpeningInputs() override;
    bool calculate() override;
    ReportRecord reportRecord(const std::string& employee, ReportLanguage language) const override;
};

} // namespace kalvino::app
