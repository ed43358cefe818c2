/*
 * Builds the frame every calculator shares: the inputs grid beside the results grid, a row of
 * commands below, and the print and setup panels. Enter and Escape go first to a panel in front
 * and only then to the window. runCalculate settles pending entries before a subclass's
 * calculate() runs: the focused field's edit, then the date fields, then every enabled number
 * field. A refusal shows a message and moves the focus to the control its key was bound to. The
 * setup panel edits a Setup the subclass owns and takes settings saved in any window through a
 * store listener.
 */
#include "app/ui/CalculatorWindow.hpp"

#include "app/report/PrintProcedure.hpp"
#include "app/ui/DateField.hpp"
#include "app/ui/NumberField.hpp"
#include "app/ui/OverlayPanel.hpp"
#include "app/ui/SetupPanel.hpp"

#include <QApplication>
#include <QHBoxLayout>
#include <QMdiSubWindow>
#include <QShortcut>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

namespace kalvino::app {

CalculatorWindow::CalculatorWindow(AppContext& context, const CalculatorEntry& entry, QWidget* parent,
                                   const PrintPanelOptions& printOptions)
    : ChildWindow(parent), context_(context), entry_(entry), inputs_(new QGridLayout),
      results_(new QGridLayout), commands_(new QHBoxLayout) {
    setObjectName(QString::fromLatin1(entry.window));
    setWindowTitle(tr(entry.caption));

    auto* columns = new QHBoxLayout;
    columns->addLayout(inputs_.layout());
    columns->addSpacing(24);
    auto* right = new QVBoxLayout;
    right->addLayout(results_.layout());
    right->addStretch();
    columns->addLayout(right);

    auto command = [this](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        return b;
    };
    cmdCalculate = command("cmdCalculate", tr("&Calculate"));
    cmdCalculate->setDefault(true);
    cmdSettings = command("cmdSettings", tr("&Settings"));
    cmdPrint = command("cmdPrint", tr("&Print"));
    cmdOk = command("cmdOk", tr("&OK"));
    commands_->addStretch();
    for (QPushButton* b : {cmdCalculate, cmdSettings, cmdPrint, cmdOk})
        commands_->addWidget(b);

    auto* main = new QVBoxLayout(this);
    main->addLayout(columns);
    main->addStretch();
    main->addLayout(commands_);

    connect(cmdCalculate, &QPushButton::clicked, this, [this] { runCalculate(); });
    connect(cmdOk, &QPushButton::clicked, this, &CalculatorWindow::closeWindow);
    // Enter calculates from anywhere in the window, as the default button of the form; in a
    // panel it is the panel's own default, and Escape its way out.
    for (int key : {Qt::Key_Return, Qt::Key_Enter}) {
        auto* shortcut = new QShortcut(QKeySequence(key), this);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this, [this] {
            OverlayPanel* panel = panelInFront(true);
            // A panel whose accept() returns false lets Enter fall through to the window, just as
            // when no panel holds the focus.
            if (!panel || !panel->accept())
                enterPressed();
        });
    }
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, this, [this] {
        // Escape needs no focus in the panel: any visible panel in front gets the first chance to
        // cancel.
        OverlayPanel* panel = panelInFront(false);
        if (!panel || !panel->cancel())
            escapePressed();
    });

    fraPrint = new PrintPanel(this, context_.state, printOptions);
    // The panel's print actions run this, so every print recalculates before it prints.
    fraPrint->setPrintProcedure([this] { calculateThenPrint(); });
    connect(cmdPrint, &QPushButton::clicked, this, [this] { showPrintPanel(); });
    addInputCommands();
}

void CalculatorWindow::showEvent(QShowEvent* event) {
    ChildWindow::showEvent(event);
    // The Tab order is settled only on the first show, because a subclass adds its fields after
    // this constructor has run.
    if (!focusSettled_) {
        focusSettled_ = true;
        settleFocusOrder();
    }
}

