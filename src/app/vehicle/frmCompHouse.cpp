#include "app/vehicle/frmCompHouse.hpp"

#include "engine/vehicle/company_house.hpp"

#include <QEvent>
#include <QMdiSubWindow>

namespace kalvino::app {

template class DeclaredWindow<CompanyHouseState, CompanyHouseResult>;

frmCompHouse::frmCompHouse(AppContext& context, QWidget* parent)
    : DeclaredWindow(context, *findCalculatorEntry(kName), companyHouseModel(), parent,
                     englishOnlyPanel(QStringLiteral("Text2"))),
      rptCompHousePrint(context.reports.newEngine()) {
    connect(field("months"), &QLineEdit::editingFinished, this, [this] { commitMonths(); });
}

bool frmCompHouse::open() {
    // A refusal of the months left from before counts no more: the fields show what is kept.
    monthsRefused_ = false;
    return DeclaredWindow::open();
}

bool frmCompHouse::storesTyped(const InputField<CompanyHouseState>& f, double value) const {
    return std::string_view(f.key) != "months" || !checkHouseMonths(value);
}

bool frmCompHouse::commitMonths() {
    // The message box that reports a refusal takes the focus, which finishes editing again.
    if (committingMonths_)
        return false;
    NumberField* months = field("months");
    const double typed = months->value();
    const Check refused = typed == in_.months ? std::nullopt : checkHouseMonths(typed);
    if (!refused) {
        monthsRefused_ = false;
        return true;
    }
    committingMonths_ = true;
    monthsRefused_ = true;
    months->setValue(in_.months);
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
    return DeclaredWindow::calculate();
}

void frmCompHouse::changeEvent(QEvent* event) {
    DeclaredWindow::changeEvent(event);
    // Whenever the window becomes active the clerk starts again at the salary: as a window of
    // its own, or as a child of the main window, whose frame tells when it becomes active.
    QWidget* salary = inputControl("salary");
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
