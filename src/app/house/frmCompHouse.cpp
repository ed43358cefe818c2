#include "app/house/frmCompHouse.hpp"

#include "engine/house/company_house.hpp"

#include <QEvent>
#include <QMdiSubWindow>

namespace kalvino::app {

template class DeclaredWindow<CompanyHouseState, CompanyHouseResult>;

frmCompHouse::frmCompHouse(AppContext& context, QWidget* parent)
    : DeclaredWindow(context, *findCalculatorEntry(kName), companyHouseModel(), parent,
                     englishOnlyPanel(QStringLiteral("Text2"))),
      rptCompHousePrint(context.reports.newEngine()) {
    connect(field(kHouseMonthsKey), &QLineEdit::editingFinished, this, [this] { commitMonths(); });
}

bool frmCompHouse::storesTyped(const InputField<CompanyHouseState>& f, double) const {
    // The months are taken when the field is left: "13" must not leave its first keystroke "1".
    return std::string_view(f.key) != kHouseMonthsKey;
}

bool frmCompHouse::commitMonths() {
    // The message box that reports a refusal takes the focus, which finishes editing again.
    if (committingMonths_)
        return false;
    NumberField* months = field(kHouseMonthsKey);
    const double typed = months->value();
    const Check refused = typed == in_.months ? std::nullopt : checkHouseMonths(typed);
    if (!refused) {
        keep(kHouseMonthsKey, typed);
        return true;
    }
    committingMonths_ = true;
    months->setValue(in_.months);
    refuse(*refused);
    committingMonths_ = false;
    return false;
}

bool frmCompHouse::calculate() {
    // Months refused as the field was left are shown as held again, and those are calculated.
    if (!commitMonths())
        return false;
    return DeclaredWindow::calculate();
}

void frmCompHouse::changeEvent(QEvent* event) {
    DeclaredWindow::changeEvent(event);
    // Whenever the window becomes active the clerk starts again at the salary: as a window of
    // its own, or as a child of the main window, whose frame tells when it becomes active.
    QWidget* salary = inputControl(kHouseSalaryKey);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        salary->setFocus(Qt::ActiveWindowFocusReason);
    if (event->type() == QEvent::ParentChange)
        if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
            connect(frame, &QMdiSubWindow::windowStateChanged, this,
                    [salary](Qt::WindowStates before, Qt::WindowStates now) {
                        if (!(before & Qt::WindowActive) && (now & Qt::WindowActive))
                            salary->setFocus(Qt::ActiveWindowFocusReason);
                    });
}

} // namespace kalvino::app
