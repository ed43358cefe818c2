#include "shell/MDIForm1.hpp"

#include "period/frmAnnual.hpp"
#include "period/frmDaily.hpp"
#include "period/frmMonthly.hpp"
#include "period/frmWeekly.hpp"
#include "ui/BusyCursor.hpp"

#include <QMenuBar>

namespace kalvino::app {

MDIForm1::MDIForm1(AppContext& context, QWidget* parent) : QMainWindow(parent), context_(context) {
    setObjectName(QStringLiteral("MDIForm1"));
    setWindowTitle(tr("Kalvino 2012"));
    mdiArea = new QMdiArea(this);
    mdiArea->setObjectName(QStringLiteral("mdiArea"));
    mdiArea->setBackground(QColor(0xC0, 0xC0, 0xC0));
    setCentralWidget(mdiArea);
    resize(1000, 700);

    mnuFile = menuBar()->addMenu(tr("&File"));
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    mnuExit = mnuFile->addAction(tr("E&xit"));
    mnuExit->setObjectName(QStringLiteral("mnuExit"));
    connect(mnuExit, &QAction::triggered, this, &QMainWindow::close);

    mnuTaxCalc = menuBar()->addMenu(tr("&TaxCalcs"));
    mnuTaxCalc->setObjectName(QStringLiteral("mnuTaxCalc"));
    mnuAnnual = mnuTaxCalc->addAction(tr("&Annual"));
    mnuAnnual->setObjectName(QStringLiteral("mnuAnnual"));
    connect(mnuAnnual, &QAction::triggered, this,
            [this] { openChild(QStringLiteral("frmAnnual"), [this] { return new frmAnnual(context_); }); });
    mnuMonthly = mnuTaxCalc->addAction(tr("&Monthly"));
    mnuMonthly->setObjectName(QStringLiteral("mnuMonthly"));
    connect(mnuMonthly, &QAction::triggered, this,
            [this] { openChild(QStringLiteral("frmMonthly"), [this] { return new frmMonthly(context_); }); });
    mnuWeekly = mnuTaxCalc->addAction(tr("&Weekly"));
    mnuWeekly->setObjectName(QStringLiteral("mnuWeekly"));
    connect(mnuWeekly, &QAction::triggered, this,
            [this] { openChild(QStringLiteral("frmWeekly"), [this] { return new frmWeekly(context_); }); });
    mnuDaily = mnuTaxCalc->addAction(tr("&Daily"));
    mnuDaily->setObjectName(QStringLiteral("mnuDaily"));
    connect(mnuDaily, &QAction::triggered, this,
            [this] { openChild(QStringLiteral("frmDaily"), [this] { return new frmDaily(context_); }); });
}

QWidget* MDIForm1::child(const QString& objectName) const {
    for (QMdiSubWindow* sub : mdiArea->subWindowList())
        if (sub->widget() && sub->widget()->objectName() == objectName)
            return sub->widget();
    return nullptr;
}

QWidget* MDIForm1::openChild(const QString& objectName, const std::function<ChildWindow*()>& create) {
    if (QWidget* open = child(objectName)) {
        auto* sub = qobject_cast<QMdiSubWindow*>(open->parentWidget());
        if (sub->isMinimized())
            sub->showNormal();
        mdiArea->setActiveSubWindow(sub);
        return open;
    }
    BusyCursor busy;
    ChildWindow* window = create();
    QMdiSubWindow* sub = mdiArea->addSubWindow(window);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    if (!window->open()) {
        sub->close();
        return nullptr;
    }
    sub->adjustSize();
    sub->show();
    mdiArea->setActiveSubWindow(sub);
    return sub->widget();
}

} // namespace kalvino::app
