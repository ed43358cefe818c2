#pragma once

#include "period/PeriodWindow.hpp"
#include "period/daily.hpp"

namespace kalvino::app {

// Daily: the tax to deduct from one day's pay, with UIF and SDL.
class frmDaily : public PeriodWindow {
    Q_OBJECT
public:
    explicit frmDaily(AppContext& context, QWidget* parent = nullptr);

    const DailyInputs& inputs() const { return inputs_; }
    const DailyResult& result() const { return result_; }

    NumberField* silgEdit23;
    NumberField* sidbEdit1;
    NumberField* sidbEdit3;
    NumberField* sidbEdit4;
    NumberField* sidbEdit6;
    NumberField* silgEdit24;
    NumberField* silgEdit25;
    NumberField* silgEdit26;
    NumberField* sidbEdit2;

protected:
    void resetInputs() override;
    bool calculate() override;

private:
    DailyInputs inputs_;
    DailyResult result_;
};

} // namespace kalvino::app
