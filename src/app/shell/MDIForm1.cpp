#include "app/shell/MDIForm1.hpp"

#include "app/batch/BatchWindow.hpp"
#include "app/report/ReportPreview.hpp"
#include "app/shell/CalculatorWindows.hpp"
#include "app/shell/HelpWindow.hpp"
#include "app/shell/frmAbout.hpp"
#include "app/shell/frmF1.hpp"
#include "app/ui/BusyCursor.hpp"
#include "app/ui/Placement.hpp"
#include "engine/settings/data_dir.hpp"
#include "engine/settings/program_files.hpp"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QMenuBar>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <algorithm>

namespace kalvino::app {

namespace {

// 100 twips, at 15 twips to a pixel.
constexpr int kAboutMenuOffset = 7;
// The company car window needs the main window 13 405 twips wide.
constexpr int kCompanyCarWidth = (13405 + 7) / 15;

ShellPlatform withDefaults(ShellPlatform platform) {
    if (!platform.clock)
        platform.clock = [] { return QTime::currentTime(); };
    if (!platform.startDetached)
        platform.startDetached = [](const QString& program, const QStringList& arguments) {
            return QProcess::startDetached(program, arguments);
        };
    if (!platform.printerDialog)
        platform.printerDialog = [](QPrinter& printer, QWidget* parent) {
            QPrintDialog dialog(&printer, parent);
            dialog.setWindowTitle(QObject::tr("Printer Setup"));
            offerPrintersOnly(dialog);
            return dialog.exec() == QDialog::Accepted;
        };
    return platform;
}

// One cascade step: the height of a child window's title bar.
int cascadeStep(QMdiSubWindow* sub) {
    QStyleOptionTitleBar option;
    option.initFrom(sub);
    return sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, sub);
}

// A window's title bar, which a window opened over it must never cover, even in part: the clerk
// could then no longer read or reach the window beneath.
QRect titleBar(QMdiSubWindow* sub) {
    return QRect(sub->pos(), QSize(sub->width(), cascadeStep(sub)));
}

} // namespace

MDIForm1::MDIForm1(AppContext& context, QWidget* parent) : MDIForm1(context, ShellPlatform{}, parent) {}

MDIForm1::MDIForm1(AppContext& context, ShellPlatform platform, QWidget* parent)
    : QMainWindow(parent), context_(context), platform_(withDefaults(std::move(platform))) {
    setObjectName(QStringLiteral("MDIForm1"));
    setWindowTitle(tr("Kalvino 2012"));
    mdiArea = new QMdiArea(this);
    mdiArea->setObjectName(QStringLiteral("mdiArea"));
    mdiArea->setBackground(QColor(0xC0, 0xC0, 0xC0));
    setCentralWidget(mdiArea);
    resize(1000, 700);

    auto item = [](QMenu* menu, const char* name, const QString& caption) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(QLatin1String(name));
        return action;
    };
    auto submenu = [this](const char* name, const QString& caption) {
        QMenu* menu = menuBar()->addMenu(caption);
        menu->setObjectName(QLatin1String(name));
        menu->menuAction()->setObjectName(QLatin1String(name));
        return menu;
    };

    mnuFile = submenu("mnuFile", tr("&File"));
    mnuNew = item(mnuFile, "mnuNew", tr("&Initialise All"));
    QAction* mnuBatch = item(mnuFile, "mnuBatch", tr("&Batch from spreadsheet…"));
    connect(mnuBatch, &QAction::triggered, this, [this] {
        openChild(QLatin1String(BatchWindow::kName), [this] { return new BatchWindow(context_); });
    });
    mnuFile->addSeparator()->setObjectName(QStringLiteral("Space1"));
    mnuPrinterSet = item(mnuFile, "mnuPrinterSet", tr("&Printer Setup"));
    mnuFile->addSeparator()->setObjectName(QStringLiteral("Space2"));
    mnuExit = item(mnuFile, "mnuExit", tr("E&xit"));
    connect(mnuNew, &QAction::triggered, this, &MDIForm1::initialiseAll);
    connect(mnuPrinterSet, &QAction::triggered, this, &MDIForm1::printerSetup);
    connect(mnuExit, &QAction::triggered, this, &QMainWindow::close);

    // The calculator menus stay hidden until their first window is built (addCalculator).
    mnuKalv = submenu(kKalvinoMenu, tr("&Kalvino"));
    mnuFTax = submenu(kForwardTaxMenu, tr("F&orwardTax"));
    mnuTaxCalc = submenu(kTaxCalcsMenu, tr("&TaxCalcs"));
    mnuCarCalcs = submenu(kCarCalculationsMenu, tr("&Car Calculations"));
    for (QMenu* menu : {mnuKalv, mnuFTax, mnuTaxCalc, mnuCarCalcs})
        menu->menuAction()->setVisible(false);

    mnuMSCalculator = menuBar()->addAction(tr("&MS-Calculator"));
    mnuMSCalculator->setObjectName(QStringLiteral("mnuMSCalculator"));
    connect(mnuMSCalculator, &QAction::triggered, this, &MDIForm1::startCalculator);

    mnuHelp = submenu("mnuHelp", tr("&Help"));
    mnuContents = item(mnuHelp, "mnuContents", tr("C&ontents"));
    mnuHelpSearchForHelpOn = item(mnuHelp, "mnuHelpSearchForHelpOn", tr("&Search For Help On..."));
    mnuHelpSearchForHelpOn->setVisible(false);
    mnuHelp->addSeparator()->setObjectName(QStringLiteral("Space3"));
    mnuAbout = item(mnuHelp, "mnuAbout", tr("&About Kalvino2012..."));
    connect(mnuContents, &QAction::triggered, this, &MDIForm1::helpContents);
    connect(mnuHelpSearchForHelpOn, &QAction::triggered, this, &MDIForm1::helpSearch);
    connect(mnuAbout, &QAction::triggered, this, [this] { showAbout(false); });

    helpKey = new QAction(tr("Help"), this);
    helpKey->setObjectName(QStringLiteral("helpKey"));
    helpKey->setShortcut(QKeySequence::HelpContents);
    helpKey->setShortcutContext(Qt::ApplicationShortcut);
    addAction(helpKey);
    connect(helpKey, &QAction::triggered, this, &MDIForm1::helpForActiveWindow);

    // The calculators built so far, in the order of the registry, which is the menus' order.
    for (const CalculatorEntry& entry : calculatorRegistry()) {
        if (!entry.built)
            continue;
        QMenu* menu = entry.menu ? findChild<QMenu*>(QLatin1String(entry.menu)) : nullptr;
        addCalculator(
            menu, QLatin1String(entry.action), tr(entry.item), QLatin1String(entry.window),
            [this, &entry] { return makeCalculatorWindow(entry, context_); }, entry.arrange);
    }
}

