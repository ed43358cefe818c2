/*
 * Builds the batch window and drives its two background jobs: computing a file of records, and
 * printing one report per record. compute and printAll each capture by value what they need
 * (calculator, format, settings, the shared input bytes) and give startWork a work function and a
 * done function. startWork runs the work on a QThread and brings the Outcome back to the window
 * through a queued call. compute's done function records what the results were computed with and
 * sets complete_, which setWorking uses to enable Save results, Print all and Print return.
 * Closing or destroying the window sets cancel_ and waits for the thread.
 */
#include "app/batch/BatchWindow.hpp"

#include "app/batch/YearEndWindow.hpp"
#include "app/report/ReportEngine.hpp"
#include "app/ui/Messages.hpp"
#include "app/ui/Placement.hpp"
#include "engine/files/run_files.hpp"
#include "engine/model/registry.hpp"
#include "engine/report/templates.hpp"
#include "pdfreports/pdf_reports.hpp"

#include <QCloseEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMdiSubWindow>
#include <QSaveFile>
#include <QVBoxLayout>
#include <algorithm>
#include <chrono>
#include <sstream>

namespace kalvino::app {

// What a job hands back: filled on the worker thread, then given to the done function in the
// window's thread. printAll's outcome leaves output and table empty; compute fills the table only
// when failure is empty.
struct BatchWindow::Outcome {
    std::string output;
    BatchTable table;
    int rejected = 0;
    std::optional<EmployerReturn> totals; // the employer's return, for a calculator that has one
    std::string failure;                  // the input as a whole could not be read, or the reports not begun
    bool cancelled = false;
};

namespace {

// A push button parented to the window and named like its other widgets, so it can be found by
// object name.
QPushButton* button(QWidget* parent, const char* name, const QString& caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

// How many records a file holds, for the progress bar: JSONL lines that are not blank, CSV
// lines after the header (a quoted line break counts one too many, which only ends the bar early).
std::size_t countRecords(const std::string& text, records::Format format) {
    std::size_t records = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        // The last line may have no '\n': find then gives npos, and min clamps it to the end of
        // the text.
        const std::size_t end = std::min(text.find('\n', at), text.size());
        const std::string_view line(text.data() + at, end - at);
        // A line counts only if it holds a character other than space, tab or CR, so "\r" lines
        // from CRLF files count as blank. For "id,pay\n1,10\n\n2,20" that makes 3, and the CSV
        // header leaves 2.
        records += line.find_first_not_of(" \t\r") != std::string_view::npos;
        at = end + 1;
    }
    // The header is taken off only when some line was counted, so an empty CSV gives 0 rather than
    // wrapping round.
    return format == records::Format::Csv && records > 0 ? records - 1 : records;
}

} // namespace

BatchWindow::BatchWindow(AppContext& context, QWidget* parent) : ChildWindow(parent), context_(context) {
    setObjectName(QLatin1String(kName));
    setWindowTitle(tr("Batch from spreadsheet"));
    setProperty("helpPage", QStringLiteral("batch.html")); // F1

    cboCalculator = new QComboBox(this);
    cboCalculator->setObjectName(QStringLiteral("cboCalculator"));
    cboCalculator->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    txtFile = new QLineEdit(this);
    txtFile->setObjectName(QStringLiteral("txtFile"));
    txtFile->setReadOnly(true);
    txtFile->setPlaceholderText(tr("A CSV or JSONL file of records"));
    cmdChoose = button(this, "cmdChoose", tr("C&hoose file…"));
    cmdCompute = button(this, "cmdCompute", tr("&Compute"));
    cmdCancel = button(this, "cmdCancel", tr("Cance&l"));
    prgRecords = new QProgressBar(this);
    prgRecords->setObjectName(QStringLiteral("prgRecords"));
    prgRecords->setValue(0);
    lblStatus = new QLabel(this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    tblResults = new QTableView(this);
    tblResults->setObjectName(QStringLiteral("tblResults"));
    model_ = new BatchTableModel(this);
    tblResults->setModel(model_);
    tblResults->setSortingEnabled(true);
    tblResults->horizontalHeader()->setSortIndicatorShown(true);
    // No column is sorted at first: rows stand in the order of the file.
    tblResults->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    tblResults->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    // Each row carries its line of the file; a second count beside it would only confuse.
    tblResults->verticalHeader()->hide();
    cmdSaveResults = button(this, "cmdSaveResults", tr("&Save results…"));
    cmdPrintAll = button(this, "cmdPrintAll", tr("&Print all…"));
    cmdPrintReturn = button(this, "cmdPrintReturn", tr("Print &return…"));
    lblReturn = new QLabel(this);
    lblReturn->setObjectName(QStringLiteral("lblReturn"));
    lblReturn->setTextFormat(Qt::RichText);
    lblReturn->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lblReturn->hide();
    cmdClose = button(this, "cmdClose", tr("Cl&ose"));
    // The tax year's end, over a year of these payroll runs, in a window of its own.
    QPushButton* cmdYearEnd = button(this, "cmdYearEnd", tr("&Year end…"));
    connect(cmdYearEnd, &QPushButton::clicked, this, [this] {
        // Parented to this window, and deleted when it is closed.
        auto* yearEnd = new YearEndWindow(context_, this);
        yearEnd->setAttribute(Qt::WA_DeleteOnClose);
        // Over the batch window it came from, wholly on the screen, never at the screen's corner.
        centreOn(yearEnd, window());
        fitOnScreen(yearEnd);
        yearEnd->show();
        fitOnScreen(yearEnd); // again with its frame, now that it has one
    });

    auto* choice = new QGridLayout;
    choice->addWidget(new QLabel(tr("Calculator"), this), 0, 0);
    choice->addWidget(cboCalculator, 0, 1);
    choice->addWidget(new QLabel(tr("Records"), this), 1, 0);
    choice->addWidget(txtFile, 1, 1);
    choice->addWidget(cmdChoose, 1, 2);
    choice->setColumnStretch(1, 1);
    auto* progress = new QHBoxLayout;
    progress->addWidget(cmdCompute);
    progress->addWidget(prgRecords, 1);
    progress->addWidget(cmdCancel);
    auto* commands = new QHBoxLayout;
    commands->addWidget(lblStatus, 1);
    for (QPushButton* b : {cmdSaveResults, cmdPrintAll, cmdPrintReturn, cmdYearEnd, cmdClose})
        commands->addWidget(b);
    auto* main = new QVBoxLayout(this);
    main->addLayout(choice);
    main->addLayout(progress);
    main->addWidget(tblResults, 1);
    main->addWidget(lblReturn);
    main->addLayout(commands);

    // The return's print panel: the employer's name, the period the return is for, the language.
    PrintPanelOptions options;
    options.objectName = QStringLiteral("fraReturn");
    options.nameEntry = QStringLiteral("txtEmployer");
    options.nameLabel = tr("Employer name :");
    // The panel shows the employer's name entry; the period combo is added to it below.
    fraReturn = new PrintPanel(this, context_.state, options);
    cboPeriod = new QComboBox(fraReturn);
    cboPeriod->setObjectName(QStringLiteral("cboPeriod"));
    // The periods in the language the return prints in.
    const auto namePeriods = [this] {
        const ReportLanguage language =
            fraReturn->Option2->isChecked() ? ReportLanguage::Afrikaans : ReportLanguage::English;
        // Keeps the chosen period across the clear and refill. On the first fill nothing is chosen
        // (-1), so max picks the first period.
        const int chosen = std::max(0, cboPeriod->currentIndex());
        cboPeriod->clear();
        for (int period = 0; period < kReturnPeriods; ++period)
            cboPeriod->addItem(QString::fromStdString(returnPeriodName(period, language)));
        cboPeriod->setCurrentIndex(chosen);
    };
    namePeriods();
    // The period names are rebuilt each time the language option changes.
    connect(fraReturn->Option2, &QRadioButton::toggled, this, namePeriods);
    fraReturn->addRow(tr("Period :"), cboPeriod);
    // The panel's own print button ends in runReturnReport; printReturn only brings the panel
    // forward.
    fraReturn->setPrintProcedure([this] { runReturnReport(); });

    connect(cmdChoose, &QPushButton::clicked, this, [this] {
        const QString file =
            QFileDialog::getOpenFileName(this, tr("Choose the records"), txtFile->text(),
                                         tr("Records (*.csv *.jsonl *.json *.txt);;All files (*)"));
        // A cancelled dialog gives an empty name and changes nothing. choose is passed the current
        // calculator, so only the file changes.
        if (!file.isEmpty())
            choose(cboCalculator->currentData().toString(), file);
    });
    connect(cmdCompute, &QPushButton::clicked, this, [this] { compute(); });
    // The table belongs to the calculator it was computed with: choosing another puts it away.
    connect(cboCalculator, &QComboBox::currentIndexChanged, this, [this] {
        // Only when there are results, the new choice differs from the calculator that made them,
        // and no run is going.
        if (computedWith_ && calculator() != computedWith_ && !running())
            forgetResults(tr("Another calculator chosen: Compute to work the file out with it."));
    });
    // Called on each save of Setup. The table is kept; only the status and the flag say its
    // settings are old. The id is kept so the destructor can stop listening.
    settingsListener_ = context_.settings.listen([this](const Setup& saved) {
        // Nothing to warn of when there are no whole results, or when the saved settings match
        // those they were computed with.
        if (!complete_ || saved == computedSettings_)
            return;
        settingsChangedSince_ = true;
        lblStatus->setText(tr("Computed with the settings before the last Setup was saved; the table, "
                              "Save results and Print all keep those. Compute again to use the new "
                              "settings."));
        cmdCompute->setFocus(Qt::OtherFocusReason);
    });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cancel(); });
    connect(cmdSaveResults, &QPushButton::clicked, this, [this] {
        // The save dialog offers the format the results were computed in, which is the format
        // runBatch wrote them in.
        const bool csv = computedFormat_ == records::Format::Csv;
        const QString path = QFileDialog::getSaveFileName(
            this, tr("Save results"), {}, csv ? tr("CSV (*.csv)") : tr("JSON lines (*.jsonl)"));
        if (!path.isEmpty())
            saveResults(path);
    });
    connect(cmdPrintAll, &QPushButton::clicked, this, [this] {
        const QString folder = QFileDialog::getExistingDirectory(this, tr("Print all into folder"));
        if (!folder.isEmpty())
            printAll(folder);
    });
    connect(cmdPrintReturn, &QPushButton::clicked, this, [this] { printReturn(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] {
        // Inside an MDI area it closes the sub-window that holds it; otherwise it closes itself.
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
            sub->close();
        else
            close();
    });
    // Sets the buttons' first state: with no results yet, Save, Print all and Print return start
    // disabled.
    setWorking(false);
}

BatchWindow::~BatchWindow() {
    // Stops listening first, so the settings callback, which captures this, is not called on a
    // window being destroyed.
    context_.settings.stopListening(settingsListener_);
    // Stops any running job and waits for its thread, so no work is left running on members about
    // to be destroyed.
    cancel_ = true;
    if (worker_)
        worker_->wait();
}

bool BatchWindow::open() {
    cboCalculator->clear();
    // One combo entry per calculator. Its text is the name and its windows' captions; its data is
    // the bare name, which calculator() and choose look up.
    for (const records::Calculator& c : records::calculators()) {
        // The calculator's window, or windows, by their captions.
        QStringList captions;
        // The whole registry is scanned for each calculator; entries without a cliName are
        // skipped.
        for (const CalculatorEntry& e : calculatorRegistry())
            if (e.cliName && c.name == e.cliName)
                captions << tr(e.caption);
        // One calculator serving several windows is told which by each record's keys.
        const QString about = captions.size() == 1
                                  ? captions.front()
                                  : tr("%1 windows, chosen by each record").arg(captions.size());
        cboCalculator->addItem(QString::fromStdString(c.name) + QStringLiteral(" — ") + about,
                               QString::fromStdString(c.name));
    }
    return true;
}

void BatchWindow::choose(const QString& calculator, const QString& file) {
    // An unknown calculator name leaves the combo as it is; the file is set either way and is not
    // read until compute.
    const int at = cboCalculator->findData(calculator);
    if (at >= 0)
        cboCalculator->setCurrentIndex(at);
    txtFile->setText(file);
}

const records::Calculator* BatchWindow::calculator() const {
    // Null when the combo is empty or the name is not found; compute then returns false without a
    // message.
    return records::findCalculator(cboCalculator->currentData().toString().toStdString());
}

records::Format BatchWindow::format() const {
    // Only a name ending in .csv, in any case, is read as CSV; every other name, .json and .txt
    // included, is read as JSONL.
    return txtFile->text().endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive) ? records::Format::Csv
                                                                                 : records::Format::Jsonl;
}

