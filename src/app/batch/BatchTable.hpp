#pragma once

#include "records/batch.hpp"

#include <QAbstractTableModel>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kalvino::app {

// One record of a batch run as the table shows it: its cells kept in one text, so that a
// payroll of a hundred thousand rows stays small.
class BatchRow {
public:
    void add(std::string_view cell);
    std::size_t size() const { return ends_.size(); }
    std::string_view cell(std::size_t column) const;

    bool ok = false;

private:
    std::string text_;
    std::vector<std::uint32_t> ends_;
};

// The records of a run beside their results: the line each record stands on, the inputs (CSV:
// the columns of the file; JSONL: the record's text), the result keys, "ok" and "error".
struct BatchTable {
    std::vector<std::string> columns;  // the record's keys, and the results'
    std::vector<std::string> captions; // each column's caption in its calculator's window
    std::vector<BatchRow> rows;
    std::size_t errorColumn = 0;
    std::vector<bool> figureColumns; // the calculator's results, shown as the windows show them
};

// A result cell as the windows show a figure: two decimals, thousands apart ("6 876.67"); a cell
// that is not a number (true, a message) as it stands.
QString shownFigure(std::string_view cell);

// Lays out the input of a run beside the output runBatch wrote for it. A cancelled run gives the
// rows it computed.
BatchTable batchTable(const records::Calculator& calculator, records::Format format, const std::string& input,
                      const std::string& output);

// The table of a run for a view: rejected rows marked, with their message as the tip; sorting
// by a column orders its numbers as numbers.
class BatchTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    void setTable(BatchTable table);
    const BatchTable& table() const { return table_; }
    // The record shown in that row of the view.
    const BatchRow& row(int viewRow) const { return table_.rows[order_[static_cast<std::size_t>(viewRow)]]; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    void sort(int column, Qt::SortOrder order) override;

private:
    BatchTable table_;
    std::vector<std::size_t> order_;
};

} // namespace kalvino::app
