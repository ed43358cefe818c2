#pragma once

#include "app/ui/DeclaredWindow.hpp"
#include "engine/car/car_comparison_model.hpp"

#include <QPushButton>

namespace kalvino::app {

// The window machinery for these inputs is compiled once, in frmCarComparison.cpp, not in every
// file that opens the window.
extern template class DeclaredWindow<CarComparisonInputs, CarComparisonFigures>;

// The annual tax now, with a company car and with a travel allowance for an own car, built from
// the comparison's declaration. Its inputs, the own car with them, live in the shared state, so
// they are still there when the window is opened again. The window shows them and calculates
// each time it becomes the active window; without a present taxable income nothing is compared
// and the figures on screen stay as they were.
class frmCarComparison : public DeclaredWindow<CarComparisonInputs, CarComparisonFigures> {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmCarComparison";
    explicit frmCarComparison(AppContext& context, QWidget* parent = nullptr);
    // The window of a declaration other than the comparison's own (one with a row added).
    frmCarComparison(AppContext& context, const Model& model, QWidget* parent = nullptr);

    bool open() override;
    // What the window does each time it becomes the active window: shows the kept inputs and
    // calculates.
    void activate();

    QPushButton* cmdImportCompCarValues;

protected:
    bool calculate() override;
    bool hasFigures(const CarComparisonFigures& computed) const override { return computed.compared; }
    void printReport() override;
    void showEvent(QShowEvent* event) override;
    std::function<void()> readInputs(records::RecordReader& reader) override;

private:
    // "Click here to Import values now": the company car window's current vehicle, without
    // calculating.
    void importValues();
    // The typed inputs are those kept, as the calculation left them (an own car's value 0 where
    // accurate records are kept), though the fields show them as typed until the next showing.
    void takeKept();

    NumberField* presentTax_;
    bool activationWatched_ = false;
};

} // namespace kalvino::app