void BatchWindow::tell(const QString& text) {
    context_.messages.show(this, {text, tr("Kalvino 2012"), MessageIcon::Error});
}

bool BatchWindow::readInput() {
    QFile file(txtFile->text());
    if (txtFile->text().isEmpty() || !file.open(QIODevice::ReadOnly)) {
        tell(txtFile->text().isEmpty()
                 ? tr("Choose a file of records first.")
                 : tr("%1 cannot be read: %2").arg(txtFile->text(), file.errorString()));
        return false;
    }
    // The whole file is read into memory.
    const QByteArray bytes = file.readAll();
    // Held as a shared, const string: a running job keeps its own reference to these bytes, so a
    // later read replacing input_ does not pull them from under it.
    input_ = std::make_shared<const std::string>(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    records_ = countRecords(*input_, format());
    return true;
}

bool BatchWindow::compute() {
    const records::Calculator* calc = calculator();
    if (running() || !calc || !readInput())
        return false;
    // Up to the clearing below, a failure returns with the last results and saved output
    // untouched.
    Setup setup;
    try {
        setup = context_.settings.load();
    } catch (const StoreError& e) {
        tell(QString::fromStdString(e.what()));
        return false;
    }
    const records::Format fmt = format();
    // The old results are put away before the run starts, so nothing stale can be saved or printed
    // while it goes.
    output_.clear();
    complete_ = false;
    return_.reset();
    showReturn();
    model_->setTable({});
    startWork(
        records_, tr("Computing"),
        [calc, fmt, setup, input = input_](const records::BatchControl& control) {
            Outcome r;
            std::istringstream in(*input);
            std::ostringstream out;
            // A copy of the control, so summary can point at this run's own totals without
            // changing the control startWork made.
            records::BatchControl adding = control;
            // Only a calculator with an employer's return gets totals. They are set up from the
            // calculator's return and handed to runBatch as the summary.
            if (calc->employerReturn) {
                r.totals.emplace(*calc->employerReturn);
                adding.summary = &*r.totals;
            }
            try {
                // No reports object: computing writes no PDFs, only the results text.
                r.rejected = records::runBatch(*calc, in, out, fmt, setup, nullptr, adding);
            } catch (const std::exception& e) {
                r.failure = e.what();
            }
            // Read even after a failure, since cancelling may have ended the run.
            r.cancelled = control.cancelled();
            r.output = out.str();
            if (r.failure.empty())
                r.table = batchTable(*calc, fmt, *input, r.output);
            return r;
        },
        [this, calc, fmt, setup](Outcome& r) {
            // On failure the window stays cleared, as compute left it, with complete_ false.
            if (!r.failure.empty()) {
                lblStatus->setText(tr("Nothing computed."));
                tell(QString::fromStdString(r.failure));
                return;
            }
            output_ = std::move(r.output);
            computedWith_ = calc;
            computedSettings_ = setup;
            settingsChangedSince_ = false;
            computedFormat_ = fmt;
            // Stopped early, the results are not the whole payroll: they are shown, not saved,
            // and no return is added up from them.
            complete_ = !r.cancelled;
            if (complete_)
                return_ = std::move(r.totals);
            showReturn();
            // Counted before the table is moved into the model.
            const std::size_t rows = r.table.rows.size();
            model_->setTable(std::move(r.table));
            // Columns as wide as the first rows need: a long payroll is not read through for it.
            tblResults->horizontalHeader()->setResizeContentsPrecision(200);
            tblResults->resizeColumnsToContents();
            tblResults->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
            // For example, 1000 rows with 12 rejected shows "988 records computed, 12 rejected."
            lblStatus->setText(
                r.cancelled ? tr("Stopped after %1 records; compute again to save the results.").arg(rows)
                            : tr("%1 records computed, %2 rejected.")
                                  .arg(rows - static_cast<std::size_t>(r.rejected))
                                  .arg(r.rejected));
        });
    return true;
}

bool BatchWindow::printAll(const QString& folder) {
    // Needs whole results and their input. Printing runs the same input through the calculator and
    // format it was computed with.
    if (running() || !complete_ || !computedWith_ || !input_)
        return false;
    if (!computedWith_->report) {
        tell(tr("The %1 calculator prints no report.").arg(QString::fromStdString(computedWith_->name)));
        return false;
    }
    // Each report is of its record as computed: with the settings of that run, whatever the
    // settings are now.
    const Setup setup = computedSettings_;
    std::shared_ptr<records::PdfReports> reports;
    try {
        // Building the reports object in the window's thread, before the job starts, means a
        // failure to begin is told at once and no thread is started.
        int argc = 0;
        reports = std::make_shared<records::PdfReports>(argc, nullptr, folder.toStdString(), context_.dataDir,
                                                        reportLanguage(context_.state.PrintLanguage),
                                                        *computedWith_->report);
    } catch (const std::exception& e) {
        tell(QString::fromStdString(e.what()));
        return false;
    }
    const records::Calculator* calc = computedWith_;
    const records::Format fmt = computedFormat_;
    startWork(
        records_, tr("Printing"),
        [calc, fmt, setup, input = input_, reports](const records::BatchControl& control) {
            Outcome r;
            std::istringstream in(*input);
            std::ostringstream out;
            try {
                // Given the reports, runBatch writes the PDFs. The control has no summary, so no
                // return is added up, and the results text is discarded.
                r.rejected = records::runBatch(*calc, in, out, fmt, setup, reports.get(), control);
            } catch (const std::exception& e) {
                r.failure = e.what();
            }
            r.cancelled = control.cancelled();
            return r;
        },
        [this, folder, reports](Outcome& r) {
            if (!r.failure.empty()) {
                tell(QString::fromStdString(r.failure));
                return;
            }
            // The table, output_ and the return are left as the compute run made them.
            lblStatus->setText(r.cancelled
                                   ? tr("Printing stopped; the reports printed so far are in %1.").arg(folder)
                                   : tr("The reports of the good records are in %1.").arg(folder));
        });
    return true;
}

bool BatchWindow::saveResults(const QString& path) {
    // Only the results of a run that was not stopped can be saved.
    if (!complete_)
        return false;
    // The results never replace the payroll they were computed from, however the name is spelt.
    if (sameFile(identifyFile(path.toStdString()), identifyFile(txtFile->text().toStdString()))) {
        tell(tr("The results would replace the records they were computed from, %1: choose another file.")
                 .arg(txtFile->text()));
        return false;
    }
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // save leaves any existing file as it was. A short write counts as a failure.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(output_.data(), static_cast<qint64>(output_.size())) !=
            static_cast<qint64>(output_.size()) ||
        !file.commit()) {
        tell(tr("The results could not be saved to %1: %2").arg(path, file.errorString()));
        return false;
    }
    lblStatus->setText(tr("Results saved to %1.").arg(path));
    return true;
}

