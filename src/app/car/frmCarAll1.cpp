#include "app/car/frmCarAll1.hpp"

#include "app/car/OwnCarRows.hpp"
#include "app/ui/Form.hpp"
#include "engine/car/car_allowance_model.hpp"
#include "engine/tax/entry.hpp"
#include "records/model_calculator.hpp"

#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace kalvino::app {

namespace {

QString arrayName(const char* name, int index) {
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
}

constexpr VehicleSlot kAllowanceWindow = VehicleSlot::CarAllowance;

QLabel* caption(QWidget* parent, const QString& text) {
    return new QLabel(text, parent);
}

} // namespace

frmCarAll1::frmCarAll1(AppContext& context, QWidget* parent)
    : CalculatorWindow(context, *findCalculatorEntry(kName), parent,
                       englishOnlyPanel(QStringLiteral("Text3"))) {
    cmdSettings->hide();

    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setMaxLength(25);
    inputs_.addRow(tr("Car :"), Text1);
    connect(Text1, &QLineEdit::textChanged, this, [this](const QString& name) {
        if (!filling_)
            context_.state.carAllowanceVehicleName = name.toStdString();
    });

    Option3 = makeNamed<QRadioButton>(this, "Option3", tr("&No"));
    Option4 = makeNamed<QRadioButton>(this, ownCarControl(kAllowanceWindow, "accurate_records"), tr("&Yes"));
    inputs_.addRow(tr("Accurate record kept"), sideBySide(this, {Option3, Option4}));
    for (auto [button, flag] : {std::pair{Option3, std::int16_t{0}}, std::pair{Option4, std::int16_t{1}}})
        connect(button, &QRadioButton::toggled, this, [this, flag = flag](bool chosen) {
            if (!chosen || filling_)
                return;
            vehicle().accurateRecord = flag;
            showMethod(flag);
        });

    // The cost table's fuel and maintenance rates count only for costs the employee bears; the
    // claim follows the boxes at once.
    Check1 =
        makeNamed<QCheckBox>(this, ownCarControl(kAllowanceWindow, "include_fuel"), tr("Include Fuel Costs"));
    Check2 = makeNamed<QCheckBox>(this, ownCarControl(kAllowanceWindow, "include_maintenance"),
                                  tr("Include Maintenance Costs"));
    inputs_.addSpanning(sideBySide(this, {Check1, Check2}));
    for (auto [box, flag] : {std::pair{Check1, &CostInclusion::includeFuel},
                             std::pair{Check2, &CostInclusion::includeMaintenance}})
        connect(box, &QCheckBox::toggled, this, [this, flag = flag](bool ticked) {
            if (filling_)
                return;
            context_.state.travel.slot1Costs.*flag = ticked ? 1 : 0;
            runCalculate();
        });

    // The amounts and distances as declared; wear and tear and lease payments are two ways of
    // claiming the same car's cost, of which only one may be positive.
    ownCarRows_ = addOwnCarRows(this, inputs_, kAllowanceWindow,
                                ownCarInSlot(
                                    context_.state.travel, kAllowanceWindow, [this] { return filling_; },
                                    [this](const Refusal& refused) { refuse(refused); }));

    dtCarAlStartDate = new DateField(this);
    dtCarAlStartDate->setObjectName(QStringLiteral("dtCarAlStartDate"));
    dtCarAlEndDate = new DateField(this);
    dtCarAlEndDate->setObjectName(QStringLiteral("dtCarAlEndDate"));
    inputs_.addRow(tr("Start Date"), dtCarAlStartDate);
    inputs_.addRow(tr("End Date"), dtCarAlEndDate);
    keepInOrder(dtCarAlStartDate, dtCarAlEndDate);
    connect(dtCarAlStartDate, &DateField::dateChanged, this, [this](DayDate d) { period_.start = d; });
    connect(dtCarAlEndDate, &DateField::dateChanged, this, [this](DayDate d) { period_.end = d; });
    connect(dtCarAlStartDate, &DateField::rejected, this, [this] { refuseDate(dtCarAlStartDate, true); });
    connect(dtCarAlEndDate, &DateField::rejected, this, [this] { refuseDate(dtCarAlEndDate, false); });
    watchDateField(dtCarAlStartDate);
    watchDateField(dtCarAlEndDate);

    // The period shows the dates' days; a number typed here lasts until the next calculation.
    silgEdit12 = makeNumberField(this, QStringLiteral("silgEdit12"), NumberField::Kind::Whole, 0);
    silgEdit12->setRange(-kLargestAmount, kLargestAmount);
    connect(silgEdit12, &NumberField::valueChanged, this, [this](double days) {
        if (!filling_)
            vehicle().periodDays = days;
    });
    txtPeriodCover = new QLineEdit(this);
    txtPeriodCover->setObjectName(QStringLiteral("txtPeriodCover"));
    txtPeriodCover->setReadOnly(true);
    txtPeriodCover->setFocusPolicy(Qt::NoFocus);
    periodCover_ = new QStackedWidget(this);
    periodCover_->addWidget(silgEdit12);
    periodCover_->addWidget(txtPeriodCover);
    periodCover_->setMaximumHeight(silgEdit12->sizeHint().height());
    inputs_.addRow(tr("Period (number of days)"), periodCover_);

    buildCostTablePanel();
    buildActualCostPanel();
    panels_ = new QStackedWidget(this);
    panels_->addWidget(fraCostTable);
    panels_->addWidget(fraActualCost);
    results_.addSpanning(panels_);

    // "&Print" (showPrintPanel) and "&OK" calculate first.
    disconnect(cmdOk, &QPushButton::clicked, this, &frmCarAll1::closeWindow);
    connect(cmdOk, &QPushButton::clicked, this, [this] {
        if (runCalculate())
            closeWindow();
    });

    // What remembers its value on taking the focus, and what forgets the remembered field.
    std::vector<QWidget*> remembering{
        Text1,   dtCarAlStartDate, dtCarAlEndDate,  cmdCalculate,    cmdPrint,           cmdOk,
        Option3, Option4,          fraPrint->cmdPD, fraPrint->cmdVR, fraPrint->cmdCancel};
    for (const OwnCarRow& row : ownCarRows_)
        if (qobject_cast<NumberField*>(row.control))
            remembering.push_back(row.control);
    for (QWidget* input : remembering)
        input->installEventFilter(this);
    bindDeclaredControls(this, carAllowanceModel().inputs,
                         [this](const char* key, QWidget* control) { bindKey(key, control); });
}

