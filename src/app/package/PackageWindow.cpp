#include "app/package/PackageWindow.hpp"

#include "app/ui/SetupPanel.hpp"
#include "app/ui/WorkAway.hpp"
#include "engine/package/package_split.hpp"
#include "engine/package/ra_explanation.hpp"
#include "engine/tax/year_2012.hpp"
#include "records/model_calculator.hpp"

#include <QEvent>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace kalvino::app {

namespace {

// The package windows' print panel: a name for the report and no language, the package
// reports being English only.
PrintPanelOptions packagePrintPanel() {
    PrintPanelOptions options = framePanel(PanelLanguage::None, QStringLiteral("Text1"));
    options.nameLabel = QStringLiteral("Taxpayer's name :(max50Chrs.");
    return options;
}

QString indexed(const char* name, int i) {
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i);
}

} // namespace

PackageWindow::PackageWindow(AppContext& context, const char* name, const PackageModel& model,
                             QWidget* parent)
    : CalculatorWindow(context, *findCalculatorEntry(name), parent, packagePrintPanel()),
      direction_(model.direction), period_(model.period), model_(model),
      rows_(completeRows(model.rows, model.inputs)) {
    makeInputs();
    makeOtherExpenses();
    makeFigures();
    layOut();
    picPackageBars = new PackageBars(this);
    results_.addSpanning(picPackageBars);
    makeRaExplanation();

    // Three decimals, as the period windows show them: a rate of 1.125 % must not read 1.13 %.
    addSetupPanel(*model_.settings, settings_, 3);
    for (const SettingField* f : *model_.settings)
        if (f->kind == SettingKind::Percent && !f->savedFromText)
            if (auto* field = Frame3->findChild<NumberField*>(QLatin1String(f->objectName))) {
                field->installEventFilter(this);
                rewritten_.push_back(field);
            }

    connect(fraPrint, &PrintPanel::closed, this, [this] { setCommandsEnabled(true); });
}

void PackageWindow::makeInputs() {
    for (const InputField<SalaryPackage>& f : model_.inputs) {
        if (f.kind == FieldKind::YesNo) {
            // "&No" is chosen when the window opens; the record follows the click.
            Option3[0] = new QRadioButton(tr(f.label), this);
            Option3[0]->setObjectName(QLatin1String(f.objectName));
            Option3[1] = new QRadioButton(tr("&No"), this);
            Option3[1]->setObjectName(QStringLiteral("Option3(1)"));
            connect(Option3[0], &QRadioButton::clicked, this, [this, &f] { f.set(in_, 1); });
            connect(Option3[1], &QRadioButton::clicked, this, [this, &f] { f.set(in_, 0); });
            bindKey(f.key, Option3[0]);
            continue;
        }
        NumberField* field = makeDeclaredField(this, QLatin1String(f.objectName), f.kind);
        field->setRange(f.minimum, f.maximum);
        // The cost-to-company column repeats some inputs as they are typed.
        NumberField* mirror = nullptr;
        for (const PackageRow& row : rows_)
            if (row.mirror && row.employee && std::string_view(row.employee) == f.key) {
                mirror = makeNumberField(this, QLatin1String(row.mirror), NumberField::Kind::Decimal, 2);
                mirror->setReadOnly(true);
                mirror->setFocusPolicy(Qt::NoFocus);
                controls_.push_back(mirror);
            }
        connect(field, &NumberField::valueChanged, this, [this, &f, mirror](double v) {
            f.set(in_, v);
            if (mirror)
                mirror->setValue(v);
        });
        typed_.push_back({&f, field});
        controls_.push_back(field);
        bindKey(f.key, field);
    }
}

void PackageWindow::makeOtherExpenses() {
    otherExpenses_ = std::make_unique<ListRows<SalaryPackage>>(this, model_.list, in_);
}