void BatchWindow::showReturn() {
    // Hidden when there is no return, as after a cancelled run or for a calculator without one.
    lblReturn->setVisible(return_.has_value());
    if (!return_)
        return;
    // A return whose totals do not fit shows the message instead of figures.
    if (!return_->fits()) {
        lblReturn->setText(QString::fromUtf8(kReturnTooLarge));
        return;
    }
    // The return as it prints, in the window's language, each total as the report shows it.
    const ReportRecord record = employerReturnRecord(*return_, kWholeTaxYear, {}, ReportLanguage::English);
    const auto text = [&record](const char* field) {
        // Each field is taken from the record by name; std::get throws if it holds another type.
        return QString::fromStdString(std::get<std::string>(*record.find(field))).toHtmlEscaped();
    };
    const auto amount = [&record](const char* field) {
        // "R" and the spaces between thousands become non-breaking, so an amount like "6 876.67"
        // never splits across lines.
        return QStringLiteral("R&nbsp;") +
               QString::fromStdString(formatAmount(std::get<double>(*record.find(field))))
                   .replace(QLatin1Char(' '), QStringLiteral("&nbsp;"));
    };
    QStringList cells{tr("<b>Employer's return</b>"),
                      text("EmployeesCap") + QStringLiteral(": ") + text("Employees"),
                      text("RejectedCap") + QStringLiteral(": ") + text("Rejected"),
                      text("RemCap") + QStringLiteral(" ") + amount("RemNum"),
                      text("AllowCap") + QStringLiteral(" ") + amount("AllowNum")};
    // The SITE/PAYE and UIF/SDL cells appear only when the return has those columns.
    if (return_->columns().sitePaye)
        cells << text("SITECap") + QStringLiteral(" ") + amount("SITENum")
              << text("PAYECap") + QStringLiteral(" ") + amount("PAYENum");
    cells << text("TaxCap") + QStringLiteral(" ") + amount("TaxNum");
    if (return_->columns().uifSdl)
        cells << text("UIFCap") + QStringLiteral(" ") + amount("UIFNum")
              << text("SDLCap") + QStringLiteral(" ") + amount("SDLNum");
    cells << QStringLiteral("<b>") + text("TotalCap") + QStringLiteral(" ") + amount("TotalNum") +
                 QStringLiteral("</b>");
    QString html = QStringLiteral("<table cellspacing=\"0\" cellpadding=\"2\"><tr>");
    // Four to a row: the return stays a few lines under the table however many it fills.
    for (int k = 0; k < cells.size(); ++k) {
        if (k && k % 4 == 0)
            html += QStringLiteral("</tr><tr>");
        html += QStringLiteral("<td style=\"padding-right:18px\">") + cells[k] + QStringLiteral("</td>");
    }
    html += QStringLiteral("</tr></table>");
    if (!return_->rejectedLines().empty())
        html += QStringLiteral("<div>") + text("RejectedLines") + tr(" rejected, not added up.") +
                QStringLiteral("</div>");
    lblReturn->setText(html);
}

