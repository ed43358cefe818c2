/*
 * Builds the frame every period calculator window shares: inputs in a left column, figures in a
 * right column, the command buttons below, and a setup panel and a print panel laid over the form.
 * Each amount, age, count and setup field writes its value into the window's working copies
 * (amounts_, ageValue_, settings_) the moment it changes, so the calculation reads those copies
 * rather than the fields. open loads the stored settings, fills the setup panel, resets the inputs
 * and runs a first calculation. Calculate first makes every date field settle its text, then calls
 * the window's own calculate. Saving the setup panel stores the settings and then recalculates.
 */
#include "app/period/PeriodWindow.hpp"

#include "app/report/PrintProcedure.hpp"
#include "engine/tax/rules.hpp"

#include <QApplication>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiSubWindow>
#include <QShortcut>
#include <QVBoxLayout>

namespace kalvino::app {

// inputs_ and results_ each wrap a new grid, and those grids become the two columns; the stretch
// under the right column keeps the figures at the top.
PeriodWindow::PeriodWindow(AppContext& context, const QString& objectName, const QString& caption,
                           QWidget* parent)
    : ChildWindow(parent), context_(context), inputs_(new QGridLayout), results_(new QGridLayout) {
    setObjectName(objectName);
    setWindowTitle(caption);

    auto* columns = new QHBoxLayout;
    columns->addLayout(inputs_.layout());
    columns->addSpacing(24);
    auto* right = new QVBoxLayout;
    right->addLayout(results_.layout());
    right->addStretch();
    columns->addLayout(right);

    cmdCalculate = new QPushButton(tr("&Calculate"), this);
    cmdCalculate->setObjectName(QStringLiteral("cmdCalculate"));
    cmdCalculate->setDefault(true);
    cmdSettings = new QPushButton(tr("&Settings"), this);
    cmdSettings->setObjectName(QStringLiteral("cmdSettings"));
    cmdPrint = new QPushButton(tr("&Print"), this);
    cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
    cmdOk = new QPushButton(tr("&OK"), this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {cmdCalculate, cmdSettings, cmdPrint, cmdOk})
        buttons->addWidget(b);

    auto* main = new QVBoxLayout(this);
    main->addLayout(columns);
    main->addStretch();
    main->addLayout(buttons);

    connect(cmdCalculate, &QPushButton::clicked, this, [this] { runCalculate(); });
    connect(cmdSettings, &QPushButton::clicked, this, &PeriodWindow::showSetupPanel);
    connect(cmdOk, &QPushButton::clicked, this, &PeriodWindow::closeWindow);
    // Enter calculates from anywhere in the window, as the default button of the form.
    for (int key : {Qt::Key_Return, Qt::Key_Enter}) {
        auto* shortcut = new QShortcut(QKeySequence(key), this);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this, [this] {
            // Calculate is disabled while the setup panel is up, so Enter cannot calculate then
            // either.
            if (cmdCalculate->isEnabled())
                cmdCalculate->click();
        });
    }
    buildSetupPanel();

    fraPrint = new PrintPanel(this, context_.state);
    fraPrint->setPrintProcedure([this] { printReport(); });
    connect(cmdPrint, &QPushButton::clicked, fraPrint, &PrintPanel::showInFront);
}

