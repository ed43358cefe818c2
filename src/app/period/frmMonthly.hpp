#pragma once

#include "period/PeriodWindow.hpp"
#include "period/monthly.hpp"

namespace kalvino::app {

// Monthly: the tax to deduct from a month's pay, or part of a month, with UIF and SDL.
class frmMonthly : public PeriodWindow {
    Q_OBJECT
public:
    explicit frmMonthly(AppContext& context, QWidget* parent = nullptr);

    const MonthlyInputs& inputs() const { return inputs_; }
    const MonthlyResult& result() const { return result_; }

    NumberField* silgEdit9;
    NumberField* silgEdit10;
    NumberField* silgEdit11;
    NumberField* silgEdit12;
    NumberField* silgEdit13;
    NumberField* silgEdit15;
    NumberField* silgEdit16;
    NumberField* silgEdit17;
    NumberField* numMTAAns;
    DateField* dtMStartDate;
    DateField* dtMEndDate;
    NumberField* numMAns;

protected:
    void resetInputs() override;
    bool calculate() override;

private:
    MonthlyInputs inputs_;
    MonthlyResult result_;
};

} // namespace kalvino::app
