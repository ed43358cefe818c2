/*
 * Saves, opens and copies a calculator window's inputs as one JSON record. inputRecord builds the
 * record from the calculator key, the window's choice keys, the window's own inputs from
 * writeInputs and an optional employee name. saveInputs writes that record as a single line, and
 * copyRecord puts it on the clipboard. openRecord parses text and checks the calculator and choice
 * keys, then reads the inputs through readInputs, which returns a step that applies them later.
 * That step, the name and a recalculation run only once the whole record has been read without
 * error. When reading fails, the registry is searched for another window that accepts the record,
 * so the message can name it.
 */
#include "app/ui/InputRecord.hpp"

#include "app/ui/CalculatorWindow.hpp"
#include "records/calculators.hpp"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QMenu>
#include <QSaveFile>

namespace kalvino::app {

// Dates become formatted text and YesNo a boolean. Ages, counts and flags become integers, and
// every other kind stays a double.
nlohmann::ordered_json declaredValue(FieldKind kind, double value) {
    switch (kind) {
    case FieldKind::Date:
        return formatDayDate(static_cast<DayDate>(value));
    case FieldKind::YesNo:
        return value != 0.0;
    case FieldKind::Age:
    case FieldKind::Count:
    case FieldKind::Flag:
        // The cast truncates toward zero, so 64.9 is written as 64.
        return static_cast<long long>(value);
    default:
        return value;
    }
}

// Each owned setting is read from the working setup. Yes/no settings are written as booleans, all
// others as numbers.
void writeSettings(InputRecord& record, const std::vector<const SettingField*>& owned, const Setup& working) {
    for (const SettingField* f : owned) {
        const double value = f->get(working);
        if (f->kind == SettingKind::YesNo)
            record[f->key] = value != 0.0;
        else
            record[f->key] = value;
    }
}

namespace {

constexpr const char* kSavedCalculations = "Saved calculations (*.json);;All files (*)";

} // namespace

void CalculatorWindow::addInputCommands() {
    cmdInputs = new QToolButton(this);
    cmdInputs->setObjectName(QStringLiteral("cmdInputs"));
    cmdInputs->setText(tr("Inputs"));
    cmdInputs->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(cmdInputs);
    // Each menu action gets its object name and runs with the window as its context object, so the
    // connection ends when the window is destroyed.
    auto item = [this, menu](const char* name, const QString& caption, auto run) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(QLatin1String(name));
        connect(action, &QAction::triggered, this, run);
    };
    item("mnuSaveInputs", tr("Save inputs…"), [this] {
        QString path = QFileDialog::getSaveFileName(this, tr("Save inputs"), {}, tr(kSavedCalculations));
        if (path.isEmpty())
            return;
        // A path with no dot anywhere gets ".json" appended; a path that has a dot is kept as
        // chosen.
        if (!path.contains(QLatin1Char('.')))
            path += QStringLiteral(".json");
        saveInputs(path);
    });
    item("mnuOpenInputs", tr("Open inputs…"), [this] {
        const QString path =
            QFileDialog::getOpenFileName(this, tr("Open inputs"), {}, tr(kSavedCalculations));
        // A cancelled dialog gives an empty path and nothing is opened.
        if (!path.isEmpty())
            openInputs(path);
    });
    item("mnuCopyRecord", tr("Copy as record"), [this] { copyRecord(); });
    cmdInputs->setMenu(menu);
    // Index 0 puts the Inputs button first in the command bar.
    commands_->insertWidget(0, cmdInputs);
}

bool CalculatorWindow::takesEmployee() const {
    // The name is read where the calculator prints and its panel asks for one.
    return entry_.report.table && fraPrint->nameEntry;
}

InputRecord CalculatorWindow::inputRecord() const {
    InputRecord record = InputRecord::object();
    // The file says which calculator it is of: kalvino-calc and the windows of another
    // calculator refuse it by name rather than read it as theirs.
    if (entry_.cliName)
        record["calculator"] = entry_.cliName;
    // Choice keys are written as strings so that openRecord and windowOfRecord find them as the
    // same strings.
    for (const auto& [key, value] : entry_.cliChoice)
        record[std::string(key)] = std::string(value);
    writeInputs(record);
    // An empty name is left out of the record.
    if (takesEmployee() && !fraPrint->employeeName().isEmpty())
        record["employee"] = fraPrint->employeeName().toStdString();
    return record;
}