MDIForm1::~MDIForm1() = default;

HelpWindow* MDIForm1::helpWindow() const {
    return help_;
}

QAction* MDIForm1::addCalculator(QMenu* menu, const QString& actionName, const QString& caption,
                                 const QString& windowName, Factory create, Arrange arrange) {
    QAction* action;
    if (menu) {
        action = menu->addAction(caption);
        menu->menuAction()->setVisible(true);
    } else {
        action = new QAction(caption, menuBar());
        menuBar()->insertAction(mnuMSCalculator, action);
    }
    action->setObjectName(actionName);
    connect(action, &QAction::triggered, this, [this, windowName, create = std::move(create), arrange] {
        if (openChild(windowName, create))
            arrangeAfterOpening(arrange);
    });
    return action;
}

void MDIForm1::startUp() {
    // 1-2: centred and shown.
    if (const QScreen* s = screen()) {
        const QRect area = s->availableGeometry();
        move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
    }
    show();
    // Without a window manager nothing else gives the window the keyboard (F1, the menus' keys).
    activateWindow();
    // It paints once the start-up below is done, with the About box in it: painting it first as
    // well made the display draw the whole window twice before the user saw the box, for a
    // start-up that takes milliseconds.

    // 3: the help file, found from the program's folder (installed or in the build tree).
    const QString folder = platform_.applicationDirectory.isEmpty() ? QCoreApplication::applicationDirPath()
                                                                    : platform_.applicationDirectory;
    context_.state.helpFile = helpCollectionFile(folder.toStdString());
    // 4: nothing is open yet, so only the reset of "&Initialise All" runs.
    resetSharedState(context_.state);
    // 5: the data directory plays the application directory's part for the databases.
    context_.state.reportFeedDatabase = reportFeedFile(context_.dataDir);
    context_.state.settingsDatabase = settingsFile(context_.dataDir);

    // 6: an unreadable preference ends the start-up here; the window stays usable.
    const std::optional<bool> viewAbout = preferences().viewAbout();
    if (!viewAbout)
        return;
    // 7-8. No hourglass around the About box: it opens in a few milliseconds, and loading the
    // animated busy pointer from the cursor theme cost more than the box itself, delaying the
    // first sight of the main window.
    if (*viewAbout)
        showAbout(true);
    // 9: StartupTipRule.
    if (startupTipDue(platform_.clock()))
        showTip();
}

QAction* MDIForm1::menuItem(const QString& actionName) const {
    return menuBar()->findChild<QAction*>(actionName);
}

QWidget* MDIForm1::child(const QString& objectName) const {
    for (QMdiSubWindow* sub : mdiArea->subWindowList())
        if (sub->widget() && sub->widget()->objectName() == objectName)
            return sub->widget();
    return nullptr;
}

