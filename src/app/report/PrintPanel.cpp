/*
 * Builds and drives the print overlay. The constructor lays out an optional name row, optional
 * language radios and three buttons, and wires the buttons to print or close. Each print writes
 * the destination and language into the shared state. It runs the window's procedure under a busy
 * cursor only when a language was found, then always hides the panel and emits closed. Rows added
 * later go below the name in the same grid.
 */
#include "app/report/PrintPanel.hpp"

#include "app/ui/BusyCursor.hpp"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <optional>

namespace kalvino::app {

namespace {

// The most a name entry takes: the report-feed name fields hold 50 characters.
constexpr int kNameLength = 50;

} // namespace

// Only the object name, the language and the name entry's object name change; the default name
// label and hint stay.
PrintPanelOptions framePanel(PanelLanguage language, const QString& nameEntry) {
    PrintPanelOptions options;
    options.objectName = QStringLiteral("Frame1");
    options.language = language;
    options.nameEntry = nameEntry;
    return options;
}

PrintPanel::PrintPanel(QWidget* window, SharedState& state, const PrintPanelOptions& options)
    : OverlayPanel(tr("Print"), window), state_(state), language_(options.language) {
    setObjectName(options.objectName);
    auto* panel = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    rows_ = grid;
    panel->addLayout(grid);

    // An empty object name means no name row, so nameEntry and nameLabel stay null; employeeName,
    // setNameLabel and showInFront each check for that.
    if (!options.nameEntry.isEmpty()) {
        nameEntry = new QLineEdit(this);
        nameEntry->setObjectName(options.nameEntry);
        nameEntry->setMaxLength(kNameLength);
        nameEntry->setMinimumWidth(300);
        nameLabel = new QLabel(options.nameLabel, this);
        nameLabel->setBuddy(nameEntry);
        grid->addWidget(nameLabel, 0, 0);
        grid->addWidget(nameEntry, 0, 1);
        if (!options.nameHint.isEmpty())
            grid->addWidget(new QLabel(options.nameHint, this), 1, 1);
    }

    // Only Choice creates the radios, and print reads them only in that case, so the null pointers
    // of the other kinds are never touched. English starts checked.
    if (language_ == PanelLanguage::Choice) {
        Option1 = new QRadioButton(tr("&English print"), this);
        Option1->setObjectName(QStringLiteral("Option1"));
        Option1->setChecked(true);
        Option2 = new QRadioButton(tr("&Afrikaans print"), this);
        Option2->setObjectName(QStringLiteral("Option2"));
        auto* languages = new QHBoxLayout;
        languages->addWidget(Option1);
        languages->addWidget(Option2);
        languages->addStretch();
        panel->addLayout(languages);
    }

    cmdPD = new QPushButton(tr("P&rint directly to printer"), this);
    cmdPD->setObjectName(QStringLiteral("cmdPD"));
    cmdVR = new QPushButton(tr("&View/Export report"), this);
    cmdVR->setObjectName(QStringLiteral("cmdVR"));
    cmdCancel = new QPushButton(tr("&Cancel"), this);
    setWayOut(cmdCancel);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    auto* buttons = new QHBoxLayout;
    // No button becomes the default when it takes the focus; Enter is handled through accept
    // instead.
    for (QPushButton* b : {cmdPD, cmdVR, cmdCancel}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    panel->addLayout(buttons);

    // 1 sends the report to the printer and 0 to the preview window, the destination codes the
    // report engine uses.
    connect(cmdPD, &QPushButton::clicked, this, [this] { print(1); });
    connect(cmdVR, &QPushButton::clicked, this, [this] { print(0); });
    connect(cmdCancel, &QPushButton::clicked, this, &PrintPanel::closePanel);
}

void PrintPanel::addRow(const QString& label, QWidget* field) {
    auto* caption = new QLabel(label, this);
    caption->setBuddy(field);
    // The new row goes after the last row the grid holds, so rows stack below the name and hint in
    // the order they are added.
    const int row = rows_->rowCount();
    rows_->addWidget(caption, row, 0);
    rows_->addWidget(field, row, 1);
}

QString PrintPanel::employeeName() const {
    return nameEntry ? nameEntry->text() : QString();
}

void PrintPanel::setNameLabel(const QString& text) {
    if (nameLabel)
        nameLabel->setText(text);
}

void PrintPanel::showInFront() {
    OverlayPanel::showInFront();
    if (nameEntry)
        nameEntry->setFocus(Qt::OtherFocusReason);
}

// When the base class does not handle Enter, it stands for the View/Export button; either way the
// key is reported as handled.
bool PrintPanel::accept() {
    if (!OverlayPanel::accept())
        cmdVR->click();
    return true;
}

void PrintPanel::print(std::int16_t destination) {
    state_.ReportDestination = destination;
    // Stays empty only when neither Choice radio is checked; the print is then skipped, but the
    // panel still closes.
    std::optional<std::int16_t> language;
    switch (language_) {
    case PanelLanguage::Choice:
        // With neither option selected nothing is printed.
        if (Option1->isChecked())
            language = 0;
        else if (Option2->isChecked())
            language = 1;
        break;
    case PanelLanguage::English:
        language = 0;
        break;
    case PanelLanguage::None:
        // None reuses the language already in the shared state, so writing it back below changes
        // nothing.
        language = state_.PrintLanguage;
        break;
    }
    if (language) {
        // The busy cursor lasts as long as the procedure runs; a panel with no procedure set still
        // stores the language flag.
        BusyCursor busy;
        state_.PrintLanguage = *language;
        if (procedure_)
            procedure_();
    }
    closePanel();
}

void PrintPanel::closePanel() {
    // The panel is hidden before closed is emitted, so a listener sees it already hidden.
    hide();
    emit closed();
}

} // namespace kalvino::app
