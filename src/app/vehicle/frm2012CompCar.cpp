#include "app/vehicle/frm2012CompCar.hpp"

#include "app/report/PrintProcedure.hpp"
#include "engine/vehicle/company_car.hpp"
#include "engine/vehicle/company_car_fields.hpp"
#include "engine/vehicle/company_car_list.hpp"
#include "engine/vehicle/company_car_report.hpp"
#include "records/company_car_calculator.hpp"

#include <QCloseEvent>
#include <QFocusEvent>
#include <QMdiSubWindow>
#include <limits>
#include <stdexcept>
#include <string_view>

namespace kalvino::app {

namespace {

// The print panel has the language choice and asks for no name: the vehicles are the report.
PrintPanelOptions printOptions() {
    PrintPanelOptions options;
    options.objectName = QStringLiteral("Frame1");
    options.language = PanelLanguage::Choice;
    options.nameEntry.clear();
    return options;
}

// The declaration of a vehicle's input, by its key.
const InputField<CompanyCarRecord>& declared(std::string_view key) {
    for (const InputField<CompanyCarRecord>& f : companyCarVehicleModel().inputs)
        if (key == f.key)
            return f;
    throw std::logic_error("the company car declares no input " + std::string(key));
}

// A vehicle's text as a row, its control and caption as declared; returns the caption.
QLabel* textRow(QWidget* parent, FormGrid& grid, const char* key, QLineEdit*& field) {
    const InputField<CompanyCarRecord>& f = declared(key);
    field = new QLineEdit(parent);
    field->setObjectName(QLatin1String(f.objectName));
    field->setMinimumWidth(110);
    return grid.addRow(QObject::tr(f.label), field);
}

// A vehicle's amount in rand, or (with `kms`) its distance, as a row, as declared.
NumberField* wholeRow(QWidget* parent, FormGrid& grid, const char* key, const QString& kms = {}) {
    const InputField<CompanyCarRecord>& f = declared(key);
    NumberField* field = makeWholeField(parent, f.objectName);
    grid.addRow(QObject::tr(f.label), field, kms.isEmpty() ? QStringLiteral("R") : QString());
    if (!kms.isEmpty())
        grid.addBeside(field, new QLabel(kms));
    return field;
}

QCheckBox* checkBox(QWidget* parent, const char* key) {
    const InputField<CompanyCarRecord>& f = declared(key);
    auto* box = new QCheckBox(QObject::tr(f.label), parent);
    box->setObjectName(QLatin1String(f.objectName));
    // Only the box and its caption answer a click, not the empty row beside them.
    box->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    return box;
}

QLabel* note(const QString& text) {
    auto* label = new QLabel(text);
    label->setStyleSheet(QStringLiteral("font-size: 8pt;"));
    return label;
}

// Focus that moves to a message box or a pop-up stays, for the clerk, in the field.
bool leavesTheField(const QFocusEvent* event) {
    return event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason;
}

} // namespace

frm2012CompCar::frm2012CompCar(AppContext& context, QWidget* parent)
    : CalculatorWindow(context, *findCalculatorEntry(kName), parent, printOptions()) {
    // The vehicle: what it is, what it cost, when and how far it was used.
    lblCCRegNumber = textRow(this, inputs_, "registration", txtCCRegNumber);
    lblCCRegNumber->setObjectName(QStringLiteral("lblCCRegNumber"));
    QLabel* makeLabel = textRow(this, inputs_, "make", txtCCMake);
    QLabel* modelLabel = textRow(this, inputs_, "model", txtCCModel);
    QLabel* yearLabel = textRow(this, inputs_, "year", txtYearOfManfact);
    numCCPrice = wholeRow(this, inputs_, "price");
    chkMaintIncluded = checkBox(this, "maintenance_plan");
    inputs_.addSpanning(chkMaintIncluded);
    for (auto [date, key] : {std::pair{&dtCCStartDate, "start_date"}, std::pair{&dtCCEndDate, "end_date"}}) {
        const InputField<CompanyCarRecord>& f = declared(key);
        *date = new DateField(this);
        (*date)->setObjectName(QLatin1String(f.objectName));
        inputs_.addRow(tr(f.label), *date);
    }
    dtCCEndDate->setDate(TaxYear::last);
    numCCMonths = makeResultField(this, QStringLiteral("numCCMonths"), 0);
    inputs_.addRow(tr("No of days "), numCCMonths);
    chkBussMilage = checkBox(this, "log_book");
    inputs_.addSpanning(chkBussMilage);
    const QString kms = tr("kms");
    numEndMileage = wholeRow(this, inputs_, "end_mileage", kms);
    numStartMileage = wholeRow(this, inputs_, "start_mileage", kms);
    numTotalDistance = wholeRow(this, inputs_, "total_distance", kms);
    numBusDistance = wholeRow(this, inputs_, "business_distance", kms);
    numPrivateDistance = makeResultField(this, QStringLiteral("numPrivateDistance"), 0);
    inputs_.addRow(tr("Private distance"), numPrivateDistance);
    inputs_.addBeside(numPrivateDistance, new QLabel(kms));
    numTrueInclusion = makeResultField(this, QStringLiteral("numTrueInclusion"), 0);
    inputs_.addRow(tr("True inclusion amount"), numTrueInclusion, QStringLiteral("R"));
    inputs_.addSpanning(note(tr("(adjusted for private mileage)")));

    // What the employee paid, and the benefit less those costs and the code 3802 amount.
    results_.addSpanning(makeHeading(tr("Fuel expenses paid by employee")));
    numActualExpEmployee = wholeRow(this, results_, "actual_fuel");
    chkSARSTable = checkBox(this, "sars_table");
    results_.addSpanning(chkSARSTable);
    numFuelComponent = makeResultField(this, QStringLiteral("numFuelComponent"), 0);
    results_.addRow(tr("Fuel component"), numFuelComponent, QStringLiteral("R"));
    numFuelReimbEmployer = wholeRow(this, results_, "fuel_reimbursed");
    numFuelClaim = makeResultField(this, QStringLiteral("numFuelClaim"), 0);
    results_.addRow(tr("Fuel claim (adjusted for mileage)"), numFuelClaim, QStringLiteral("R"));
    results_.addSpanning(makeHeading(tr("Additional expenses paid by taxpayer")));
    numEmpPaidInsurance = wholeRow(this, results_, "insurance");
    numEmpPaidLicence = wholeRow(this, results_, "licence");
    numEmpPaidMaintenance = wholeRow(this, results_, "maintenance");
    numTotAddExpense = makeResultField(this, QStringLiteral("numTotAddExpense"), 0);
    results_.addRow(tr("Total additional expenses (adjusted for mileage)"), numTotAddExpense,
                    QStringLiteral("R"));
    numActual3802 = wholeRow(this, results_, "code_3802");
    results_.addSpanning(makeHeading(tr("Adjustment to taxable income")));
    numTrueInclusion_1 = makeResultField(this, QStringLiteral("numTrueInclusion_1"), 0);
    results_.addRow(tr("True inclusion amount"), numTrueInclusion_1, QStringLiteral("R"));
    numFuelExp = makeResultField(this, QStringLiteral("numFuelExp"), 0);
    results_.addRow(tr("Less fuel && expenses"), numFuelExp, QStringLiteral("R"));
    numLess3802 = makeResultField(this, QStringLiteral("numLess3802"), 0);
    results_.addRow(tr("Less code 3802 f/benefit amount"), numLess3802, QStringLiteral("R"));
    numAdjustTaxableInc = makeResultField(this, QStringLiteral("numAdjustTaxableInc"), 0);
    results_.addRow(tr("Adjustment to taxable income"), numAdjustTaxableInc, QStringLiteral("R"));
    numTotAdjustTaxableInc = makeResultField(this, QStringLiteral("numTotAdjustTaxableInc"), 0);
    results_.addRow(tr("Total Adjustment to taxable income"), numTotAdjustTaxableInc, QStringLiteral("R"));
    results_.addSpanning(note(tr("Accumulative total automatically adjusts taxable income")));

    // The commands, left to right; the window has no settings of its own.
    auto command = [this](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        return b;
    };
    cmdOk->setText(tr("&Ok"));
    cmdBack = command("cmdBack", tr("&Back"));
    cmdAdd = command("cmdAdd", tr("&Add"));
    cmdDelete = command("cmdDelete", tr("&Delete"));
    cmdForward = command("cmdForward", tr("&Forward"));
    cmdTransfer = command("cmdTransfer", tr("&Transfer adjustment to taxable income "));
    cmdTransfer->hide();
    cmdSettings->hide();
    for (QPushButton* b : {cmdCalculate, cmdSettings, cmdPrint, cmdOk})
        commands_->removeWidget(b);
    for (QPushButton* b : {cmdOk, cmdBack, cmdAdd, cmdDelete, cmdForward, cmdCalculate, cmdPrint})
        commands_->addWidget(b);

    for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w != fraPrint)
            everything_.push_back(w);
    // As the window was designed: the texts and the boxes wait for a vehicle.
    for (QWidget* w : std::initializer_list<QWidget*>{txtCCRegNumber, lblCCRegNumber, txtCCMake, makeLabel,
                                                      txtCCModel, modelLabel, txtYearOfManfact, yearLabel,
                                                      chkMaintIncluded, chkBussMilage, chkSARSTable})
        w->setEnabled(false);

