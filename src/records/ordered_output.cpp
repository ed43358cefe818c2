/*
 * Reads input into chunks on the calling thread, has a pool of workers compute them, and writes
 * each finished chunk in the order it was read. Chunks cycle between a free list and a FIFO of
 * in-flight chunks, so the oldest submitted chunk is always the next one waited on and written.
 * Writer adds report output, progress, cancellation and the summary to each written record. A
 * worker failure waits for every in-flight chunk and then rethrows, and the function returns the
 * count of rejected records.
 */
#include "records/ordered_output.hpp"

#include "records/batch_workers.hpp"
#include "records/record_result.hpp"

#include <deque>
#include <exception>
#include <ostream>
#include <vector>

namespace kalvino::records::batch {

namespace {

// Writes a computed chunk in input order on the calling thread: the reports of its good
// records, then its results, with progress after each record. False when the run is stopped.
class Writer {
public:
    Writer(const RunContext& context, std::ostream& out, ReportSink* reports, const BatchControl& control)
        : context_(context), out_(out), reports_(reports), control_(control) {}

    int rejected() const { return rejected_; }

    bool write(Chunk& chunk) {
        // With no progress, cancel hook or reports, the chunk's whole output goes out in one
        // write.
        if (!control_.progress && !control_.cancel && chunk.reports.empty()) {
            out_.write(chunk.out.data(), static_cast<std::streamsize>(chunk.out.size()));
            for (const RecordMark& m : chunk.records)
                count(chunk, m, m.ok);
            return true;
        }
        std::size_t start = 0;   // the record being written
        std::size_t written = 0; // output up to here is written
        // Writes the output between `written` and `upTo`, so each byte is written once across
        // flushes.
        const auto flush = [&](std::size_t upTo) {
            out_.write(chunk.out.data() + written, static_cast<std::streamsize>(upTo - written));
            written = upTo;
        };
        for (const RecordMark& m : chunk.records) {
            bool ok = m.ok;
            if (m.report >= 0 && reports_) {
                const PendingReport& pending = chunk.reports[static_cast<std::size_t>(m.report)];
                try {
                    reports_->write(pending.line, pending.report);
                } catch (const std::exception& e) {
                    // When a report fails, output up to this record is written and an error result
                    // takes its place. Setting `written` to m.end then skips the record's own
                    // computed text.
                    flush(start);
                    Result failed;
                    failed.error = atLine(pending.line, std::string("cannot write the report: ") + e.what());
                    std::string text;
                    if (context_.format == Format::Csv)
                        appendCsvResult(text, pending.cells, context_.header.size(), context_.calculator,
                                        failed);
                    else
                        appendJsonlResult(text, failed);
                    out_.write(text.data(), static_cast<std::streamsize>(text.size()));
                    written = m.end;
                    ok = false;
                }
            }
            start = m.end;
            count(chunk, m, ok);
            // Flushing before the callback means the reported count never runs ahead of written
            // output; done_ counts records across all chunks.
            if (control_.progress) {
                flush(start);
                control_.progress(++done_);
            }
            // A stop keeps output up to this record and drops the rest of the chunk.
            if (control_.cancelled()) {
                flush(start);
                return false;
            }
        }
        // Writes any output after the last flush, including the whole chunk when no flush happened
        // yet.
        flush(chunk.out.size());
        return true;
    }

private:
    // A written record counts as rejected, or adds its lines to the return.
    void count(const Chunk& chunk, const RecordMark& m, bool ok) {
        rejected_ += ok ? 0 : 1;
        if (!control_.summary)
            return;
        if (!ok)
            control_.summary->reject(m.line);
        else if (m.figures >= 0)
            control_.summary->add(chunk.figures[static_cast<std::size_t>(m.figures)], m.line);
    }

    const RunContext& context_;
    std::ostream& out_;
    ReportSink* reports_;
    const BatchControl& control_;
    int rejected_ = 0;
    std::size_t done_ = 0;
};

} // namespace

int runChunks(const RunContext& context, std::ostream& out, ReportSink* reports, const BatchControl& control,
              const std::function<bool(Chunk&)>& fill) {
    const unsigned jobs = std::max(1U, control.jobs);
    // Twice as many chunks as workers lets reading run ahead while earlier chunks compute. A
    // single job uses one chunk.
    std::vector<Chunk> chunks(jobs > 1 ? 2 * jobs : 1);
    std::vector<Chunk*> free;
    for (Chunk& c : chunks)
        free.push_back(&c);
    std::deque<Chunk*> inFlight;
    Writer writer(context, out, reports, control);
    Workers workers(context, jobs);
    bool more = true;
    bool started = false; // a chunk has been handed over
    // Waits for every in-flight chunk so no worker still uses chunk storage when the function
    // leaves.
    const auto drain = [&] {
        for (Chunk* c : inFlight) {
            workers.wait(*c);
            free.push_back(c);
        }
        inFlight.clear();
    };
    while (!control.cancelled()) {
        while (more && !free.empty()) {
            Chunk* c = free.back();
            free.pop_back();
            const bool first = inFlight.empty() && !started;
            more = fill(*c);
            // An empty chunk means the input gave no more text, so the chunk goes back to the pool
            // and reading pauses.
            if (c->text.empty()) {
                free.push_back(c);
                break;
            }
            inFlight.push_back(c);
            // Passes true only when the very first chunk is also the last.
            workers.submit(*c, first && !more);
            started = true;
        }
        if (inFlight.empty())
            break;
        // Waiting on the oldest chunk first keeps output in input order even when later chunks
        // finish sooner.
        Chunk* c = inFlight.front();
        inFlight.pop_front();
        workers.wait(*c);
        free.push_back(c);
        if (c->failure) {
            drain();
            std::rethrow_exception(c->failure);
        }
        if (!writer.write(*c))
            break;
    }
    drain();
    return writer.rejected();
}

} // namespace kalvino::records::batch