bool BatchWindow::printReturn() {
    // Only whole results with a return; otherwise the button stays disabled in setWorking.
    if (running() || !complete_ || !return_)
        return false;
    if (!return_->fits()) {
        tell(QString::fromUtf8(kReturnTooLarge));
        return false;
    }
    fraReturn->showInFront();
    return true;
}

void BatchWindow::runReturnReport() {
    // Printed in the print language setting, while the label under the table is always English.
    const ReportLanguage language = reportLanguage(context_.state.PrintLanguage);
    const QString employer = fraReturn->employeeName();
    ReportRecord record;
    try {
        // Uses the period chosen in cboPeriod and the employer name typed in the panel. Any
        // exception is told to the clerk and nothing is printed.
        record = employerReturnRecord(*return_, cboPeriod->currentIndex(), employer.toStdString(), language);
    } catch (const std::exception& e) {
        tell(QString::fromStdString(e.what()));
        return;
    }
    const QString title = QString::fromStdString(std::get<std::string>(*record.find("Title")));
    // The report engine is given the employer and the single row before runReport runs the
    // return's template.
    context_.reports.setEmployee(employer);
    context_.reports.setRows({record});
    runReport(context_.reports, QString::fromUtf8(kReturnReportFile), title,
              context_.state.ReportDestination);
}

