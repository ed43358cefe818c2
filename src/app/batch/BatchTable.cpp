/*
 * Turns the text a batch run read and the text it wrote into a table for the window, and serves
 * that table to Qt views. batchTable pairs input with output by format, JSONL line by line and CSV
 * row by row, then captions each column from the matching calculator window's field labels or the
 * setup fields, adding the key where two captions collide. Each BatchRow keeps its cells in one
 * string with end offsets. BatchTableModel owns the table and a permutation order_ of row indices:
 * setTable resets it to identity and sort rearranges only order_, never the rows.
 */
#include "app/batch/BatchTable.hpp"

#include "engine/car/car_allowance_model.hpp"
#include "engine/car/car_comparison_model.hpp"
#include "engine/car/company_car_fields.hpp"
#include "engine/house/company_house_model.hpp"
#include "engine/model/setup_fields.hpp"
#include "engine/package/package_model.hpp"
#include "engine/period/period_model.hpp"
#include "engine/tax/entry.hpp"
#include "records/csv.hpp"

#include <QBrush>
#include <QColor>
#include <algorithm>
#include <charconv>
#include <map>
#include <nlohmann/json.hpp>
#include <numeric>
#include <optional>

namespace kalvino::app {

// Cells are concatenated and ends_ records where each ends: add("12") then add("abc") gives
// "12abc" with ends {2, 5}, and cell(1) spans 2 to 5, giving "abc".
void BatchRow::add(std::string_view cell) {
    text_.append(cell);
    ends_.push_back(static_cast<std::uint32_t>(text_.size()));
}

std::string_view BatchRow::cell(std::size_t column) const {
    // A column past the row's cells reads as empty, so a short row shows blanks.
    if (column >= ends_.size())
        return {};
    const std::size_t begin = column == 0 ? 0 : ends_[column - 1];
    return std::string_view(text_).substr(begin, ends_[column] - begin);
}

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string_view withoutMark(std::string_view text) {
    return text.substr(0, kByteOrderMark.size()) == kByteOrderMark ? text.substr(kByteOrderMark.size())
                                                                   : text;
}

// Numbers go through records::formatNumber and strings lose their quotes; booleans, nulls, arrays
// and objects appear as compact JSON, with invalid UTF-8 replaced rather than thrown on.
std::string cellOf(const nlohmann::ordered_json& value) {
    if (value.is_number())
        return records::formatNumber(value.get<double>());
    if (value.is_string())
        return value.get<std::string>();
    return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// JSONL: each record that is not blank has one output line, in order.
BatchTable jsonlTable(const records::Calculator& calculator, std::string_view input,
                      std::string_view output) {
    BatchTable t;
    // Columns run: line, record, each result key, warnings, ok, error; only the result keys, from
    // column 2 on, are marked as figures.
    t.columns = {"line", "record"};
    t.columns.insert(t.columns.end(), calculator.resultKeys.begin(), calculator.resultKeys.end());
    t.columns.insert(t.columns.end(), {"warnings", "ok", "error"});
    t.errorColumn = t.columns.size() - 1;
    t.figureColumns.assign(t.columns.size(), false);
    std::fill_n(t.figureColumns.begin() + 2, calculator.resultKeys.size(), true);
    input = withoutMark(input);
    int number = 0;
    std::size_t at = 0;
    std::size_t out = 0;
    // Walks both texts in step, each non-blank input line taking the next output line; the walk
    // stops when either runs out, so input lines with no output get no row.
    while (at < input.size() && out < output.size()) {
        // A last line with no newline ends at the text's end, and at then passes the size, ending
        // the loop.
        const std::size_t end = std::min(input.find('\n', at), input.size());
        const std::string_view line = input.substr(at, end - at);
        at = end + 1;
        // Counted before the blank test, so numbers match the file: input "a\n\nb" gives rows
        // numbered 1 and 3.
        ++number;
        if (line.find_first_not_of(" \t\r") == std::string_view::npos)
            continue;
        const std::size_t outEnd = std::min(output.find('\n', out), output.size());
        const std::string_view result = output.substr(out, outEnd - out);
        out = outEnd + 1;
        // Parsed without exceptions: an unreadable output line becomes an empty object, so its row
        // shows blanks and counts as not ok.
        nlohmann::ordered_json object = nlohmann::ordered_json::parse(result, nullptr, false);
        if (!object.is_object())
            object = nlohmann::ordered_json::object();
        BatchRow row;
        row.ok = object.value("ok", false);
        row.add(std::to_string(number));
        // Trailing carriage returns are cut from the shown record.
        row.add(line.substr(0, line.find_last_not_of('\r') + 1));
        // Every column from 2 on, warnings, ok and error included, is looked up by its key.
        for (std::size_t c = 2; c < t.columns.size(); ++c) {
            const auto found = object.find(t.columns[c]);
            row.add(found == object.end() ? std::string() : cellOf(*found));
        }
        t.rows.push_back(std::move(row));
    }
    return t;
}

// CSV: the output repeats each row's input columns before its results; the input gives the line
// the row starts on.
BatchTable csvTable(const records::Calculator& calculator, std::string_view input, std::string_view output) {
    BatchTable t;
    const std::vector<records::CsvRow> in = records::parseCsv(withoutMark(input));
    const std::vector<records::CsvRow> out = records::parseCsv(output);
    // No output rows leaves a table with no columns.
    if (out.empty())
        return t;
    t.columns = {"line"};
    // Columns come from the output's header, after the added "line" column.
    t.columns.insert(t.columns.end(), out.front().cells.begin(), out.front().cells.end());
    t.errorColumn = t.columns.size() - 1;
    // The results follow the input's own columns, which may carry the same names.
    const std::size_t firstResult = 1 + (in.empty() ? 0 : in.front().cells.size());
    t.figureColumns.assign(t.columns.size(), false);
    for (std::size_t c = firstResult; c < t.columns.size(); ++c)
        t.figureColumns[c] = std::find(calculator.resultKeys.begin(), calculator.resultKeys.end(),
                                       t.columns[c]) != calculator.resultKeys.end();
    // The ok flag is the output's second-to-last cell, the error message its last.
    const std::size_t okColumn = out.front().cells.size() - 2;
    // Row 0 is the header; output row k takes its line from input row k, or 0 when the input has
    // fewer rows.
    for (std::size_t k = 1; k < out.size(); ++k) {
        BatchRow row;
        row.add(std::to_string(k < in.size() ? in[k].line : 0));
        for (const std::string& cell : out[k].cells)
            row.add(cell);
        // Only the exact text "true" counts as computed.
        row.ok = okColumn < out[k].cells.size() && out[k].cells[okColumn] == "true";
        t.rows.push_back(std::move(row));
    }
    return t;
}

// A caption as the window shows it: without its access key ("&&" is an ampersand shown), the
// blanks that aligned it, or the "R" that stood before its field.
std::string tidyCaption(std::string_view label) {
    std::string caption;
    for (std::size_t k = 0; k < label.size(); ++k) {
        if (label[k] == '\t')
            caption += ' '; // a caption laid over two columns in its window
        else if (label[k] != '&')
            caption += label[k];
        else if (k + 1 < label.size() && label[k + 1] == '&')
            caption += label[k++];
    }
    const auto last = caption.find_last_not_of(' ');
    caption.erase(last == std::string::npos ? 0 : last + 1);
    // Only longer than two characters, so a caption of just " R" is kept whole.
    if (caption.size() > 2 && caption.compare(caption.size() - 2, 2, " R") == 0)
        caption.erase(caption.find_last_not_of(' ', caption.size() - 2) + 1);
    return caption;
}

// Inputs are searched before results; fields without a label are skipped, and the first matching
// key wins.
template <typename Model> std::optional<std::string> labelIn(const Model& model, std::string_view key) {
    for (const auto& f : model.inputs)
        if (f.label && key == f.key)
            return tidyCaption(f.label);
    for (const auto& f : model.results)
        if (f.label && key == f.key)
            return tidyCaption(f.label);
    return std::nullopt;
}

// The caption a key's field carries in the calculator's window; the key itself where no window
// field holds it.
std::string columnCaption(std::string_view calculator, const std::string& key) {
    // Columns the batch adds itself, checked before any model so their captions always win.
    static const std::pair<std::string_view, std::string_view> kOwn[] = {
        {"line", "Line"},   {"record", "Record"},      {"warnings", "Warnings"},
        {"ok", "Computed"}, {"error", "Why rejected"}, {"employee", "Employee name"}};
    for (const auto& [k, caption] : kOwn)
        if (key == k)
            return std::string(caption);
    std::optional<std::string> label;
    // The package calculator is captioned from its forward monthly model; an unknown calculator
    // name falls through to the setup fields.
    if (calculator == "annual")
        label = labelIn(annualModel(), key);
    else if (calculator == "monthly")
        label = labelIn(monthlyModel(), key);
    else if (calculator == "weekly")
        label = labelIn(weeklyModel(), key);
    else if (calculator == "daily")
        label = labelIn(dailyModel(), key);
    else if (calculator == "package")
        label = labelIn(packageModel(PackageDirection::Forward, PackagePeriod::Monthly), key);
    else if (calculator == "company-house")
        label = labelIn(companyHouseModel(), key);
    else if (calculator == "travel")
        label = labelIn(carAllowanceModel(), key);
    else if (calculator == "car-comparison")
        label = labelIn(carComparisonModel(), key);
    else if (calculator == "company-car")
        label = labelIn(companyCarVehicleModel(), key);
    // Setup fields are consulted only when the model gave no label.
    if (!label)
        for (const SettingField& f : setupFields())
            if (key == f.key)
                label = tidyCaption(f.label);
    // An empty caption falls back to the key too.
    return label && !label->empty() ? *label : key;
}

// The whole text must be a number: "12.5" gives 12.5, while "12.5x", " 12" and "" give none.
std::optional<double> numberIn(std::string_view text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

} // namespace

BatchTable batchTable(const records::Calculator& calculator, records::Format format, const std::string& input,
                      const std::string& output) {
    BatchTable t = format == records::Format::Csv ? csvTable(calculator, input, output)
                                                  : jsonlTable(calculator, input, output);
    // Each column's caption comes from the calculator's name and the column's key.
    for (const std::string& key : t.columns)
        t.captions.push_back(columnCaption(calculator.name, key));
    // Two figures the window shows under different headings can share a caption ("Tax
    // commitment" with the company car and with the travel allowance): the key tells them apart.
    std::map<std::string, int> uses;
    // Counts each caption; a caption used more than once gets its key appended, unless it already
    // is the key, so keys x and y sharing "Tax" become "Tax (x)" and "Tax (y)".
    for (const std::string& caption : t.captions)
        ++uses[caption];
    for (std::size_t k = 0; k < t.captions.size(); ++k)
        if (uses[t.captions[k]] > 1 && t.captions[k] != t.columns[k])
            t.captions[k] += " (" + t.columns[k] + ")";
    return t;
}

// Numeric cells are shown through formatEntry with two decimals; anything else, empty cells
// included, is shown as written.
QString shownFigure(std::string_view cell) {
    const std::optional<double> value = numberIn(cell);
    if (!value)
        return QString::fromUtf8(cell.data(), static_cast<qsizetype>(cell.size()));
    return QString::fromStdString(formatEntry(*value, 2));
}

void BatchTableModel::setTable(BatchTable table) {
    // The order is rebuilt inside the reset, so no view sees an order_ sized for the previous
    // table.
    beginResetModel();
    table_ = std::move(table);
    order_.resize(table_.rows.size());
    std::iota(order_.begin(), order_.end(), std::size_t{0});
    endResetModel();
}

int BatchTableModel::rowCount(const QModelIndex& parent) const {
    // A flat table: any valid parent has no children.
    return parent.isValid() ? 0 : static_cast<int>(order_.size());
}

int BatchTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(table_.columns.size());
}

QVariant BatchTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    const BatchRow& r = row(index.row());
    switch (role) {
    case Qt::DisplayRole: {
        const auto column = static_cast<std::size_t>(index.column());
        const std::string_view cell = r.cell(column);
        // Figure columns are formatted; all others show their raw UTF-8.
        if (column < table_.figureColumns.size() && table_.figureColumns[column])
            return shownFigure(cell);
        return QString::fromUtf8(cell.data(), static_cast<qsizetype>(cell.size()));
    }
    case Qt::TextAlignmentRole: {
        const auto column = static_cast<std::size_t>(index.column());
        // Figures line up on their decimals, as in the windows.
        if (column < table_.figureColumns.size() && table_.figureColumns[column])
            return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    }
    case Qt::BackgroundRole:
        // A rejected record stands out; its message is in the error column and its tip.
        return r.ok ? QVariant() : QVariant(QBrush(QColor(255, 215, 215)));
    case Qt::ToolTipRole: {
        // A tip appears only on rejected rows, holding the error column's text.
        if (r.ok)
            return {};
        const std::string_view error = r.cell(table_.errorColumn);
        return QString::fromUtf8(error.data(), static_cast<qsizetype>(error.size()));
    }
    default:
        return {};
    }
}