void PackageWindow::makeFigures() {
    for (const ResultField<PackageResult>& f : model_.results)
        if (f.objectName) {
            NumberField* field = makeResultField(this, QLatin1String(f.objectName), f.decimals);
            shown_.push_back({&f, field});
            controls_.push_back(field);
        }
    numOnceOff = static_cast<NumberField*>(controlOf(model_.onceOff, false));
    sivbLB1[11] = new QLabel(tr("(plus a \"once-off\" cost of R"), this);
    sivbLB1[11]->setObjectName(QStringLiteral("sivbLB1(11)"));
    sivbLB1[5] =
        new QLabel(tr("for the company car and this does not include fuel, maintenance etc)."), this);
    sivbLB1[5]->setObjectName(QStringLiteral("sivbLB1(5)"));
}

QWidget* PackageWindow::control(const QString& objectName) const {
    for (QWidget* w : controls_)
        if (w->objectName() == objectName)
            return w;
    return nullptr;
}

QWidget* PackageWindow::controlOf(const char* key, bool mirror) const {
    for (const PackageRow& row : rows_)
        if (mirror && row.mirror && row.employee && std::string_view(row.employee) == key)
            return control(row.mirror);
    if (const InputField<SalaryPackage>* f = findPackageInput(model_, key))
        return control(f->objectName);
    if (const ResultField<PackageResult>* f = findPackageResult(model_, key); f && f->objectName)
        return control(f->objectName);
    return nullptr;
}

const char* PackageWindow::labelOf(const char* key) const {
    if (const InputField<SalaryPackage>* f = findPackageInput(model_, key))
        return f->label;
    if (const ResultField<PackageResult>* f = findPackageResult(model_, key))
        return f->label;
    return "";
}

void PackageWindow::layOut() {
    QGridLayout* grid = inputs_.layout();
    // Some twenty-five rows: set close, so the whole form and its commands fit the main window.
    grid->setVerticalSpacing(2);
    auto* heading = new QLabel(tr("Cost to company"), this);
    heading->setAlignment(Qt::AlignCenter);
    grid->addWidget(heading, 0, 3);
    // An amount of the cost-to-company column, with its "R".
    const auto costCell = [this](QWidget* field) {
        auto* cell = new QWidget(this);
        auto* layout = new QHBoxLayout(cell);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(new QLabel(QStringLiteral("R"), cell));
        layout->addWidget(field);
        return cell;
    };
    for (const PackageRow& row : rows_) {
        const int at = grid->rowCount();
        grid->addWidget(new QLabel(tr(row.caption ? row.caption : labelOf(row.employee)), this), at, 0);
        if (row.employee) {
            if (row.rand)
                grid->addWidget(new QLabel(QStringLiteral("R"), this), at, 1, Qt::AlignRight);
            grid->addWidget(controlOf(row.employee, false), at, 2);
        }
        if (row.note)
            grid->addWidget(new QLabel(tr(row.note), this), at, 3);
        QWidget* cost = row.costToCompany ? controlOf(row.costToCompany, false)
                        : row.mirror      ? controlOf(row.employee, true)
                                          : nullptr;
        if (cost)
            grid->addWidget(costCell(cost), at, 3);
    }
    // The RA directive stands beside the RA deduction: "&No" then "&Yes".
    for (const PackageRow& row : rows_)
        if (row.beside) {
            auto* options = new QWidget(this);
            auto* buttons = new QHBoxLayout(options);
            buttons->setContentsMargins(0, 0, 0, 0);
            buttons->addWidget(Option3[1]);
            buttons->addWidget(Option3[0]);
            buttons->addStretch();
            inputs_.addBeside(controlOf(row.employee, false), options);
        }

    int at = grid->rowCount();
    grid->addWidget(new QLabel(tr("Other Expenses :"), this), at, 0);
    // Each other-expense row: its description where a caption stands, its amount, its cost.
    for (std::size_t row = 0; row < model_.list.rows; ++row) {
        at = grid->rowCount();
        grid->addWidget(otherExpenses_->control(0, row), at, 0);
        grid->addWidget(new QLabel(QStringLiteral("R"), this), at, 1, Qt::AlignRight);
        grid->addWidget(otherExpenses_->control(1, row), at, 2);
        grid->addWidget(costCell(otherExpenses_->control(2, row)), at, 3);
    }
    for (const PackageRow& row : model_.closingRows)
        inputs_.addRow(tr(labelOf(row.employee)), controlOf(row.employee, false),
                       row.rand ? QStringLiteral("R") : QString());

    auto* note = new QWidget(this);
    auto* noteLayout = new QHBoxLayout(note);
    noteLayout->setContentsMargins(0, 0, 0, 0);
    noteLayout->addWidget(sivbLB1[11]);
    noteLayout->addWidget(numOnceOff);
    noteLayout->addWidget(sivbLB1[5]);
    noteLayout->addStretch();
    grid->addWidget(note, grid->rowCount(), 0, 1, 4);

    cmdRAExpl = new QPushButton(tr("&R/A Explained"), this);
    cmdRAExpl->setObjectName(QStringLiteral("cmdRAExpl"));
    commands_->insertWidget(commands_->indexOf(cmdPrint), cmdRAExpl);
}