void BatchWindow::startWork(std::size_t records, const QString& doing,
                            std::function<Outcome(const records::BatchControl&)> work,
                            std::function<void(Outcome&)> done) {
    // Clears any cancel left over from a job that was stopped.
    cancel_ = false;
    // The bar's range is an int, so the count is capped at 2^30.
    prgRecords->setRange(0, static_cast<int>(std::min<std::size_t>(records, 1u << 30)));
    prgRecords->setValue(0);
    lblStatus->setText(doing + QStringLiteral("…"));
    setWorking(true);
    // worker_ holds the thread; running() is true from here until the done call resets it.
    worker_.reset(QThread::create([this, work = std::move(work), done = std::move(done)] {
        records::BatchControl control;
        control.cancel = &cancel_;
        // A payroll of many thousand records would flood the window with calls: it hears of
        // progress a few times a second.
        auto last = std::chrono::steady_clock::now();
        // Called on the worker thread. last lives in the thread function, which outlives every
        // call made during work.
        control.progress = [this, &last](std::size_t n) {
            const auto now = std::chrono::steady_clock::now();
            if (now - last < std::chrono::milliseconds(100))
                return;
            last = now;
            // Queued, so showProgress runs in the window's thread.
            QMetaObject::invokeMethod(
                this, [this, n] { showProgress(n); }, Qt::QueuedConnection);
        };
        // Shared, so the queued call can carry the outcome without copying its table.
        auto outcome = std::make_shared<Outcome>(work(control));
        QMetaObject::invokeMethod(
            this,
            [this, outcome, done] {
                // The thread function may not have returned yet; waiting first keeps the QThread
                // from being destroyed while it still runs.
                worker_->wait();
                worker_.reset();
                // Fills the bar on a whole run, since the throttle may have skipped the last
                // updates.
                if (!outcome->cancelled)
                    prgRecords->setValue(prgRecords->maximum());
                done(*outcome);
                // After done, so the buttons follow the complete_ and return_ that done just set.
                setWorking(false);
                emit workEnded();
            },
            Qt::QueuedConnection);
    }));
    worker_->start();
}

