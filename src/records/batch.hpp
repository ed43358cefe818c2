#pragma once

#include "records/calculators.hpp"
#include "records/report_sink.hpp"

#include <atomic>
#include <cstddef>
#include <functional>
#include <iosfwd>
#include <stdexcept>
#include <string>

namespace kalvino::records {

enum class Format { Jsonl, Csv };

// The input as a whole cannot be read (a broken CSV file): a usage error, nothing computed.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// How a run is driven: by kalvino-calc with its threads, or by the batch window, which shows
// progress and lets the clerk stop a long payroll.
// The longest JSONL line or CSV row read as a record: room for the company car's longest list,
// 32 767 vehicles with every key given (about 450 bytes each); a longer one is refused by its
// line number without being held whole, and the run goes on.
inline constexpr std::size_t kMaxRecordBytes = std::size_t{32} << 20;

struct BatchControl {
    unsigned jobs = 1;
    // Called with the number of records done so far, from the thread that called runBatch.
    std::function<void(std::size_t done)> progress;
    // Set from any thread to stop: the records done so far are written, no later one (records
    // of the piece being written may have been read and computed ahead, never written).
    const std::atomic<bool>* cancel = nullptr;

    // The size of the pieces the input is cut into, each computed whole by one thread (records
    // never straddle two); 0: a size fit for a payroll of any length.
    std::size_t chunkBytes = 0;
    // The longest record read (kMaxRecordBytes; a test sets a small one).
    std::size_t maxRecordBytes = kMaxRecordBytes;
    // False: every record goes through the general record reader, as the hand-read calculators'
    // records do (to compare the two; the results are the same).
    bool directReading = true;

    // Adds up the employer's return of the records as they are written: each good record's lines,
    // each rejected record's line number; null: none is added up. The calculator must fill one.
    EmployerReturn* summary = nullptr;

    bool cancelled() const { return cancel && cancel->load(std::memory_order_relaxed); }
};

// Computes every record of `in` and writes one result per record to `out`, in input order,
// with `control.jobs` threads; the output is the same, byte for byte, whatever their number. A
// rejected record never stops the others. With `reports`, each good record's report is written
// there too; a report that cannot be written rejects its record. Returns the number of
// rejected records.
int runBatch(const Calculator& calculator, std::istream& in, std::ostream& out, Format format,
             const Setup& setup, ReportSink* reports = nullptr, const BatchControl& control = {});

// Shortest text that reads back to the same double.
std::string formatNumber(double value);

} // namespace kalvino::records