void PeriodWindow::buildSetupPanel() {
    Frame3 = new OverlayPanel(tr("Setup"), this);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    auto* grid = new QGridLayout;
    FormGrid form(grid);
    // Percentages get three decimals and a range of 0 to 100.
    auto percent = [this](const QString& name) {
        NumberField* f = makeNumberField(Frame3, name, NumberField::Kind::Decimal, 3);
        f->setRange(0, 100);
        return f;
    };
    numEmpEUIF = percent(QStringLiteral("numEmpEUIF"));
    numEmpRUIF = percent(QStringLiteral("numEmpRUIF"));
    numSkillPercent = percent(QStringLiteral("numSkillPercent"));
    numUIFLimit = makeNumberField(Frame3, QStringLiteral("numUIFLimit"), NumberField::Kind::Decimal, 2);
    numUIFLimit->setRange(0, 999999999);
    form.addRow(tr("Employee UIF portion"), numEmpEUIF, QStringLiteral("%"));
    form.addRow(tr("Employer UIF portion"), numEmpRUIF, QStringLiteral("%"));
    form.addRow(tr("Skills levy"), numSkillPercent, QStringLiteral("%"));
    form.addRow(tr("UIF monthly limit"), numUIFLimit, QStringLiteral("R"));

    optTAIncRate80 = new QRadioButton(tr("80%"), Frame3);
    optTAIncRate80->setObjectName(QStringLiteral("optTAIncRate80"));
    optTAIncRate20 = new QRadioButton(tr("20%"), Frame3);
    optTAIncRate20->setObjectName(QStringLiteral("optTAIncRate20"));
    auto* rates = new QWidget(Frame3);
    auto* rateRow = new QHBoxLayout(rates);
    rateRow->setContentsMargins(0, 0, 0, 0);
    rateRow->addWidget(new QLabel(tr("Travel allowance inclusion rate :")));
    rateRow->addWidget(optTAIncRate80);
    rateRow->addWidget(optTAIncRate20);
    form.addSpanning(rates);

    cmdSetupOK = new QPushButton(tr("O&K"), Frame3);
    cmdSetupOK->setObjectName(QStringLiteral("cmdSetupOK"));
    auto* panel = new QVBoxLayout(Frame3);
    panel->addLayout(grid);
    panel->addWidget(cmdSetupOK, 0, Qt::AlignRight);

    // These edits change only the working copy; the stored settings change when O&K saves them.
    connect(numEmpEUIF, &NumberField::valueChanged, this, [this](double v) { settings_.employeeUif = v; });
    connect(numEmpRUIF, &NumberField::valueChanged, this, [this](double v) { settings_.employerUif = v; });
    connect(numSkillPercent, &NumberField::valueChanged, this,
            [this](double v) { settings_.skillsLevy = v; });
    connect(numUIFLimit, &NumberField::valueChanged, this, [this](double v) { settings_.uifLimit = v; });
    // clicked is emitted only when the button is activated by the user or by click(), not by
    // setChecked. So the setChecked in open leaves the loaded rate untouched.
    connect(optTAIncRate80, &QRadioButton::clicked, this, [this] { settings_.taRate = 0.8; });
    connect(optTAIncRate20, &QRadioButton::clicked, this, [this] { settings_.taRate = 0.2; });
    connect(cmdSetupOK, &QPushButton::clicked, this, &PeriodWindow::saveSetupPanel);
}

bool PeriodWindow::open() {
    Setup setup;
    try {
        setup = context_.settings.load();
    } catch (const StoreError& e) {
        context_.messages.show(parentWidget(),
                               {QString::fromStdString(e.what()), tr("Kalvino 2012"), MessageIcon::Error});
        return false;
    }
    // The fields echo their values into the working copy, so fill them first, then take the
    // stored values exactly (a field shows three decimals of a percentage).
    numEmpEUIF->setValue(setup.EmployeeUIF);
    numEmpRUIF->setValue(setup.EmployerUIF);
    numSkillPercent->setValue(setup.SkillLevy);
    numUIFLimit->setValue(setup.UIFLimit);
    // This replaces whatever the fields echoed into settings_ with the stored values themselves.
    settings_ = PeriodSettings::fromSetup(setup);
    // Only an exact 0.8 or 0.2 selects a button; any other stored rate leaves 80 % showing and
    // is still the rate used until a button is clicked.
    if (settings_.taRate == 0.2)
        optTAIncRate20->setChecked(true);
    else
        optTAIncRate80->setChecked(true);
    resetInputs();
    // The first calculation also clears any medical amount typed while the inputs were reset.
    calculated(calculate());
    return true;
}

// Date fields are checked in the order they were added, each start before its end. The first one
// holding a refusal, or failing to commit its text, stops the run before calculate is called.
bool PeriodWindow::runCalculate() {
    for (DateField* field : dateFields_)
        if (field->takeRefusal() || !field->commit())
            return false;
    return calculated(calculate());
}

// medicalTyped_ is cleared only after a calculation succeeds. After a failed one, a typed medical
// amount still overrides the held figure.
bool PeriodWindow::calculated(bool ok) {
    // A calculation sets the medical amount it holds; typing after it sets it again.
    if (ok)
        medicalTyped_.reset();
    return ok;
}

