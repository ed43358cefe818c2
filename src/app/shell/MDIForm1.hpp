#pragma once

#include "app/AppContext.hpp"
#include "app/shell/ShellPlatform.hpp"

#include <QAction>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <memory>

namespace kalvino::app {

class ChildWindow;
class HelpWindow;

// The main window: every calculator opens inside it, each kind at most once. It runs the
// start-up, "&Initialise All", help, printer setup and the desktop calculator.
class MDIForm1 : public QMainWindow {
    Q_OBJECT
public:
    using Arrange = kalvino::Arrange;
    using Factory = std::function<ChildWindow*()>;

    explicit MDIForm1(AppContext& context, QWidget* parent = nullptr);
    MDIForm1(AppContext& context, ShellPlatform platform, QWidget* parent = nullptr);
    ~MDIForm1() override;

    // The load handling: centre, show and paint, the help path, the reset, the database paths,
    // then the About box and the tip as ViewAbout and StartupTipRule say.
    void startUp();

    // Adds a calculator's menu item, in the menu's order. `menu` null puts a command on the menu
    // bar before "&MS-Calculator". A menu shows once it holds an item, so no menu is ever empty.
    QAction* addCalculator(QMenu* menu, const QString& actionName, const QString& caption,
                           const QString& windowName, Factory create, Arrange arrange);

    // The open child window (calculator, About box or tip) of that name, or null.
    QWidget* child(const QString& objectName) const;

    // The menu item of that object name ("mnuMonthly"), or null.
    QAction* menuItem(const QString& actionName) const;

    // Resets the shared state, then closes the calculator windows in their closing order, each only if
    // it is open and each through its own close handling.
    void initialiseAll();
    // Overlaps every child window from the top-left corner, keeping each window's size.
    void cascade();
    // Opens the About box: centred a quarter of the way down at start-up, else near the corner.
    void showAbout(bool atStartUp);
    void showTip();

    // The help commands. Each first needs a help path (else the "no Help" message) and a help
    // file that opens (else its error).
    void helpContents();
    void helpSearch();
    // F1: the page of the active calculator window, or the introduction.
    void helpForActiveWindow();
    HelpWindow* helpWindow() const;

    void printerSetup();
    void startCalculator();

    static constexpr const char* kNoHelpMessage =
        "Unable to display Help Contents. There is no Help associated with this project.";
    static constexpr const char* kNoCalculatorMessage =
        "The Microsoft Calculator is not installed or in the Windows directory";

    QMdiArea* mdiArea;
    QMenu* mnuFile;
    QAction* mnuNew;
    QAction* mnuPrinterSet;
    QAction* mnuExit;
    QMenu* mnuKalv;
    QMenu* mnuFTax;
    QMenu* mnuTaxCalc;
    QMenu* mnuCarCalcs;
    QAction* mnuMSCalculator;
    QMenu* mnuHelp;
    QAction* mnuContents;
    QAction* mnuHelpSearchForHelpOn;
    QAction* mnuAbout;
    QAction* helpKey; // F1 anywhere in the program

protected:
    // Opens a calculator under the busy pointer, or brings the open one to the front. `create`
    // builds the window; a window that cannot open (its settings unreadable) is dropped.
    QWidget* openChild(const QString& objectName, const std::function<ChildWindow*()>& create);
    // "E&xit" and the close box: every child closes through its own close handling first; one
    // that refuses keeps the program running.
    void closeEvent(QCloseEvent* event) override;

    AppContext& context_;

private:
    PreferenceStore& preferences();
    void arrangeAfterOpening(Arrange arrange);
    QMdiSubWindow* addFixedChild(QWidget* window, Qt::WindowFlags flags);
    void placeCentred(QMdiSubWindow* sub);
    // A calculator just opened goes one title bar below and right of the one opened before it,
    // moved back just enough to be wholly inside the area (and shrunk only if larger than it).
    void placeBelowLastOpened(QMdiSubWindow* sub);
    QPoint insideArea(QPoint at, QMdiSubWindow* sub) const;
    // `preferred` inside the area, or else the first place down a cascade from the top-left
    // corner where the window wholly covers no title bar of the windows `beneath` it.
    QPoint freePlace(QPoint preferred, QMdiSubWindow* sub, const QList<QMdiSubWindow*>& beneath) const;
    void activate(QWidget* open);
    HelpWindow* openHelp();

    ShellPlatform platform_;
    std::unique_ptr<PreferenceStore> ownPreferences_;
    // The help window belongs to the main window, as any child does.
    QPointer<HelpWindow> help_;
    QPointer<QMdiSubWindow> lastOpened_;
};

} // namespace kalvino::app