void frmCarAll1::buildCostTablePanel() {
    fraCostTable = new QFrame(this);
    fraCostTable->setObjectName(QStringLiteral("fraCostTable"));
    auto* grid = new QGridLayout(fraCostTable);
    grid->setContentsMargins(0, 0, 0, 0);
    for (int k = 0; k < 5; ++k) {
        sidbEdit3[k] = makeResultField(this, arrayName("sidbEdit3", k), 2);
        sidbEdit3[k]->setFixedWidth(100);
        // Fuel, maintenance and total cents per km show one decimal.
        sidbEdit1[k] = makeResultField(this, arrayName("sidbEdit1", k), k >= 1 && k <= 3 ? 1 : 2);
        sidbEdit1[k]->setFixedWidth(k == 4 ? 100 : 80);
    }
    for (int k = 0; k < 7; ++k)
        silgEdit13[k] = nullptr;
    for (int k : {4, 6}) {
        silgEdit13[k] = makeResultField(this, arrayName("silgEdit13", k), 0);
        silgEdit13[k]->setMinimumWidth(45);
        silgEdit13[k]->setFixedWidth(45);
    }

    const QString km = tr("Kms.");
    const QString cents = tr("cents/km");
    // Columns: heading, distance or fraction, its unit, cents per km, its unit.
    int row = 0;
    auto figureRow = [&](const QString& heading, QWidget* field, int column, const QString& unit) {
        grid->addWidget(caption(fraCostTable, heading), row, 0);
        grid->addWidget(field, row, column);
        grid->addWidget(caption(fraCostTable, unit), row, column + 1);
        ++row;
    };
    figureRow(tr("Business distance"), sidbEdit3[0], 1, km);
    figureRow(tr("Private distance"), sidbEdit3[1], 1, km);
    figureRow(tr("Total distance"), sidbEdit3[2], 1, km);

    // R fixed cost x period days over total km x 366 days.
    auto* fraction = new QWidget(fraCostTable);
    auto* parts = new QGridLayout(fraction);
    parts->setContentsMargins(0, 0, 0, 0);
    parts->addWidget(caption(fraction, QStringLiteral("R")), 0, 0);
    parts->addWidget(sidbEdit3[3], 0, 1);
    parts->addWidget(caption(fraction, QStringLiteral("x")), 0, 3);
    parts->addWidget(silgEdit13[4], 0, 4);
    parts->addWidget(caption(fraction, tr("days")), 0, 5);
    auto* line = new QFrame(fraction);
    line->setFrameShape(QFrame::HLine);
    parts->addWidget(line, 1, 0, 1, 6);
    parts->addWidget(sidbEdit3[4], 2, 1);
    parts->addWidget(caption(fraction, km), 2, 2);
    parts->addWidget(caption(fraction, QStringLiteral("x")), 2, 3);
    parts->addWidget(silgEdit13[6], 2, 4);
    parts->addWidget(caption(fraction, tr("days")), 2, 5);
    grid->addWidget(caption(fraCostTable, tr("Fixed cost")), row, 0);
    grid->addWidget(fraction, row, 1, 1, 2);
    grid->addWidget(caption(fraCostTable, QStringLiteral("=")), row, 3, Qt::AlignRight);
    grid->addWidget(sidbEdit1[0], row, 4);
    grid->addWidget(caption(fraCostTable, cents), row, 5);
    ++row;

    figureRow(tr("Fuel costs"), sidbEdit1[1], 4, cents);
    figureRow(tr("Maintenance costs"), sidbEdit1[2], 4, cents);
    figureRow(tr("Total costs"), sidbEdit1[3], 4, cents);
    grid->addWidget(caption(fraCostTable, tr("Deduction claim          R")), row, 0, 1, 4);
    grid->addWidget(sidbEdit1[4], row, 4);
    grid->setRowStretch(row + 1, 1);
    grid->setColumnStretch(6, 1);
}

