#include "app/car/frmCarAll1.hpp"

#include "engine/car/own_car.hpp"
#include "engine/tax/entry.hpp"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>

namespace kalvino::app {

template class DeclaredWindow<CarAllowanceInputs, CarAllowanceFigures>;

namespace {

QLabel* caption(QWidget* parent, const QString& text) {
    return new QLabel(text, parent);
}

// The own-car input declared under `key`; null for an input of the window's own.
const OwnCarInput* ownCarInput(const char* key) {
    for (const OwnCarInput& row : kOwnCarInputs)
        if (std::string_view(row.key) == key)
            return &row;
    return nullptr;
}

using Figures = std::vector<DeclaredWindow<CarAllowanceInputs, CarAllowanceFigures>::PanelFigure>;

// The cost table: three distances, the fixed cost per km worked out as a fraction (R fixed cost
// x period days over total km x 366 days), the fuel, maintenance and total cents per km, and the
// claim; the figures in their declared order.
void layOutCostTable(QFrame* panel, QGridLayout* grid, const Figures& figures) {
    const auto field = [&figures](std::size_t k) { return figures[k].field; };
    const auto label = [&figures](std::size_t k) { return frmCarAll1::tr(figures[k].declared->label); };
    const auto unit = [&figures](std::size_t k) { return frmCarAll1::tr(figures[k].declared->unit); };
    for (std::size_t k : {0, 1, 2, 3, 5})
        field(k)->setFixedWidth(100);
    for (std::size_t k : {7, 8, 9, 10})
        field(k)->setFixedWidth(80);
    field(11)->setFixedWidth(100);
    for (std::size_t k : {4, 6}) {
        field(k)->setMinimumWidth(45);
        field(k)->setFixedWidth(45);
    }

    // Columns: heading, distance or fraction, its unit, cents per km, its unit.
    int row = 0;
    const auto figureRow = [&](std::size_t k, int column) {
        grid->addWidget(caption(panel, label(k)), row, 0);
        grid->addWidget(field(k), row, column);
        grid->addWidget(caption(panel, unit(k)), row, column + 1);
        ++row;
    };
    for (std::size_t k : {0, 1, 2})
        figureRow(k, 1);

    auto* fraction = new QWidget(panel);
    auto* parts = new QGridLayout(fraction);
    parts->setContentsMargins(0, 0, 0, 0);
    parts->addWidget(caption(fraction, QStringLiteral("R")), 0, 0);
    parts->addWidget(field(3), 0, 1);
    parts->addWidget(caption(fraction, QStringLiteral("x")), 0, 3);
    parts->addWidget(field(4), 0, 4);
    parts->addWidget(caption(fraction, label(4)), 0, 5);
    auto* line = new QFrame(fraction);
    line->setFrameShape(QFrame::HLine);
    parts->addWidget(line, 1, 0, 1, 6);
    parts->addWidget(field(5), 2, 1);
    parts->addWidget(caption(fraction, label(5)), 2, 2);
    parts->addWidget(caption(fraction, QStringLiteral("x")), 2, 3);
    parts->addWidget(field(6), 2, 4);
    parts->addWidget(caption(fraction, label(6)), 2, 5);
    grid->addWidget(caption(panel, label(3)), row, 0);
    grid->addWidget(fraction, row, 1, 1, 2);
    grid->addWidget(caption(panel, QStringLiteral("=")), row, 3, Qt::AlignRight);
    grid->addWidget(field(7), row, 4);
    grid->addWidget(caption(panel, unit(7)), row, 5);
    ++row;

    for (std::size_t k : {8, 9, 10})
        figureRow(k, 4);
    grid->addWidget(caption(panel, label(11)), row, 0, 1, 4);
    grid->addWidget(field(11), row, 4);
    ++row;
    // A figure declared since stands on a row of its own below the claim.
    for (std::size_t k = 12; k < figures.size(); ++k)
        figureRow(k, 4);
    grid->setRowStretch(row, 1);
    grid->setColumnStretch(6, 1);
}

// A row a figure: its heading, "R" before an amount, the figure.
void layOutRows(QFrame* panel, QGridLayout* grid, const Figures& figures) {
    int row = 0;
    for (const auto& figure : figures) {
        figure.field->setFixedWidth(110);
        grid->addWidget(caption(panel, frmCarAll1::tr(figure.declared->label)), row, 0);
        if (*figure.declared->unit)
            grid->addWidget(caption(panel, frmCarAll1::tr(figure.declared->unit)), row, 1, Qt::AlignRight);
        grid->addWidget(figure.field, row, 2);
        ++row;
    }
    grid->setRowStretch(row, 1);
    grid->setColumnStretch(3, 1);
}

// The first panel declared is the cost table's; the actual costs' is a row a figure.
void layOutPanel(QFrame* panel, std::size_t index, const Figures& figures) {
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);
    for (const auto& figure : figures)
        figure.field->setParent(panel);
    if (index == 0 && figures.size() >= 12)
        layOutCostTable(panel, grid, figures);
    else
        layOutRows(panel, grid, figures);
}

} // namespace

frmCarAll1::frmCarAll1(AppContext& context, QWidget* parent)
    : frmCarAll1(context, carAllowanceModel(), parent) {}

