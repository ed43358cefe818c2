#include "app/shell/frmAbout.hpp"

#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QMdiSubWindow>
#include <QShortcut>
#include <QVBoxLayout>

#ifndef KALVINO_VERSION_MAJOR
#error "the build sets KALVINO_VERSION_MAJOR, _MINOR and _PATCH from the project's version"
#endif

namespace kalvino::app {

frmAbout::frmAbout(PreferenceStore& preferences, bool viewAbout, QWidget* parent)
    : QWidget(parent), preferences_(preferences), viewAbout_(viewAbout) {
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(tr("About Kalvino 2012..."));

    lblTitle = new QLabel(tr("<b>Kalvino 2012</b> &mdash; South African employees' tax calculators<br>"
                             "by Kalvino Payroll Software"),
                          this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    lblVersion =
        new QLabel(versionLine(KALVINO_VERSION_MAJOR, KALVINO_VERSION_MINOR, KALVINO_VERSION_PATCH), this);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    lblAddress = new QLabel(tr("Kalvino Payroll Software\n"
                               "P.O. Box 2012, Pretoria, 0001, South Africa\n"
                               "Telephone: (012) 000 2012    E-mail: support@kalvino.example"),
                            this);
    lblAddress->setObjectName(QStringLiteral("lblAddress"));
    lblWarning = new QLabel(tr("Warning: this computer program is protected by copyright law. Unauthorised "
                               "reproduction or distribution of this program, or of any part of it, may "
                               "result in severe civil and criminal penalties, and will be prosecuted to "
                               "the maximum extent possible under the law."),
                            this);
    lblWarning->setObjectName(QStringLiteral("lblWarning"));
    lblWarning->setWordWrap(true);
    auto* rule = new QFrame(this);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);

    Check1 = new QCheckBox(tr("Do not display this message again on start up"), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    // Ticked means "do not show", so the box starts as the negation of viewAbout_.
    Check1->setChecked(!viewAbout_);
    Command1 = new QPushButton(tr("&OK"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setDefault(true);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(Check1);
    bottom->addStretch();
    bottom->addWidget(Command1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblTitle);
    layout->addWidget(lblVersion);
    layout->addSpacing(6);
    layout->addWidget(lblAddress);
    layout->addWidget(rule);
    layout->addWidget(lblWarning);
    layout->addSpacing(6);
    layout->addLayout(bottom);
    setMinimumWidth(460);

    // Enter presses "&OK" as the form's default button did, wherever the focus is in the box.
    for (int key : {Qt::Key_Return, Qt::Key_Enter}) {
        auto* shortcut = new QShortcut(QKeySequence(key), this);
        // The shortcut fires only while the focus is in this box or its children, so Enter pressed
        // in other child windows is left alone.
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, Command1, &QPushButton::click);
    }
    // Only the member changes here; the preference is written when the box closes.
    connect(Check1, &QCheckBox::toggled, this, [this](bool ticked) { viewAbout_ = !ticked; });
    connect(Command1, &QPushButton::clicked, this, [this] {
        // Inside the MDI area the parent is the subwindow, and closing it removes the frame as
        // well; without one, the widget closes itself.
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
            sub->close();
        else
            close();
    });
}

// The minor number is zero-padded to two digits and the revision to three, so 1, 2, 3 gives
// "Version: 1.02.003".
QString frmAbout::versionLine(int major, int minor, int revision) {
    return QStringLiteral("Version: %1.%2.%3")
        .arg(major)
        .arg(minor, 2, 10, QLatin1Char('0'))
        .arg(revision, 3, 10, QLatin1Char('0'));
}

void frmAbout::closeEvent(QCloseEvent* event) {
    // Written on every close, whether through OK or the close box, so an unchanged tick still
    // stores its value.
    preferences_.setViewAbout(viewAbout_);
    event->accept();
}

} // namespace kalvino::app