    bindKey("start_date", dtCCStartDate);
    bindKey("end_date", dtCCEndDate);
    bindKey("days", numCCMonths);

    // Every field writes at once into the vehicle shown; the dates and the SARS table have
    // rules of their own.
    for (const InputField<CompanyCarRecord>& f : companyCarVehicleModel().inputs) {
        const QString name = QLatin1String(f.objectName);
        if (f.setText) {
            auto* field = findChild<QLineEdit*>(name);
            field->setMaxLength(static_cast<int>(f.maxLength));
            connect(field, &QLineEdit::textChanged, this, [this, &f](const QString& text) {
                if (!showing_)
                    f.setText(record(), text.toStdString());
            });
        } else if (f.kind == FieldKind::Whole32) {
            connect(findChild<NumberField*>(name), &NumberField::valueChanged, this,
                    [this, &f](double value) {
                        if (!showing_)
                            f.set(record(), value);
                    });
        } else if (f.kind == FieldKind::Flag && std::string_view(f.key) != "sars_table") {
            connect(findChild<QCheckBox*>(name), &QCheckBox::toggled, this, [this, &f](bool ticked) {
                if (!showing_)
                    f.set(record(), ticked ? 1 : 0);
            });
        }
    }
    connect(txtCCRegNumber, &QLineEdit::textChanged, this, &frm2012CompCar::registrationRule);
    connect(chkSARSTable, &QCheckBox::toggled, this, [this](bool ticked) {
        if (showing_)
            return;
        setSarsTable(list(), shown_, ticked);
        showing_ = true;
        numActualExpEmployee->setValue(record().ActualExpEmployee);
        showing_ = false;
        numFuelComponent->setValue(shown_.FuelComponent);
    });

