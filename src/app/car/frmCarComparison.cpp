#include "app/car/frmCarComparison.hpp"

#include "records/model_calculator.hpp"

#include <QLabel>
#include <QMdiSubWindow>

namespace kalvino::app {

namespace {
constexpr VehicleSlot kComparisonWindow = VehicleSlot::CarComparison;
} // namespace

frmCarComparison::frmCarComparison(AppContext& context, QWidget* parent)
    : CalculatorWindow(context, *findCalculatorEntry(kName), parent,
                       // The employee's name in Text2, and both languages.
                       framePanel(PanelLanguage::Choice, QStringLiteral("Text2"))) {
    const QString R = QStringLiteral("R");
    silgEdit1 = makeWholeField(this, "silgEdit1");
    inputs_.addRow(tr("Present taxable income"), silgEdit1, R);
    silgEdit2 = makeWholeField(this, "silgEdit2");
    inputs_.addRow(tr("Present tax commitment"), silgEdit2, R);
    inputs_.addSpanning(makeHeading(tr("Use of Company car")));
    silgEdit3 = makeWholeField(this, "silgEdit3");
    inputs_.addRow(tr("Car value"), silgEdit3, R);
    silgEdit4 = makeWholeField(this, "silgEdit4");
    inputs_.addRow(tr("The taxable amount is"), silgEdit4, R);
    auto* note =
        new QLabel(tr("To complete the calculation use values for the company car currently displayed "
                      "in the \"Company Motor Vehicle Calculator \""));
    note->setWordWrap(true);
    inputs_.addSpanning(note);
    cmdImportCompCarValues = new QPushButton(tr("Click here to Import values now"), this);
    cmdImportCompCarValues->setObjectName(QStringLiteral("cmdImportCompCarValues"));
    inputs_.addSpanning(cmdImportCompCarValues);
    silgEdit6 = makeWholeField(this, "silgEdit6");
    inputs_.addRow(tr("Tax commitment"), silgEdit6, R);
    // The second car has no input of its own: the field is kept off the visible form.
    silgEdit5 = makeWholeField(this, "silgEdit5");
    silgEdit5->hide();

    results_.addSpanning(makeHeading(tr("Travel Allowance")));
    Option3 = new QRadioButton(tr("&No"), this);
    Option3->setObjectName(QStringLiteral("Option3"));
    Option4 = makeNamed<QRadioButton>(this, ownCarControl(kComparisonWindow, "accurate_records"), tr("&Yes"));
    auto* choice = new QWidget(this);
    auto* row = new QHBoxLayout(choice);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(Option3);
    row->addWidget(Option4);
    row->addStretch();
    results_.addRow(tr("Accurate record kept (Y/N)"), choice);
    chkIncFuelCost = makeNamed<QCheckBox>(this, ownCarControl(kComparisonWindow, "include_fuel"),
                                          tr("Include Fuel Costs"));
    results_.addSpanning(chkIncFuelCost);
    chkMaintenCost = makeNamed<QCheckBox>(this, ownCarControl(kComparisonWindow, "include_maintenance"),
                                          tr("Include Maintenance Costs"));
    // Only the box and its caption answer a click, not the empty row beside them.
    for (QCheckBox* box : {chkIncFuelCost, chkMaintenCost})
        box->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    results_.addSpanning(chkMaintenCost);

    // The own car's amounts and distances as declared.
    ownCarRows_ = addOwnCarRows(this, results_, kComparisonWindow,
                                ownCarInSlot(
                                    context_.state.travel, kComparisonWindow, [this] { return showing_; },
                                    [this](const Refusal& refused) { refuse(refused); }));
    silgEdit19 = makeWholeField(this, "silgEdit19");
    results_.addRow(tr("Tax commitment"), silgEdit19, R);
    // The taxes read 0 until the first comparison with a present taxable income.
    for (NumberField* tax : {silgEdit6, silgEdit19})
        tax->setValue(0);

    // The comparison's own figures; a typed tax or taxable amount lasts until the next calculation.
    stores(silgEdit1, [this](double v) { figures().presentTaxableIncome = v; });
    stores(silgEdit2, [this](double v) { figures().presentTaxCommitment = v; });
    stores(silgEdit3, [this](double v) { figures().carValue = v; });
    stores(silgEdit4, [this](double v) { figures().companyCarTaxableAmount = v; });
    stores(silgEdit5, [this](double v) { figures().secondCarTaxableAmount = v; });

    // The boxes and options set their flags and leave the figures to the next calculation.
    auto flag = [this](std::int16_t& target) {
        return [this, &target](bool on) {
            if (!showing_)
                target = on ? 1 : 0;
        };
    };
    connect(chkIncFuelCost, &QCheckBox::toggled, this, flag(context_.state.travel.slot3Costs.includeFuel));
    connect(chkMaintenCost, &QCheckBox::toggled, this,
            flag(context_.state.travel.slot3Costs.includeMaintenance));
    connect(Option4, &QRadioButton::toggled, this, flag(context_.state.travel.slot3.accurateRecord));
    connect(cmdImportCompCarValues, &QPushButton::clicked, this, &frmCarComparison::importValues);

    // The left half is shorter: its rows keep together at the top.
    inputs_.layout()->setRowStretch(inputs_.layout()->rowCount(), 1);
    cmdSettings->hide();
    setWindowTitle(tr(entry_.caption));
    bindDeclaredControls(this, carComparisonModel().inputs,
                         [this](const char* key, QWidget* control) { bindKey(key, control); });
}

void frmCarComparison::stores(NumberField* field, std::function<void(double)> store) {
    connect(field, &NumberField::valueChanged, this, [this, store = std::move(store)](double v) {
        if (!showing_)
            store(v);
    });
}

void frmCarComparison::showFigure(NumberField* field, double value) {
    const bool was = showing_;
    showing_ = true;
    field->setValue(value);
    showing_ = was;
}

bool frmCarComparison::open() {
    activate();
    return true;
}

void frmCarComparison::activate() {
    showState();
    calculate();
}

void frmCarComparison::showState() {
    const CarComparisonInputs& f = figures();
    const TravelVehicle& v = vehicle();
    const CostInclusion& costs = context_.state.travel.slot3Costs;
    showing_ = true;
    silgEdit1->setValue(f.presentTaxableIncome);
    silgEdit2->setValue(f.presentTaxCommitment);
    silgEdit3->setValue(f.carValue);
    silgEdit4->setValue(f.companyCarTaxableAmount);
    silgEdit5->setValue(f.secondCarTaxableAmount);
    (v.accurateRecord == 1 ? Option4 : Option3)->setChecked(true);
    chkIncFuelCost->setChecked(costs.includeFuel == 1);
    chkMaintenCost->setChecked(costs.includeMaintenance == 1);
    showOwnCarRows(ownCarRows_, inputs().car);
    showing_ = false;
}

bool frmCarComparison::calculate() {
    // The company car's taxable amount is the one the field shows: imported from the company
    // car window or typed, never silently replaced by another.
    const std::optional<CarComparisonResult> result =
        CalculateCarComparison(figures(), context_.state.travel, figures().companyCarTaxableAmount);
    if (!result)
        return true; // no present taxable income: nothing to compare
    result_ = *result;
    const CarComparisonShown shown = carComparisonShown(figures(), result_);
    showFigure(silgEdit2, shown.presentTax);
    showFigure(silgEdit4, shown.companyCarTaxable);
    showFigure(silgEdit6, shown.taxWithCompanyCar);
    showFigure(silgEdit19, shown.taxWithTravelAllowance);
    return true;
}

// "Click here to Import values now": the company car window's current vehicle, without
// calculating.
void frmCarComparison::importValues() {
    importCompanyCarValues(figures(), context_.state.companyCars);
    showFigure(silgEdit3, figures().carValue);
    showFigure(silgEdit4, figures().companyCarTaxableAmount);
}

CarComparisonInputs frmCarComparison::inputs() const {
    return keptCarComparison(context_.state);
}

// The record of kalvino-calc's car-comparison calculator: the company car's taxable amount is the
// one the window shows and compares with.
void frmCarComparison::writeInputs(InputRecord& record) const {
    writeDeclaredInputs(record, carComparisonModel().inputs, inputs());
}

std::function<void()> frmCarComparison::readInputs(records::RecordReader& reader) {
    const CarComparisonInputs in = readDeclaredInputs(reader, carComparisonModel());
    return [this, in] {
        // The present tax and the second car are the comparison's own, until it runs again.
        CarComparisonInputs kept = in;
        kept.presentTaxCommitment = figures().presentTaxCommitment;
        kept.secondCarTaxableAmount = figures().secondCarTaxableAmount;
        keepCarComparison(context_.state, kept);
        showState();
    };
}

ReportRecord frmCarComparison::reportRecord(const std::string& employee, ReportLanguage language) const {
    // The declared record, so that every declared field is written from this comparison.
    return declaredReportRecord(carComparisonModel(), inputs(),
                                CarComparisonFigures{true, figures(), result_, vehicle()}, employee,
                                language);
}

void frmCarComparison::printReport() {
    // Without a present taxable income nothing was compared: the figures on screen belong to
    // an income no longer typed.
    if (figures().presentTaxableIncome == 0) {
        showError(tr("Type the present taxable income first: without it there is nothing to compare."),
                  tr("Kalvino 2012"), silgEdit1);
        return;
    }
    CalculatorWindow::printReport();
}

void frmCarComparison::showEvent(QShowEvent* event) {
    CalculatorWindow::showEvent(event);
    // Inside the main window the frame around the window is what is activated.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()); sub && !activationWatched_) {
        connect(sub, &QMdiSubWindow::aboutToActivate, this, &frmCarComparison::activate);
        activationWatched_ = true;
    }
}

} // namespace kalvino::app
