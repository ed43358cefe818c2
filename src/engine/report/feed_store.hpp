#pragma once

#include "engine/report/feed_tables.hpp"
#include "engine/report/report_record.hpp"
#include "engine/settings/settings_store.hpp"

#include <filesystem>
#include <string_view>
#include <vector>

namespace kalvino {

// Rivuvire.db, the report-feed file in the data directory: each window's print writes its
// record here and the report is laid out from what is read back. Opened per operation, never
// held open. A missing file is created with all nine tables, the single-row ones holding their
// row; an existing file that cannot be used is reported (StoreError naming the file and the
// reason) and left as it is.
//
// Only the fixed table definitions name tables and columns in SQL; values are always bound.
// A field or table that is not in the definitions, or a value of the wrong type, is a fault in
// the caller (std::invalid_argument) and nothing is written.
class ReportFeedStore {
public:
    explicit ReportFeedStore(std::filesystem::path file);

    const std::filesystem::path& file() const { return file_; }

    // Creates the file when it is missing; checks an existing one has the tables.
    void ensure() const;

    // Edits the one row of a single-row table: the fields given are assigned, every other field
    // keeps what the row held (a window that writes only some of them relies on that). Returns
    // the row as this edit left it, read before another program can write the table again: the
    // print lays out exactly that.
    std::vector<ReportRecord> editSingleRow(std::string_view table, const ReportRecord& fields) const;

    // Empties the table and adds one row per record, all in one transaction: afterwards the
    // table holds exactly these rows, or, on failure, exactly what it held before. Returns the
    // rows as stored, as editSingleRow does.
    std::vector<ReportRecord> replaceAllRows(std::string_view table,
                                             const std::vector<ReportRecord>& rows) const;

    // The rows in the order written (a single-row table: its one row), every field of the
    // table's definition with its defined type.
    std::vector<ReportRecord> readRows(std::string_view table) const;

private:
    std::filesystem::path file_;
};

} // namespace kalvino
