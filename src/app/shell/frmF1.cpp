/*
 * Builds the start-up tip: a boxed, centred, word-wrapped label holding kTip above a default "&OK"
 * button. Return and Enter click that button from anywhere inside the form, and the click closes
 * the enclosing MDI sub-window when the form sits in one, otherwise the form itself.
 */
#include "app/shell/frmF1.hpp"

#include <QMdiSubWindow>
#include <QShortcut>
#include <QVBoxLayout>

namespace kalvino::app {

const QString frmF1::kTip = QStringLiteral(
    "Kalvino's Help is one of its most powerful features. You can press the F1 key at the top of your "
    "keyboard anytime for on-screen HELP or click on the word &Help and Contents for a full menu of all the "
    "Kalvino HELP options. ");

frmF1::frmF1(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmF1"));
    setWindowTitle(tr("F1 for Help"));

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    // Plain text: no mnemonic and no markup, so "&Help" shows its ampersand.
    Label1->setTextFormat(Qt::PlainText);
    Label1->setText(kTip);
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setFrameStyle(QFrame::Box | QFrame::Plain);
    Label1->setMargin(10);
    // A fixed width gives word wrap its line length, so the tip grows downward instead of widening
    // the box.
    Label1->setFixedWidth(340);

    Command1 = new QPushButton(tr("&OK"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1, 0, Qt::AlignHCenter);
    layout->addWidget(Command1, 0, Qt::AlignHCenter);

    // Enter presses "&OK" as the form's default button did, wherever the focus is in the box.
    for (int key : {Qt::Key_Return, Qt::Key_Enter}) {
        auto* shortcut = new QShortcut(QKeySequence(key), this);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, Command1, &QPushButton::click);
    }
    // Inside the MDI area the sub-window is the frame holding this form, so that frame is what
    // gets closed.
    connect(Command1, &QPushButton::clicked, this, [this] {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
            sub->close();
        else
            close();
    });
}

} // namespace kalvino::app
