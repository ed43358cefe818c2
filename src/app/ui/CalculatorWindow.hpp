#pragma once

#include "app/AppContext.hpp"
#include "app/report/PrintPanel.hpp"
#include "app/ui/ChildWindow.hpp"
#include "app/ui/Form.hpp"
#include "app/ui/InputRecord.hpp"
#include "engine/model/refusal.hpp"
#include "engine/model/registry.hpp"
#include "engine/model/setup_fields.hpp"
#include "engine/report/report_record.hpp"

#include <QHBoxLayout>
#include <QPushButton>
#include <QToolButton>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

namespace kalvino::app {

class DateField;
class OverlayPanel;
class SetupPanel;

// What every calculator window shares: the commands ("&Calculate", "&Settings", "&Print",
// "&OK"), opening, calculating, the print panel and its print procedure, and the refusals that
// give the field to correct the focus. A calculator's own fields and figures sit on top.
class CalculatorWindow : public ChildWindow {
    Q_OBJECT
public:
    CalculatorWindow(AppContext& context, const CalculatorEntry& entry, QWidget* parent = nullptr,
                     const PrintPanelOptions& printOptions = {});
    // A field that loses the focus while the window closes still tidies its text; what it says
    // then must reach no part of the window that is already taken down.
    ~CalculatorWindow() override;

    // Prepares the window for showing: reads its settings or shared state, sets its opening
    // values and calculates where it should. False when it cannot open; the clerk has been told.
    bool open() override = 0;

    // Runs Calculate as the button does. False when a check refused the inputs or a date field
    // still refuses what was typed.
    bool runCalculate();
    // What "P&rint directly to printer" and "&View/Export report" run: calculates from what the
    // fields show, then prints that calculation; a refusal prints nothing.
    void calculateThenPrint();

    const CalculatorEntry& entry() const { return entry_; }

    // The inputs as one kalvino-calc record of this calculator: "Save inputs…" writes it to a
    // file and "Copy as record" to the clipboard, and either is also a line of a batch file.
    InputRecord inputRecord() const;
    bool saveInputs(const QString& path);
    // "Open inputs…": reads the record as kalvino-calc reads it. An unknown key or a bad value
    // is named to the clerk and changes nothing in the window; a good record is shown and
    // calculated. False when nothing was opened.
    bool openInputs(const QString& path);
    bool openRecord(const std::string& text);
    void copyRecord() const;

    QPushButton* cmdCalculate;
    QPushButton* cmdSettings;
    QPushButton* cmdPrint;
    QPushButton* cmdOk;
    // "Inputs": "Save inputs…", "Open inputs…" and "Copy as record".
    QToolButton* cmdInputs;
    // The print panel: the employee's name, the language, printer or preview ("fraPrint", or
    // as the window's options name it).
    PrintPanel* fraPrint;
    // The setup panel, when the calculator owns settings (addSetupPanel).
    SetupPanel* Frame3 = nullptr;

protected:
    // The window's computation and the display of its results. False when a check failed; the
    // previous results then stay on screen.
    virtual bool calculate() = 0;
    // The print procedure: writes reportRecord into the window's one-row table and runs the
    // report. A window whose table holds a row per item (the company car) writes its rows itself.
    virtual void printReport();
    // The window's report record: the inputs as held beside the last calculation's figures.
    // Only the one-row print asks for it.
    virtual ReportRecord reportRecord(const std::string& employee, ReportLanguage language) const {
        (void)employee;
        (void)language;
        return {};
    }
    // The report file a print asks for: by default the registry's for the language.
    virtual const char* reportFile(ReportLanguage language) const {
        return entry_.report.reportFile(language);
    }
    // The engine a print runs on: by default the one every window shares.
    virtual ReportEngine& reportEngine() { return context_.reports; }
    // The calculation a print runs first: by default Calculate as the button runs it.
    virtual bool calculateForPrint() { return runCalculate(); }
    // Enter anywhere in the window: by default what "&Calculate" does.
    virtual void enterPressed();
    // Escape while no panel is in front: by default nothing.
    virtual void escapePressed() {}
    // The control that takes the focus when a check refuses: by default the one the key names.
    virtual QWidget* focusFor(const Refusal& refusal);
    // Binds a check's key to the control that shows that input.
    void bindKey(const std::string& key, QWidget* control) { keyed_.emplace_back(key, control); }

    // Tells the clerk why, with the error icon, and moves the focus to the field to correct.
    void refuse(const Refusal& refusal);
    void showError(const QString& text, const QString& title, QWidget* focus);
    // The commands a panel disables while it is shown.
    virtual void setCommandsEnabled(bool enabled);
    // "&Print": shows the print panel.
    virtual void showPrintPanel();
    // The "Setup" panel of the settings the window owns, typing into `working`; "&Settings"
    // shows it and its "O&K" saves what the window owns, closes it and calculates.
    void addSetupPanel(const std::vector<const SettingField*>& fields, Setup& working, int percentDecimals);
    // Settings saved in this window or another are now the working copy: the window
    // recalculates, or marks its figures as computed with the settings before; by default nothing.
    virtual void settingsChanged() {}
    // Shows the stored settings in the panel and makes them the working copy. False when they
    // cannot be read: the clerk has been told, and the window must not open.
    bool loadSettings();
    // Date fields whose refused entry must stop the Calculate that took their focus.
    void watchDateField(DateField* field) { dateFields_.push_back(field); }
    void closeWindow();
    // The window's own keys of its record (those that pick the calculator and the employee's
    // name are the base's), and their strict reading into a staged copy of the inputs that
    // throws records::RecordError; what it returns shows the staged inputs in the window.
    virtual void writeInputs(InputRecord& record) const = 0;
    virtual std::function<void()> readInputs(records::RecordReader& reader) = 0;
    void showEvent(QShowEvent* event) override;

    AppContext& context_;
    const CalculatorEntry& entry_;
    FormGrid inputs_;       // the left column: what the clerk types
    FormGrid results_;      // the right column: the figures
    QHBoxLayout* commands_; // the row of commands along the bottom

private:
    void saveSettings();
    void takeSavedSettings(const Setup& saved);
    // The panel in front with the focus in it (Enter), or in front at all (Escape); null if none.
    OverlayPanel* panelInFront(bool holdingFocus) const;
    void addInputCommands();
    bool takesEmployee() const;
    // The clerk types first and calculates after: the commands come last in the Tab order, and
    // the window opens in its first entry field, so that typing never lands on a button.
    void settleFocusOrder();
    bool focusSettled_ = false;

    Setup* settings_ = nullptr; // the working copy the setup panel edits
    Setup settingsOnShowing_;   // what Escape in the setup panel puts back
    int settingsListener_ = 0;
    bool savingSettings_ = false; // this window's own save: it calculates after it anyway
    bool entryRefused_ = false;   // an entry taken by Calculate itself was refused

    std::vector<std::pair<std::string, QWidget*>> keyed_;
    std::vector<DateField*> dateFields_;
};

} // namespace kalvino::app