    // Each date field allows the tax year up to the other date of the vehicle.
    connect(dtCCStartDate, &DateField::focusEntered, this,
            [this] { dtCCStartDate->setRange(TaxYear::first, record().CCEndDate); });
    connect(dtCCEndDate, &DateField::focusEntered, this,
            [this] { dtCCEndDate->setRange(record().CCStartDate, TaxYear::last); });
    connect(dtCCStartDate, &DateField::dateChanged, this, [this](DayDate d) { startDateEntered(d); });
    connect(dtCCEndDate, &DateField::dateChanged, this, [this](DayDate d) { endDateEntered(d); });
    connect(dtCCStartDate, &DateField::rejected, this,
            [this] { startDateEntered(parseDayDate(dtCCStartDate->refusedText().trimmed().toStdString())); });
    connect(dtCCEndDate, &DateField::rejected, this,
            [this] { endDateEntered(parseDayDate(dtCCEndDate->refusedText().trimmed().toStdString())); });
    dtCCEndDate->installEventFilter(this);
    watchDateField(dtCCStartDate);
    watchDateField(dtCCEndDate);

    // The day count is the calculation's; only an entry typed into it is held to 1 to 12 months.
    connect(numCCMonths, &QLineEdit::textEdited, this, [this] {
        if (const Check refused = checkTypedPeriodOfUse(numCCMonths->value())) {
            numCCMonths->setValue(kPeriodOfUseReplacement);
            refuse(*refused);
        }
    });