void MDIForm1::activate(QWidget* open) {
    auto* sub = qobject_cast<QMdiSubWindow*>(open->parentWidget());
    if (sub->isMinimized())
        sub->showNormal();
    mdiArea->setActiveSubWindow(sub);
}

QWidget* MDIForm1::openChild(const QString& objectName, const std::function<ChildWindow*()>& create) {
    if (QWidget* open = child(objectName)) {
        activate(open);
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
    placeBelowLastOpened(sub);
    sub->show();
    mdiArea->setActiveSubWindow(sub);
    return sub->widget();
}

QPoint MDIForm1::insideArea(QPoint at, QMdiSubWindow* sub) const {
    // A main window not shown yet has no area laid out to fit into.
    if (!mdiArea->isVisible())
        return at;
    const QRect area = mdiArea->viewport()->rect();
    const QRect fitted = fittedInside(QRect(at, sub->size()), area);
    if (fitted.size() != sub->size())
        sub->resize(fitted.size());
    return fitted.topLeft();
}

QPoint MDIForm1::freePlace(QPoint preferred, QMdiSubWindow* sub, const QList<QMdiSubWindow*>& beneath) const {
    const auto hidesNone = [&](const QRect& placed) {
        for (QMdiSubWindow* other : beneath)
            if (other != sub && placed.intersects(titleBar(other)))
                return false;
        return true;
    };
    const QPoint at = insideArea(preferred, sub);
    if (hidesNone(QRect(at, sub->size())) || !mdiArea->isVisible())
        return at;
    // Down each diagonal from the top edge, the next one a few steps further right, until a
    // place hides no title bar; the area's edge can otherwise stack windows on one spot.
    const QRect area = mdiArea->viewport()->rect();
    const int step = std::max(1, cascadeStep(sub));
    for (int column = 0; column * step < area.width(); column += 4)
        for (int k = 0; k * step < area.height(); ++k) {
            const QRect placed =
                fittedInside(QRect(QPoint((column + k) * step, k * step), sub->size()), area);
            if (hidesNone(placed))
                return placed.topLeft();
        }
    // A window as large as the area: it opens one step below the last title bar it would hide,
    // made shorter to stay inside.
    for (int k = 1; k * step < area.height(); ++k) {
        const QPoint corner(k * step, k * step);
        const QSize size =
            sub->size().boundedTo(QSize(area.width() - corner.x(), area.height() - corner.y()));
        if (size.expandedTo(sub->minimumSize()) == size && hidesNone(QRect(corner, size))) {
            sub->resize(size);
            return corner;
        }
    }
    return at;
}

void MDIForm1::placeBelowLastOpened(QMdiSubWindow* sub) {
    QPoint at(0, 0);
    if (lastOpened_ && lastOpened_ != sub && lastOpened_->isVisible() && !lastOpened_->isMinimized() &&
        !lastOpened_->isMaximized()) {
        const int step = cascadeStep(lastOpened_);
        at = lastOpened_->pos() + QPoint(step, step);
    }
    QList<QMdiSubWindow*> shown;
    for (QMdiSubWindow* other : mdiArea->subWindowList())
        if (other != sub && other->isVisible() && !other->isMinimized() && !other->isMaximized())
            shown << other;
    sub->move(freePlace(at, sub, shown));
    lastOpened_ = sub;
}

void MDIForm1::arrangeAfterOpening(Arrange arrange) {
    switch (arrange) {
    case Arrange::Stay:
        return;
    case Arrange::WidenAndCascade:
        if (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen))
            return;
        // The width is the whole window's, frame included; a window already wider keeps its
        // width, so opening the company car never hides what the clerk made room for.
        resize(std::max(width(), kCompanyCarWidth - (frameGeometry().width() - width())), height());
        cascade();
        return;
    case Arrange::Cascade:
        cascade();
        return;
    }
}

void MDIForm1::cascade() {
    // Qt's own cascade resizes every window to its size hint; a calculator keeps its size here
    // (unless it is larger than the area), and one that would reach past the area's edge moves
    // back just enough to be wholly inside.
    QPoint at(0, 0);
    QList<QMdiSubWindow*> placed;
    for (QMdiSubWindow* sub : mdiArea->subWindowList(QMdiArea::StackingOrder)) {
        if (!sub->isVisible() || sub->isMinimized())
            continue;
        if (sub->isMaximized())
            sub->showNormal();
        at = freePlace(at, sub, placed);
        sub->move(at);
        placed << sub;
        const int step = cascadeStep(sub);
        at += QPoint(step, step);
    }
}