bool CalculatorWindow::saveInputs(const QString& path) {
    // One line: the file is also a line of a batch file.
    const std::string line = inputRecord().dump() + '\n';
    // QSaveFile replaces the target only on commit, so a failed open, write or commit leaves any
    // existing file as it was and returns false.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(line.data(), static_cast<qint64>(line.size())) < 0 ||
        !file.commit()) {
        showError(tr("The inputs could not be saved to %1: %2").arg(path, file.errorString()),
                  tr("Kalvino 2012"), nullptr);
        return false;
    }
    return true;
}

bool CalculatorWindow::openInputs(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        showError(tr("%1 could not be opened: %2").arg(path, file.errorString()), tr("Kalvino 2012"),
                  nullptr);
        return false;
    }
    return openRecord(file.readAll().toStdString());
}

namespace {

// The window whose saved inputs a record is, when another window refuses it: the first
// calculator window whose own reading takes the record whole. Null when none does.
const CalculatorEntry* windowOfRecord(const nlohmann::json& record, const CalculatorEntry& refusing) {
    // Entries are tried in registry order, and the first one that takes the record wins.
    for (const CalculatorEntry& e : calculatorRegistry()) {
        if (&e == &refusing || !e.built || !e.cliName)
            continue;
        // Every choice key must be present as a string equal to the entry's value, so an entry
        // with no choice keys passes this test.
        bool picked = true;
        for (const auto& [key, value] : e.cliChoice)
            picked = picked && record.contains(std::string(key)) && record[std::string(key)].is_string() &&
                     record[std::string(key)].get<std::string>() == value;
        const records::Calculator* calculator = records::findCalculator(e.cliName);
        if (!picked || !calculator)
            continue;
        // A trial run checks the calculator key and computes with a default Setup. Any exception
        // means the record does not belong to this entry.
        try {
            records::RecordReader reader(record, records::RecordReader::Source::Json);
            records::checkCalculatorKey(reader, calculator->name);
            calculator->compute(reader, Setup{});
            return &e;
        } catch (const std::exception&) {
        }
    }
    return nullptr;
}

} // namespace

bool CalculatorWindow::openRecord(const std::string& text) {
    // Applying the inputs is held in show until every key has been read, so a rejected record
    // leaves the window unchanged.
    std::function<void()> show;
    std::string employee;
    nlohmann::json record;
    try {
        record = records::parseRecord(text);
        records::RecordReader reader(record, records::RecordReader::Source::Json);
        if (entry_.cliName)
            records::checkCalculatorKey(reader, entry_.cliName);
        // The keys that pick this calculator's window must pick this one.
        for (const auto& [key, value] : entry_.cliChoice) {
            const std::string k(key);
            // A missing choice key raises an error that names the value it must have.
            if (!reader.has(k))
                throw records::RecordError(k + ": required, \"" + std::string(value) + "\"");
            // Only the window's own value is allowed, so any other value is rejected.
            reader.choice(k, {std::string(value)}, std::string(value));
        }
        show = readInputs(reader);
        if (takesEmployee())
            employee = reader.text("employee", "", 50);
        // finish runs after all keys are read, and its errors still reach the catch before
        // anything is shown.
        reader.finish();
    } catch (const records::RecordError& e) {
        // Inputs saved from another window are named as such, not as a key this one misses.
        if (const CalculatorEntry* owner = record.is_object() ? windowOfRecord(record, entry_) : nullptr)
            showError(tr("The saved inputs cannot be opened here: they are the inputs of the \"%1\" "
                         "window, not of the \"%2\" window. Open them in that window.")
                          .arg(QString::fromUtf8(owner->caption), QString::fromUtf8(entry_.caption)),
                      tr("Kalvino 2012"), nullptr);
        else
            showError(tr("The saved inputs cannot be opened: %1").arg(QString::fromStdString(e.what())),
                      tr("Kalvino 2012"), nullptr);
        return false;
    }
    show();
    if (takesEmployee())
        fraPrint->nameEntry->setText(QString::fromStdString(employee));
    // Recalculates so the results match the opened inputs.
    runCalculate();
    return true;
}

void CalculatorWindow::copyRecord() const {
    // The clipboard gets the same record as a saved file, but without the trailing newline.
    QApplication::clipboard()->setText(QString::fromStdString(inputRecord().dump()));
}

} // namespace kalvino::app
