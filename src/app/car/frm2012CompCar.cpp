#include "app/car/frm2012CompCar.hpp"

#include "app/report/PrintProcedure.hpp"
#include "engine/car/company_car.hpp"
#include "engine/car/company_car_fields.hpp"
#include "engine/car/company_car_list.hpp"
#include "engine/car/company_car_report.hpp"
#include "records/model_calculator.hpp"

#include <QCloseEvent>
#include <QFocusEvent>
#include <QMdiSubWindow>
#include <stdexcept>
#include <string_view>
#include <type_traits>

namespace kalvino::app {

namespace {

// The caption of a text input is named "lbl" and the rest of the text's name.
QString captionName(const QString& textName) {
    return QStringLiteral("lbl") + textName.mid(3);
}

// A vehicle's input as the row its declaration makes: a text with its caption (named "lbl" and
// the rest of the text's name), a box on a row of its own, a date, or a whole amount in rand or
// (with a unit) a distance. Returns the controls that wait for a vehicle, as the window was
// designed: the texts with their captions, and the boxes.
std::vector<QWidget*> inputRow(QWidget* parent, FormGrid& grid, const InputField<CompanyCarRecord>& f) {
    const QString name = QLatin1String(f.objectName);
    switch (f.kind) {
    case FieldKind::Text: {
        auto* field = new QLineEdit(parent);
        field->setObjectName(name);
        field->setMinimumWidth(110);
        QLabel* caption = grid.addRow(QObject::tr(f.label), field);
        caption->setObjectName(captionName(name));
        return {field, caption};
    }
    case FieldKind::Flag: {
        auto* box = makeNamed<QCheckBox>(parent, f.objectName, QObject::tr(f.label));
        // Only the box and its caption answer a click, not the empty row beside them.
        box->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
        grid.addSpanning(box);
        return {box};
    }
    case FieldKind::Date: {
        auto* date = new DateField(parent);
        date->setObjectName(name);
        grid.addRow(QObject::tr(f.label), date);
        return {};
    }
    default: {
        NumberField* field = makeDeclaredField(parent, name, f.kind, f.minimum, f.maximum);
        grid.addRow(QObject::tr(f.label), field, f.unit ? QString() : QStringLiteral("R"));
        if (f.unit)
            grid.addBeside(field, new QLabel(QObject::tr(f.unit)));
        return {};
    }
    }
}

QLabel* note(const QString& text) {
    auto* label = new QLabel(text);
    label->setStyleSheet(QStringLiteral("font-size: 8pt;"));
    return label;
}

using Figure = ResultField<CompanyCarVehicleFigures>;

// A figure of the vehicle shown on its row after the input it follows, with the heading above
// it and the note below it that the window prints: "R" before an amount, a unit after it.
void figureRow(QWidget* parent, FormGrid& grid, const Figure& f) {
    if (f.heading)
        grid.addSpanning(makeHeading(QObject::tr(f.heading)));
    NumberField* field = makeResultField(parent, QLatin1String(f.objectName), 0);
    const bool rand = std::string_view(f.unit) == "R";
    grid.addRow(QObject::tr(f.label), field, rand ? QStringLiteral("R") : QString());
    if (!rand && *f.unit)
        grid.addBeside(field, new QLabel(QObject::tr(f.unit)));
    if (f.note)
        grid.addSpanning(note(QObject::tr(f.note)));
}

// Focus that moves to a message box or a pop-up stays, for the clerk, in the field.
bool leavesTheField(const QFocusEvent* event) {
    return event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason;
}

} // namespace

frm2012CompCar::frm2012CompCar(AppContext& context, QWidget* parent, const VehicleModel& model)
    : CalculatorWindow(context, *findCalculatorEntry(kName), parent,
                       // Both languages and no name: the vehicles are the report.
                       framePanel(PanelLanguage::Choice, QString())),
      model_(model) {
    // The vehicle's rows fill the left panel; from the first heading (what the employee paid)
    // they fill the right one. Each figure follows the input it is computed from.
    std::vector<QWidget*> waiting;
    FormGrid* grid = &inputs_;
    for (const InputField<CompanyCarRecord>& f : model_.inputs) {
        if (f.heading) {
            grid = &results_;
            grid->addSpanning(makeHeading(tr(f.heading)));
        }
        for (QWidget* w : inputRow(this, *grid, f))
            waiting.push_back(w);
        for (const Figure& figure : model_.results)
            if (figure.afterInput && std::string_view(figure.afterInput) == f.key)
                figureRow(this, *grid, figure);
    }
    endDate()->setDate(TaxYear::last);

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
    for (QWidget* w : waiting)
        w->setEnabled(false);

    // A refusal moves the focus to the field it names.
    for (const InputField<CompanyCarRecord>& f : model_.inputs)
        bindKey(f.key, findChild<QWidget*>(QLatin1String(f.objectName)));
    for (const Figure& f : model_.results)
        if (f.afterInput)
            bindKey(f.key, findChild<QWidget*>(QLatin1String(f.objectName)));

    // Every field writes at once into the vehicle shown; the dates and the SARS table have
    // rules of their own.
    for (const InputField<CompanyCarRecord>& f : model_.inputs) {
        const QString name = QLatin1String(f.objectName);
        if (f.setText) {
            auto* field = findChild<QLineEdit*>(name);
            field->setMaxLength(static_cast<int>(f.maxLength));
            connect(field, &QLineEdit::textChanged, this, [this, &f](const QString& text) {
                if (!showing_)
                    f.setText(record(), text.toStdString());
            });
        } else if (f.kind == FieldKind::Flag) {
            if (std::string_view(f.key) != kCarSarsTableKey)
                connect(findChild<QCheckBox*>(name), &QCheckBox::toggled, this, [this, &f](bool ticked) {
                    if (!showing_)
                        f.set(record(), ticked ? 1 : 0);
                });
        } else if (f.kind != FieldKind::Date) {
            connect(findChild<NumberField*>(name), &NumberField::valueChanged, this,
                    [this, &f](double value) {
                        if (!showing_)
                            f.set(record(), value);
                    });
        }
    }
    connect(registration(), &QLineEdit::textChanged, this, &frm2012CompCar::registrationRule);
    const InputField<CompanyCarRecord>& actualFuel = declaredInput(kCarActualFuelKey);
    const Figure& fuelComponent = declaredFigure(kCarFuelComponentKey);
    connect(input<QCheckBox>(kCarSarsTableKey), &QCheckBox::toggled, this,
            [this, &actualFuel, &fuelComponent](bool ticked) {
                if (showing_)
                    return;
                setSarsTable(list(), shown_, ticked);
                showing_ = true;
                input<NumberField>(actualFuel.key)->setValue(actualFuel.get(record()));
                showing_ = false;
                figure<NumberField>(fuelComponent.key)->setValue(fuelComponent.get({shown_, false}));
            });

    // Each date field allows the tax year up to the other date of the vehicle.
    DateField* start = startDate();
    DateField* end = endDate();
    connect(start, &DateField::focusEntered, this,
            [this, start] { start->setRange(TaxYear::first, record().CCEndDate); });
    connect(end, &DateField::focusEntered, this,
            [this, end] { end->setRange(record().CCStartDate, TaxYear::last); });
    connect(start, &DateField::dateChanged, this, [this](DayDate d) { startDateEntered(d); });
    connect(end, &DateField::dateChanged, this, [this](DayDate d) { endDateEntered(d); });
    connect(start, &DateField::rejected, this,
            [this, start] { startDateEntered(parseDayDate(start->refusedText().trimmed().toStdString())); });
    connect(end, &DateField::rejected, this,
            [this, end] { endDateEntered(parseDayDate(end->refusedText().trimmed().toStdString())); });
    end->installEventFilter(this);
    watchDateField(start);
    watchDateField(end);

    // The day count is the calculation's; only an entry typed into it is held to 1 to 12 months.
    auto* days = figure<NumberField>(kCarDaysKey);
    connect(days, &QLineEdit::textEdited, this, [this, days] {
        if (const Check refused = checkTypedPeriodOfUse(days->value())) {
            days->setValue(kPeriodOfUseReplacement);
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

const InputField<CompanyCarRecord>& frm2012CompCar::declaredInput(std::string_view key) const {
    for (const InputField<CompanyCarRecord>& f : model_.inputs)
        if (key == f.key)
            return f;
    throw std::logic_error("no company car input " + std::string(key));
}

const Figure& frm2012CompCar::declaredFigure(std::string_view key) const {
    for (const Figure& f : model_.results)
        if (key == f.key)
            return f;
    throw std::logic_error("no company car figure " + std::string(key));
}

template <typename Control> Control* frm2012CompCar::input(std::string_view key) const {
    return findChild<Control*>(QLatin1String(declaredInput(key).objectName));
}

template <typename Control> Control* frm2012CompCar::figure(std::string_view key) const {
    return findChild<Control*>(QLatin1String(declaredFigure(key).objectName));
}

QLineEdit* frm2012CompCar::registration() const {
    return input<QLineEdit>(kCarRegistrationKey);
}

DateField* frm2012CompCar::startDate() const {
    return input<DateField>(kCarStartDateKey);
}

DateField* frm2012CompCar::endDate() const {
    return input<DateField>(kCarEndDateKey);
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
    if (!addCompanyCar(list(), shown_, model_.inputs))
        return;
    showRecord();
    showCaption();
    showResults();
    // The clerk types the registration number before the other fields open (R1 or R2).
    applyRule(false, {cmdAdd, cmdOk, cmdDelete});
    setRegistrationPairEnabled();
    registration()->setFocus(Qt::OtherFocusReason);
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

InputRecord vehicleRecord(const std::vector<InputField<CompanyCarRecord>>& inputs,
                          const CompanyCarRecord& v) {
    InputRecord record = InputRecord::object();
    writeDeclaredInputs(record, inputs, v);
    return record;
}

} // namespace

// One vehicle as its keys, several as the list "vehicles"; with no vehicle added yet, the
// template the clerk is typing.
void frm2012CompCar::writeInputs(InputRecord& record) const {
    const CompanyCarList& cars = context_.state.companyCars;
    if (cars.vehicleCount <= 1) {
        record.update(vehicleRecord(model_.inputs, cars.records.at(cars.vehicleCount == 1 ? 1 : 0)));
        return;
    }
    InputRecord vehicles = InputRecord::array();
    for (int v = 1; v <= cars.vehicleCount; ++v)
        vehicles.push_back(vehicleRecord(model_.inputs, cars.records.at(static_cast<std::size_t>(v))));
    record[model_.records->key] = std::move(vehicles);
}

std::function<void()> frm2012CompCar::readInputs(records::RecordReader& reader) {
    bool listed = false;
    const std::vector<CompanyCarRecord> vehicles = records::readElements(reader, model_, listed, nullptr);
    return [this, vehicles] {
        // The list as a clerk adding the vehicles one after the other leaves it.
        context_.state.companyCars = computeCompanyCars(vehicles).list;
        open();
    };
}

std::vector<ReportRecord> frm2012CompCar::reportRows(ReportLanguage language) {
    return companyCarReportRows(list(), language, model_);
}

void frm2012CompCar::printReport() {
    const ReportLanguage language = reportLanguage(context_.state.PrintLanguage);
    printTableReport(context_, this, entry_.report, reportRows(language), entry_.report.reportFile(language));
}

void frm2012CompCar::showRecord() {
    const CompanyCarRecord& r = record();
    showing_ = true;
    // The registration number comes first; one that differs from the one shown runs the
    // registration rule.
    for (const InputField<CompanyCarRecord>& f : model_.inputs) {
        const QString name = QLatin1String(f.objectName);
        if (f.getText) {
            auto* field = findChild<QLineEdit*>(name);
            const QString text = QString::fromStdString(f.getText(r));
            if (field->text() != text)
                field->setText(text);
        } else if (f.kind == FieldKind::Flag) {
            findChild<QCheckBox*>(name)->setChecked(f.get(r) == 1);
        } else if (f.kind == FieldKind::Date) {
            findChild<DateField*>(name)->setDate(static_cast<DayDate>(f.get(r)));
        } else {
            findChild<NumberField*>(name)->setValue(f.get(r));
        }
    }
    showing_ = false;
}

void frm2012CompCar::showResults() {
    const std::vector<InputField<CompanyCarRecord>>& inputs = model_.inputs;
    const std::vector<Figure>& figures = model_.results;
    showing_ = true;
    // A figure shown in its input's field (the distances) is the record's, as the calculation
    // left it.
    for (const Figure& f : figures)
        if (f.objectName && !f.afterInput)
            for (const InputField<CompanyCarRecord>& in : inputs)
                if (std::string_view(in.objectName) == f.objectName)
                    findChild<NumberField*>(QLatin1String(in.objectName))->setValue(in.get(record()));
    showing_ = false;
    const CompanyCarVehicleFigures shown{shown_, false};
    for (const Figure& f : figures)
        if (f.afterInput)
            findChild<NumberField*>(QLatin1String(f.objectName))->setValue(f.get(shown));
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
    QLineEdit* text = registration();
    findChild<QLabel*>(captionName(text->objectName()))->setEnabled(true);
    text->setEnabled(true);
}

// R1-R4: whenever the registration number shown changes. A vehicle without one can only be
// named (or, among several, deleted).
void frm2012CompCar::registrationRule() {
    const bool named = !registration()->text().isEmpty();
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
        registration()->setFocus(Qt::OtherFocusReason);
}

// N1-N4: after "&Back" and "&Forward".
void frm2012CompCar::navigationRule() {
    const bool named = !registration()->text().isEmpty();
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
    startDate()->setDate(record().CCStartDate);
    if (refused)
        dateRefused(*refused, startDate());
}

void frm2012CompCar::endDateEntered(std::optional<DayDate> date) {
    const Check refused = enterEndDate(list(), date, isVisible());
    endDate()->setDate(record().CCEndDate);
    if (refused)
        dateRefused(*refused, endDate());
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
    if (watched == endDate() && event->type() == QEvent::FocusOut &&
        leavesTheField(static_cast<QFocusEvent*>(event)))
        endDateLeft(list());
    return CalculatorWindow::eventFilter(watched, event);
}

} // namespace kalvino::app
