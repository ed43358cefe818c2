#pragma once

#include "app/AppContext.hpp"
#include "engine/period/period_inputs.hpp"
#include "engine/period/period_tax.hpp"
#include "app/report/PrintPanel.hpp"
#include "engine/report/report_record.hpp"
#include "app/ui/ChildWindow.hpp"
#include "app/ui/DateField.hpp"
#include "app/ui/Form.hpp"
#include "app/ui/OverlayPanel.hpp"

#include <QPushButton>
#include <QRadioButton>
#include <QWidget>
#include <optional>
#include <string>
#include <vector>

namespace kalvino::app {

// What the annual, monthly, weekly and daily windows share: the amount fields and the working
// copy they type into, the date fields' refusals, the setup panel with the five period settings,
// and the commands. A window adds its own fields and results and its own calculation.
// The object names of a period window's eight amount fields, in their screen order.
struct AmountFieldNames {
    const char* age;
    const char* salary;
    const char* commission;
    const char* bonus;
    const char* travel;
    const char* medical;
    const char* pension;
    const char* ra;
    NumberField::Kind incomeKind; // salary, commission, bonus and travel allowance
    const char* travelLabel;
};

struct AmountFields {
    NumberField* age;
    NumberField* salary;
    NumberField* commission;
    NumberField* bonus;
    NumberField* travel;
    NumberField* medical;
    NumberField* pension;
    NumberField* ra;
};

class PeriodWindow : public ChildWindow {
    Q_OBJECT
public:
    PeriodWindow(AppContext& context, const QString& objectName, const QString& caption,
                 QWidget* parent = nullptr);

    // Reads the settings, resets the inputs to their opening defaults and calculates. False when
    // the settings cannot be read: the clerk has been told, and the window must not open.
    bool open() override;

    // Runs Calculate as the button does. False when a check refused the inputs.
    bool runCalculate();

    const PeriodSettings& workingSettings() const { return settings_; }

    // The setup panel and its controls.
    OverlayPanel* Frame3;
    NumberField* numEmpEUIF;
    NumberField* numEmpRUIF;
    NumberField* numSkillPercent;
    NumberField* numUIFLimit;
    QRadioButton* optTAIncRate80;
    QRadioButton* optTAIncRate20;
    QPushButton* cmdSetupOK;

    QPushButton* cmdCalculate;
    QPushButton* cmdSettings;
    QPushButton* cmdPrint;
    QPushButton* cmdOk;

    // The print panel: the employee's name, the language, printer or preview.
    PrintPanel* fraPrint;

protected:
    // The window's opening defaults, into the working copy and the fields.
    virtual void resetInputs() = 0;
    // The window's computation and the display of its results. False when a check failed; the
    // previous results then stay on screen.
    virtual bool calculate() = 0;
    // The window's report record: the inputs as entered beside the last calculation's figures.
    virtual ReportRecord reportRecord(const std::string& employee, ReportLanguage language) const = 0;

    // The medical amount the calculator holds: what the last calculation used (0 below 65),
    // unless the clerk has typed another amount since.
    Money medicalHeld(Money usedByLastCalculation) const {
        return medicalTyped_.value_or(usedByLastCalculation);
    }

    // Age, salary, commissions, bonus, travel allowance, medical, pension and RA, typing into
    // the working copy amounts_.
    void addAmountInputs(const AmountFieldNames& names);
    NumberField* addCountInput(const QString& objectName, const QString& label, int* target);
    // A start and an end date; a refusal shows the date-range message and gives the field back
    // the focus. The end date's message names the start date as its field shows it.
    void addDateInputs(DateField*& start, const QString& startName, DateField*& end, const QString& endName);
    NumberField* addResult(const QString& objectName, const QString& label, int decimals = 2);
    // The results of the monthly, weekly and daily windows: the period's tax in the field named
    // taxName, then UIF and SDL in numMAns1 to numMAns3.
    NumberField* addTaxUifSdlResults(const QString& taxName);
    void showTaxUifSdl(Money tax, const UifSdl& figures);

    // Resets every shared amount field to 0 and the working amounts with it.
    void resetAmounts();
    // The amounts as typed, with the age converted to whole years.
    PeriodAmounts amountsForCalculation() const;

    FormGrid& inputForm() { return inputs_; }
    void showError(const QString& text, const QString& title, QWidget* focus);
    void closeWindow();

    AppContext& context_;
    PeriodAmounts amounts_;
    AmountFields fields_{};
    double ageValue_ = 0;
    PeriodSettings settings_;
    FormGrid inputs_;  // the left column: what the clerk types
    FormGrid results_; // the right column: the figures

    NumberField* taxResult_ = nullptr;
    NumberField* numMAns1 = nullptr;
    NumberField* numMAns2 = nullptr;
    NumberField* numMAns3 = nullptr;

private:
    NumberField* addAgeInput(const QString& objectName, const QString& label);
    NumberField* addAmountInput(const QString& objectName, const QString& label, Money PeriodAmounts::*amount,
                                NumberField::Kind kind);
    void buildSetupPanel();
    void showSetupPanel();
    void saveSetupPanel();
    void setCommandsEnabled(bool enabled);
    bool calculated(bool ok);
    void printReport();

    NumberField* ageField_ = nullptr;
    std::vector<std::pair<NumberField*, Money PeriodAmounts::*>> amountFields_;
    std::vector<DateField*> dateFields_;
    std::optional<Money> medicalTyped_; // typed since the last calculation
};

// A period window with its calculator's inputs and the results of its last calculation, which
// the report prints.
template <typename Inputs, typename Result> class PeriodCalculatorWindow : public PeriodWindow {
public:
    using PeriodWindow::PeriodWindow;
    const Inputs& inputs() const { return in_; }
    const Result& result() const { return result_; }

protected:
    // What a print reports: the inputs as last entered (printing does not recalculate) and the
    // results of the last calculation, with the medical amount as the calculator holds it.
    Inputs inputsAsEntered() const {
        Inputs in = in_;
        in.amounts = amountsForCalculation();
        return in;
    }
    Result resultAsHeld() const {
        Result r = result_;
        r.medicalUsed = medicalHeld(r.medicalUsed);
        return r;
    }

    void resetInputs() final {
        resetAmounts();
        in_ = Inputs{};
        showOpeningInputs();
    }
    // Shows the opening values of the window's own fields (dates, day counts).
    virtual void showOpeningInputs() {}

    Inputs in_;
    Result result_;
};

} // namespace kalvino::app