QVariant BatchTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
        return {};
    // Row numbers follow view position, not the row's place in the table, so they stay 1, 2, 3
    // after sorting.
    if (orientation == Qt::Vertical)
        return role == Qt::DisplayRole ? QVariant(section + 1) : QVariant();
    const auto column = static_cast<std::size_t>(section);
    // The window's caption above the column, the record's key in its tip.
    if (role == Qt::ToolTipRole)
        return QString::fromStdString(table_.columns.at(column));
    return QString::fromStdString(column < table_.captions.size() ? table_.captions[column]
                                                                  : table_.columns.at(column));
}

void BatchTableModel::sort(int column, Qt::SortOrder order) {
    // An out-of-range column leaves the order unchanged.
    if (column < 0 || static_cast<std::size_t>(column) >= table_.columns.size())
        return;
    const auto c = static_cast<std::size_t>(column);
    // Numbers before texts, numbers by value; each key read once, however many the rows.
    struct Key {
        std::optional<double> number;
        std::string_view text;
    };
    // Keys are indexed by table row, and order_ restarts from identity, so each sort is
    // independent of the previous one and ties keep table order.
    std::vector<Key> keys(table_.rows.size());
    for (std::size_t k = 0; k < keys.size(); ++k) {
        keys[k].text = table_.rows[k].cell(c);
        keys[k].number = numberIn(keys[k].text);
    }
    const auto less = [&keys](std::size_t a, std::size_t b) {
        const Key& x = keys[a];
        const Key& y = keys[b];
        // Ascending, "10", "abc", "9" and "" give 9, 10, "", "abc": numbers by value first, then
        // texts compared bytewise.
        if (x.number && y.number)
            return *x.number < *y.number;
        if (x.number || y.number)
            return x.number.has_value();
        return x.text < y.text;
    };
    beginResetModel();
    std::iota(order_.begin(), order_.end(), std::size_t{0});
    if (order == Qt::AscendingOrder)
        std::stable_sort(order_.begin(), order_.end(), less);
    else
        std::stable_sort(order_.begin(), order_.end(),
                         [&less](std::size_t a, std::size_t b) { return less(b, a); });
    endResetModel();
}

} // namespace kalvino::app
