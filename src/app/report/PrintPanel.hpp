#pragma once

#include "app/ui/OverlayPanel.hpp"
#include "engine/state/shared_state.hpp"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <functional>

namespace kalvino::app {

// How a window's print sets the print language.
enum class PanelLanguage {
    Choice,  // from "&English print" / "&Afrikaans print"
    English, // always English; the panel has no language options
    None,    // the window's reports have one language; the flag is left as it is
};

// What differs between the calculators' print panels.
struct PrintPanelOptions {
    QString objectName = QStringLiteral("fraPrint");
    PanelLanguage language = PanelLanguage::Choice;
    QString nameEntry = QStringLiteral("Text1"); // empty: the panel asks for no name
    QString nameLabel = QStringLiteral("Employee name :");
    QString nameHint = QStringLiteral("(max.50 chrs.)"); // empty: none shown
};

// The panel of a window designed with its print frame "Frame1": the language it offers, and the
// name typed into `nameEntry` (empty: no name asked for, the report names what it prints).
PrintPanelOptions framePanel(PanelLanguage language, const QString& nameEntry);
// The same for a window that always prints English.
inline PrintPanelOptions englishOnlyPanel(const QString& nameEntry) {
    return framePanel(PanelLanguage::English, nameEntry);
}

// The print panel every calculator shows on "&Print": the name for the report, the language
// where the window offers one, and the two ways out, to the printer or to the preview window.
// Either sets the destination and language flags, runs the window's print procedure under the
// busy pointer, and hides the panel.
class PrintPanel : public OverlayPanel {
    Q_OBJECT
public:
    PrintPanel(QWidget* window, SharedState& state, const PrintPanelOptions& options = {});

    // The window's print procedure: writes its record and runs its report with the flags set.
    void setPrintProcedure(std::function<void()> procedure) { procedure_ = std::move(procedure); }

    // A further choice the report needs (the period of a return), under the name.
    void addRow(const QString& label, QWidget* field);

    // The name typed for the report, or empty when the panel asks for none.
    QString employeeName() const;
    void setNameLabel(const QString& text);

    void showInFront();

    // Enter runs "&View/Export report" (or the panel's button that has the focus); Escape is
    // "&Cancel".
    bool accept() override;

    QLineEdit* nameEntry = nullptr; // Text1, Text2 or Text3
    QLabel* nameLabel = nullptr;
    QRadioButton* Option1 = nullptr;
    QRadioButton* Option2 = nullptr;
    QPushButton* cmdPD;
    QPushButton* cmdVR;
    QPushButton* cmdCancel;

signals:
    // The panel was hidden, by a print or by "&Cancel".
    void closed();

private:
    void print(std::int16_t destination);
    void closePanel();

    SharedState& state_;
    PanelLanguage language_;
    QGridLayout* rows_ = nullptr;
    std::function<void()> procedure_;
};

} // namespace kalvino::app