void PackageWindow::makeRaExplanation() {
    Frame2 = new OverlayPanel(tr("R/A Explained(Annual Figures Shown)"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    // F1 on the panel explains the RA limits rather than the whole window.
    Frame2->setProperty("helpPage", QStringLiteral("raexplained.html"));
    for (int i = 0; i < 6; ++i) {
        Label2[i] = new QLabel(i < 4 ? tr(kRaExplanationRule[i]) : QString(), Frame2);
        Label2[i]->setObjectName(indexed("Label2", i));
    }
    // Each limit's working stands indented under its line.
    for (int i : {4, 5})
        Label2[i]->setContentsMargins(16, 0, 0, 0);
    cmdRAOK = new QPushButton(tr("&OK"), Frame2);
    cmdRAOK->setObjectName(QStringLiteral("cmdRAOK"));
    auto* panel = new QVBoxLayout(Frame2);
    for (int i : {0, 1, 4, 2, 3, 5})
        panel->addWidget(Label2[i]);
    panel->addWidget(cmdRAOK, 0, Qt::AlignRight);

    connect(cmdRAExpl, &QPushButton::clicked, this, [this] {
        const RaExplanation working = explainRaLimits(work_, period_);
        Label2[4]->setText(QString::fromStdString(working.limitA));
        Label2[5]->setText(QString::fromStdString(working.limitC));
        Frame2->showInFront();
        cmdRAOK->setFocus(Qt::OtherFocusReason);
    });
    connect(cmdRAOK, &QPushButton::clicked, Frame2, &QWidget::hide);
    // Escape closes the panel as its "&OK" does.
    Frame2->setWayOut(cmdRAOK);
}

bool PackageWindow::open() {
    if (!loadSettings())
        return false;
    showPackage(SalaryPackage{}, false);
    Option3[1]->setChecked(true);
    in_ = SalaryPackage{};
    result_ = PackageResult{};
    work_ = PackageResult{};
    current_.reset();
    showFigures(result_);
    return true;
}

bool PackageWindow::calculate() {
    // The back calculation searches for the gross away from the window, which can stop it.
    PackageOutcome outcome;
    workAway(this, tr("Searching for the gross salary that gives this net salary…"),
             [&](const std::atomic<bool>& cancel) {
                 outcome = CalculatePackage(direction_, in_, period_, settings_, &cancel);
             });
    current_.reset();
    if (outcome.cancelled)
        return false; // the figures stay as they were
    for (const std::string& warning : outcome.warnings)
        tell(warning);
    // The fields show the package as the calculation left it: the count of members it used,
    // the RA allowed and the medical deductions; the package keeps them at full precision.
    showPackage(outcome.next, true);
    setWindowTitle(tr(entry_.caption));
    in_ = outcome.next;
    result_ = outcome.result;
    if (!result_.noResult)
        work_ = result_;
    showFigures(result_);
    if (outcome.refusal) {
        tell(outcome.refusal->message);
        return false;
    }
    current_ = Calculated{in_, settings_};
    return true;
}

bool PackageWindow::calculateForPrint() {
    // The figures shown are of what the fields hold and the settings in force: the print is of
    // them, without searching and warning a second time.
    if (current_ && current_->inputs == in_ && current_->settings == settings_)
        return true;
    return runCalculate();
}

void PackageWindow::settingsChanged() {
    // The search for a gross salary is not run behind the clerk's back: the figures say they
    // were computed with the settings before, until the next Calculate (a print calculates).
    current_.reset();
    if (!result_.noResult)
        setWindowTitle(tr("%1 (figures of the settings before: Calculate again)").arg(tr(entry_.caption)));
}

void PackageWindow::showPackage(const SalaryPackage& values, bool changedOnly) {
    for (const Typed& t : typed_) {
        const double value = t.field->get(values);
        if (!changedOnly || value != t.field->get(in_))
            t.control->setValue(value);
    }
    if (!changedOnly)
        otherExpenses_->show(values);
}

void PackageWindow::showFigures(const PackageResult& figures) {
    for (const Shown& s : shown_)
        s.control->setValue(s.field->get(figures));
    for (QWidget* w : {static_cast<QWidget*>(sivbLB1[11]), static_cast<QWidget*>(numOnceOff),
                       static_cast<QWidget*>(sivbLB1[5])})
        w->setVisible(figures.onceOffShown);
    picPackageBars->setSplit(figures.noResult ? PackageSplit{} : splitPackage(direction_, in_, figures));
}

void PackageWindow::tell(const std::string& message) {
    context_.messages.show(this, {tr(message.c_str()), tr(kPackageMessageTitle), MessageIcon::None});
}

// The record holds the settings the window owns, the declared inputs and the other-expense
// amounts, as kalvino-calc's package calculator reads them. The expenses' descriptions are
// printed only and have no key.
void PackageWindow::writeInputs(InputRecord& record) const {
    writeSettings(record, *model_.settings, settings_);
    for (const InputField<SalaryPackage>& f : model_.inputs)
        record[f.key] = declaredValue(f.kind, f.get(in_));
    writeList(record, model_.list, in_);
}

std::function<void()> PackageWindow::readInputs(records::RecordReader& reader) {
    const Setup setup = records::readSettings(reader, settings_, *model_.settings);
    const SalaryPackage in = records::readOpeningInputs(reader, model_);
    return [this, setup, in] {
        Frame3->load(setup);
        settings_ = setup;
        showPackage(in, false);
        Option3[in.raDirective ? 0 : 1]->setChecked(true);
        // The fields show two decimals; the package keeps every digit the record holds.
        in_ = in;
    };
}

ReportRecord PackageWindow::reportRecord(const std::string& employee, ReportLanguage) const {
    return declaredReportRecord<SalaryPackage, PackageResult>(model_, in_, result_, employee,
                                                              ReportLanguage::English);
}

void PackageWindow::setCommandsEnabled(bool enabled) {
    CalculatorWindow::setCommandsEnabled(enabled);
    cmdRAExpl->setEnabled(enabled);
}

void PackageWindow::showPrintPanel() {
    // The report shows the figures of what is typed now; a refused calculation opens no panel.
    if (!runCalculate())
        return;
    fraPrint->showInFront();
    setCommandsEnabled(false);
    cmdPrint->setEnabled(true);
}

bool PackageWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut)
        for (NumberField* field : rewritten_)
            if (watched == field) {
                // The text takes the field's format; the working copy keeps the value as typed.
                const QSignalBlocker quiet(field);
                field->setValue(field->value());
            }
    return CalculatorWindow::eventFilter(watched, event);
}

} // namespace kalvino::app