frmCarAll1::frmCarAll1(AppContext& context, const Model& model, QWidget* parent)
    : DeclaredWindow(context, *findCalculatorEntry(kName), model, parent,
                     englishOnlyPanel(QStringLiteral("Text3")), layOutPanel) {
    auto* start = static_cast<DateField*>(inputControl(kCarAllowanceStartKey));
    auto* end = static_cast<DateField*>(inputControl(kCarAllowanceEndKey));
    keepInOrder(start, end);
    // Before the window shows, a refused date goes back to its end of the tax year.
    for (auto [key, date, reset] : {std::tuple{kCarAllowanceStartKey, start, TaxYear::first},
                                    std::tuple{kCarAllowanceEndKey, end, TaxYear::last}})
        connect(date, &DateField::rejected, this, [this, key = key, date = date, reset = reset] {
            if (isVisible())
                return;
            keep(key, reset);
            date->setDate(reset);
        });

    // The period shows the dates' days; a number typed here lasts until the next calculation.
    // With accurate records kept the period does not count, and a blank field stands over it.
    periodDays_ = resultControl(kCarAllowanceDaysKey);
    periodCover_ = new QLineEdit(this);
    periodCover_->setObjectName(QStringLiteral("txtPeriodCover"));
    periodCover_->setReadOnly(true);
    periodCover_->setFocusPolicy(Qt::NoFocus);
    QGridLayout* grid = inputs_.layout();
    int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
    grid->getItemPosition(grid->indexOf(periodDays_), &row, &column, &rowSpan, &columnSpan);
    grid->removeWidget(periodDays_);
    periodRow_ = new QStackedWidget(this);
    periodRow_->addWidget(periodDays_);
    periodRow_->addWidget(periodCover_);
    periodRow_->setMaximumHeight(periodDays_->sizeHint().height());
    grid->addWidget(periodRow_, row, column);

    // "&Print" (showPrintPanel) and "&OK" calculate first.
    disconnect(cmdOk, &QPushButton::clicked, this, &frmCarAll1::closeWindow);
    connect(cmdOk, &QPushButton::clicked, this, [this] {
        if (runCalculate())
            closeWindow();
    });

    // What remembers its value on taking the focus (the inputs typed into), and what forgets the
    // remembered field (the option buttons and the commands). The period field and the check
    // boxes leave the memory as it is.
    std::vector<QWidget*> remembering{cmdCalculate,    cmdPrint,        cmdOk,
                                      fraPrint->cmdPD, fraPrint->cmdVR, fraPrint->cmdCancel};
    for (const InputField<CarAllowanceInputs>& f : model_.inputs) {
        QWidget* control = inputControl(f.key);
        if (qobject_cast<QLineEdit*>(control))
            remembering.push_back(control);
        else if (f.choice)
            for (QRadioButton* button : control->findChildren<QRadioButton*>())
                remembering.push_back(button);
    }
    for (QWidget* input : remembering)
        input->installEventFilter(this);
}

void frmCarAll1::stored(const InputField<CarAllowanceInputs>& f) {
    // The method shows its panel and inputs; the cost table's fuel and maintenance rates count
    // only for costs the employee bears, and the claim follows the boxes at once.
    if (f.choice)
        showMethod();
    else if (f.kind == FieldKind::Flag)
        runCalculate();
}

void frmCarAll1::showMethod() {
    const bool kept = in_.car.vehicle.accurateRecord == 1;
    // Without accurate records the cost table, the first panel declared; with them the actual costs.
    panels()->setCurrentIndex(kept ? 1 : 0);
    // The costs count only for the actual cost method; the value, allowance and distances for
    // both; the period for the table only.
    for (const InputField<CarAllowanceInputs>& f : model_.inputs) {
        const OwnCarInput* row = ownCarInput(f.key);
        if (row && row->use == OwnCarUse::ActualCost)
            inputs_.setRowEnabled(inputControl(f.key), kept);
        if (f.kind == FieldKind::Date)
            inputs_.setRowEnabled(inputControl(f.key), !kept);
    }
    inputs_.setRowEnabled(periodRow_, !kept);
    periodRow_->setCurrentWidget(kept ? static_cast<QWidget*>(periodCover_) : periodDays_);
}

bool frmCarAll1::open() {
    shared_->period = CarAllowancePeriod{};
    if (!DeclaredWindow::open())
        return false;
    showMethod();
    return true;
}

std::function<void()> frmCarAll1::readInputs(records::RecordReader& reader) {
    std::function<void()> show = DeclaredWindow::readInputs(reader);
    return [this, show] {
        show();
        showMethod();
    };
}

void frmCarAll1::showPrintPanel() {
    if (!runCalculate())
        return;
    fraPrint->showInFront();
    fraPrint->cmdPD->setFocus(Qt::OtherFocusReason);
}

void frmCarAll1::enterPressed() {
    if (runCalculate())
        cmdOk->setFocus(Qt::OtherFocusReason);
}

void frmCarAll1::closeEvent(QCloseEvent* event) {
    runCalculate();
    DeclaredWindow::closeEvent(event);
}

bool frmCarAll1::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        // Inputs remember their value; command and option buttons forget the remembered field.
        if (auto* field = qobject_cast<QLineEdit*>(watched)) {
            remembered_ = field;
            rememberedText_ = field->text();
        } else {
            remembered_.clear();
        }
    }
    return DeclaredWindow::eventFilter(watched, event);
}

void frmCarAll1::fieldUndo() {
    QLineEdit* field = remembered_;
    if (!field)
        return;
    // Putting the text back runs the field's own change handling, so the kept value (and a
    // date's period) is restored with it.
    field->setText(rememberedText_);
    if (auto* date = qobject_cast<DateField*>(field))
        date->commit();
    field->setFocus(Qt::OtherFocusReason);
}

} // namespace kalvino::app
