#pragma once

#include "app/car/OwnCarRows.hpp"
#include "app/ui/CalculatorWindow.hpp"
#include "app/ui/NumberField.hpp"
#include "engine/car/car_comparison_model.hpp"

#include <QCheckBox>
#include <QRadioButton>

namespace kalvino::app {

// The annual tax now, with a company car and with a travel allowance for an own car. Its
// inputs live in shared state (the comparison's figures and the travel allowance vehicle of
// slot 3), so they are still there when the window is opened again; every field writes
// straight into them. The window calculates each time it becomes the active window.
class frmCarComparison : public CalculatorWindow {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmCarComparison";
    explicit frmCarComparison(AppContext& context, QWidget* parent = nullptr);

    bool open() override;
    // What the window does each time it becomes the active window: shows shared state and
    // calculates.
    void activate();

    // The present tax and the company car.
    NumberField* silgEdit1; // present taxable income
    NumberField* silgEdit2; // present tax commitment
    NumberField* silgEdit3; // car value
    NumberField* silgEdit4; // company car taxable amount
    NumberField* silgEdit5; // second-car taxable amount: kept, never shown
    NumberField* silgEdit6; // tax commitment with the company car
    QPushButton* cmdImportCompCarValues;

    // The travel allowance vehicle; its amounts and distances are the declared rows (ownCarRows_).
    QRadioButton* Option3; // "&No": no accurate record kept
    QRadioButton* Option4; // "&Yes"
    QCheckBox* chkIncFuelCost;
    QCheckBox* chkMaintenCost;
    NumberField* silgEdit19; // tax commitment with the travel allowance

protected:
    bool calculate() override;
    ReportRecord reportRecord(const std::string& employee, ReportLanguage language) const override;
    void printReport() override;
    void showEvent(QShowEvent* event) override;
    void writeInputs(InputRecord& record) const override;
    std::function<void()> readInputs(records::RecordReader& reader) override;

private:
    CarComparisonInputs& figures() const { return context_.state.carComparison; }
    TravelVehicle& vehicle() const { return context_.state.travel.slot3; }

    // The inputs as the shared state holds them.
    CarComparisonInputs inputs() const;
    void showState();
    void importValues();
    // Typing into a field stores at once; filling the fields from shared state stores nothing.
    void stores(NumberField* field, std::function<void(double)> store);
    void showFigure(NumberField* field, double value);

    std::vector<OwnCarRow> ownCarRows_;
    CarComparisonResult result_; // the last calculation's figures, lost on closing
    bool showing_ = false;
    bool activationWatched_ = false;
};

} // namespace kalvino::app