void CalculatorWindow::settleFocusOrder() {
    const std::vector<QWidget*> commands{cmdCalculate, cmdSettings, cmdPrint, cmdOk, cmdInputs};
    // Walks up the parent chain to the window, so a field nested inside a panel's own layouts
    // still counts as in that panel.
    const auto inPanel = [this](const QWidget* w) {
        for (; w && w != this; w = w->parentWidget())
            if (qobject_cast<const OverlayPanel*>(w))
                return true;
        return false;
    };
    QWidget* first = nullptr;
    QWidget* last = nullptr;
    // first is the first visible, enabled entry field; last is the last tab-focusable one, shown
    // or not. With fields A and B, the chain then runs B, Calculate, Settings, Print, OK, Inputs.
    for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
        if (!isAncestorOf(w) || !(w->focusPolicy() & Qt::TabFocus) || inPanel(w) ||
            std::find(commands.begin(), commands.end(), w) != commands.end())
            continue;
        if (!first && w->isVisibleTo(this) && w->isEnabled())
            first = w;
        last = w;
    }
    if (last)
        for (QWidget* command : commands) {
            setTabOrder(last, command);
            last = command;
        }
    if (first)
        first->setFocus(Qt::OtherFocusReason);
}

void CalculatorWindow::showPrintPanel() {
    fraPrint->showInFront();
}

void CalculatorWindow::addSetupPanel(const std::vector<const SettingField*>& fields, Setup& working,
                                     int percentDecimals) {
    // Only the pointer is kept: `working` must outlive the window.
    settings_ = &working;
    Frame3 = new SetupPanel(this, fields, working, percentDecimals);
    // The id is kept so the destructor can stop listening.
    settingsListener_ = context_.settings.listen([this](const Setup& saved) { takeSavedSettings(saved); });
    connect(cmdSettings, &QPushButton::clicked, this, [this] {
        // Snapshot taken before showing, so cancel can put back exactly what the panel opened
        // with.
        settingsOnShowing_ = *settings_;
        setCommandsEnabled(false);
        Frame3->showInFront();
        if (QWidget* first = Frame3->findChild<NumberField*>())
            first->setFocus();
    });
    connect(Frame3, &SetupPanel::saveRequested, this, [this] { saveSettings(); });
    // Nothing is saved, and what was typed in the panel is no longer used.
    connect(Frame3, &SetupPanel::cancelRequested, this, [this] {
        Frame3->load(settingsOnShowing_);
        Frame3->hide();
        setCommandsEnabled(true);
        cmdSettings->setFocus(Qt::OtherFocusReason);
    });
}

OverlayPanel* CalculatorWindow::panelInFront(bool holdingFocus) const {
    // raise() puts the panel last among the window's children.
    const QList<OverlayPanel*> panels = findChildren<OverlayPanel*>(Qt::FindDirectChildrenOnly);
    for (auto it = panels.rbegin(); it != panels.rend(); ++it)
        if ((*it)->isVisible())
            return !holdingFocus || (*it)->isAncestorOf(QApplication::focusWidget()) ? *it : nullptr;
    return nullptr;
}

bool CalculatorWindow::loadSettings() {
    try {
        Frame3->load(context_.settings.load());
        // A notice from the store is shown as information and does not stop the window from
        // opening.
        if (const std::string notice = context_.settings.takeNotice(); !notice.empty())
            context_.messages.show(parentWidget(), {QString::fromStdString(notice), tr("Kalvino 2012"),
                                                    MessageIcon::Information});
    } catch (const StoreError& e) {
        context_.messages.show(parentWidget(),
                               {QString::fromStdString(e.what()), tr("Kalvino 2012"), MessageIcon::Error});
        return false;
    }
    return true;
}

void CalculatorWindow::takeSavedSettings(const Setup& saved) {
    // The panel shows the row as it now stands, so its "O&K" never writes back rates it did not
    // show; the window computes with them from now on.
    Frame3->load(saved);
    // A later cancel restores the saved row, not the values from before the save.
    settingsOnShowing_ = saved;
    if (!savingSettings_)
        settingsChanged();
}

void CalculatorWindow::saveSettings() {
    Frame3->takeTextFields();
    try {
        // The flag is set around the save so that any listener call reaching this window skips
        // settingsChanged; this method calculates itself at the end.
        savingSettings_ = true;
        context_.settings.save(*settings_, Frame3->fields());
        savingSettings_ = false;
    } catch (const StoreError& e) {
        savingSettings_ = false;
        // Nothing typed is lost: the panel stays open with the values.
        context_.messages.show(this,
                               {QString::fromStdString(e.what()), tr("Kalvino 2012"), MessageIcon::Error});
        return;
    }
    Frame3->hide();
    setCommandsEnabled(true);
    // Lets the hidden panel and the re-enabled buttons repaint before the calculation runs.
    QApplication::processEvents();
    runCalculate();
}