    connect(cmdAdd, &QPushButton::clicked, this, &frm2012CompCar::add);
    connect(cmdBack, &QPushButton::clicked, this, [this] { move(backCompanyCar); });
    connect(cmdForward, &QPushButton::clicked, this, [this] { move(forwardCompanyCar); });
    connect(cmdDelete, &QPushButton::clicked, this, &frm2012CompCar::remove);
    connect(cmdTransfer, &QPushButton::clicked, this, [this] { transferCompanyCarTotal(list(), shown_); });
}

CompanyCarList& frm2012CompCar::list() {
    return context_.state.companyCars;
}

CompanyCarRecord& frm2012CompCar::record() {
    return list().records.at(static_cast<std::size_t>(list().currentIndex));
}

bool frm2012CompCar::open() {
    cmdOk->setEnabled(true);
    openCompanyCars(list(), shown_);
    showRecord();
    const std::int16_t count = list().vehicleCount;
    if (count >= 1) {
        const bool named = !record().CCRegNumber.empty();
        if (count == 1) {
            if (named)
                applyRule(true, {});
            cmdBack->setEnabled(false);
            cmdForward->setEnabled(false);
            cmdCalculate->setEnabled(true);
            setPrintEnabled(true);
        } else {
            if (named)
                applyRule(true, {});
            for (QPushButton* b : {cmdBack, cmdForward, cmdDelete})
                b->setEnabled(true);
        }
        setRegistrationPairEnabled();
    } else {
        // An empty list has nothing to move to or delete, as after deleting its last vehicle.
        for (QPushButton* b : {cmdBack, cmdForward, cmdDelete})
            b->setEnabled(false);
    }
    showResults();
    cmdCalculate->setEnabled(true);
    showCaption();
    return true;
}

bool frm2012CompCar::calculate() {
    calculateCompanyCar(list(), shown_);
    showResults();
    return true;
}

void frm2012CompCar::add() {
    if (!addCompanyCar(list(), shown_))
        return;
    showRecord();
    showCaption();
    showResults();
    // The clerk types the registration number before the other fields open (R1 or R2).
    applyRule(false, {cmdAdd, cmdOk, cmdDelete});
    setRegistrationPairEnabled();
    txtCCRegNumber->setFocus(Qt::OtherFocusReason);
}

// "&Back" and "&Forward": the step finishes the vehicle left and computes the one arrived at.
void frm2012CompCar::move(void (*step)(CompanyCarList&, CompanyCarResult&)) {
    step(list(), shown_);
    showRecord();
    navigationRule();
    showCaption();
    showResults();
}

void frm2012CompCar::remove() {
    if (list().vehicleCount < 1)
        return; // the blank record of an empty list is no vehicle
    deleteCompanyCar(list(), shown_);
    showRecord();
    if (list().vehicleCount == 0)
        applyRule(false, {cmdAdd, cmdOk, cmdCalculate, cmdPrint});
    if (list().vehicleCount <= 1) {
        cmdForward->setEnabled(false);
        cmdBack->setEnabled(false);
    }
    showResults();
    showCaption();
}

namespace {

InputRecord vehicleRecord(const CompanyCarRecord& v) {
    InputRecord record = InputRecord::object();
    writeDeclaredInputs(record, companyCarVehicleModel().inputs, v);
    return record;
}

} // namespace

