#pragma once

#include "app/ui/CalculatorWindow.hpp"
#include "app/ui/DateField.hpp"
#include "app/ui/NumberField.hpp"
#include "app/ui/SetupPanel.hpp"
#include "engine/model/calculator_model.hpp"
#include "engine/tax/rules.hpp"
#include "records/model_calculator.hpp"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStackedWidget>
#include <string_view>
#include <vector>

namespace kalvino::app {

// A calculator window built from its calculator's declaration: one row per declared input, one
// figure per declared result, the setup panel of the settings it owns. Typing stores the value
// in the working copy at once; the figures change only when the window calculates. A window
// class adds only what its calculator does differently.
template <typename Inputs, typename Result> class DeclaredWindow : public CalculatorWindow {
public:
    using Model = CalculatorModel<Inputs, Result>;

    // A figure of a declared panel and its field.
    struct PanelFigure {
        const ResultField<Result>* declared;
        NumberField* field;
    };
    // How the window lays out the figures of each declared panel (the panel's place among them,
    // its figures in declared order); null: a row each, caption, unit and field.
    using PanelLayout = void (*)(QFrame* panel, std::size_t index, const std::vector<PanelFigure>& figures);

    DeclaredWindow(AppContext& context, const CalculatorEntry& entry, const Model& model,
                   QWidget* parent = nullptr, const PrintPanelOptions& printOptions = {},
                   PanelLayout panelLayout = nullptr)
        : CalculatorWindow(context, entry, parent, printOptions), model_(model),
          shared_(model.sharedInputs ? &model.sharedInputs(context.state) : nullptr),
          panelLayout_(panelLayout) {
        // A figure shown after an input's row follows that row; the rest stand with the figures.
        resultControls_.resize(model_.results.size(), nullptr);
        for (const InputField<Inputs>& f : model_.inputs) {
            inputControls_.push_back(addInput(f));
            for (std::size_t k = 0; k < model_.results.size(); ++k)
                if (const char* after = model_.results[k].afterInput;
                    after && std::string_view(after) == f.key)
                    resultControls_[k] = addResultAfter(model_.results[k], f);
        }
        for (std::size_t k = 0; k < model_.results.size(); ++k)
            if (!model_.results[k].afterInput)
                resultControls_[k] = addResult(model_.results[k]);
        layOutPanels();
        if (model_.settings)
            addSetupPanel(*model_.settings, settings_, 3);
        else
            cmdSettings->hide();
    }

    // Reads the settings, resets the inputs to their opening defaults and calculates. False when
    // the settings cannot be read: the clerk has been told, and the window must not open. Inputs
    // kept in the shared state are shown as kept, with their figures unchecked.
    bool open() override {
        if (Frame3 && !loadSettings())
            return false;
        in_ = shared_ ? *shared_ : model_.openingInputs();
        held_ = in_;
        showInputs(in_, false);
        if (shared_)
            showFigures();
        else
            calculate();
        return true;
    }

    // One calculation whole: the inputs as it read and settled them, the settings it used and
    // its figures. A print renders exactly this, never inputs typed since.
    struct Calculation {
        Inputs inputs{};
        Setup settings;
        Result result{};
    };

    const Setup& workingSettings() const { return settings_; }
    // The inputs as typed, and as the last calculation holds them.
    const Inputs& inputs() const { return in_; }
    const Inputs& heldInputs() const { return held_; }
    const Result& result() const { return result_; }
    const Calculation& lastCalculation() const { return calculation_; }

protected:
    bool calculate() override {
        if (model_.check)
            if (const Check refused = model_.check(in_)) {
                refuse(*refused);
                return false;
            }
        return showFigures();
    }

    // Computes what is typed and shows the figures; false when they are too large to show.
    bool showFigures() {
        const Result computed = model_.compute(in_, settings_);
        // The figures on screen stay those of the last calculation that worked, and nothing is
        // printed until one works again.
        tooLarge_ = finiteFigures(model_, computed);
        if (tooLarge_) {
            refuse(*tooLarge_);
            return false;
        }
        if (!hasFigures(computed))
            return true;
        result_ = computed;
        held_ = in_;
        if (model_.settle) {
            model_.settle(held_, result_);
            if (shared_)
                model_.settle(*shared_, result_);
        }
        calculation_ = {held_, settings_, result_};
        if (model_.showsSettledInputs)
            showInputs(held_, true);
        for (std::size_t k = 0; k < model_.results.size(); ++k) {
            const ResultField<Result>& f = model_.results[k];
            const double value = f.get(result_);
            // A whole-rand figure is rounded as the tax tables round, ties to even, unless it is
            // shown cut as its report prints it.
            if (resultControls_[k])
                resultControls_[k]->setValue(f.shownCut        ? Int(value)
                                             : f.decimals == 0 ? Round(value, 0)
                                                               : value);
        }
        return true;
    }

    // Settings saved in any window: the figures are computed again with them, unless the
    // inputs wait for a correction the next Calculate asks for.
    void settingsChanged() override {
        if (!model_.check || !model_.check(in_))
            showFigures();
    }

    void printReport() override {
        if (tooLarge_)
            refuse(*tooLarge_);
        else
            CalculatorWindow::printReport();
    }

    // A print calculates first: the record is that calculation's inputs beside its figures.
    ReportRecord reportRecord(const std::string& employee, ReportLanguage language) const override {
        return declaredReportRecord(model_, calculation_.inputs, calculation_.result, employee,
                                    model_.englishOnly ? ReportLanguage::English : language);
    }

    // A report file the inputs choose is that of the calculation printed.
    const char* reportFile(ReportLanguage language) const override {
        if (model_.reportFile)
            return model_.reportFile(calculation_.inputs);
        return CalculatorWindow::reportFile(language);
    }

    // The record holds the settings the window owns, then its inputs as typed, as kalvino-calc
    // reads them.
    void writeInputs(InputRecord& record) const override {
        if (model_.settings)
            writeSettings(record, *model_.settings, settings_);
        writeDeclaredInputs(record, model_.inputs, in_);
    }

    std::function<void()> readInputs(records::RecordReader& reader) override {
        const Setup setup =
            model_.settings ? records::readSettings(reader, settings_, *model_.settings) : settings_;
        // The shared state outlives the window: it never keeps inputs the check refuses.
        const Inputs in = shared_ ? records::readDeclaredInputs(reader, model_)
                                  : records::readOpeningInputs(reader, model_);
        return [this, setup, in] {
            if (Frame3)
                Frame3->load(setup);
            settings_ = setup;
            if (shared_)
                *shared_ = in;
            showInputs(in, false);
            // The fields may show fewer decimals than the record holds: the inputs keep them all.
            in_ = in;
            held_ = in;
        };
    }

    // The control of a declared input, by its key.
    QWidget* inputControl(const char* key) const {
        for (std::size_t k = 0; k < model_.inputs.size(); ++k)
            if (std::string_view(model_.inputs[k].key) == key)
                return inputControls_[k];
        return nullptr;
    }

    // The field of a declared figure, by its key; null for a figure the window does not show.
    NumberField* resultControl(const char* key) const {
        for (std::size_t k = 0; k < model_.results.size(); ++k)
            if (std::string_view(model_.results[k].key) == key)
                return resultControls_[k];
        return nullptr;
    }

    // The declared panels, in the order of their first figures, one shown at a time.
    QStackedWidget* panels() const { return panels_; }

    // The clerk has changed a declared input, and it is stored: by default nothing more.
    virtual void stored(const InputField<Inputs>& f) { (void)f; }

    // Shows a value in a declared input's field without storing it (a kept amount shown in whole
    // rand).
    void showOnly(const char* key, double value) {
        if (auto* number = qobject_cast<NumberField*>(inputControl(key))) {
            filling_ = true;
            number->setValue(value);
            filling_ = false;
        }
    }

    // Whether a calculation gave figures at all: one that gave none (a comparison with nothing
    // to compare) changes nothing on screen or in the inputs. By default always.
    virtual bool hasFigures(const Result& computed) const {
        (void)computed;
        return true;
    }

    // Keeps inputs that the window's own command changed (values brought from another window)
    // and shows those that changed, exactly as kept: a field's text stores nothing meanwhile.
    void keepShown(const Inputs& values) {
        filling_ = true;
        showInputs(values, true);
        filling_ = false;
        changeEveryCopy([&values](Inputs& in) { in = values; });
    }

    // Whether a value typed into a declared input is stored at once: by default always.
    virtual bool storesTyped(const InputField<Inputs>& f, double value) const {
        (void)f;
        (void)value;
        return true;
    }

    // Stores an entry its own rule has accepted (one that waits for the field to be left).
    void keep(const char* key, double value) {
        for (const InputField<Inputs>& f : model_.inputs)
            if (std::string_view(f.key) == key)
                changeEveryCopy([&f, value](Inputs& in) { f.set(in, value); });
    }

    // Changes the inputs as typed, as the last calculation holds them and as kept across
    // openings alike, so that none of the three is left behind.
    template <typename Change> void changeEveryCopy(Change change) {
        change(in_);
        change(held_);
        if (shared_)
            change(*shared_);
    }

    const Model& model_;
    Inputs* shared_; // where the inputs are kept across openings; null: in the window only
    Inputs in_{};
    Inputs held_{};
    Result result_{};
    Setup settings_;
    Calculation calculation_;

private:
    void store(const InputField<Inputs>& f, double value) {
        if (filling_ || !storesTyped(f, value))
            return;
        changeEveryCopy([&f, value](Inputs& in) { f.set(in, value); });
        stored(f);
    }

    void storeText(const InputField<Inputs>& f, const std::string& text) {
        if (filling_)
            return;
        changeEveryCopy([&f, &text](Inputs& in) { f.setText(in, text); });
    }

    QWidget* addInput(const InputField<Inputs>& f) {
        FormGrid& grid = gridOf(f);
        if (f.heading)
            grid.addSpanning(makeHeading(tr(f.heading)));
        const QString name = QString::fromLatin1(f.objectName);
        QWidget* control;
        if (f.pair) {
            control = addPair(f);
        } else if (f.kind == FieldKind::Flag && f.choice) {
            control = addChoice(f);
        } else if (f.kind == FieldKind::Flag) {
            // A flag of its own is a box across the row; only the box and its caption answer a
            // click, not the empty row beside them.
            auto* box = makeNamed<QCheckBox>(this, f.objectName, tr(f.label));
            box->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
            connect(box, &QCheckBox::toggled, this, [this, &f](bool ticked) { store(f, ticked ? 1 : 0); });
            QCheckBox* previous =
                inputControls_.empty() ? nullptr : qobject_cast<QCheckBox*>(inputControls_.back());
            if (f.besidePrevious && previous)
                putBeside(grid, previous, box);
            else
                grid.addSpanning(box);
            bindKey(f.key, box);
            return box;
        } else if (f.getText) {
            auto* text = new QLineEdit(this);
            text->setObjectName(name);
            text->setMaxLength(static_cast<int>(f.maxLength));
            connect(text, &QLineEdit::textChanged, this,
                    [this, &f](const QString& typed) { storeText(f, typed.toStdString()); });
            control = text;
        } else if (f.kind == FieldKind::Date) {
            auto* date = new DateField(this);
            date->setObjectName(name);
            date->setRange(static_cast<DayDate>(f.minimum), static_cast<DayDate>(f.maximum));
            connect(date, &DateField::dateChanged, this, [this, &f](DayDate d) { store(f, d); });
            connect(date, &DateField::rejected, this, [this, &f] {
                if (model_.dateRefusal)
                    refuse(model_.dateRefusal(f.key, in_));
            });
            watchDateField(date);
            control = date;
        } else {
            NumberField* number = makeDeclaredField(this, name, f.kind, f.minimum, f.maximum);
            if (f.enter)
                // A rule that weighs this field against another (wear and tear against lease
                // payments) waits until the field is left, not the first keystroke.
                connect(number, &QLineEdit::editingFinished, this, [this, &f, number] {
                    if (!filling_ && number->value() != f.get(in_))
                        enter(f, number);
                });
            else
                connect(number, &NumberField::valueChanged, this, [this, &f](double v) { store(f, v); });
            control = number;
        }
        addDeclaredRow(grid, tr(f.label), control, f.symbol ? tr(f.symbol) : QString(),
                       f.unit ? tr(f.unit) : QString());
        bindKey(f.key, control);
        return control;
    }

    // Two boxes side by side on the row of the first, from the left.
    void putBeside(FormGrid& grid, QCheckBox* first, QCheckBox* second) {
        QGridLayout* layout = grid.layout();
        int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
        layout->getItemPosition(layout->indexOf(first), &row, &column, &rowSpan, &columnSpan);
        layout->removeWidget(first);
        layout->addWidget(sideBySide(this, {first, second}), row, column, rowSpan, columnSpan);
    }

    FormGrid& gridOf(const InputField<Inputs>& f) { return f.amongResults ? results_ : inputs_; }

    // An entry its own rule takes: the rule stores what it takes; what it refuses goes back to
    // what it kept, ready to be typed over.
    void enter(const InputField<Inputs>& f, NumberField* field) {
        Inputs entered = in_;
        const Check refused = f.enter(entered, field->value());
        const double kept = f.get(entered);
        changeEveryCopy([&f, kept](Inputs& in) { f.set(in, kept); });
        if (refused) {
            field->setValue(kept);
            field->selectAll();
            refuse(*refused);
        }
    }

    // A flag asked as No or Yes: choosing either sets it; the figures wait for the next
    // calculation.
    QWidget* addChoice(const InputField<Inputs>& f) {
        auto* no = makeNamed<QRadioButton>(this, f.choice->noControl, tr(f.choice->noLabel));
        auto* yes = makeNamed<QRadioButton>(this, f.objectName, tr(f.choice->yesLabel));
        connect(yes, &QRadioButton::toggled, this, [this, &f](bool chosen) { store(f, chosen ? 1 : 0); });
        return sideBySide(this, {no, yes});
    }

    // The two boxes of a pair answer one question: ticking one unticks the other, unticking one
    // ticks the other. They set the flag only; the figures wait for the next calculation.
    QWidget* addPair(const InputField<Inputs>& f) {
        auto* first = makeNamed<QCheckBox>(this, f.pair->firstBox, tr(f.pair->firstLabel));
        auto* second = makeNamed<QCheckBox>(this, f.pair->secondBox, tr(f.pair->secondLabel));
        connect(first, &QCheckBox::clicked, this, [this, second, &f](bool ticked) {
            second->setChecked(!ticked);
            store(f, ticked ? 1 : 2);
        });
        connect(second, &QCheckBox::clicked, this, [this, first, &f](bool ticked) {
            first->setChecked(!ticked);
            store(f, ticked ? 2 : 1);
        });
        return sideBySide(this, {first, second});
    }

    NumberField* makeResult(const ResultField<Result>& f) {
        NumberField* field = f.typedOver
                                 ? makeWholeField(this, f.objectName)
                                 : makeResultField(this, QString::fromLatin1(f.objectName), f.decimals);
        // The figures read 0 until the first calculation.
        field->setValue(0);
        return field;
    }

    // A figure on a row of its own after the row of the input it follows, under its heading,
    // with its note below.
    NumberField* addResultAfter(const ResultField<Result>& f, const InputField<Inputs>& input) {
        if (!f.objectName)
            return nullptr;
        FormGrid& grid = gridOf(input);
        if (f.heading)
            grid.addSpanning(makeHeading(tr(f.heading)));
        NumberField* field = makeResult(f);
        grid.addRow(tr(f.label), field, QString::fromLatin1(f.unit));
        if (f.note) {
            auto* note = new QLabel(tr(f.note), this);
            note->setWordWrap(true);
            grid.addSpanning(note);
        }
        return field;
    }

    NumberField* addResult(const ResultField<Result>& f) {
        if (!f.objectName)
            return nullptr; // a figure of the record and the report only
        NumberField* field = makeResult(f);
        if (f.panel) {
            panelFigures(f.panel).push_back({&f, field});
        } else if (f.besideInput) {
            // An amount beside an input's row carries its own "R", as every amount does.
            auto* beside = new QWidget(this);
            auto* row = new QHBoxLayout(beside);
            row->setContentsMargins(0, 0, 0, 0);
            row->addWidget(new QLabel(QStringLiteral("R"), beside));
            field->setParent(beside);
            row->addWidget(field);
            inputs_.addBeside(inputControl(f.besideInput), beside);
        } else
            results_.addRow(tr(f.label), field, QString::fromLatin1(f.unit));
        return field;
    }

    std::vector<PanelFigure>& panelFigures(const char* panel) {
        for (auto& [name, figures] : panelFigures_)
            if (std::string_view(name) == panel)
                return figures;
        return panelFigures_.emplace_back(panel, std::vector<PanelFigure>{}).second;
    }

    // Each panel a frame of its own in the figures' column, stacked so that one shows at a time.
    void layOutPanels() {
        if (panelFigures_.empty())
            return;
        panels_ = new QStackedWidget(this);
        for (std::size_t k = 0; k < panelFigures_.size(); ++k) {
            const auto& [name, figures] = panelFigures_[k];
            auto* frame = new QFrame(this);
            frame->setObjectName(QLatin1String(name));
            if (panelLayout_) {
                panelLayout_(frame, k, figures);
            } else {
                auto* grid = new QGridLayout(frame);
                grid->setContentsMargins(0, 0, 0, 0);
                FormGrid rows(grid);
                for (const PanelFigure& p : figures) {
                    p.field->setParent(frame);
                    rows.addRow(tr(p.declared->label), p.field, QString::fromLatin1(p.declared->unit));
                }
                grid->setRowStretch(grid->rowCount(), 1);
            }
            panels_->addWidget(frame);
        }
        results_.addSpanning(panels_);
    }

    // Shows inputs in their fields; `changedOnly` leaves a field alone when it already holds the
    // value, so the clerk's own text stays as typed.
    void showInputs(const Inputs& values, bool changedOnly) {
        // Filling every field from kept inputs stores nothing: a field showing fewer decimals
        // than an input holds must not cut it.
        const bool filling = filling_;
        if (!changedOnly)
            filling_ = true;
        showEach(values, changedOnly);
        filling_ = filling;
    }

    void showEach(const Inputs& values, bool changedOnly) {
        for (std::size_t k = 0; k < model_.inputs.size(); ++k) {
            const InputField<Inputs>& f = model_.inputs[k];
            if (f.getText) {
                const std::string text = f.getText(values);
                if (!changedOnly || text != f.getText(in_))
                    static_cast<QLineEdit*>(inputControls_[k])->setText(QString::fromStdString(text));
                continue;
            }
            const double value = f.get(values);
            if (changedOnly && value == f.get(in_))
                continue;
            if (auto* date = qobject_cast<DateField*>(inputControls_[k])) {
                // Opening gives a date back its whole range, whatever narrowed it before.
                if (!changedOnly)
                    date->setRange(static_cast<DayDate>(f.minimum), static_cast<DayDate>(f.maximum));
                date->setDate(static_cast<DayDate>(value));
            } else if (auto* number = qobject_cast<NumberField*>(inputControls_[k]))
                number->setValue(value);
            else if (auto* box = qobject_cast<QCheckBox*>(inputControls_[k]))
                box->setChecked(value == 1);
            else if (f.pair)
                showPair(k, value);
            else if (f.choice)
                inputControls_[k]
                    ->findChild<QRadioButton*>(QLatin1String(value == 1 ? f.objectName : f.choice->noControl))
                    ->setChecked(true);
        }
    }

    // Not chosen yet (after "&Initialise All") leaves both boxes unticked.
    void showPair(std::size_t k, double flag) {
        const auto boxes = inputControls_[k]->findChildren<QCheckBox*>();
        for (QCheckBox* box : boxes)
            box->setChecked(box->objectName() == QLatin1String(flag == 1   ? model_.inputs[k].pair->firstBox
                                                               : flag == 2 ? model_.inputs[k].pair->secondBox
                                                                           : ""));
    }

    std::vector<QWidget*> inputControls_;
    std::vector<NumberField*> resultControls_;
    bool filling_ = false; // the fields are being filled from kept inputs
    PanelLayout panelLayout_;
    std::vector<std::pair<const char*, std::vector<PanelFigure>>> panelFigures_;
    QStackedWidget* panels_ = nullptr;
    Check tooLarge_; // the last calculation's figures could not be computed
};

} // namespace kalvino::app