void CalculatorWindow::enterPressed() {
    // While a panel has disabled the commands, Enter does nothing here.
    if (cmdCalculate->isEnabled())
        cmdCalculate->click();
}

bool CalculatorWindow::runCalculate() {
    // An amount confirmed with Enter shows as one left with Tab.
    // An entry whose rule waits for the field to be left (the months of occupation, wear and
    // tear against lease payments) is taken now too.
    entryRefused_ = false;
    if (auto* typing = qobject_cast<NumberField*>(QApplication::focusWidget());
        typing && isAncestorOf(typing))
        emit typing->editingFinished();
    if (std::exchange(entryRefused_, false))
        return false;
    for (DateField* field : dateFields_)
        if (field->takeRefusal() || !field->commit())
            return false;
    // A figure the field does not take as typed (framed red) is never computed: the clerk is told
    // why in the words kalvino-calc gives for the same value.
    for (const auto& [key, control] : keyed_)
        if (auto* number = qobject_cast<NumberField*>(control);
            number && number->isEnabled() && !number->readWhole()) {
            // The refusal carries the field's key, so focusFor sends the focus back to that field.
            refuse({key, key + ": " + number->problem(), tr("Entry not taken").toStdString()});
            return false;
        }
    return calculate();
}

void CalculatorWindow::calculateThenPrint() {
    // A report is of what the fields show now, never of inputs typed since the figures: it is
    // calculated first, and an entry the calculation refuses prints nothing.
    if (!calculateForPrint())
        return;
    // The employee's name is handed to the engine only after the calculation has succeeded.
    reportEngine().setEmployee(fraPrint->employeeName());
    printReport();
}

void CalculatorWindow::printReport() {
    const ReportIndexEntry& report = entry_.report;
    if (!report.table) {
        // A null focus leaves the focus where it is.
        showError(tr("This calculator has no report."), tr("Kalvino 2012"), nullptr);
        return;
    }
    const ReportLanguage language = reportLanguage(context_.state.PrintLanguage);
    // The record comes from the calculation calculateForPrint just ran, so it matches what the
    // fields show.
    const ReportRecord record = reportRecord(fraPrint->employeeName().toStdString(), language);
    printSingleRowReport(context_, this, reportEngine(), report, record, reportFile(language));
}

CalculatorWindow::~CalculatorWindow() {
    // Stops saves made in other windows from calling takeSavedSettings on a window being
    // destroyed.
    if (settingsListener_)
        context_.settings.stopListening(settingsListener_);
    for (QObject* child : findChildren<QObject*>())
        child->disconnect(this);
}

QWidget* CalculatorWindow::focusFor(const Refusal& refusal) {
    // The first binding of the key wins; a key with no bound control puts the focus on
    // "&Calculate".
    for (const auto& [key, control] : keyed_)
        if (key == refusal.key)
            return control;
    return cmdCalculate;
}

void CalculatorWindow::refuse(const Refusal& refusal) {
    // Marks the refusal so a runCalculate that is flushing an entry stops before it calculates.
    entryRefused_ = true;
    showError(tr(refusal.message.c_str()), tr(refusal.title.c_str()), focusFor(refusal));
}

void CalculatorWindow::showError(const QString& text, const QString& title, QWidget* focus) {
    context_.messages.show(this, {text, title, MessageIcon::Error});
    if (focus)
        focus->setFocus(Qt::OtherFocusReason);
}

void CalculatorWindow::setCommandsEnabled(bool enabled) {
    for (QPushButton* b : {cmdOk, cmdCalculate, cmdSettings, cmdPrint})
        b->setEnabled(enabled);
    // cmdInputs is a tool button, so it is switched apart from the four push buttons.
    cmdInputs->setEnabled(enabled);
}

void CalculatorWindow::closeWindow() {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->close();
    else
        close();
}

} // namespace kalvino::app
