#pragma once

#include "app/AppContext.hpp"
#include "app/batch/BatchTable.hpp"
#include "app/report/PrintPanel.hpp"
#include "app/ui/ChildWindow.hpp"
#include "records/batch.hpp"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QThread>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace kalvino::app {

// "Batch from spreadsheet…": a whole payroll computed by the batch calculator's own run, from a
// CSV or JSONL file of records with kalvino-calc's keys. The run goes on beside the window, which
// shows its progress and can stop it; the records and their results then stand in a table,
// rejected ones marked with their message. "Save results…" writes what kalvino-calc writes, and
// "Print all…" one PDF report per good record, named as kalvino-calc's --report-dir names them.
// A payroll of a calculator the employer's return adds up shows the return's totals under the
// table, and "Print return…" prints them for the month or the tax year chosen.
class BatchWindow : public ChildWindow {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmBatch";
    explicit BatchWindow(AppContext& context, QWidget* parent = nullptr);
    ~BatchWindow() override;

    // Lists the calculators.
    bool open() override;
    // Room for a payroll's columns when the main window opens it.
    QSize sizeHint() const override { return {900, 540}; }

    // The calculator, by its kalvino-calc name, and the file of records.
    void choose(const QString& calculator, const QString& file);
    // Starts computing the file; false when it cannot start (the clerk has been told why).
    bool compute();
    // Starts writing the good records' reports into the folder; false when it cannot start.
    bool printAll(const QString& folder);
    bool running() const { return worker_ != nullptr; }
    void cancel() { cancel_ = true; }
    // Writes the results as the last run wrote them, byte for byte.
    bool saveResults(const QString& path);
    // Shows the print panel of the employer's return of the last whole run; false when there is
    // none to print.
    bool printReturn();
    // The employer's return of the last whole run, if its calculator adds one up.
    const std::optional<EmployerReturn>& employerReturn() const { return return_; }
    // The settings the results were computed with; true once a Setup was saved since.
    const Setup& computedSettings() const { return computedSettings_; }
    bool settingsChangedSince() const { return settingsChangedSince_; }

    const std::string& results() const { return output_; }
    BatchTableModel* model() const { return model_; }

    QComboBox* cboCalculator;
    QLineEdit* txtFile;
    QPushButton* cmdChoose;
    QPushButton* cmdCompute;
    QPushButton* cmdCancel;
    QProgressBar* prgRecords;
    QLabel* lblStatus;
    QTableView* tblResults;
    QLabel* lblReturn;
    QPushButton* cmdSaveResults;
    QPushButton* cmdPrintAll;
    QPushButton* cmdPrintReturn;
    PrintPanel* fraReturn;
    QComboBox* cboPeriod;
    QPushButton* cmdClose;

signals:
    // A run or a print has ended, finished or stopped.
    void workEnded();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    struct Outcome;
    // Runs `work` on a thread of its own; progress reaches the window by queued calls, and
    // `done` runs in the window once the work has ended.
    void startWork(std::size_t records, const QString& doing,
                   std::function<Outcome(const records::BatchControl&)> work,
                   std::function<void(Outcome&)> done);
    void showProgress(std::size_t done);
    // Puts the results of the last run away, saying why.
    void forgetResults(const QString& why);
    void setWorking(bool working);
    void tell(const QString& text);
    const records::Calculator* calculator() const;
    records::Format format() const;
    bool readInput();
    void showReturn();
    void runReturnReport();

    AppContext& context_;
    BatchTableModel* model_;
    std::unique_ptr<QThread> worker_;
    std::atomic<bool> cancel_{false};
    std::shared_ptr<const std::string> input_;
    std::size_t records_ = 0;
    std::string output_;
    // The calculator and format the results were computed with.
    const records::Calculator* computedWith_ = nullptr;
    records::Format computedFormat_ = records::Format::Jsonl;
    bool complete_ = false;
    std::optional<EmployerReturn> return_;
    // The settings the results were computed with, and whether a Setup was saved since.
    Setup computedSettings_;
    bool settingsChangedSince_ = false;
    int settingsListener_ = 0;
};

} // namespace kalvino::app
