#pragma once

#include "app/ui/Form.hpp"
#include "app/ui/InputRecord.hpp"
#include "app/ui/NumberField.hpp"
#include "engine/model/calculator_model.hpp"

#include <QLineEdit>
#include <QObject>
#include <QString>
#include <vector>

namespace kalvino::app {

// A declared list's control name for one row: "numOtherDet(2)".
inline QString rowControlName(const char* objectName, std::size_t row) {
    return QStringLiteral("%1(%2)").arg(QLatin1String(objectName)).arg(row);
}

// The controls of a declared list's rows: one per field and row, named by the field's control
// and the row. Typing stores the value in the inputs at once; a field that follows another takes
// each value typed into that one, and the clerk may change it after.
template <typename Inputs> class ListRows {
public:
    ListRows(QWidget* parent, const ListField<Inputs>& list, Inputs& in) : list_(list) {
        for (std::size_t row = 0; row < list.rows; ++row)
            for (const ListItemField<Inputs>& f : list.fields)
                controls_.push_back(makeControl(parent, f, row, in));
        // Connected once every control of the row stands.
        for (std::size_t row = 0; row < list.rows; ++row)
            for (std::size_t k = 0; k < list.fields.size(); ++k)
                if (const ListItemField<Inputs>& f = list.fields[k]; f.follows)
                    for (std::size_t leader = 0; leader < list.fields.size(); ++leader)
                        if (list.fields[leader].key &&
                            std::string_view(list.fields[leader].key) == f.follows) {
                            auto* follower = static_cast<NumberField*>(control(k, row));
                            QObject::connect(static_cast<NumberField*>(control(leader, row)),
                                             &NumberField::valueChanged, follower,
                                             [follower](double v) { follower->setValue(v); });
                        }
    }

    QWidget* control(std::size_t field, std::size_t row) const {
        return controls_[row * list_.fields.size() + field];
    }

    // Shows every row of these inputs.
    void show(const Inputs& values) const {
        for (std::size_t row = 0; row < list_.rows; ++row)
            for (std::size_t k = 0; k < list_.fields.size(); ++k) {
                const ListItemField<Inputs>& f = list_.fields[k];
                if (f.getText)
                    static_cast<QLineEdit*>(control(k, row))
                        ->setText(QString::fromStdString(f.getText(values, row)));
                else
                    static_cast<NumberField*>(control(k, row))->setValue(f.get(values, row));
            }
    }

private:
    static QWidget* makeControl(QWidget* parent, const ListItemField<Inputs>& f, std::size_t row,
                                Inputs& in) {
        const QString name = rowControlName(f.objectName, row);
        if (f.getText) {
            auto* text = new QLineEdit(parent);
            text->setObjectName(name);
            if (f.maxLength)
                text->setMaxLength(static_cast<int>(f.maxLength));
            QObject::connect(text, &QLineEdit::textChanged, parent, [&f, &in, row](const QString& typed) {
                f.setText(in, row, typed.toStdString());
            });
            return text;
        }
        NumberField* number = makeDeclaredField(parent, name, f.kind);
        number->setRange(f.minimum, f.maximum);
        QObject::connect(number, &NumberField::valueChanged, parent,
                         [&f, &in, row](double v) { f.set(in, row, v); });
        return number;
    }

    const ListField<Inputs>& list_;
    std::vector<QWidget*> controls_;
};

// A declared list as a record holds it: each field with a key as one array of every row's value.
template <typename Inputs>
void writeList(InputRecord& record, const ListField<Inputs>& list, const Inputs& in) {
    for (const ListItemField<Inputs>& f : list.fields) {
        if (!f.key || !f.get)
            continue;
        InputRecord values = InputRecord::array();
        for (std::size_t row = 0; row < list.rows; ++row)
            values.push_back(declaredValue(f.kind, f.get(in, row)));
        record[f.key] = std::move(values);
    }
}

} // namespace kalvino::app
