#include "app/vehicle/frmCompHouse.hpp"

#include "app/ui/Form.hpp"
#include "engine/vehicle/company_house.hpp"

#include <QEvent>
#include <QLabel>
#include <QMdiSubWindow>

namespace kalvino::app {

namespace {

constexpr double kAmountLimit = 999999999.0;

} // namespace

frmCompHouse::frmCompHouse(AppContext& context, QWidget* parent)
    : CalculatorWindow(context, *findCalculatorEntry(kName), parent,
                       englishOnlyPanel(QStringLiteral("Text2"))),
      rptCompHousePrint(context.reports.newEngine()) {
    cmdSettings->hide();

    // The captions carry their "R" as the clerk knows them.
    silgEdit1 = amountRow("silgEdit1", tr("Salary                           R"), tr("p.a."), 0, kAmountLimit,
                          &CompanyHouseState::salary);

    Check1 = makeNamed<QCheckBox>(this, "Check1", tr("&Unfurnished"));
    Check2 = makeNamed<QCheckBox>(this, "Check2", tr("&Furnished"));
    Check3 = makeNamed<QCheckBox>(this, "Check3", tr("&Self"));
    Check4 = makeNamed<QCheckBox>(this, "Check4", tr("E&mployer"));
    inputs_.addRow(tr("Accommodation"), sideBySide(this, {Check1, Check2}));
    inputs_.addRow(tr("Fuel/Power paid for by ..."), sideBySide(this, {Check3, Check4}));
    pairBoxes(Check1, Check2, &CompanyHouseState::accommodation);
    pairBoxes(Check3, Check4, &CompanyHouseState::fuelPower);

    silgEdit2 = amountRow("silgEdit2", tr("Number of rooms"), {}, 0, 9999, &CompanyHouseState::rooms);
    silgEdit3 = amountRow("silgEdit3", tr("Rent paid (if any)           R"), tr("p.a."), 0, kAmountLimit,
                          &CompanyHouseState::rent);
    // The months are stored only once they lie in 1 to 12 (commitMonths).
    silgEdit4 = amountRow("silgEdit4", tr("Period occupied            "), tr("months."), 0, 99, nullptr);
    connect(silgEdit4, &NumberField::valueChanged, this, [this](double months) {
        if (!filling_ && !checkHouseMonths(months))
            house().months = months;
    });
    connect(silgEdit4, &QLineEdit::editingFinished, this, [this] { commitMonths(); });
    bindKey("months", silgEdit4);

    sidbEdit1 = makeResultField(this, QStringLiteral("sidbEdit1"), 2);
    results_.addRow(tr("The taxable amount is    R"), sidbEdit1);
}

NumberField* frmCompHouse::amountRow(const char* name, const QString& label, const QString& after,
                                     double minimum, double maximum, double CompanyHouseState::*value) {
    NumberField* field = makeNumberField(this, QString::fromLatin1(name), NumberField::Kind::Whole, 0);
    field->setRange(minimum, maximum);
    if (value)
        connect(field, &NumberField::valueChanged, this, [this, value](double v) {
            if (!filling_)
                house().*value = v;
        });
    inputs_.addRow(label, field);
    if (!after.isEmpty())
        inputs_.addBeside(field, new QLabel(after, this));
    return field;
}

void frmCompHouse::pairBoxes(QCheckBox* first, QCheckBox* second, std::int16_t CompanyHouseState::*flag) {
    // The two boxes of a pair answer one question: ticking one unticks the other, unticking one
    // ticks the other. They set the flag only; the figure waits for "&Calculate".
    connect(first, &QCheckBox::clicked, this, [this, second, flag](bool ticked) {
        second->setChecked(!ticked);
        house().*flag = ticked ? 1 : 2;
    });
    connect(second, &QCheckBox::clicked, this, [this, first, flag](bool ticked) {
        first->setChecked(!ticked);
        house().*flag = ticked ? 2 : 1;
    });
}

void frmCompHouse::showPair(QCheckBox* first, QCheckBox* second, std::int16_t flag) {
    // Not chosen yet (after "&Initialise All") leaves both boxes unticked.
    first->setChecked(flag == 1);
    second->setChecked(flag == 2);
}

bool frmCompHouse::open() {
    filling_ = true;
    const CompanyHouseState& h = house();
    silgEdit1->setValue(h.salary);
    showPair(Check1, Check2, h.accommodation);
    showPair(Check3, Check4, h.fuelPower);
    silgEdit2->setValue(h.rooms);
    silgEdit3->setValue(h.rent);
    silgEdit4->setValue(h.months);
    filling_ = false;
    monthsRefused_ = false;
    RACCCALC(house());
    sidbEdit1->setValue(shownTaxableAmount(house()));
    return true;
}

bool frmCompHouse::commitMonths() {
    // The message box that reports a refusal takes the focus, which finishes editing again.
    if (committingMonths_)
        return false;
    const double typed = silgEdit4->value();
    const Check refused = typed == house().months ? std::nullopt : checkHouseMonths(typed);
    if (!refused) {
        monthsRefused_ = false;
        return true;
    }
    committingMonths_ = true;
    monthsRefused_ = true;
    filling_ = true;
    silgEdit4->setValue(house().months);
    filling_ = false;
    refuse(*refused);
    committingMonths_ = false;
    return false;
}

bool frmCompHouse::calculate() {
    // A refusal of the months that took the focus from "&Calculate" stops this calculation.
    if (monthsRefused_) {
        monthsRefused_ = false;
        return false;
    }
    if (!commitMonths())
        return false;
    RACCCALC(house());
    sidbEdit1->setValue(shownTaxableAmount(house()));
    return true;
}

namespace {

// The keys of kalvino-calc's company-house calculator, in the window's order.
const std::vector<RecordKey<CompanyHouseState>>& houseKeys() {
    using S = CompanyHouseState;
    static const std::vector<RecordKey<S>> keys{
        amountKey<S>(
            "salary", [](auto& h) -> auto& { return h.salary; }),
        pairKey<S>(
            "accommodation", [](auto& h) -> auto& { return h.accommodation; }, "unfurnished", "furnished"),
        pairKey<S>(
            "power", [](auto& h) -> auto& { return h.fuelPower; }, "self", "employer"),
        amountKey<S>(
            "rooms", [](auto& h) -> auto& { return h.rooms; }),
        amountKey<S>(
            "rent", [](auto& h) -> auto& { return h.rent; }),
        amountKey<S>(
            "months", [](auto& h) -> auto& { return h.months; })};
    return keys;
}

} // namespace

void frmCompHouse::writeInputs(InputRecord& record) const {
    writeKeys(record, houseKeys(), house());
}

std::function<void()> frmCompHouse::readInputs(records::RecordReader& reader) {
    // A record without months is a whole year of occupation.
    CompanyHouseState staged;
    staged.months = 12;
    readKeys(reader, houseKeys(), staged);
    // The window never holds months outside 1 to 12.
    if (const Check refused = checkHouseMonths(staged.months))
        throw records::RecordError(refused->key + ": " + refused->message);
    return [this, staged] {
        house() = staged;
        open();
    };
}

ReportRecord frmCompHouse::reportRecord(const std::string& employee, ReportLanguage) const {
    // The window prints in English only.
    return companyHouseReportRecord(house(), employee, ReportLanguage::English);
}

void frmCompHouse::changeEvent(QEvent* event) {
    CalculatorWindow::changeEvent(event);
    // Whenever the window becomes active the clerk starts again at the salary: as a window of
    // its own, or as a child of the main window, whose frame tells when it becomes active.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        silgEdit1->setFocus(Qt::ActiveWindowFocusReason);
    if (event->type() == QEvent::ParentChange)
        if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
            connect(frame, &QMdiSubWindow::windowStateChanged, this,
                    [this](Qt::WindowStates before, Qt::WindowStates now) {
                        if (!(before & Qt::WindowActive) && (now & Qt::WindowActive))
                            silgEdit1->setFocus(Qt::ActiveWindowFocusReason);
                    });
}

} // namespace kalvino::app