// One vehicle as its keys, several as the list "vehicles"; with no vehicle added yet, the
// template the clerk is typing.
void frm2012CompCar::writeInputs(InputRecord& record) const {
    const CompanyCarList& cars = context_.state.companyCars;
    if (cars.vehicleCount <= 1) {
        record.update(vehicleRecord(cars.records.at(cars.vehicleCount == 1 ? 1 : 0)));
        return;
    }
    InputRecord vehicles = InputRecord::array();
    for (int v = 1; v <= cars.vehicleCount; ++v)
        vehicles.push_back(vehicleRecord(cars.records.at(static_cast<std::size_t>(v))));
    record["vehicles"] = std::move(vehicles);
}

std::function<void()> frm2012CompCar::readInputs(records::RecordReader& reader) {
    std::vector<CompanyCarRecord> vehicles;
    if (std::optional<std::vector<records::RecordReader>> listed = reader.records("vehicles")) {
        if (listed->size() > static_cast<std::size_t>(std::numeric_limits<std::int16_t>::max()))
            throw records::RecordError("vehicles: at most 32767 vehicles, got " +
                                       std::to_string(listed->size()));
        for (records::RecordReader& vehicle : *listed)
            vehicles.push_back(records::readCompanyCarVehicle(vehicle));
    } else {
        vehicles.push_back(records::readCompanyCarVehicle(reader));
    }
    return [this, vehicles] {
        // The list as a clerk adding the vehicles one after the other leaves it.
        context_.state.companyCars = computeCompanyCars(vehicles).list;
        open();
    };
}

void frm2012CompCar::printReport() {
    const ReportLanguage language = reportLanguage(context_.state.PrintLanguage);
    const std::vector<ReportRecord> rows = companyCarReportRows(list(), language);
    printTableReport(context_, this, entry_.report, rows, entry_.report.reportFile(language));
}

void frm2012CompCar::showRecord() {
    const CompanyCarRecord& r = record();
    showing_ = true;
    // The registration number comes first; one that differs from the one shown runs the
    // registration rule.
    for (const InputField<CompanyCarRecord>& f : companyCarVehicleModel().inputs) {
        const QString name = QLatin1String(f.objectName);
        if (f.getText) {
            auto* field = findChild<QLineEdit*>(name);
            const QString text = QString::fromStdString(f.getText(r));
            if (field->text() != text)
                field->setText(text);
        } else if (f.kind == FieldKind::Whole32) {
            findChild<NumberField*>(name)->setValue(f.get(r));
        } else if (f.kind == FieldKind::Flag) {
            findChild<QCheckBox*>(name)->setChecked(f.get(r) == 1);
        }
    }
    dtCCStartDate->setDate(r.CCStartDate);
    dtCCEndDate->setDate(r.CCEndDate);
    showing_ = false;
}

void frm2012CompCar::showResults() {
    showing_ = true;
    // The distance fields are the record's, as the calculation left them.
    numTotalDistance->setValue(record().TotalDistance);
    numBusDistance->setValue(record().BusDistance);
    showing_ = false;
    numCCMonths->setValue(shown_.days);
    numPrivateDistance->setValue(shown_.PrivateDistance);
    numTrueInclusion->setValue(shown_.TrueInclusion);
    numTrueInclusion_1->setValue(shown_.TrueInclusion);
    numFuelComponent->setValue(shown_.FuelComponent);
    numFuelClaim->setValue(shown_.FuelClaim);
    numTotAddExpense->setValue(shown_.TotAddExpense);
    numFuelExp->setValue(shown_.FuelExp);
    numLess3802->setValue(shown_.Less3802);
    numAdjustTaxableInc->setValue(shown_.AdjustTaxableInc);
    numTotAdjustTaxableInc->setValue(shown_.TotalAdjustment);
}

void frm2012CompCar::showCaption() {
    setWindowTitle(QString::fromStdString(companyCarCaption(list())));
}

void frm2012CompCar::setPrintEnabled(bool enabled) {
    // The print panel goes with the command that opens it, so a panel that can be opened can
    // also print and be cancelled.
    cmdPrint->setEnabled(enabled);
    for (QWidget* w : fraPrint->findChildren<QWidget*>())
        w->setEnabled(enabled);
}

