#pragma once

#include "app/period/PeriodWindow.hpp"
#include "engine/period/annual.hpp"

namespace kalvino::app {

// Annual: the tax for the tax year or the part of it employed, as SITE, PAYE and their total.
// Its amount fields are silgEdit1 to silgEdit8.
class frmAnnual : public PeriodCalculatorWindow<AnnualInputs, AnnualResult> {
public:
    explicit frmAnnual(AppContext& context, QWidget* parent = nullptr);

    DateField* dtStartDate;
    DateField* dtEndDate;
    NumberField* numAns[3];

protected:
    void showOpeningInputs() override;
    bool calculate() override;
    ReportRecord reportRecord(const std::string& employee, ReportLanguage language) const override;
};

} // namespace kalvino::app
