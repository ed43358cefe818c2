#pragma once

// A record's result line written the general way: from the calculator's whole outcome, or its
// refusal, as JSON or as the CSV row's result columns.

#include "records/calculators.hpp"
#include "records/csv.hpp"
#include "records/record.hpp"

#include <exception>
#include <string>

namespace kalvino::records::batch {

struct Result {
    bool ok = false;
    Outcome outcome;
    std::string error;
};

// Reads and computes one record through the calculator's own reading; a refusal is the result.
Result computeOne(const Calculator& calculator, RecordReader reader, const Setup& setup);

// A message about the record at `line`.
std::string atLine(int line, const std::string& error);

// One record from its reading to its result: no fault of one record, of any kind, ends the run.
template <typename Read> Result guarded(int line, Read read) {
    Result r;
    try {
        r = read();
    } catch (const std::exception& e) {
        r = Result{};
        r.error = e.what();
    } catch (...) {
        r = Result{};
        r.error = "cannot compute this record";
    }
    if (!r.ok)
        r.error = atLine(line, r.error);
    return r;
}

void appendJsonlResult(std::string& out, const Result& r);
// A computed record's warnings as its JSON line lists them; nothing when there are none.
void appendJsonWarnings(std::string& out, const std::vector<std::string>& warnings);
// The CSV row's error cell of a computed record: its warnings, each marked as one.
std::string csvWarnings(const std::vector<std::string>& warnings);
void appendCsvValue(std::string& out, const Json& value);

// The input columns as read (as many as the header names), the result columns, `ok` and `error`.
template <typename Cells>
void appendCsvResult(std::string& out, const Cells& cells, std::size_t columns, const Calculator& calculator,
                     const Result& r) {
    for (std::size_t c = 0; c < columns; ++c) {
        if (c < cells.size())
            appendCsvCell(out, cells[c]);
        out += ',';
    }
    for (const std::string& key : calculator.resultKeys) {
        if (r.ok)
            if (const auto found = r.outcome.results.find(key); found != r.outcome.results.end())
                appendCsvValue(out, *found);
        out += ',';
    }
    out += r.ok ? "true," : "false,";
    appendCsvCell(out, r.ok ? csvWarnings(r.outcome.warnings) : r.error);
    out += '\n';
}

} // namespace kalvino::records::batch
