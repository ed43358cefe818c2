#pragma once

#include "app/ui/CalculatorWindow.hpp"
#include "app/ui/NumberField.hpp"

#include <QCheckBox>
#include <memory>

namespace kalvino::app {

// The taxable value of accommodation the employer provides. Its inputs live in the shared
// state, so they outlast the window until "&Initialise All".
class frmCompHouse : public CalculatorWindow {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmCompHouse";
    explicit frmCompHouse(AppContext& context, QWidget* parent = nullptr);

    // Fills the fields and boxes from the shared state and shows the result.
    bool open() override;

    NumberField* silgEdit1; // salary
    QCheckBox* Check1;      // "&Unfurnished"
    QCheckBox* Check2;      // "&Furnished"
    QCheckBox* Check3;      // "&Self"
    QCheckBox* Check4;      // "E&mployer"
    NumberField* silgEdit2; // rooms
    NumberField* silgEdit3; // rent
    NumberField* silgEdit4; // months
    NumberField* sidbEdit1; // the taxable amount shown
    // The window's own report engine: its prints never change the settings of the engine the
    // other windows share.
    std::unique_ptr<ReportEngine> rptCompHousePrint;

protected:
    bool calculate() override;
    ReportRecord reportRecord(const std::string& employee, ReportLanguage language) const override;
    ReportEngine& reportEngine() override { return *rptCompHousePrint; }
    void changeEvent(QEvent* event) override;
    void writeInputs(InputRecord& record) const override;
    std::function<void()> readInputs(records::RecordReader& reader) override;

private:
    CompanyHouseState& house() const { return context_.state.companyHouse; }
    NumberField* amountRow(const char* name, const QString& label, const QString& after, double minimum,
                           double maximum, double CompanyHouseState::*value);
    void pairBoxes(QCheckBox* first, QCheckBox* second, std::int16_t CompanyHouseState::*flag);
    void showPair(QCheckBox* first, QCheckBox* second, std::int16_t flag);
    // Accepts the months typed, or refuses them and shows the months held again.
    bool commitMonths();

    bool filling_ = false;
    bool committingMonths_ = false;
    bool monthsRefused_ = false;
};

} // namespace kalvino::app
