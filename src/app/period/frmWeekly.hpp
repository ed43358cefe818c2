#pragma once

#include "period/PeriodWindow.hpp"
#include "period/weekly.hpp"

namespace kalvino::app {

// Weekly: the tax to deduct from a week's pay, the week possibly shorter than the normal one,
// with UIF and SDL.
class frmWeekly : public PeriodWindow {
    Q_OBJECT
public:
    explicit frmWeekly(AppContext& context, QWidget* parent = nullptr);

    const WeeklyInputs& inputs() const { return inputs_; }
    const WeeklyResult& result() const { return result_; }

    NumberField* silgEdit14;
    NumberField* sidbEdit2;
    NumberField* sidbEdit3;
    NumberField* sidbEdit4;
    NumberField* sidbEdit6;
    NumberField* silgEdit18;
    NumberField* silgEdit19;
    NumberField* silgEdit20;
    NumberField* silgEdit21;
    NumberField* silgEdit22;
    NumberField* sidbEdit1;

protected:
    void resetInputs() override;
    bool calculate() override;

private:
    WeeklyInputs inputs_;
    WeeklyResult result_;
};

} // namespace kalvino::app
