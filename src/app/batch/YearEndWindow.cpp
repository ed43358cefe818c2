/*
 * Builds the year-end window and drives its one path from inputs to outputs. The clerk fills or
 * loads the employer's details, picks an employees file, and picks a folder whose month files
 * chooseFolder indexes by the month each name gives. compute then reads them all, runs each
 * month's payroll and the year-end calculation, and showYearEnd fills the certificate table and
 * the reconciliation label. The results sit in year_, months_ and computedFor_, which the print
 * commands and the import-file save read. saveImportFile runs compute again before writing, and
 * failures reach the clerk through tell while the method returns false.
 */
#include "app/batch/YearEndWindow.hpp"

#include "engine/files/replace_file.hpp"
#include "engine/payroll/year_end_report.hpp"
#include "records/year_end_files.hpp"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>
#include <algorithm>

namespace kalvino::app {

namespace {

// Gives the button an object name like every control here; the parent widget owns it through Qt's
// parent-child tree.
QPushButton* yearEndButton(QWidget* parent, const char* name, const QString& caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

QLineEdit* yearEndField(QWidget* parent, const char* name) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(QLatin1String(name));
    return field;
}

// Trims surrounding whitespace first, so a field holding only spaces gives an empty string to the
// employer's details.
std::string text(const QLineEdit* field) {
    return field->text().trimmed().toStdString();
}

// The codes the table shows, in its columns after the employee's.
constexpr int kTableCodes[] = {3601, 3605, 3701, 4497, 4101, 4102, 4141, 4142, 4149};

// Formats an amount held in whole cents through centsText; every money cell and reconciliation
// figure goes through it.
QString rands(std::int64_t cents) {
    return QString::fromStdString(centsText(cents));
}

} // namespace

// Qt::Window makes this a top-level window even when it has a parent; every control gets an object
// name before it is laid out and connected.
YearEndWindow::YearEndWindow(AppContext& context, QWidget* parent)
    : QWidget(parent, Qt::Window), context_(context) {
    setObjectName(QLatin1String(kName));
    setWindowTitle(tr("Year end"));

    txtTradingName = yearEndField(this, "txtTradingName");
    txtPayeReference = yearEndField(this, "txtPayeReference");
    txtSdlReference = yearEndField(this, "txtSdlReference");
    txtUifReference = yearEndField(this, "txtUifReference");
    txtContactName = yearEndField(this, "txtContactName");
    txtContactPhone = yearEndField(this, "txtContactPhone");
    txtContactEmail = yearEndField(this, "txtContactEmail");
    txtAddress = new QPlainTextEdit(this);
    txtAddress->setObjectName(QStringLiteral("txtAddress"));
    // Caps the address box at five text lines, room for the four lines its placeholder asks for.
    txtAddress->setMaximumHeight(fontMetrics().height() * 5);
    txtAddress->setPlaceholderText(tr("Up to four lines"));
    txtPostalCode = yearEndField(this, "txtPostalCode");
    cmdLoadEmployer = yearEndButton(this, "cmdLoadEmployer", tr("&Load employer file…"));
    txtEmployees = yearEndField(this, "txtEmployees");
    // Read-only so the path only comes from the file dialog; nothing is read from it until
    // compute.
    txtEmployees->setReadOnly(true);
    txtEmployees->setPlaceholderText(tr("One row per employee (CSV or JSONL)"));
    cmdChooseEmployees = yearEndButton(this, "cmdChooseEmployees", tr("C&hoose…"));
    txtFolder = yearEndField(this, "txtFolder");
    // Read-only; only chooseFolder writes it, and the interim box reads it back to relist the same
    // folder.
    txtFolder->setReadOnly(true);
    txtFolder->setPlaceholderText(tr("The folder of the month files"));
    cmdChooseFolder = yearEndButton(this, "cmdChooseFolder", tr("Choose &folder…"));
    chkInterim = new QCheckBox(tr("&Interim reconciliation (March to August 2011)"), this);
    chkInterim->setObjectName(QStringLiteral("chkInterim"));
    // Starts empty; chooseFolder sets one row per month it keeps.
    tblMonths = new QTableWidget(0, 2, this);
    tblMonths->setObjectName(QStringLiteral("tblMonths"));
    tblMonths->setHorizontalHeaderLabels({tr("Month"), tr("File")});
    tblMonths->horizontalHeader()->setStretchLastSection(true);
    tblMonths->verticalHeader()->hide();
    tblMonths->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cmdCompute = yearEndButton(this, "cmdCompute", tr("&Compute"));
    // Starts with no columns because showYearEnd sets the headers on every computation; single-row
    // selection matters since printCertificate prints the current row.
    tblCertificates = new QTableWidget(0, 0, this);
    tblCertificates->setObjectName(QStringLiteral("tblCertificates"));
    tblCertificates->verticalHeader()->hide();
    tblCertificates->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tblCertificates->setSelectionBehavior(QAbstractItemView::SelectRows);
    tblCertificates->setSelectionMode(QAbstractItemView::SingleSelection);
    lblReconciliation = new QLabel(this);
    lblReconciliation->setObjectName(QStringLiteral("lblReconciliation"));
    // Rich text because showYearEnd builds an HTML table with red rows.
    lblReconciliation->setTextFormat(Qt::RichText);
    lblReconciliation->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lblReconciliation->setWordWrap(true);
    cmdPrintCertificate = yearEndButton(this, "cmdPrintCertificate", tr("Print c&ertificate…"));
    cmdPrintReconciliation = yearEndButton(this, "cmdPrintReconciliation", tr("Print &reconciliation…"));
    cmdSaveImport = yearEndButton(this, "cmdSaveImport", tr("&Save import file…"));
    cmdClose = yearEndButton(this, "cmdClose", tr("Cl&ose"));
    // These three need a computed year; showYearEnd enables them once a result has been shown.
    for (QPushButton* b : {cmdPrintCertificate, cmdPrintReconciliation, cmdSaveImport})
        b->setEnabled(false);

    auto* employer = new QGroupBox(tr("Employer"), this);
    auto* employerForm = new QFormLayout(employer);
    employerForm->addRow(tr("Trading name"), txtTradingName);
    employerForm->addRow(tr("PAYE reference"), txtPayeReference);
    employerForm->addRow(tr("SDL reference"), txtSdlReference);
    employerForm->addRow(tr("UIF reference"), txtUifReference);
    employerForm->addRow(tr("Contact"), txtContactName);
    employerForm->addRow(tr("Telephone"), txtContactPhone);
    employerForm->addRow(tr("E-mail"), txtContactEmail);
    employerForm->addRow(tr("Address"), txtAddress);
    employerForm->addRow(tr("Postal code"), txtPostalCode);
    employerForm->addRow(QString(), cmdLoadEmployer);

    auto* payroll = new QGroupBox(tr("Payroll"), this);
    auto* payrollGrid = new QGridLayout(payroll);
    payrollGrid->addWidget(new QLabel(tr("Employees"), payroll), 0, 0);
    payrollGrid->addWidget(txtEmployees, 0, 1);
    payrollGrid->addWidget(cmdChooseEmployees, 0, 2);
    payrollGrid->addWidget(new QLabel(tr("Month files"), payroll), 1, 0);
    payrollGrid->addWidget(txtFolder, 1, 1);
    payrollGrid->addWidget(cmdChooseFolder, 1, 2);
    payrollGrid->addWidget(tblMonths, 2, 0, 1, 3);
    payrollGrid->addWidget(chkInterim, 3, 0, 1, 2);
    payrollGrid->addWidget(cmdCompute, 3, 2);
    payrollGrid->setColumnStretch(1, 1);

    auto* top = new QHBoxLayout;
    top->addWidget(employer);
    top->addWidget(payroll, 1);
    auto* commands = new QHBoxLayout;
    commands->addStretch(1);
    for (QPushButton* b : {cmdPrintCertificate, cmdPrintReconciliation, cmdSaveImport, cmdClose})
        commands->addWidget(b);
    auto* main = new QVBoxLayout(this);
    main->addLayout(top);
    main->addWidget(tblCertificates, 1);
    main->addWidget(lblReconciliation);
    main->addLayout(commands);
    resize(1000, 700);

    connect(cmdLoadEmployer, &QPushButton::clicked, this, [this] {
        const QString file = QFileDialog::getOpenFileName(this, tr("Employer file"), QString(),
                                                          tr("Employer (*.json);;All files (*)"));
        if (!file.isEmpty())
            loadEmployer(file);
    });
    // The dialog opens at the file already chosen; choosing only records the path.
    connect(cmdChooseEmployees, &QPushButton::clicked, this, [this] {
        const QString file = QFileDialog::getOpenFileName(this, tr("Employees file"), txtEmployees->text(),
                                                          tr("Employees (*.csv *.jsonl);;All files (*)"));
        if (!file.isEmpty())
            txtEmployees->setText(file);
    });
    // A chosen folder is listed at once, so the month table shows what compute will read.
    connect(cmdChooseFolder, &QPushButton::clicked, this, [this] {
        const QString folder =
            QFileDialog::getExistingDirectory(this, tr("Folder of month files"), txtFolder->text());
        if (!folder.isEmpty())
            chooseFolder(folder);
    });
    // Toggling the interim box relists the folder, because chooseFolder drops months at or beyond
    // kInterimMonths while it is ticked; with no folder yet there is nothing to relist.
    connect(chkInterim, &QCheckBox::toggled, this, [this] {
        if (!txtFolder->text().isEmpty())
            chooseFolder(txtFolder->text());
    });
    connect(cmdCompute, &QPushButton::clicked, this, [this] { compute(); });
    connect(cmdPrintCertificate, &QPushButton::clicked, this, [this] { printCertificate(); });
    connect(cmdPrintReconciliation, &QPushButton::clicked, this, [this] { printReconciliation(); });
    // A cancelled dialog gives an empty path and saves nothing.
    connect(cmdSaveImport, &QPushButton::clicked, this, [this] {
        const QString path = QFileDialog::getSaveFileName(this, tr("Save the import file"), QString(),
                                                          tr("e@syFile import (*.txt *.csv);;All files (*)"));
        if (!path.isEmpty())
            saveImportFile(path);
    });
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
}

// Every failure in this window is shown this way, as an error message through the context's
// message service.
void YearEndWindow::tell(const QString& message) {
    context_.messages.show(this, {message, tr("Kalvino 2012"), MessageIcon::Error});
}

// readEmployerFile runs before any field is set, so a file that throws leaves the fields as they
// were and its message goes to the clerk.
bool YearEndWindow::loadEmployer(const QString& file) {
    try {
        const EmployerDetails e = records::readEmployerFile(file.toStdString());
        txtTradingName->setText(QString::fromStdString(e.tradingName));
        txtPayeReference->setText(QString::fromStdString(e.payeReference));
        txtSdlReference->setText(QString::fromStdString(e.sdlReference));
        txtUifReference->setText(QString::fromStdString(e.uifReference));
        txtContactName->setText(QString::fromStdString(e.contactName));
        txtContactPhone->setText(QString::fromStdString(e.contactPhone));
        txtContactEmail->setText(QString::fromStdString(e.contactEmail));
        QStringList lines;
        for (const std::string& line : e.address)
            lines << QString::fromStdString(line);
        // Joins the address lines with newlines; employer() splits them back on the same
        // character.
        txtAddress->setPlainText(lines.join(QLatin1Char('\n')));
        txtPostalCode->setText(QString::fromStdString(e.postalCode));
        return true;
    } catch (const std::exception& e) {
        tell(QString::fromStdString(e.what()));
        return false;
    }
}

// Builds the details from the fields as they are now, not from the last loaded file. Address lines
// are trimmed and blank ones dropped, so the text "A", an empty line, " B " gives the two lines
// "A" and "B".
EmployerDetails YearEndWindow::employer() const {
    EmployerDetails e;
    e.tradingName = text(txtTradingName);
    e.payeReference = text(txtPayeReference);
    e.sdlReference = text(txtSdlReference);
    e.uifReference = text(txtUifReference);
    e.contactName = text(txtContactName);
    e.contactPhone = text(txtContactPhone);
    e.contactEmail = text(txtContactEmail);
    for (const QString& line : txtAddress->toPlainText().split(QLatin1Char('\n')))
        if (!line.trimmed().isEmpty())
            e.address.push_back(line.trimmed().toStdString());
    e.postalCode = text(txtPostalCode);
    return e;
}

// Rebuilds files_ from nothing on each call, so a folder or interim change leaves no month from
// the previous listing.
void YearEndWindow::chooseFolder(const QString& folder) {
    txtFolder->setText(folder);
    files_.clear();
    const QStringList names =
        QDir(folder).entryList({QStringLiteral("*.csv"), QStringLiteral("*.jsonl")}, QDir::Files, QDir::Name);
    QStringList unread;
    for (const QString& name : names) {
        const std::optional<int> month = monthFromFileName(name.toStdString());
        // A name that gives no month is skipped without a word, and so is a month at or beyond
        // kInterimMonths while the interim box is ticked; names come in name order, so the first
        // name for a month keeps it and each later one only goes to unread.
        if (!month || (chkInterim->isChecked() && *month >= kInterimMonths))
            continue;
        // Two files of one month: neither is taken, and the clerk is told.
        if (files_.count(*month))
            unread << name;
        else
            files_[*month] = QDir(folder).filePath(name);
    }
    // files_ is a std::map keyed by month, so the rows come in ascending month order whatever the
    // file names' order.
    tblMonths->setRowCount(static_cast<int>(files_.size()));
    int row = 0;
    for (const auto& [month, file] : files_) {
        tblMonths->setItem(row, 0, new QTableWidgetItem(QString::fromStdString(monthKey(month))));
        tblMonths->setItem(row, 1, new QTableWidgetItem(QFileInfo(file).fileName()));
        ++row;
    }
    // All names left out are reported together, after the table already shows the kept files.
    if (!unread.isEmpty())
        tell(tr("More than one file gives the same month; the later ones are left out: %1")
                 .arg(unread.join(QStringLiteral(", "))));
}

// Needs both an employees file and at least one month file; otherwise it tells the clerk and
// leaves any earlier result untouched.
bool YearEndWindow::compute() {
    if (txtEmployees->text().isEmpty() || files_.empty()) {
        tell(tr("Choose the employees file and the folder of month files first."));
        return false;
    }
    // The wait cursor is restored on both exits; the catch restores it before tell so the message
    // box shows with the normal cursor.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QStringList notes;
    // An exception while reading the employees file or running a month leaves year_, months_ and
    // computedFor_ as they were.
    try {
        // Settings are loaded afresh on each computation, so a change in them takes effect on the
        // next Compute.
        const Setup setup = context_.settings.load();
        const std::vector<EmployeeIdentity> employees =
            records::readEmployeesFile(txtEmployees->text().toStdString());
        std::vector<MonthPay> months;
        std::vector<records::RejectedPay> rejected;
        for (const auto& [month, file] : files_)
            months.push_back(records::runPayrollMonth(month, file.toStdString(), setup, 1, rejected));
        // computedFor_ records the employer exactly as computed, so a print later shows these
        // details even if the fields are edited afterwards.
        computedFor_ = employer();
        year_ = computeYearEnd(computedFor_, employees, months, chkInterim->isChecked(), setup.TAIncRate8020);
        // months_ is replaced only after the year-end computation has returned.
        months_ = std::move(months);
        for (const records::RejectedPay& r : rejected)
            notes << QString::fromStdString(records::rejectedPayText(r));
    } catch (const std::exception& e) {
        QApplication::restoreOverrideCursor();
        tell(QString::fromStdString(e.what()));
        return false;
    }
    QApplication::restoreOverrideCursor();
    // Runs outside the try, after the cursor is back, with the rejected-pay notes for the label.
    showYearEnd(notes);
    return true;
}

// Requires year_ to hold a value; compute calls it only after assigning one. It rebuilds the table
// and the label completely.
void YearEndWindow::showYearEnd(const QStringList& notes) {
    const YearEnd& year = *year_;
    QStringList headers{tr("Employee"), tr("Surname"), tr("Certificate"), tr("Number")};
    for (const int code : kTableCodes)
        headers << QString::number(code);
    // clear() drops items and headers; the column count then comes from the headers, 4 fixed plus
    // the 9 codes of kTableCodes, 13 in all.
    tblCertificates->clear();
    tblCertificates->setColumnCount(static_cast<int>(headers.size()));
    tblCertificates->setHorizontalHeaderLabels(headers);
    tblCertificates->setRowCount(static_cast<int>(year.certificates.size()));
    for (int row = 0; row < static_cast<int>(year.certificates.size()); ++row) {
        const Certificate& c = year.certificates[static_cast<std::size_t>(row)];
        const QStringList cells{QString::fromStdString(c.employee.number),
                                QString::fromStdString(c.employee.surname), QString::fromLatin1(c.kind),
                                QString::fromStdString(c.number)};
        for (int column = 0; column < cells.size(); ++column)
            tblCertificates->setItem(row, column, new QTableWidgetItem(cells[column]));
        // The code columns start after the four fixed cells, at column 4.
        int column = static_cast<int>(cells.size());
        for (const int code : kTableCodes) {
            // A code the certificate lacks stays blank, so a missing amount differs from an amount
            // of zero.
            auto* item = new QTableWidgetItem(c.has(code) ? rands(c.amount(code)) : QString());
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            tblCertificates->setItem(row, column++, item);
        }
        // Replaces the surname set above, so column 1 must already hold an item.
        if (!c.listed)
            tblCertificates->item(row, 1)->setText(tr("(not in the employees file)"));
    }
    tblCertificates->resizeColumnsToContents();
    // Selecting the first row gives printCertificate a current row without a click.
    if (!year.certificates.empty())
        tblCertificates->selectRow(0);

    // The three lines of the reconciliation, what does not balance in red.
    QString html =
        QStringLiteral("<table cellspacing=\"0\" cellpadding=\"3\"><tr><th></th><th align=\"right\">%1</th>"
                       "<th align=\"right\">%2</th><th align=\"right\">%3</th><th></th></tr>")
            .arg(tr("Monthly returns"), tr("Certificates"), tr("Difference"));
    // One row each for PAYE, UIF and SDL; b points into year_, which outlives the loop.
    for (const auto& [name, b] : {std::pair{tr("PAYE"), &year.paye}, std::pair{tr("UIF"), &year.uif},
                                  std::pair{tr("SDL"), &year.sdl}}) {
        const QString mark =
            b->balances() ? tr("balances") : QStringLiteral("<b>%1</b>").arg(tr("does not balance"));
        // %1 is either empty or a red style attribute, so a row that does not balance shows wholly
        // in red.
        html += QStringLiteral("<tr%1><td>%2</td><td align=\"right\">%3</td><td align=\"right\">%4</td>"
                               "<td align=\"right\">%5</td><td>%6</td></tr>")
                    .arg(b->balances() ? QString() : QStringLiteral(" style=\"color:#c00000\""), name,
                         rands(b->returns), rands(b->certificates), rands(b->difference()), mark);
    }
    html += QStringLiteral("</table>");
    // Rejected pay notes come first, then pay with no employee number; each is HTML-escaped
    // because its text comes from the files.
    QStringList lines = notes;
    for (const UnplacedPay& u : year.unplaced)
        lines << tr("%1 line %2: no employee number: the pay is on the month's return but on no certificate")
                     .arg(QString::fromStdString(u.file))
                     .arg(u.line);
    for (const QString& line : lines)
        html += QStringLiteral("<div style=\"color:#c00000\">%1</div>").arg(line.toHtmlEscaped());
    // %n takes the certificate count for the plural; %1 is the number of months computed, not the
    // number of files listed now.
    html += QStringLiteral("<div>%1</div>")
                .arg(tr("%n certificate(s) from %1 month file(s); reconciliation period %2.", nullptr,
                        static_cast<int>(year.certificates.size()))
                         .arg(months_.size())
                         .arg(QString::fromStdString(year.period())));
    lblReconciliation->setText(html);
    for (QPushButton* b : {cmdPrintCertificate, cmdPrintReconciliation, cmdSaveImport})
        b->setEnabled(true);
}

// With no result or no certificates there is nothing to print.
bool YearEndWindow::printCertificate() {
    if (!year_ || year_->certificates.empty())
        return false;
    // currentRow() is -1 when no row is current; the max turns that into row 0, the first
    // certificate.
    const int row = std::max(0, tblCertificates->currentRow());
    const Certificate& c = year_->certificates.at(static_cast<std::size_t>(row));
    // Uses computedFor_, the employer as it stood at the last computation, and the print language
    // held in the context's state.
    const ReportRecord record =
        certificateRecord(computedFor_, c, reportLanguage(context_.state.PrintLanguage));
    // The report holds a single row; its title joins the certificate kind and the employee's
    // number.
    context_.reports.setEmployee(QString::fromStdString(c.employee.surname));
    context_.reports.setRows({record});
    runReport(
        context_.reports, QString::fromUtf8(kCertificateReportFile),
        QStringLiteral("%1 %2").arg(QString::fromLatin1(c.kind), QString::fromStdString(c.employee.number)),
        context_.state.ReportDestination);
    return true;
}

// Needs a computed year; months_ goes to the reconciliation alongside it.
bool YearEndWindow::printReconciliation() {
    if (!year_)
        return false;
    const ReportRecord record =
        reconciliationRecord(computedFor_, *year_, months_, reportLanguage(context_.state.PrintLanguage));
    context_.reports.setEmployee(QString::fromStdString(computedFor_.tradingName));
    context_.reports.setRows({record});
    runReport(context_.reports, QString::fromUtf8(kReconciliationReportFile), tr("Reconciliation"),
              context_.state.ReportDestination);
    return true;
}

// Returns false when compute fails (the clerk has been told), when a certificate lacks something,
// or when writing fails.
bool YearEndWindow::saveImportFile(const QString& path) {
    // Computed again with the employer's details as they stand now: a detail corrected after the
    // last computation is on the certificates too.
    if (!compute())
        return false;
    // compute has just set computedFor_ from the fields, so these are the details as they stand
    // now.
    const EmployerDetails& details = computedFor_;
    const std::vector<std::string> problems = easyFileProblems(details, *year_);
    // Each problem is listed on a line of its own and no file is written.
    if (!problems.empty()) {
        QStringList lines;
        for (const std::string& p : problems)
            lines << QString::fromStdString(p);
        tell(tr("The import file was not saved; it needs:\n%1").arg(lines.join(QLatin1Char('\n'))));
        return false;
    }
    try {
        // Any exception while writing is shown with its message and the save returns false.
        replaceFile(path.toStdString(), easyFile(details, *year_));
    } catch (const std::exception& e) {
        tell(tr("The import file could not be saved: %1").arg(QString::fromStdString(e.what())));
        return false;
    }
    return true;
}

} // namespace kalvino::app
