#pragma once

#include "period/PeriodWindow.hpp"
#include "period/annual.hpp"

namespace kalvino::app {

// Annual: the tax for the tax year or the part of it employed, as SITE, PAYE and their total.
class frmAnnual : public PeriodWindow {
    Q_OBJECT
public:
    explicit frmAnnual(AppContext& context, QWidget* parent = nullptr);

    const AnnualInputs& inputs() const { return inputs_; }
    const AnnualResult& result() const { return result_; }

    NumberField* silgEdit1;
    NumberField* silgEdit2;
    NumberField* silgEdit3;
    NumberField* silgEdit4;
    NumberField* silgEdit8;
    NumberField* silgEdit5;
    NumberField* silgEdit6;
    NumberField* silgEdit7;
    DateField* dtStartDate;
    DateField* dtEndDate;
    NumberField* numAns[3];

protected:
    void resetInputs() override;
    bool calculate() override;

private:
    AnnualInputs inputs_;
    AnnualResult result_;
};

} // namespace kalvino::app
