#pragma once

#include "app/ui/NumberField.hpp"
#include "app/ui/OverlayPanel.hpp"
#include "engine/model/setup_fields.hpp"

#include <QPushButton>
#include <QRadioButton>
#include <vector>

namespace kalvino::app {

// The "Setup" panel of a calculator window, built from the settings it owns: each control types
// into the window's working copy at once; "O&K" saves (the window does that, on saveRequested).
class SetupPanel : public OverlayPanel {
    Q_OBJECT
public:
    SetupPanel(QWidget* window, const std::vector<const SettingField*>& fields, Setup& working,
               int percentDecimals);

    // Shows the stored row and makes it the working copy. Only an exact 0.8 or 0.2 selects a
    // rate's button; any other stored rate leaves 80 % showing and is still the rate used until
    // a button is clicked.
    void load(const Setup& stored);
    // The settings saved from what their fields show at the moment of saving.
    void takeTextFields();

    const std::vector<const SettingField*>& fields() const { return fields_; }

    // Enter is "O&K" (or the panel's button that has the focus); Escape asks the window to put
    // the settings back as they were when the panel opened.
    bool accept() override;
    bool cancel() override;

    QPushButton* cmdSetupOK;

signals:
    void saveRequested();
    void cancelRequested();

private:
    struct Control {
        const SettingField* field;
        NumberField* number = nullptr;
        QRadioButton* first = nullptr;  // 80 % or Yes
        QRadioButton* second = nullptr; // 20 % or No
    };
    std::vector<const SettingField*> fields_;
    std::vector<Control> controls_;
    Setup& working_;
};

} // namespace kalvino::app
