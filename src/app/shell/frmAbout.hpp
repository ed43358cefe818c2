#pragma once

#include "app/shell/ShellPlatform.hpp"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

namespace kalvino::app {

// The About box: product, version, supplier, warning, and whether it shows at start-up.
class frmAbout : public QWidget {
    Q_OBJECT
public:
    // Check1 starts ticked when `viewAbout` is False.
    frmAbout(PreferenceStore& preferences, bool viewAbout, QWidget* parent = nullptr);

    // "Version: " major "." minor as two digits "." revision as three digits.
    static QString versionLine(int major, int minor, int revision);

    bool viewAbout() const { return viewAbout_; }

    QLabel* lblTitle;
    QLabel* lblVersion;
    QLabel* lblAddress;
    QLabel* lblWarning;
    QCheckBox* Check1;
    QPushButton* Command1;

protected:
    // Closing by "&OK" or by the close box stores ViewAbout.
    void closeEvent(QCloseEvent* event) override;

private:
    PreferenceStore& preferences_;
    bool viewAbout_;
};

} // namespace kalvino::app