// The report is found by the window's object name, and the language comes from the shared print
// setting. The record pairs the name typed in the print panel with the window's figures.
void PeriodWindow::printReport() {
    const ReportIndexEntry* entry = findReportForWindow(objectName().toStdString());
    const ReportLanguage language = reportLanguage(context_.state.PrintLanguage);
    const ReportRecord record = reportRecord(fraPrint->employeeName().toStdString(), language);
    printSingleRowReport(context_, this, *entry, record, entry->reportFile(language));
}

// Age is a decimal field shown with no decimals, kept as a double and converted to whole years
// only in amountsForCalculation.
NumberField* PeriodWindow::addAgeInput(const QString& objectName, const QString& label) {
    ageField_ = makeNumberField(this, objectName, NumberField::Kind::Decimal, 0);
    ageField_->setRange(-32768, 32767);
    inputs_.addRow(label, ageField_);
    connect(ageField_, &NumberField::valueChanged, this, [this](double v) { ageValue_ = v; });
    return ageField_;
}

// amount points to the member the field feeds. For &PeriodAmounts::bonus, typing 1500 sets
// amounts_.bonus to 1500. Whole fields get 0 decimals, the others 2. Each field is recorded in
// amountFields_ so that resetAmounts can zero it.
NumberField* PeriodWindow::addAmountInput(const QString& objectName, const QString& label,
                                          Money PeriodAmounts::*amount, NumberField::Kind kind) {
    NumberField* field = makeNumberField(this, objectName, kind, kind == NumberField::Kind::Whole ? 0 : 2);
    inputs_.addRow(label, field);
    connect(field, &NumberField::valueChanged, this, [this, amount](double v) { amounts_.*amount = v; });
    amountFields_.emplace_back(field, amount);
    return field;
}

// The order of these calls is the order of the rows on screen.
void PeriodWindow::addAmountInputs(const AmountFieldNames& n) {
    using K = NumberField::Kind;
    AmountFields& f = fields_;
    f.age = addAgeInput(n.age, tr("Age"));
    f.salary = addAmountInput(n.salary, tr("Remuneration/salary"), &PeriodAmounts::salary, n.incomeKind);
    f.commission = addAmountInput(n.commission, tr("Commissions"), &PeriodAmounts::commission, n.incomeKind);
    f.bonus = addAmountInput(n.bonus, tr("Bonus"), &PeriodAmounts::bonus, n.incomeKind);
    f.travel = addAmountInput(n.travel, tr(n.travelLabel), &PeriodAmounts::travelAllowance, n.incomeKind);
    f.medical = addAmountInput(n.medical, tr("Medical aid contributions"), &PeriodAmounts::medical, K::Whole);
    // This second connection on the medical field also records the typed amount, which medicalHeld
    // then prefers over the last calculation's figure.
    connect(f.medical, &NumberField::valueChanged, this, [this](double v) { medicalTyped_ = v; });
    f.pension =
        addAmountInput(n.pension, tr("Allowable pension contributions"), &PeriodAmounts::pension, K::Whole);
    f.ra = addAmountInput(n.ra, tr("Allowable R/A contributions"), &PeriodAmounts::ra, K::Whole);
}

// target must outlive the window. The cast drops any fraction, and the range keeps the count
// within -99 to 99.
NumberField* PeriodWindow::addCountInput(const QString& objectName, const QString& label, int* target) {
    NumberField* field = makeNumberField(this, objectName, NumberField::Kind::Whole, 0);
    field->setRange(-99, 99);
    inputs_.addRow(label, field);
    connect(field, &NumberField::valueChanged, this, [target](double v) { *target = static_cast<int>(v); });
    return field;
}