void frmCarAll1::buildActualCostPanel() {
    fraActualCost = new QFrame(this);
    fraActualCost->setObjectName(QStringLiteral("fraActualCost"));
    auto* grid = new QGridLayout(fraActualCost);
    grid->setContentsMargins(0, 0, 0, 0);
    const QString headings[] = {tr("Business Km's"),  tr("Private Km's"),     tr("Total Km's"),
                                tr("Total costs"),    tr("Less private use"), tr("Travel expenses"),
                                tr("Deduction claim")};
    for (int k = 0; k < 7; ++k) {
        sidbEdit2[k] = makeResultField(this, arrayName("sidbEdit2", k), 2);
        sidbEdit2[k]->setFixedWidth(110);
        grid->addWidget(caption(fraActualCost, headings[k]), k, 0);
        if (k >= 3)
            grid->addWidget(caption(fraActualCost, QStringLiteral("R")), k, 1, Qt::AlignRight);
        grid->addWidget(sidbEdit2[k], k, 2);
    }
    grid->setRowStretch(7, 1);
    grid->setColumnStretch(3, 1);
}

void frmCarAll1::refuseDate(DateField* field, bool start) {
    const std::string message =
        start ? startDateRangeMessage() : endDateRangeMessage(dtCarAlStartDate->text().toStdString());
    const bool visible = isVisible();
    showError(QString::fromStdString(message), tr(kIncorrectDateTitle), visible ? field : nullptr);
    if (visible)
        return;
    // Before the window shows, a refused date goes back to its end of the tax year.
    const DayDate reset = start ? TaxYear::first : TaxYear::last;
    (start ? period_.start : period_.end) = reset;
    field->setDate(reset);
}

void frmCarAll1::showMethod(std::int16_t accurateRecord) {
    const bool kept = accurateRecord == 1;
    panels_->setCurrentWidget(kept ? fraActualCost : fraCostTable);
    // The costs count only for the actual cost method; the value, allowance and distances for both.
    for (const OwnCarRow& row : ownCarRows_)
        inputs_.setRowEnabled(row.control, row.declared->use != OwnCarUse::ActualCost || kept);
    // The period matters to the table only.
    for (QWidget* field : std::initializer_list<QWidget*>{dtCarAlStartDate, dtCarAlEndDate, periodCover_})
        inputs_.setRowEnabled(field, !kept);
    periodCover_->setCurrentWidget(kept ? static_cast<QWidget*>(txtPeriodCover) : silgEdit12);
}

void frmCarAll1::showPrintPanel() {
    if (!runCalculate())
        return;
    fraPrint->showInFront();
    fraPrint->cmdPD->setFocus(Qt::OtherFocusReason);
}