void BatchWindow::forgetResults(const QString& why) {
    output_.clear();
    complete_ = false;
    // Cleared, so a later change of calculator does not put the results away a second time.
    computedWith_ = nullptr;
    return_.reset();
    showReturn();
    model_->setTable({});
    lblStatus->setText(why);
    // With complete_ false, this disables Save, Print all and Print return.
    setWorking(false);
}

void BatchWindow::showProgress(std::size_t done) {
    // Held within the maximum, which records beyond the capped or counted total would otherwise
    // pass.
    prgRecords->setValue(
        static_cast<int>(std::min<std::size_t>(done, static_cast<std::size_t>(prgRecords->maximum()))));
}

void BatchWindow::setWorking(bool working) {
    for (QWidget* w : std::initializer_list<QWidget*>{cboCalculator, cmdChoose, cmdCompute})
        w->setEnabled(!working);
    cmdCancel->setEnabled(working);
    // Save needs results of a run not stopped; Print all also needs a calculator that prints a
    // report.
    cmdSaveResults->setEnabled(!working && complete_);
    cmdPrintAll->setEnabled(!working && complete_ && computedWith_ && computedWith_->report);
    cmdPrintReturn->setEnabled(!working && complete_ && return_.has_value());
}

void BatchWindow::closeEvent(QCloseEvent* event) {
    // A run stops with its window; what it computed so far is not kept.
    cancel_ = true;
    if (worker_)
        worker_->wait();
    ChildWindow::closeEvent(event);
}

} // namespace kalvino::app
