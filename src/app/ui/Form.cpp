/*
 * Builds the calculator input forms on a QGridLayout. Each row puts its caption in column 0, an
 * optional unit in column 1, the field in column 2 and an optional widget beside it in column 3,
 * while spanning widgets cover columns 0 to 2. FormGrid finds a row by where its field widget
 * sits, so addBeside, insertSpanningAfter and setRowEnabled need that field already placed by
 * addRow. The free functions make named NumberFields and set their width, range, read-only style
 * and decimals, with makeDeclaredField choosing these by FieldKind.
 */
#include "app/ui/Form.hpp"

#include "engine/model/calculator_model.hpp"
#include "engine/tax/rules.hpp"

#include <QHBoxLayout>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace kalvino::app {

QLabel* FormGrid::addRow(const QString& label, QWidget* field, const QString& unit) {
    const int row = grid_->rowCount();
    auto* caption = new QLabel(label);
    // The buddy lets the caption's shortcut move focus to the field.
    caption->setBuddy(field);
    grid_->addWidget(caption, row, 0);
    // With an empty unit, column 1 of this row stays empty.
    if (!unit.isEmpty())
        grid_->addWidget(new QLabel(unit), row, 1, Qt::AlignRight);
    grid_->addWidget(field, row, 2);
    return caption;
}

void FormGrid::addBeside(QWidget* rowField, QWidget* widget) {
    int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
    // rowField must already be in this grid, because its row is found from its layout position.
    grid_->getItemPosition(grid_->indexOf(rowField), &row, &column, &rowSpan, &columnSpan);
    // Column 3 is the one after the field column, and the widget goes on the top row of the field.
    grid_->addWidget(widget, row, 3);
}

void FormGrid::addSpanning(QWidget* widget) {
    grid_->addWidget(widget, grid_->rowCount(), 0, 1, 3);
}

void FormGrid::insertSpanningAfter(QWidget* rowField, QWidget* widget) {
    int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
    grid_->getItemPosition(grid_->indexOf(rowField), &row, &column, &rowSpan, &columnSpan);
    // The target is the first row after the field's span: a field at row 4 spanning 1 gives row 5.
    row += rowSpan;
    struct Placed {
        QLayoutItem* item;
        int row, column, rowSpan, columnSpan;
    };
    std::vector<Placed> below;
    // The loop counts down because takeAt removes an item and shifts the indices after it. Going
    // downwards leaves the indices still to visit unchanged.
    for (int i = grid_->count() - 1; i >= 0; --i) {
        Placed p{nullptr, 0, 0, 0, 0};
        grid_->getItemPosition(i, &p.row, &p.column, &p.rowSpan, &p.columnSpan);
        // Every item whose top row is at or below the target row is lifted out, including spanning
        // ones.
        if (p.row >= row) {
            p.item = grid_->takeAt(i);
            below.push_back(p);
        }
    }
    // Each item goes back one row lower with its own column, span and alignment, so an item at row
    // 5 moves to 6 and row 5 is left free.
    for (const Placed& p : below)
        grid_->addItem(p.item, p.row + 1, p.column, p.rowSpan, p.columnSpan, p.item->alignment());
    grid_->addWidget(widget, row, 0, 1, 3);
}

void FormGrid::setRowEnabled(QWidget* rowField, bool enabled) {
    int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
    grid_->getItemPosition(grid_->indexOf(rowField), &row, &column, &rowSpan, &columnSpan);
    // Every cell of the field's top row is visited, so caption, unit, field and any widget beside
    // it change together. Cells without a widget are skipped.
    for (int c = 0; c < grid_->columnCount(); ++c)
        if (QLayoutItem* item = grid_->itemAtPosition(row, c))
            if (QWidget* widget = item->widget())
                widget->setEnabled(enabled);
}

QWidget* sideBySide(QWidget* parent, std::initializer_list<QWidget*> widgets) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    // Zero margins line the row up with the grid's other fields.
    layout->setContentsMargins(0, 0, 0, 0);
    for (QWidget* widget : widgets)
        layout->addWidget(widget);
    // The trailing stretch keeps the widgets packed from the left.
    layout->addStretch();
    return row;
}

NumberField* makeNumberField(QWidget* parent, const QString& objectName, NumberField::Kind kind,
                             int decimals) {
    auto* field = new NumberField(kind, decimals, parent);
    field->setObjectName(objectName);
    field->setMinimumWidth(110);
    return field;
}

NumberField* makeResultField(QWidget* parent, const QString& objectName, int decimals) {
    NumberField* field = makeNumberField(parent, objectName, NumberField::Kind::Decimal, decimals);
    field->setReadOnly(true);
    // ClickFocus keeps the result field out of the tab order, but it can still be clicked to
    // select its text.
    field->setFocusPolicy(Qt::ClickFocus);
    field->setStyleSheet(QStringLiteral("QLineEdit { background: palette(window); font-weight: bold; }"));
    return field;
}

NumberField* makeDeclaredField(QWidget* parent, const QString& objectName, FieldKind kind, double minimum,
                               double maximum) {
    // Builds the field through the three-argument overload first, then narrows its range.
    NumberField* field = makeDeclaredField(parent, objectName, kind);
    field->setRange(minimum, maximum);
    return field;
}

void addDeclaredRow(FormGrid& grid, const QString& label, QWidget* control, const QString& unit,
                    const QString& after) {
    grid.addRow(label, control, unit);
    // The trailing words go into column 3 beside the control and are parented to the control's
    // parent widget.
    if (!after.isEmpty())
        grid.addBeside(control, new QLabel(after, control->parentWidget()));
}

NumberField* makeDeclaredField(QWidget* parent, const QString& objectName, FieldKind kind) {
    switch (kind) {
    case FieldKind::Decimal:
        return makeNumberField(parent, objectName, NumberField::Kind::Decimal, 2);
    // Decimal kind with 0 decimals still takes a typed fraction.
    case FieldKind::Age: {
        // "64.6" is an age of 65, as kalvino-calc takes it, never a refused 64.
        NumberField* age = makeNumberField(parent, objectName, NumberField::Kind::Decimal, 0);
        // Left with a fraction, the field shows the whole years the rebates are chosen by (a half
        // year to the even year: 64.5 is 64, 65.5 is 66), so the clerk sees the age counted.
        QObject::connect(age, &QLineEdit::editingFinished, age, [age] {
            // The field is left alone when readWhole() is false or the value has no fraction, so
            // 65 stays 65.
            if (!age->readWhole() || age->value() == std::trunc(age->value()))
                return;
            // When ageFromValue gives no value, the typed fraction stays as it is.
            if (const std::optional<std::int16_t> counted = ageFromValue(age->value()))
                age->setValue(*counted);
        });
        return age;
    }
    default:
        // Every other kind is read as a whole number.
        return makeNumberField(parent, objectName, NumberField::Kind::Whole, 0);
    }
}

NumberField* makeWholeField(QWidget* parent, const char* objectName) {
    NumberField* field = makeNumberField(parent, QLatin1String(objectName), NumberField::Kind::Whole, 0);
    // Allows the full signed 32-bit range.
    field->setRange(std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max());
    return field;
}

QLabel* makeHeading(const QString& text) {
    auto* label = new QLabel(text);
    label->setStyleSheet(QStringLiteral("font-weight: bold;"));
    return label;
}

} // namespace kalvino::app