void frm2012CompCar::applyRule(bool all, std::initializer_list<QWidget*> on,
                               std::initializer_list<QWidget*> off) {
    for (QWidget* w : everything_)
        w->setEnabled(all);
    setPrintEnabled(all);
    for (const auto& [widgets, enabled] : {std::pair{on, true}, std::pair{off, false}})
        for (QWidget* w : widgets) {
            if (w == cmdPrint)
                setPrintEnabled(enabled);
            else
                w->setEnabled(enabled);
        }
}

void frm2012CompCar::setRegistrationPairEnabled() {
    lblCCRegNumber->setEnabled(true);
    txtCCRegNumber->setEnabled(true);
}

// R1-R4: whenever the registration number shown changes. A vehicle without one can only be
// named (or, among several, deleted).
void frm2012CompCar::registrationRule() {
    const bool named = !txtCCRegNumber->text().isEmpty();
    const bool several = list().vehicleCount >= 2;
    if (named && several)
        applyRule(true, {cmdBack, cmdForward, cmdOk, cmdAdd, cmdDelete});
    else if (named)
        applyRule(true, {cmdOk, cmdAdd}, {cmdBack, cmdForward});
    else if (!several)
        applyRule(false, {cmdOk, cmdAdd});
    else
        applyRule(false, {cmdDelete});
    setRegistrationPairEnabled();
    if (!named && !several)
        txtCCRegNumber->setFocus(Qt::OtherFocusReason);
}

// N1-N4: after "&Back" and "&Forward".
void frm2012CompCar::navigationRule() {
    const bool named = !txtCCRegNumber->text().isEmpty();
    const bool several = list().vehicleCount >= 2;
    if (named && several)
        applyRule(true, {cmdBack, cmdForward, cmdOk, cmdAdd, cmdDelete});
    else if (named)
        applyRule(true, {cmdOk, cmdAdd, cmdDelete}, {cmdBack, cmdForward});
    else if (!several)
        applyRule(false, {cmdOk, cmdAdd});
    else
        applyRule(false, {cmdBack, cmdForward, cmdOk, cmdAdd, cmdDelete});
}

void frm2012CompCar::startDateEntered(std::optional<DayDate> date) {
    const Check refused = enterStartDate(list(), date, isVisible());
    // The field shows what the vehicle holds: the date taken, or the one kept on a refusal.
    dtCCStartDate->setDate(record().CCStartDate);
    if (refused)
        dateRefused(*refused, dtCCStartDate);
}

void frm2012CompCar::endDateEntered(std::optional<DayDate> date) {
    const Check refused = enterEndDate(list(), date, isVisible());
    dtCCEndDate->setDate(record().CCEndDate);
    if (refused)
        dateRefused(*refused, dtCCEndDate);
}

void frm2012CompCar::dateRefused(const Refusal& refusal, DateField* field) {
    showError(tr(refusal.message.c_str()), tr(refusal.title.c_str()), isVisible() ? field : nullptr);
}

void frm2012CompCar::closeEvent(QCloseEvent* event) {
    if (const Check refused = closeCompanyCars(list(), shown_)) {
        refuse(*refused);
        event->ignore();
        return;
    }
    CalculatorWindow::closeEvent(event);
}

bool frm2012CompCar::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate)
        cmdOk->setEnabled(true);
    return CalculatorWindow::event(event);
}

void frm2012CompCar::showEvent(QShowEvent* event) {
    CalculatorWindow::showEvent(event);
    // Inside the main window the frame around the window is what is activated.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()); sub && !activationWatched_) {
        connect(sub, &QMdiSubWindow::aboutToActivate, this, [this] { cmdOk->setEnabled(true); });
        activationWatched_ = true;
    }
}

bool frm2012CompCar::eventFilter(QObject* watched, QEvent* event) {
    // The end date losing the focus ends a pending end date error, before the field takes what
    // was typed (which may raise it again).
    if (watched == dtCCEndDate && event->type() == QEvent::FocusOut &&
        leavesTheField(static_cast<QFocusEvent*>(event)))
        endDateLeft(list());
    return CalculatorWindow::eventFilter(watched, event);
}

} // namespace kalvino::app
