#pragma once

#include "app/car/OwnCarRows.hpp"
#include "app/ui/CalculatorWindow.hpp"
#include "app/ui/DateField.hpp"
#include "app/ui/NumberField.hpp"
#include "engine/car/car_allowance_model.hpp"

#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QStackedWidget>

namespace kalvino::app {

// The deduction an employee may claim against a travel allowance for one vehicle: by the actual
// costs when accurate records were kept, else by the cost table. The vehicle lives in the
// travel engine's first slot of the shared state, so it outlasts the window until "&Initialise
// All"; the period is the window's own and starts as the whole tax year at every opening.
class frmCarAll1 : public CalculatorWindow {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmCarAll1";
    explicit frmCarAll1(AppContext& context, QWidget* parent = nullptr);

    // Fills the fields from the shared vehicle, shows the method's panel and calculates.
    bool open() override;

    // The own car's amounts and distances are the declared rows (ownCarRows_).
    QLineEdit* Text1;      // the vehicle's name
    QRadioButton* Option3; // accurate records kept: "&No"
    QRadioButton* Option4; // "&Yes"
    QCheckBox* Check1;     // "Include Fuel Costs"
    QCheckBox* Check2;     // "Include Maintenance Costs"
    DateField* dtCarAlStartDate;
    DateField* dtCarAlEndDate;
    NumberField* silgEdit12;   // the period in days
    QLineEdit* txtPeriodCover; // stands blank over the period when accurate records were kept

    // The cost table panel: distances, the fixed-cost fraction and the cents per km.
    QWidget* fraCostTable;
    NumberField* sidbEdit3[5];  // business, private, total km; the fraction's fixed cost and km
    NumberField* silgEdit13[7]; // the fraction's days: (4) the period, (6) the year; others unused
    NumberField* sidbEdit1[5];  // fixed, fuel, maintenance and total cents per km; the claim
    // The actual cost panel.
    QWidget* fraActualCost;
    NumberField* sidbEdit2[7]; // km, total costs, private use, travel expenses, the claim

protected:
    bool calculate() override;
    ReportRecord reportRecord(const std::string& employee, ReportLanguage language) const override;
    const char* reportFile(ReportLanguage language) const override;
    // Enter anywhere calculates and hands the focus to "&OK".
    void enterPressed() override;
    // "&Print" calculates first, whatever was typed, and shows the panel only for a calculation taken.
    void showPrintPanel() override;
    // Escape puts back the remembered field (FieldUndo).
    void escapePressed() override { fieldUndo(); }
    // Closing, by "&OK" or the close box, calculates once more.
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void writeInputs(InputRecord& record) const override;
    std::function<void()> readInputs(records::RecordReader& reader) override;

private:
    TravelVehicle& vehicle() const { return context_.state.travel.slot1; }
    // The inputs as the window holds them: the shared car, the period and the car's name.
    CarAllowanceInputs inputs() const;
    void buildCostTablePanel();
    void buildActualCostPanel();
    void refuseDate(DateField* field, bool start);
    // "&No" or "&Yes": the method's panel and the inputs it uses; no calculation runs.
    void showMethod(std::int16_t accurateRecord);
    void showFigures();
    // FieldUndo: Escape puts back the value the remembered field had when it took the focus.
    void fieldUndo();

    std::vector<OwnCarRow> ownCarRows_;
    CarAllowancePeriod period_;
    CarAllowanceResult shown_;
    QStackedWidget* periodCover_;
    QStackedWidget* panels_;
    // The field FieldUndo puts back, and its text when it took the focus.
    QPointer<QLineEdit> remembered_;
    QString rememberedText_;
    bool filling_ = false;
};

} // namespace kalvino::app
