#pragma once

#include "cli/calculators.hpp"
#include "cli/report_sink.hpp"

#include <iosfwd>
#include <stdexcept>
#include <string>

namespace kalvino::cli {

enum class Format { Jsonl, Csv };

// The input as a whole cannot be read (a broken CSV file): a usage error, nothing computed.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Computes every record of `in` and writes one result per record to `out`, in input order. A
// rejected record never stops the others. With `reports`, each good record's report is written
// there too; a report that cannot be written rejects its record. Returns the number of
// rejected records.
int runBatch(const Calculator& calculator, std::istream& in, std::ostream& out, Format format,
             const Setup& setup, ReportSink* reports = nullptr);

// Shortest text that reads back to the same double.
std::string formatNumber(double value);

} // namespace kalvino::cli