void MDIForm1::initialiseAll() {
    {
        BusyCursor busy;
        resetSharedState(context_.state);
    }
    for (const CalculatorEntry* entry : closingOrder())
        if (QWidget* open = child(QLatin1String(entry->window)))
            open->parentWidget()->close();
}

QMdiSubWindow* MDIForm1::addFixedChild(QWidget* window, Qt::WindowFlags flags) {
    QMdiSubWindow* sub = mdiArea->addSubWindow(window, Qt::SubWindow | flags);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->adjustSize();
    sub->setFixedSize(sub->size());
    return sub;
}

void MDIForm1::placeCentred(QMdiSubWindow* sub) {
    sub->move(std::max(0, (width() - sub->width()) / 2), std::max(0, (height() - sub->height()) / 4));
}

void MDIForm1::showAbout(bool atStartUp) {
    if (QWidget* open = child(QStringLiteral("frmAbout"))) {
        activate(open);
        return;
    }
    // ViewAbout as stored: the About box is the only one that changes it.
    auto* box = new frmAbout(preferences(), preferences().viewAbout().value_or(true));
    QMdiSubWindow* sub =
        addFixedChild(box, Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    if (atStartUp)
        placeCentred(sub);
    else
        sub->move(kAboutMenuOffset, kAboutMenuOffset);
    sub->show();
    mdiArea->setActiveSubWindow(sub);
}

void MDIForm1::showTip() {
    if (QWidget* open = child(QStringLiteral("frmF1"))) {
        activate(open);
        return;
    }
    // No window-menu box and no close box: "&OK" is the way out.
    QMdiSubWindow* sub = addFixedChild(new frmF1, Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    sub->setSystemMenu(nullptr);
    placeCentred(sub);
    sub->show();
    mdiArea->setActiveSubWindow(sub);
}

HelpWindow* MDIForm1::openHelp() {
    const QString path = QString::fromStdString(context_.state.helpFile.string());
    if (path.isEmpty()) {
        context_.messages.show(
            this, {QString::fromLatin1(kNoHelpMessage), windowTitle(), MessageIcon::Information});
        return nullptr;
    }
    if (help_ && help_->collectionFile() == QFileInfo(path).absoluteFilePath())
        return help_;
    delete help_.data();
    QString error;
    {
        BusyCursor busy;
        help_ = HelpWindow::open(path, this, &error);
    }
    if (!help_)
        context_.messages.show(this, {error, windowTitle(), MessageIcon::None});
    return help_;
}

void MDIForm1::helpContents() {
    if (HelpWindow* help = openHelp())
        help->showContents();
}

void MDIForm1::helpSearch() {
    if (HelpWindow* help = openHelp())
        help->showIndex(QString());
}

void MDIForm1::helpForActiveWindow() {
    // The current window even while the help window itself has the focus.
    const QMdiSubWindow* current = mdiArea->currentSubWindow();
    const QWidget* window = current ? current->widget() : nullptr;
    QString page = HelpWindow::pageForWindow(window ? window->objectName() : QString());
    // A window outside the calculators' list (the batch window) names its own page.
    if (const QVariant own = window ? window->property("helpPage") : QVariant(); own.isValid())
        page = own.toString();
    // A panel of the window with a page of its own (the RA explanation) while it has the focus.
    if (QWidget* focus = QApplication::focusWidget(); window && window->isAncestorOf(focus))
        for (const QWidget* w = focus; w != window; w = w->parentWidget())
            if (const QVariant own = w->property("helpPage"); own.isValid()) {
                page = own.toString();
                break;
            }
    if (HelpWindow* help = openHelp())
        help->showPage(page);
}

void MDIForm1::printerSetup() {
    // Cancelling keeps the printer as it was; the dialog reports no errors of its own.
    if (platform_.printerDialog(context_.printer.printer(), this))
        context_.printer.markChosen();
}

void MDIForm1::startCalculator() {
    const auto program = calculatorProgram(preferences().calculatorCommand());
    if (program && platform_.startDetached(program->first, program->second))
        return;
    context_.messages.show(this, {QString::fromLatin1(kNoCalculatorMessage) + QLatin1Char('\n') +
                                      tr("To choose a calculator, set CalculatorCommand in "
                                         "~/.config/kalvino/kalvino.conf."),
                                  windowTitle(), MessageIcon::None});
}

PreferenceStore& MDIForm1::preferences() {
    if (platform_.preferences)
        return *platform_.preferences;
    if (!ownPreferences_)
        ownPreferences_ = std::make_unique<SettingsPreferences>();
    return *ownPreferences_;
}

void MDIForm1::closeEvent(QCloseEvent* event) {
    mdiArea->closeAllSubWindows();
    if (!mdiArea->subWindowList().isEmpty()) {
        event->ignore();
        return;
    }
    if (help_)
        help_->close();
    event->accept();
}

} // namespace kalvino::app
