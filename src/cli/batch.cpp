/*
 * Runs one calculator over a stream of records, JSON lines or CSV, and writes one output line per
 * record in input order. Each record passes through guarded, which catches any exception and
 * prefixes the line number, and then through computeOne, which computes, checks every result
 * figure with settleFigures and writes the optional report. runJsonl works line by line; runCsv
 * reads the whole input, parses it, and echoes the header and each row's cells ahead of the
 * results, ok and error. Both check for cancellation only between records and return the count of
 * rejected records.
 */
#include "cli/batch.hpp"

#include "cli/csv.hpp"

#include <charconv>
#include <cmath>
#include <iostream>
#include <iterator>
#include <set>
#include <sstream>
#include <string_view>

namespace kalvino::cli {

namespace {

// Stripped only at the very start of the input, so the first JSON line or the CSV header parses
// from its first real character.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// ok becomes true only after the computation and any report writing succeed; outcome is meaningful
// only then, and error only when ok is false.
struct Result {
    bool ok = false;
    Outcome outcome;
    std::string error;
};

// Every result figure is finite and no zero is negative, whatever the inputs: a figure that
// overflows rejects its record, naming the result.
void settleFigures(Json& value, const std::string& key) {
    if (value.is_number()) {
        const double v = value.get<double>();
        if (!std::isfinite(v))
            throw RecordError(key + ": the figures are too large to compute");
        // v == 0.0 also holds for -0.0, so a negative zero is written back as 0.0; integer JSON
        // numbers carry no sign on zero and are left alone.
        if (v == 0.0 && value.is_number_float())
            value = 0.0;
    } else if (value.is_array()) {
        for (Json& item : value)
            settleFigures(item, key);
    } else if (value.is_object()) {
        // Nested objects pass their own key down, so an overflow names the nearest enclosing
        // field, while array items keep their array's key.
        for (auto item : value.items())
            settleFigures(item.value(), item.key());
    }
}

// A RecordError message is kept as it stands, while any other exception gets a prefix. The report
// is written only after every figure is settled and only when the outcome carries one, and a
// failed write rejects the record even though its figures were computed.
Result computeOne(const Calculator& calculator, RecordReader reader, const Setup& setup, ReportSink* reports,
                  int line) {
    Result r;
    try {
        r.outcome = calculator.compute(reader, setup);
        for (auto item : r.outcome.results.items())
            settleFigures(item.value(), item.key());
    } catch (const RecordError& e) {
        r.error = e.what();
        return r;
    } catch (const std::exception& e) {
        r.error = std::string("cannot compute this record: ") + e.what();
        return r;
    }
    // reports is null when no report sink was given.
    if (reports && r.outcome.report) {
        try {
            reports->write(line, *r.outcome.report);
        } catch (const std::exception& e) {
            r.error = std::string("cannot write the report: ") + e.what();
            return r;
        }
    }
    r.ok = true;
    return r;
}

// One record from its reading to its result: no fault of one record, of any kind, ends the run.
template <typename Read> Result guarded(int line, Read read) {
    Result r;
    try {
        r = read();
    } catch (const std::exception& e) {
        // Reset so that nothing computed before the throw is reported.
        r = Result{};
        r.error = e.what();
    } catch (...) {
        r = Result{};
        r.error = "cannot compute this record";
    }
    if (!r.ok)
        r.error = "line " + std::to_string(line) + ": " + r.error;
    return r;
}

// A text as JSON: a byte that is not UTF-8 (a CSV cell, a name) is replaced, never fatal.
std::string jsonLine(const Json& object) {
    // Compact on one line and ending in a newline, so each record is one JSON line; non-ASCII
    // UTF-8 is kept as it is, and invalid bytes are replaced.
    return object.dump(-1, ' ', false, Json::error_handler_t::replace) + '\n';
}

int runJsonl(const Calculator& calculator, std::istream& in, std::ostream& out, const Setup& setup,
             ReportSink* reports, const BatchControl& control) {
    // number counts every physical line, blank ones too, so error line numbers match the file;
    // done counts only the records processed, for progress.
    int rejected = 0;
    std::string line;
    int number = 0;
    std::size_t done = 0;
    while (!control.cancelled() && std::getline(in, line)) {
        ++number;
        if (number == 1 && line.rfind(kByteOrderMark, 0) == 0)
            line.erase(0, kByteOrderMark.size());
        // A line holding only spaces, tabs or CRs gets no output and is not rejected, so the
        // output may have fewer lines than the input.
        if (line.find_first_not_of(" \t\r") == std::string::npos)
            continue;
        // Parsing runs inside the guarded lambda, so anything it throws rejects only this line.
        const Result r = guarded(number, [&] {
            return computeOne(calculator, RecordReader(parseRecord(line), RecordReader::Source::Json), setup,
                              reports, number);
        });
        // The object keeps insertion order: "ok" first, then results in the calculator's order,
        // then any warnings. A rejection holds only ok and error.
        Json object = Json::object();
        object["ok"] = r.ok;
        if (r.ok) {
            for (const auto& item : r.outcome.results.items())
                object[item.key()] = item.value();
            if (!r.outcome.warnings.empty())
                object["warnings"] = r.outcome.warnings;
        } else {
            object["error"] = r.error;
            ++rejected;
        }
        out << jsonLine(object);
        if (control.progress)
            control.progress(++done);
    }
    return rejected;
}

// Numbers use formatNumber, strings go out unquoted, and arrays or objects as compact JSON text.
std::string cellOf(const Json& value) {
    if (value.is_number())
        return formatNumber(value.get<double>());
    if (value.is_boolean())
        return value.get<bool>() ? "true" : "false";
    if (value.is_string())
        return value.get<std::string>();
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// The fault of a CSV header that every row shares: a key given twice.
std::string headerFault(const std::vector<std::string>& header) {
    std::set<std::string> seen;
    for (const std::string& key : header)
        if (!seen.insert(key).second)
            return keyName(key) + " given twice";
    return {};
}

int runCsv(const Calculator& calculator, std::istream& in, std::ostream& out, const Setup& setup,
           ReportSink* reports, const BatchControl& control) {
    // The whole input is read into memory because parseCsv works on one string.
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (text.rfind(kByteOrderMark, 0) == 0)
        text.erase(0, kByteOrderMark.size());
    const std::vector<CsvRow> rows = parseCsv(text);
    // Empty input writes not even a header and rejects nothing.
    if (rows.empty())
        return 0;
    // A broken header throws UsageError and ends the run, since every row depends on it.
    if (!rows.front().error.empty())
        throw UsageError("cannot read the CSV input: line " + std::to_string(rows.front().line) + ": " +
                         rows.front().error);
    const std::vector<std::string> header = rows.front().cells;
    // A repeated header key does not end the run; instead every data row is rejected with it, so
    // the output still has one line per row.
    const std::string shared = headerFault(header);
    std::vector<std::string> outHeader = header;
    for (const std::string& key : calculator.resultKeys)
        outHeader.push_back(key);
    outHeader.push_back("ok");
    outHeader.push_back("error");
    out << formatCsvRow(outHeader);

    int rejected = 0;
    // k starts at 1 to skip the header, so the progress figure is the count of data rows done.
    for (std::size_t k = 1; k < rows.size() && !control.cancelled(); ++k) {
        const CsvRow& row = rows[k];
        const Result r = guarded(row.line, [&] {
            // The row's own parse error comes first, then the header's, then a count mismatch; for
            // example 3 cells under a 4-key header give "3 fields where the header has 4". Only a
            // clean row is computed.
            Result fault;
            if (!row.error.empty())
                fault.error = row.error;
            else if (!shared.empty())
                fault.error = shared;
            else if (row.cells.size() != header.size())
                fault.error = std::to_string(row.cells.size()) + " fields where the header has " +
                              std::to_string(header.size());
            else {
                // The throw is caught by guarded and rejects only this row.
                for (const std::string& cell : row.cells)
                    if (cell.find('\0') != std::string::npos)
                        throw RecordError("the line holds a NUL character and cannot be read");
                nlohmann::json record = nlohmann::json::object();
                for (std::size_t c = 0; c < header.size(); ++c)
                    record[header[c]] = row.cells[c];
                return computeOne(calculator, RecordReader(record, RecordReader::Source::Csv), setup, reports,
                                  row.line);
            }
            return fault;
        });
        // Resized so columns line up: extra cells are dropped and missing ones left empty.
        std::vector<std::string> cells = row.cells;
        cells.resize(header.size());
        for (const std::string& key : calculator.resultKeys)
            cells.push_back(r.ok && r.outcome.results.contains(key) ? cellOf(r.outcome.results[key]) : "");
        cells.push_back(r.ok ? "true" : "false");
        std::string error = r.error;
        // Warnings go into the error column only on good rows; two give "warning: a; warning: b".
        if (r.ok)
            for (const std::string& w : r.outcome.warnings)
                error += (error.empty() ? "warning: " : "; warning: ") + w;
        cells.push_back(error);
        out << formatCsvRow(cells);
        rejected += r.ok ? 0 : 1;
        if (control.progress)
            control.progress(k);
    }
    return rejected;
}

} // namespace

// std::to_chars with no format gives the shortest text that reads back to the same double, for
// example 2.5 gives "2.5". 64 bytes is more than any such text needs.
std::string formatNumber(double value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// Any format other than Csv is read as JSON lines.
int runBatch(const Calculator& calculator, std::istream& in, std::ostream& out, Format format,
             const Setup& setup, ReportSink* reports, const BatchControl& control) {
    return format == Format::Csv ? runCsv(calculator, in, out, setup, reports, control)
                                 : runJsonl(calculator, in, out, setup, reports, control);
}

} // namespace kalvino::cli