// start and end set the caller's own pointers. The lambdas capture copies of the pointers, not the
// reference parameters.
void PeriodWindow::addDateInputs(DateField*& start, const QString& startName, DateField*& end,
                                 const QString& endName) {
    start = new DateField(this);
    start->setObjectName(startName);
    end = new DateField(this);
    end->setObjectName(endName);
    inputs_.addRow(tr("Start date"), start);
    inputs_.addRow(tr("End date"), end);
    DateField* s = start;
    DateField* e = end;
    connect(s, &DateField::rejected, this, [this, s] {
        showError(QString::fromStdString(startDateRangeMessage()), QString::fromLatin1(kIncorrectDateTitle),
                  s);
    });
    // The end date's message reads the start field's text at the moment of the refusal.
    connect(e, &DateField::rejected, this, [this, s, e] {
        showError(QString::fromStdString(endDateRangeMessage(s->text().toStdString())),
                  QString::fromLatin1(kIncorrectDateTitle), e);
    });
    dateFields_.push_back(s);
    dateFields_.push_back(e);
}

NumberField* PeriodWindow::addResult(const QString& objectName, const QString& label, int decimals) {
    NumberField* field = makeResultField(this, objectName, decimals);
    // Every result carries the unit R.
    results_.addRow(label, field, QStringLiteral("R"));
    return field;
}

// The tax field is kept in taxResult_ so that showTaxUifSdl can fill it with the UIF and SDL
// figures.
NumberField* PeriodWindow::addTaxUifSdlResults(const QString& taxName) {
    taxResult_ = addResult(taxName, tr("Tax deduction"));
    numMAns1 = addResult(QStringLiteral("numMAns1"), tr("UIF contribution Employee"));
    numMAns2 = addResult(QStringLiteral("numMAns2"), tr("UIF contribution Employer"));
    numMAns3 = addResult(QStringLiteral("numMAns3"), tr("S.D.L."));
    return taxResult_;
}

void PeriodWindow::showTaxUifSdl(Money tax, const UifSdl& figures) {
    taxResult_->setValue(tax);
    numMAns1->setValue(figures.uifEmployee);
    numMAns2->setValue(figures.uifEmployer);
    numMAns3->setValue(figures.sdl);
}

// The working copy and the age value are cleared directly, as well as through the fields.
void PeriodWindow::resetAmounts() {
    amounts_ = PeriodAmounts{};
    ageValue_ = 0;
    if (ageField_)
        ageField_->setValue(0);
    for (auto& [field, amount] : amountFields_)
        field->setValue(0);
}

PeriodAmounts PeriodWindow::amountsForCalculation() const {
    PeriodAmounts a = amounts_;
    // The age field's range keeps the value within a 16-bit whole number.
    a.age = ageFromValue(ageValue_).value_or(0);
    return a;
}

void PeriodWindow::showError(const QString& text, const QString& title, QWidget* focus) {
    context_.messages.show(this, {text, title, MessageIcon::Error});
    if (focus)
        focus->setFocus(Qt::OtherFocusReason);
}

void PeriodWindow::showSetupPanel() {
    // The commands stay disabled until the panel is saved, which also keeps Enter from
    // calculating.
    setCommandsEnabled(false);
    Frame3->showInFront();
    numEmpEUIF->setFocus();
}

void PeriodWindow::saveSetupPanel() {
    Setup setup;
    // The limit is read from its field at save time as well as echoed on every change.
    settings_.uifLimit = numUIFLimit->value();
    // applyTo writes the working settings into a default Setup, and savePeriod stores it.
    settings_.applyTo(setup);
    try {
        context_.settings.savePeriod(setup);
    } catch (const StoreError& e) {
        // Nothing typed is lost: the panel stays open with the values.
        context_.messages.show(this,
                               {QString::fromStdString(e.what()), tr("Kalvino 2012"), MessageIcon::Error});
        return;
    }
    Frame3->hide();
    setCommandsEnabled(true);
    // Pending events run first, so the panel's hiding and the re-enabled buttons take effect
    // before the calculation starts.
    QApplication::processEvents();
    // A refused input here only stops the calculation; the saved settings stay saved.
    runCalculate();
}

void PeriodWindow::setCommandsEnabled(bool enabled) {
    for (QPushButton* b : {cmdOk, cmdCalculate, cmdSettings, cmdPrint})
        b->setEnabled(enabled);
}

void PeriodWindow::closeWindow() {
    // Inside an MDI area the window's parent is its QMdiSubWindow, and closing that frame removes
    // the window with it.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->close();
    else
        close();
}

} // namespace kalvino::app
