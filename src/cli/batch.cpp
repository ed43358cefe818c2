#include "cli/batch.hpp"

#include "cli/csv.hpp"

#include <charconv>
#include <iostream>
#include <iterator>
#include <sstream>

namespace kalvino::cli {

namespace {

struct Result {
    bool ok = false;
    Outcome outcome;
    std::string error;
};

Result computeOne(const Calculator& calculator, RecordReader reader, const Setup& setup, ReportSink* reports,
                  int line) {
    Result r;
    try {
        r.outcome = calculator.compute(reader, setup);
    } catch (const RecordError& e) {
        r.error = e.what();
        return r;
    } catch (const std::exception& e) {
        r.error = std::string("cannot compute this record: ") + e.what();
        return r;
    }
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

int runJsonl(const Calculator& calculator, std::istream& in, std::ostream& out, const Setup& setup,
             ReportSink* reports) {
    int rejected = 0;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (line.find_first_not_of(" \t\r") == std::string::npos)
            continue;
        Result r;
        try {
            r = computeOne(calculator, RecordReader(nlohmann::json::parse(line), RecordReader::Source::Json),
                           setup, reports, number);
            if (!r.ok)
                r.error = "line " + std::to_string(number) + ": " + r.error;
        } catch (const nlohmann::json::exception&) {
            r.error = "line " + std::to_string(number) + ": not a readable JSON object";
        } catch (const RecordError& e) {
            r.error = "line " + std::to_string(number) + ": " + e.what();
        }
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
        out << object.dump() << '\n';
    }
    return rejected;
}

std::string cellOf(const Json& value) {
    if (value.is_number())
        return formatNumber(value.get<double>());
    if (value.is_boolean())
        return value.get<bool>() ? "true" : "false";
    if (value.is_string())
        return value.get<std::string>();
    return value.dump();
}

int runCsv(const Calculator& calculator, std::istream& in, std::ostream& out, const Setup& setup,
           ReportSink* reports) {
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::vector<CsvRow> rows;
    try {
        rows = parseCsv(text);
    } catch (const CsvError& e) {
        throw UsageError(std::string("cannot read the CSV input: ") + e.what());
    }
    if (rows.empty())
        return 0;
    const std::vector<std::string> header = rows.front().cells;
    std::vector<std::string> outHeader = header;
    for (const std::string& key : calculator.resultKeys)
        outHeader.push_back(key);
    outHeader.push_back("ok");
    outHeader.push_back("error");
    out << formatCsvRow(outHeader);

    int rejected = 0;
    for (std::size_t k = 1; k < rows.size(); ++k) {
        const CsvRow& row = rows[k];
        Result r;
        if (row.cells.size() != header.size()) {
            r.error = "line " + std::to_string(row.line) + ": " + std::to_string(row.cells.size()) +
                      " fields where the header has " + std::to_string(header.size());
        } else {
            nlohmann::json record = nlohmann::json::object();
            for (std::size_t c = 0; c < header.size(); ++c)
                record[header[c]] = row.cells[c];
            r = computeOne(calculator, RecordReader(record, RecordReader::Source::Csv), setup, reports,
                           row.line);
            if (!r.ok)
                r.error = "line " + std::to_string(row.line) + ": " + r.error;
        }
        std::vector<std::string> cells = row.cells;
        cells.resize(header.size());
        for (const std::string& key : calculator.resultKeys)
            cells.push_back(r.ok && r.outcome.results.contains(key) ? cellOf(r.outcome.results[key]) : "");
        cells.push_back(r.ok ? "true" : "false");
        std::string error = r.error;
        if (r.ok)
            for (const std::string& w : r.outcome.warnings)
                error += (error.empty() ? "warning: " : "; warning: ") + w;
        cells.push_back(error);
        out << formatCsvRow(cells);
        rejected += r.ok ? 0 : 1;
    }
    return rejected;
}

} // namespace

std::string formatNumber(double value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

int runBatch(const Calculator& calculator, std::istream& in, std::ostream& out, Format format,
             const Setup& setup, ReportSink* reports) {
    return format == Format::Csv ? runCsv(calculator, in, out, setup, reports)
                                 : runJsonl(calculator, in, out, setup, reports);
}

} // namespace kalvino::cli