bool frmCarAll1::open() {
    filling_ = true;
    period_ = {};
    for (DateField* date : {dtCarAlStartDate, dtCarAlEndDate})
        date->setRange(TaxYear::first, TaxYear::last);
    dtCarAlStartDate->setDate(period_.start);
    dtCarAlEndDate->setDate(period_.end);

    const TravelVehicle& v = vehicle();
    const CostInclusion& costs = context_.state.travel.slot1Costs;
    Text1->setText(QString::fromStdString(context_.state.carAllowanceVehicleName));
    (v.accurateRecord == 1 ? Option4 : Option3)->setChecked(true);
    Check1->setChecked(costs.includeFuel == 1);
    Check2->setChecked(costs.includeMaintenance == 1);
    showOwnCarRows(ownCarRows_, inputs().car);
    silgEdit12->setValue(v.periodDays);
    filling_ = false;

    showMethod(v.accurateRecord);
    calculate();
    return true;
}

CarAllowanceInputs frmCarAll1::inputs() const {
    return {ownCarIn(context_.state.travel, kAllowanceWindow), period_,
            context_.state.carAllowanceVehicleName};
}

// The record of kalvino-calc's travel calculator: the car, its period of use and its name.
void frmCarAll1::writeInputs(InputRecord& record) const {
    writeDeclaredInputs(record, carAllowanceModel().inputs, inputs());
}

std::function<void()> frmCarAll1::readInputs(records::RecordReader& reader) {
    const CarAllowanceInputs in = readDeclaredInputs(reader, carAllowanceModel());
    return [this, in] {
        keepOwnCar(context_.state.travel, kAllowanceWindow, in.car);
        context_.state.carAllowanceVehicleName = in.vehicleName;
        open();
        dtCarAlStartDate->setDate(in.period.start);
        dtCarAlEndDate->setDate(in.period.end);
        period_ = in.period;
    };
}

bool frmCarAll1::calculate() {
    shown_ = CalculateCarAllowance(context_.state.travel, period_, shown_);
    showFigures();
    return true;
}

void frmCarAll1::showFigures() {
    filling_ = true;
    silgEdit12->setValue(shown_.periodDays);
    filling_ = false;

    const CostTablePanel& c = shown_.costTable;
    const double table[] = {c.businessKm, c.privateKm, c.totalKm, c.fixedCost, c.fractionKm};
    for (int k = 0; k < 5; ++k)
        sidbEdit3[k]->setValue(table[k]);
    silgEdit13[4]->setValue(c.fractionDays);
    silgEdit13[6]->setValue(c.fractionYearDays);
    const double perKm[] = {c.fixedCostPerKm, c.fuelCostPerKm, c.maintenanceCostPerKm, c.totalCostPerKm,
                            c.deduction};
    for (int k = 0; k < 5; ++k)
        sidbEdit1[k]->setValue(perKm[k]);

    const ActualCostPanel& a = shown_.actualCost;
    const double actual[] = {a.businessKm, a.privateKm,      a.totalKm,  a.totalCosts,
                             a.privateUse, a.travelExpenses, a.deduction};
    for (int k = 0; k < 7; ++k)
        sidbEdit2[k]->setValue(actual[k]);
}

ReportRecord frmCarAll1::reportRecord(const std::string& employee, ReportLanguage) const {
    // The declared record, so that every declared field is written from this calculation. The
    // window prints in English only.
    return declaredReportRecord(carAllowanceModel(), inputs(), CarAllowanceFigures{shown_, vehicle()},
                                employee, ReportLanguage::English);
}

const char* frmCarAll1::reportFile(ReportLanguage) const {
    return carAllowanceReportFile(vehicle().accurateRecord, ReportLanguage::English);
}

void frmCarAll1::enterPressed() {
    if (runCalculate())
        cmdOk->setFocus(Qt::OtherFocusReason);
}

void frmCarAll1::closeEvent(QCloseEvent* event) {
    runCalculate();
    CalculatorWindow::closeEvent(event);
}

bool frmCarAll1::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        // Inputs remember their value; command and option buttons forget the remembered field.
        // The period field and the check boxes leave the memory as it is.
        if (auto* field = qobject_cast<QLineEdit*>(watched)) {
            remembered_ = field;
            rememberedText_ = field->text();
        } else {
            remembered_.clear();
        }
    }
    return CalculatorWindow::eventFilter(watched, event);
}

void frmCarAll1::fieldUndo() {
    QLineEdit* field = remembered_;
    if (!field)
        return;
    // Putting the text back runs the field's own change handling, so the shared value (and a
    // date's period) is restored with it.
    field->setText(rememberedText_);
    if (auto* date = qobject_cast<DateField*>(field))
        date->commit();
    field->setFocus(Qt::OtherFocusReason);
}

} // namespace kalvino::app
