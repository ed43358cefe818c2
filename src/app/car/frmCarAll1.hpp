#pragma once

#include "app/ui/DeclaredWindow.hpp"
#include "engine/car/car_allowance_model.hpp"

#include <QLineEdit>
#include <QPointer>
#include <QStackedWidget>

namespace kalvino::app {

// The window machinery for these inputs is compiled once, in frmCarAll1.cpp, not in every file that
// opens the window.
extern template class DeclaredWindow<CarAllowanceInputs, CarAllowanceFigures>;

// The deduction an employee may claim against a travel allowance for one vehicle: by the actual
// costs when accurate records were kept, else by the cost table. The inputs are kept in the shared
// state, so the vehicle outlasts the window until "&Initialise All"; the period starts as the
// whole tax year at every opening. The choice of method shows its panel and the inputs it uses
// without calculating; the "Include ..." boxes recalculate at once.
class frmCarAll1 : public DeclaredWindow<CarAllowanceInputs, CarAllowanceFigures> {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmCarAll1";
    explicit frmCarAll1(AppContext& context, QWidget* parent = nullptr);
    // The window of a declaration other than the calculator's own (one with a row added).
    frmCarAll1(AppContext& context, const Model& model, QWidget* parent = nullptr);

    // Starts the period at the whole tax year, shows the method's panel and calculates.
    bool open() override;

protected:
    // Enter anywhere calculates and hands the focus to "&OK".
    void enterPressed() override;
    // "&Print" calculates first, whatever was typed, and shows the panel only for a calculation taken.
    void showPrintPanel() override;
    // Escape puts back the remembered field (FieldUndo).
    void escapePressed() override { fieldUndo(); }
    // Closing, by "&OK" or the close box, calculates once more.
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    std::function<void()> readInputs(records::RecordReader& reader) override;
    void stored(const InputField<CarAllowanceInputs>& f) override;

private:
    // The method chosen: its panel and the inputs it uses; no calculation runs.
    void showMethod();
    // FieldUndo: Escape puts back the value the remembered field had when it took the focus.
    void fieldUndo();

    NumberField* periodDays_; // the period in days: shows the dates' days, may be typed over
    QLineEdit* periodCover_;  // stands blank over the period when accurate records were kept
    QStackedWidget* periodRow_;
    // The field FieldUndo puts back, and its text when it took the focus.
    QPointer<QLineEdit> remembered_;
    QString rememberedText_;
};

} // namespace kalvino::app
