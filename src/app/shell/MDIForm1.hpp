#pragma once

#include "AppContext.hpp"

#include <QAction>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <functional>

namespace kalvino::app {

class ChildWindow;

// The main window: every calculator opens inside it, each kind at most once.
class MDIForm1 : public QMainWindow {
    Q_OBJECT
public:
    explicit MDIForm1(AppContext& context, QWidget* parent = nullptr);

    // The open calculator window of that name, or null.
    QWidget* child(const QString& objectName) const;

    QMdiArea* mdiArea;
    QMenu* mnuFile;
    QAction* mnuExit;
    QMenu* mnuTaxCalc;
    QAction* mnuAnnual;
    QAction* mnuMonthly;
    QAction* mnuWeekly;
    QAction* mnuDaily;

protected:
    // Opens a calculator under the busy pointer, or brings the open one to the front. `create`
    // builds the window; a window that cannot open (its settings unreadable) is dropped.
    QWidget* openChild(const QString& objectName, const std::function<ChildWindow*()>& create);

    AppContext& context_;
};

} // namespace kalvino::app
