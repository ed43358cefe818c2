/*
 * Compares the tax owed with a company car against the tax owed with a travel allowance for the
 * car in travel slot 3. The constructor builds the input rows and the result rows. Each typed
 * value is written at once into figures(), vehicle() or the slot's cost flags, unless showing_
 * marks that the window itself is filling the fields. showState copies that shared state into the
 * fields. calculate then runs CalculateCarComparison and overwrites the four tax figures through
 * showFigure. Each activation of the window's frame, and each open, runs showState and then
 * calculate, so the window picks up changes made in the company car window.
 */
#include "app/vehicle/frmCarComparison.hpp"

#include "app/vehicle/TravelRecord.hpp"
#include "engine/travel/single_payment.hpp"

#include <QLabel>
#include <QMdiSubWindow>

namespace kalvino::app {

namespace {

// The print panel asks for the employee's name in Text2 and offers both languages.
PrintPanelOptions printOptions() {
    PrintPanelOptions options;
    options.objectName = QStringLiteral("Frame1");
    options.language = PanelLanguage::Choice;
    options.nameEntry = QStringLiteral("Text2");
    return options;
}

} // namespace

frmCarComparison::frmCarComparison(AppContext& context, QWidget* parent)
    : CalculatorWindow(context, *findCalculatorEntry(kName), parent, printOptions()) {
    // The rand suffix shown beside every amount row; distance rows pass an empty string instead.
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
    // Both buttons end up in the same container widget, so they are mutually exclusive. Ticking No
    // unticks Yes, and the handler at 825 then stores 0, which is why only Option4 is connected.
    Option3 = new QRadioButton(tr("&No"), this);
    Option3->setObjectName(QStringLiteral("Option3"));
    Option4 = new QRadioButton(tr("&Yes"), this);
    Option4->setObjectName(QStringLiteral("Option4"));
    auto* choice = new QWidget(this);
    auto* row = new QHBoxLayout(choice);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(Option3);
    row->addWidget(Option4);
    row->addStretch();
    results_.addRow(tr("Accurate record kept (Y/N)"), choice);
    chkIncFuelCost = new QCheckBox(tr("Include Fuel Costs"), this);
    chkIncFuelCost->setObjectName(QStringLiteral("chkIncFuelCost"));
    results_.addSpanning(chkIncFuelCost);
    chkMaintenCost = new QCheckBox(tr("Include Maintenance Costs"), this);
    chkMaintenCost->setObjectName(QStringLiteral("chkMaintenCost"));
    // Only the box and its caption answer a click, not the empty row beside them.
    for (QCheckBox* box : {chkIncFuelCost, chkMaintenCost})
        box->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    results_.addSpanning(chkMaintenCost);

    // The field is a reference, so the loop assigns the window's own member. A null member marks
    // wear and tear and lease payments, which are stored through singlePayment instead of
    // directly.
    struct Row {
        NumberField*& field;
        const char* name;
        const char* label;
        bool rand;
        double TravelVehicle::*member;
    };
    const Row rows[] = {
        {silgEdit8, "silgEdit8", "Original value of vehicle ", true, &TravelVehicle::originalValue},
        {silgEdit9, "silgEdit9", "Allowance received        ", true, &TravelVehicle::allowanceReceived},
        {silgEdit10, "silgEdit10", "Close km reading", false, &TravelVehicle::closeKm},
        {silgEdit11, "silgEdit11", "Open km reading", false, &TravelVehicle::openKm},
        {silgEdit12, "silgEdit12", "Business km (if kept)", false, &TravelVehicle::businessKm},
        {silgEdit13, "silgEdit13", "Fuel/Oil                        ", true, &TravelVehicle::fuelOil},
        {silgEdit14, "silgEdit14", "Repairs/Maintenance     ", true, &TravelVehicle::repairsMaintenance},
        {silgEdit15, "silgEdit15", "Insurance/Licence         ", true, &TravelVehicle::insuranceLicence},
        {silgEdit16, "silgEdit16", "Other expenses             ", true, &TravelVehicle::otherExpenses},
        {silgEdit17, "silgEdit17", "Wear and tear               ", true, nullptr},
        {silgEdit18, "silgEdit18", "Lease payments            ", true, nullptr},
    };
    for (const Row& r : rows) {
        r.field = makeWholeField(this, r.name);
        results_.addRow(tr(r.label), r.field, r.rand ? R : QString());
        // Only rows with a member write straight into the vehicle. The two single-payment rows are
        // connected further down, after all rows exist.
        if (r.member)
            stores(r.field, [this, member = r.member](double v) { vehicle().*member = v; });
    }
    silgEdit19 = makeWholeField(this, "silgEdit19");
    results_.addRow(tr("Tax commitment"), silgEdit19, R);
    // The taxes read 0 until the first comparison with a present taxable income.
    for (NumberField* tax : {silgEdit6, silgEdit19})
        tax->setValue(0);

    // The comparison's own figures; a typed tax or taxable amount lasts until the next calculation.
    stores(silgEdit1, [this](double v) { figures().presentTaxableIncome = v; });
    // The present tax commitment is typed here, but calculate overwrites it with shown.presentTax
    // whenever there is a result.
    stores(silgEdit2, [this](double v) { figures().presentTaxCommitment = v; });
    stores(silgEdit3, [this](double v) { figures().carValue = v; });
    stores(silgEdit4, [this](double v) { figures().companyCarTaxableAmount = v; });
    stores(silgEdit5, [this](double v) { figures().secondCarTaxableAmount = v; });
    // Each of these fields goes through its own entry function, so that a positive amount is
    // refused while the other one is positive.
    connect(silgEdit17, &NumberField::valueChanged, this,
            [this](double v) { singlePayment(silgEdit17, enterWearAndTear, v); });
    connect(silgEdit18, &NumberField::valueChanged, this,
            [this](double v) { singlePayment(silgEdit18, enterLeasePayments, v); });
    bindKey("wear_and_tear", silgEdit17);
    bindKey("lease", silgEdit18);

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
}

// Every plain field stores through this guard. Without it, the setValue calls in showState would
// write each shown value straight back into the state.
void frmCarComparison::stores(NumberField* field, std::function<void(double)> store) {
    connect(field, &NumberField::valueChanged, this, [this, store = std::move(store)](double v) {
        if (!showing_)
            store(v);
    });
}

// Wear and tear and lease payments claim the same car's cost: a second positive amount is
// refused and its field goes back to 0.
void frmCarComparison::singlePayment(NumberField* field, Check (*enter)(TravelVehicle&, Money),
                                     double value) {
    if (showing_)
        return;
    // On a refusal the vehicle is left as the entry function leaves it. The field is reset through
    // showFigure, so the 0 shown does not come back here as a new entry.
    if (const Check refused = enter(vehicle(), value)) {
        showFigure(field, 0);
        refuse(*refused);
    }
}

// The previous flag is restored rather than cleared, so calls inside code that already set
// showing_ leave it set.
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

// The state is shown first so that calculate's figures are the last to be written. The four
// computed fields end up showing the result, not the stored inputs.
void frmCarComparison::activate() {
    showState();
    calculate();
}

void frmCarComparison::showState() {
    const CarComparisonState& f = figures();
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
    const std::pair<NumberField*, double> amounts[] = {{silgEdit8, v.originalValue},
                                                       {silgEdit9, v.allowanceReceived},
                                                       {silgEdit10, v.closeKm},
                                                       {silgEdit11, v.openKm},
                                                       {silgEdit12, v.businessKm},
                                                       {silgEdit13, v.fuelOil},
                                                       {silgEdit14, v.repairsMaintenance},
                                                       {silgEdit15, v.insuranceLicence},
                                                       {silgEdit16, v.otherExpenses},
                                                       {silgEdit17, v.wearAndTear},
                                                       {silgEdit18, v.leasePayments}};
    for (const auto& [field, value] : amounts)
        field->setValue(value);
    showing_ = false;
}

// Runs with the comparison figures, the whole travel state and the true inclusion from the latest
// company car run.
bool frmCarComparison::calculate() {
    const std::optional<CarComparisonResult> result = CalculateCarComparison(
        figures(), context_.state.travel, context_.state.companyCars.LastTrueInclusion);
    // Without a result, result_ and the four tax fields keep what they last showed.
    if (!result)
        return true; // no present taxable income: nothing to compare
    result_ = *result;
    // result_ is kept for reportRecord, so the printed report follows the latest successful
    // calculation.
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
    // Only the two figures touched by the import are shown again, and nothing is recalculated
    // until the next activation or calculation.
    importCompanyCarValues(figures(), context_.state.companyCars);
    showFigure(silgEdit3, figures().carValue);
    showFigure(silgEdit4, figures().companyCarTaxableAmount);
}

// The record of kalvino-calc's car-comparison calculator. The company car's taxable amount is
// the true inclusion this window works from, that of the latest company car run.
void frmCarComparison::writeInputs(InputRecord& record) const {
    record["present_taxable_income"] = figures().presentTaxableIncome;
    record["car_value"] = figures().carValue;
    // The company car taxable amount is written from LastTrueInclusion, not from the typed field
    // silgEdit4.
    record["company_car_taxable"] = context_.state.companyCars.LastTrueInclusion;
    writeKeys(record, travelKeys(), TravelInputs{vehicle(), context_.state.travel.slot3Costs});
}

// Everything is read and checked before the returned action runs, so a RecordError from
// readTravelKeys leaves the window's state untouched.
std::function<void()> frmCarComparison::readInputs(records::RecordReader& reader) {
    const Money income = reader.number("present_taxable_income", 0);
    const Money carValue = reader.number("car_value", 0);
    const Money inclusion = reader.number("company_car_taxable", 0);
    TravelInputs staged;
    readTravelKeys(reader, staged);
    // The values are captured by copy. The action later overwrites the figures, the shared
    // LastTrueInclusion, the slot's vehicle and the slot's cost flags, then shows them without
    // calculating.
    return [this, income, carValue, inclusion, staged] {
        figures().presentTaxableIncome = income;
        figures().carValue = carValue;
        context_.state.companyCars.LastTrueInclusion = inclusion;
        vehicle() = staged.vehicle;
        context_.state.travel.slot3Costs = staged.costs;
        showState();
    };
}

ReportRecord frmCarComparison::reportRecord(const std::string& employee, ReportLanguage language) const {
    return carComparisonReportRecord(figures(), context_.state.travel, result_, employee, language);
}

void frmCarComparison::showEvent(QShowEvent* event) {
    CalculatorWindow::showEvent(event);
    // Inside the main window the frame around the window is what is activated.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()); sub && !activationWatched_) {
        // The activationWatched_ flag makes this connection happen once, however often the window
        // is shown. From then on, every activation of the frame runs showState and calculate.
        connect(sub, &QMdiSubWindow::aboutToActivate, this, &frmCarComparison::activate);
        activationWatched_ = true;
    }
}

} // namespace kalvino::app
