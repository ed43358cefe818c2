#include "app/car/frmCarComparison.hpp"

#include "engine/tax/rules.hpp"

#include <QLabel>
#include <QMdiSubWindow>

namespace kalvino::app {

template class DeclaredWindow<CarComparisonInputs, CarComparisonFigures>;

frmCarComparison::frmCarComparison(AppContext& context, QWidget* parent)
    : frmCarComparison(context, carComparisonModel(), parent) {}

frmCarComparison::frmCarComparison(AppContext& context, const Model& model, QWidget* parent)
    : DeclaredWindow(context, *findCalculatorEntry(kName), model, parent,
                     // The employee's name in Text2, and both languages.
                     framePanel(PanelLanguage::Choice, QStringLiteral("Text2"))),
      presentTax_(resultControl(kPresentTaxKey)) {
    // Below the company car's taxable amount: where its values come from, and the command that
    // brings them.
    QWidget* taxable = inputControl(kCompanyCarTaxableKey);
    cmdImportCompCarValues = new QPushButton(tr("Click here to Import values now"), this);
    cmdImportCompCarValues->setObjectName(QStringLiteral("cmdImportCompCarValues"));
    inputs_.insertSpanningAfter(taxable, cmdImportCompCarValues);
    auto* note =
        new QLabel(tr("To complete the calculation use values for the company car currently displayed "
                      "in the \"Company Motor Vehicle Calculator \""),
                   this);
    note->setWordWrap(true);
    inputs_.insertSpanningAfter(taxable, note);
    setTabOrder(taxable, cmdImportCompCarValues);
    connect(cmdImportCompCarValues, &QPushButton::clicked, this, &frmCarComparison::importValues);

    // A present tax typed over is kept, until the next comparison works it out again.
    connect(presentTax_, &QLineEdit::textEdited, this, [this] {
        const double typed = presentTax_->value();
        changeEveryCopy([typed](CarComparisonInputs& in) { in.presentTaxCommitment = typed; });
    });

    // The left half is shorter: its rows keep together at the top.
    inputs_.layout()->setRowStretch(inputs_.layout()->rowCount(), 1);
}

bool frmCarComparison::open() {
    activate();
    return true;
}

void frmCarComparison::activate() {
    // The present tax kept shows until a comparison works it out again.
    presentTax_->setValue(shared_->presentTaxCommitment);
    DeclaredWindow::open();
    takeKept();
}

bool frmCarComparison::calculate() {
    const bool calculated = DeclaredWindow::calculate();
    takeKept();
    return calculated;
}

void frmCarComparison::takeKept() {
    in_ = *shared_;
    // A comparison shows the company car's taxable amount it compared with cut to whole rand, as
    // the report prints it; the amount kept keeps its cents.
    if (in_.presentTaxableIncome != 0)
        showOnly(kCompanyCarTaxableKey, Int(in_.companyCarTaxableAmount));
}

void frmCarComparison::importValues() {
    CarComparisonInputs imported = in_;
    importCompanyCarValues(imported, context_.state.companyCars);
    keepShown(imported);
}

std::function<void()> frmCarComparison::readInputs(records::RecordReader& reader) {
    std::function<void()> show = DeclaredWindow::readInputs(reader);
    return [this, show] {
        // The present tax and the second car are the comparison's own, until it runs again.
        const CarComparisonInputs before = *shared_;
        show();
        changeEveryCopy([&before](CarComparisonInputs& in) {
            in.presentTaxCommitment = before.presentTaxCommitment;
            in.secondCarTaxableAmount = before.secondCarTaxableAmount;
        });
    };
}

void frmCarComparison::printReport() {
    // Without a present taxable income nothing was compared: the figures on screen belong to
    // an income no longer typed.
    if (in_.presentTaxableIncome == 0) {
        showError(tr("Type the present taxable income first: without it there is nothing to compare."),
                  tr("Kalvino 2012"), inputControl(kPresentTaxableIncomeKey));
        return;
    }
    DeclaredWindow::printReport();
}

void frmCarComparison::showEvent(QShowEvent* event) {
    DeclaredWindow::showEvent(event);
    // Inside the main window the frame around the window is what is activated.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()); sub && !activationWatched_) {
        connect(sub, &QMdiSubWindow::aboutToActivate, this, &frmCarComparison::activate);
        activationWatched_ = true;
    }
}

} // namespace kalvino::app
