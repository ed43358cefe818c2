#include "records/batch.hpp"

#include "engine/model/refusal.hpp"
#include "engine/tax/daydate.hpp"
#include "records/csv.hpp"
#include "records/writer.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <exception>
#include <iostream>
#include <mutex>
#include <set>
#include <simdjson.h>
#include <string_view>
#include <thread>

namespace kalvino::records {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// About 1 000 monthly records: large enough that threads rarely meet, small enough that a
// payroll of a few thousand employees spreads over every core, and that the few chunks in
// flight stay in memory already touched (a fresh page costs more than the record on it).
constexpr std::size_t kChunkBytes = 128 * 1024;
constexpr std::size_t kFirstBlock = 4096;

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
            throw RecordError(key + ": " + tooLarge(key).message);
        if (v == 0.0 && value.is_number_float())
            value = 0.0;
    } else if (value.is_array()) {
        for (Json& item : value)
            settleFigures(item, key);
    } else if (value.is_object()) {
        for (auto item : value.items())
            settleFigures(item.value(), item.key());
    }
}

Result computeOne(const Calculator& calculator, RecordReader reader, const Setup& setup) {
    Result r;
    try {
        checkCalculatorKey(reader, calculator.name);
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
    r.ok = true;
    return r;
}

std::string atLine(int line, const std::string& error) {
    return "line " + std::to_string(line) + ": " + error;
}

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

void appendJsonlResult(std::string& out, const Result& r) {
    out += r.ok ? "{\"ok\":true" : "{\"ok\":false";
    if (r.ok) {
        for (const auto& item : r.outcome.results.items()) {
            out += ',';
            appendJsonString(out, item.key());
            out += ':';
            appendJson(out, item.value());
        }
        if (!r.outcome.warnings.empty()) {
            out += ",\"warnings\":[";
            for (std::size_t k = 0; k < r.outcome.warnings.size(); ++k) {
                if (k)
                    out += ',';
                appendJsonString(out, r.outcome.warnings[k]);
            }
            out += ']';
        }
    } else {
        out += ",\"error\":";
        appendJsonString(out, r.error);
    }
    out += "}\n";
}

void appendCsvValue(std::string& out, const Json& value) {
    if (value.is_number()) {
        appendCsvNumber(out, value.get<double>());
    } else if (value.is_boolean()) {
        out += value.get<bool>() ? "true" : "false";
    } else if (value.is_string()) {
        appendCsvCell(out, value.get_ref<const std::string&>());
    } else {
        std::string json;
        appendJson(json, value);
        appendCsvCell(out, json);
    }
}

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
    std::string error = r.error;
    if (r.ok)
        for (const std::string& w : r.outcome.warnings)
            error += (error.empty() ? "warning: " : "; warning: ") + w;
    appendCsvCell(out, error);
    out += '\n';
}

// What a run shares between its threads, read only.
struct RunContext {
    const Calculator& calculator;
    const Setup& setup;
    Format format;
    bool reports;                      // good records print: the calling thread writes their reports
    bool summary;                      // good records add their lines to the employer's return
    std::size_t maxRecordBytes;        // a longer record is refused by its line
    const DirectPlan* direct;          // null: every record through the general reader
    std::vector<std::string> jsonKeys; // ,"tax": before each result of a JSON line
    // CSV: the header, the fault every row shares, and each column's key in the direct plan
    // (empty when the header holds a key the plan does not read: those rows take the general path).
    std::vector<std::string> header;
    std::string headerFault;
    std::vector<int> columnKeys;

    // What a record too long to read is told.
    std::string tooLong() const {
        const bool csv = format == Format::Csv;
        return std::string(csv ? "the row" : "the record") + " is longer than " +
               std::to_string(maxRecordBytes) + " bytes" + (csv ? " (a quote left open?)" : "") +
               "; it was not read";
    }
};

// Where a record's result ends in its chunk's output; `report` indexes the chunk's reports.
struct RecordMark {
    std::size_t end;
    bool ok;
    int line;
    int report = -1;
    int figures = -1; // its lines of the employer's return in the chunk's figures
};

// A good record's report, written by the calling thread in input order; the CSV cells to write
// the record again should its report fail.
struct PendingReport {
    int line;
    PrintedReport report;
    std::vector<std::string> cells;
};

// A chunk's lines or results in one buffer that keeps its room from chunk to chunk; a record's
// figures are written straight into it. Its room is never cleared beforehand: memory is
// touched only as the bytes fill it.
class ByteBuffer {
public:
    const char* data() const { return text_.get(); }
    std::size_t size() const { return size_; }
    std::size_t capacity() const { return capacity_; }
    void clear() { size_ = 0; }
    void reserve(std::size_t n) {
        if (capacity_ < n)
            regrow(n);
    }
    // Room for `n` more bytes; `grow` then takes what was written there.
    char* room(std::size_t n) {
        if (capacity_ - size_ < n)
            regrow(std::max(2 * capacity_, size_ + n));
        return text_.get() + size_;
    }
    void grow(const char* end) { size_ = static_cast<std::size_t>(end - text_.get()); }
    void append(std::string_view text) {
        if (text.empty())
            return; // an empty buffer has no room to point at yet
        std::memcpy(room(text.size()), text.data(), text.size());
        size_ += text.size();
    }
    void shrink(std::size_t size) { size_ = size; }
    // Drops the first `n` bytes, moving the rest to the front.
    void dropFront(std::size_t n) {
        if (n > 0 && n < size_)
            std::memmove(text_.get(), text_.get() + n, size_ - n);
        size_ -= std::min(n, size_);
    }

private:
    void regrow(std::size_t capacity) {
        auto larger = std::make_unique_for_overwrite<char[]>(capacity);
        if (size_ > 0)
            std::memcpy(larger.get(), text_.get(), size_);
        text_ = std::move(larger);
        capacity_ = capacity;
    }

    std::unique_ptr<char[]> text_;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

// A piece of the input, cut at the end of a line, and what computing it gave.
struct Chunk {
    ByteBuffer owned; // JSONL: the lines read, with room after them for the JSON reader
    std::string_view text;
    std::size_t room = 0; // JSONL: the bytes the JSON reader may read from the text's start
    int firstLine = 1;
    std::string refusal; // the chunk stands for one record too long to read, refused so

    ByteBuffer out;
    std::vector<RecordMark> records;
    std::vector<PendingReport> reports;
    std::vector<ReturnFigures> figures;
    std::exception_ptr failure;
    bool done = false;

    void clearResults() {
        out.clear();
        records.clear();
        reports.clear();
        figures.clear();
        failure = nullptr;
        done = false;
    }
};

// Whether the key that starts at `raw` in a JSON line (after its opening quote) is `name`, a
// key without escapes or quotes. The comparison stops at the first difference, which comes at
// the key's closing quote at the latest.
bool keyIs(const char* raw, std::string_view name) {
    for (std::size_t k = 0; k < name.size(); ++k)
        if (raw[k] != name[k])
            return false;
    return raw[name.size()] == '"';
}

// A text of more characters than its limit; bytes are never fewer than the characters they
// hold, so a short name needs no count.
bool tooLong(std::string_view text, std::size_t limit) {
    return text.size() > limit && characterCount(text) > limit;
}

// The line ends in a piece of the input, counted a block of bytes at a time.
int lineEnds(std::string_view text) {
    int count = 0;
    for (const char c : text)
        count += c == '\n' ? 1 : 0;
    return count;
}

// Computes chunks: one per thread, holding what it reuses from record to record.
class ChunkReader {
public:
    explicit ChunkReader(const RunContext& context) : context_(context) {
        if (context.direct) {
            run_ = context.direct->start(context.setup);
            results_.resize(context.direct->resultCount);
            // Each key of a JSON result line is copied as a block of a fixed size, which the
            // compiler lays out as a few moves instead of a call to copy the bytes.
            for (const std::string& key : context.jsonKeys) {
                KeyText text{};
                text.size = std::min(key.size(), text.bytes.size());
                std::memcpy(text.bytes.data(), key.data(), text.size);
                long_ = long_ || key.size() > text.bytes.size();
                keyTexts_.push_back(text);
            }
            // The most a result line of figures takes.
            resultBytes_ = 32 + results_.size() * (kMaxFigureChars + sizeof(KeyText::bytes));
            for (const std::string& key : context.jsonKeys)
                resultBytes_ += key.size();
            order_.assign(context.direct->keys.size(), -1);
            if (context.summary)
                run_->figures = &figures_;
        }
    }

    void read(Chunk& chunk) {
        // A result line is about twice its record (a CSV row is written again before its
        // results): room enough from the start.
        chunk.out.reserve((context_.format == Format::Csv ? 3 : 2) * chunk.text.size() + 4096);
        if (context_.format == Format::Csv)
            csv(chunk);
        else
            jsonl(chunk);
    }

private:
    void mark(Chunk& chunk, bool ok, int line, const ReturnFigures* figures) {
        chunk.records.push_back({chunk.out.size(), ok, line});
        if (ok && figures && context_.summary) {
            chunk.records.back().figures = static_cast<int>(chunk.figures.size());
            chunk.figures.push_back(*figures);
        }
    }

    // The general path's result, with the report it prints kept for the calling thread.
    template <typename Cells> void general(Chunk& chunk, int line, Result r, const Cells* cells) {
        text_.clear();
        if (context_.format == Format::Csv)
            appendCsvResult(text_, *cells, context_.header.size(), context_.calculator, r);
        else
            appendJsonlResult(text_, r);
        chunk.out.append(text_);
        mark(chunk, r.ok, line, r.outcome.figures ? &*r.outcome.figures : nullptr);
        if (r.ok && context_.reports && r.outcome.report) {
            PendingReport pending{line, std::move(*r.outcome.report), {}};
            if (cells)
                pending.cells.assign(cells->begin(), cells->end());
            chunk.records.back().report = static_cast<int>(chunk.reports.size());
            chunk.reports.push_back(std::move(pending));
        }
    }

    // A record refused by its line before it is read (too long to read).
    void refuseAt(Chunk& chunk, int line, const std::string& why) {
        Result r;
        r.error = atLine(line, why);
        general(chunk, line, r, &noCells_);
    }

    // A record too long to read, in a chunk of its own: refused by its line.
    bool refuse(Chunk& chunk) {
        if (chunk.refusal.empty())
            return false;
        refuseAt(chunk, chunk.firstLine, chunk.refusal);
        return true;
    }

    void jsonl(Chunk& chunk) {
        if (refuse(chunk))
            return;
        const std::string_view text = chunk.text;
        const std::size_t room = chunk.room;
        int line = chunk.firstLine;
        for (std::size_t at = 0; at < text.size(); ++line) {
            const std::size_t newline = std::min(text.find('\n', at), text.size());
            const std::string_view record = text.substr(at, newline - at);
            at = newline + 1;
            if (record.find_first_not_of(" \t\r") == std::string_view::npos)
                continue;
            // A line that ended in the block that took it past the limit.
            if (record.size() > context_.maxRecordBytes) {
                refuseAt(chunk, line, context_.tooLong());
                continue;
            }
            if (context_.direct && directJsonl(record, room - at + record.size() + 1) &&
                directResult(chunk, line))
                continue;
            const Result r = guarded(line, [&] {
                return computeOne(context_.calculator,
                                  RecordReader(parseRecord(std::string(record)), RecordReader::Source::Json),
                                  context_.setup);
            });
            general<std::vector<std::string>>(chunk, line, r, nullptr);
        }
    }

    // Reads a line straight into the declared keys' values. False for anything the general
    // reader must judge: a key it does not know or sees twice, a value of another type, a
    // nested value, a number beyond a double, a line that is not one JSON object (a NUL byte
    // included: JSON allows none unescaped). The reader picks the fastest instructions of the
    // processor it runs on.
    bool directJsonl(std::string_view line, std::size_t room) {
        using namespace simdjson;
        ondemand::document document;
        ondemand::object object;
        if (parser_.iterate(line.data(), line.size(), room).get(document) ||
            document.get_object().get(object))
            return false;
        const DirectPlan& plan = *context_.direct;
        values_.given = 0;
        std::uint64_t seen = 0;
        std::size_t position = 0;
        for (auto member : object) {
            ondemand::field field;
            if (std::move(member).get(field))
                return false;
            // A payroll's records give their keys in one order: the key of the last record at
            // this place is compared in the line as it stands before any lookup.
            int k = position < order_.size() ? order_[position] : -1;
            if (k < 0 || !keyIs(field.key().raw(), plan.keys[static_cast<std::size_t>(k)].name)) {
                std::string_view name;
                if (field.unescaped_key().get(name))
                    return false;
                k = plan.find(name);
                if (position < order_.size())
                    order_[position] = k;
            }
            ++position;
            if (k < 0 || (seen >> k) & 1U)
                return false;
            seen |= std::uint64_t{1} << k;
            ondemand::value value = field.value();
            ondemand::json_type type;
            if (value.type().get(type))
                return false;
            if (type == ondemand::json_type::null) {
                bool null = false;
                if (value.is_null().get(null) || !null)
                    return false;
                continue; // null stands for a missing key
            }
            double& out = values_.value[static_cast<std::size_t>(k)];
            switch (plan.keys[static_cast<std::size_t>(k)].kind) {
            case DirectKind::Date: {
                std::string_view text;
                if (type != ondemand::json_type::string || value.get_string().get(text))
                    return false;
                const auto day = parseDayDate(text);
                if (!day)
                    return false;
                out = *day;
                break;
            }
            case DirectKind::Text: {
                std::string_view text;
                if (type != ondemand::json_type::string || value.get_string().get(text) ||
                    tooLong(text, plan.keys[static_cast<std::size_t>(k)].maxLength))
                    return false;
                break;
            }
            case DirectKind::Choice: {
                std::string_view text;
                if (type != ondemand::json_type::string || value.get_string().get(text) ||
                    !readChoice(plan.keys[static_cast<std::size_t>(k)], text, out))
                    return false;
                break;
            }
            case DirectKind::YesNo: {
                bool yes = false;
                if (type != ondemand::json_type::boolean || value.get_bool().get(yes))
                    return false;
                out = yes ? 1.0 : 0.0;
                break;
            }
            default: {
                if (type != ondemand::json_type::number || !readJsonNumber(value.raw_json_token(), out))
                    return false;
            }
            }
            values_.given |= std::uint64_t{1} << k;
        }
        // Nothing may follow the object on its line: the reader stands past its last token.
        const char* after = nullptr;
        return document.current_location().get(after) == simdjson::OUT_OF_BOUNDS;
    }

    // Computes the values read; writes the JSON line or the CSV result columns.
    bool directResult(Chunk& chunk, int line) {
        if (!run_->compute(values_, results_.data()))
            return false;
        char* o = chunk.out.room(resultBytes_);
        const auto put = [&o](std::string_view text) {
            std::memcpy(o, text.data(), text.size());
            o += text.size();
        };
        if (context_.format == Format::Jsonl) {
            put("{\"ok\":true");
            for (std::size_t r = 0; r < results_.size(); ++r) {
                if (std::isnan(results_[r]))
                    continue;
                if (long_) {
                    put(context_.jsonKeys[r]);
                } else {
                    std::memcpy(o, keyTexts_[r].bytes.data(), keyTexts_[r].bytes.size());
                    o += keyTexts_[r].size;
                }
                o = writeResult(o, r, writeJsonNumber);
            }
            put("}\n");
        } else {
            for (std::size_t r = 0; r < results_.size(); ++r) {
                if (!std::isnan(results_[r]))
                    o = writeResult(o, r, writeCsvNumber);
                *o++ = ',';
            }
            put("true,\n");
        }
        chunk.out.grow(o);
        mark(chunk, true, line, &figures_);
        return true;
    }

    // A figure, a whole number, or true or false, as the result is.
    char* writeResult(char* o, std::size_t r, char* (*number)(char*, double)) const {
        if ((context_.direct->wholeResults >> r) & 1U)
            return std::to_chars(o, o + kMaxFigureChars, static_cast<long long>(results_[r])).ptr;
        if (!((context_.direct->booleanResults >> r) & 1U))
            return number(o, results_[r]);
        const std::string_view word = results_[r] != 0.0 ? "true" : "false";
        std::memcpy(o, word.data(), word.size());
        return o + word.size();
    }

    bool directCsv(const std::vector<std::string_view>& cells) {
        const DirectPlan& plan = *context_.direct;
        values_.given = 0;
        for (std::size_t c = 0; c < cells.size(); ++c) {
            const std::string_view cell = cells[c];
            if (cell.empty())
                continue; // an empty cell is a missing key
            if (std::memchr(cell.data(), '\0', cell.size()))
                return false;
            const auto k = static_cast<std::size_t>(context_.columnKeys[c]);
            double& out = values_.value[k];
            switch (plan.keys[k].kind) {
            case DirectKind::Date: {
                const auto day = parseDayDate(cell);
                if (!day)
                    return false;
                out = *day;
                break;
            }
            case DirectKind::Text:
                if (tooLong(cell, plan.keys[k].maxLength))
                    return false;
                break;
            case DirectKind::Choice:
                if (!readChoice(plan.keys[k], cell, out))
                    return false;
                break;
            case DirectKind::YesNo: {
                bool yes = false;
                if (!readCsvBoolean(cell, yes))
                    return false;
                out = yes ? 1.0 : 0.0;
                break;
            }
            default:
                if (!readCsvNumber(cell, out))
                    return false;
            }
            values_.given |= std::uint64_t{1} << k;
        }
        return true;
    }

    void csv(Chunk& chunk) {
        if (refuse(chunk))
            return;
        CsvScanner scanner(chunk.text, chunk.firstLine);
        const std::vector<std::string>& header = context_.header;
        const bool direct = context_.direct && !context_.columnKeys.empty();
        while (scanner.next()) {
            const std::vector<std::string_view>& cells = scanner.cells();
            const int line = scanner.line();
            if (scanner.position() - scanner.rowStart() > context_.maxRecordBytes) {
                refuseAt(chunk, line, context_.tooLong());
                continue;
            }
            const bool readable = scanner.error().empty() && cells.size() == header.size();
            if (direct && readable) {
                const std::size_t mark = chunk.out.size();
                if (!scanner.plain().empty()) {
                    chunk.out.append(scanner.plain());
                    chunk.out.append(",");
                } else {
                    text_.clear();
                    for (const std::string_view cell : cells) {
                        appendCsvCell(text_, cell);
                        text_ += ',';
                    }
                    chunk.out.append(text_);
                }
                if (directCsv(cells) && directResult(chunk, line))
                    continue;
                chunk.out.shrink(mark);
            }
            const Result r = guarded(line, [&] {
                Result fault;
                if (!scanner.error().empty())
                    fault.error = scanner.error();
                else if (!context_.headerFault.empty())
                    fault.error = context_.headerFault;
                else if (cells.size() != header.size())
                    fault.error = std::to_string(cells.size()) + " fields where the header has " +
                                  std::to_string(header.size());
                else {
                    for (const std::string_view cell : cells)
                        if (cell.find('\0') != std::string_view::npos)
                            throw RecordError("the line holds a NUL character and cannot be read");
                    nlohmann::json record = nlohmann::json::object();
                    for (std::size_t c = 0; c < header.size(); ++c)
                        record[header[c]] = std::string(cells[c]);
                    return computeOne(context_.calculator, RecordReader(record, RecordReader::Source::Csv),
                                      context_.setup);
                }
                return fault;
            });
            general(chunk, line, r, &cells);
        }
    }

    const RunContext& context_;
    simdjson::ondemand::parser parser_;
    std::unique_ptr<DirectRun> run_;
    DirectValues values_;
    std::vector<double> results_;
    std::size_t resultBytes_ = 0;
    struct KeyText {
        std::array<char, 32> bytes;
        std::size_t size;
    };
    std::vector<KeyText> keyTexts_;
    bool long_ = false;      // a key longer than its block: copied the plain way
    std::vector<int> order_; // the key at each place of the last record read
    std::string text_;       // a record's output written the general way
    const std::vector<std::string> noCells_;
    ReturnFigures figures_; // the return's lines of the record the direct run computed last
};

// The threads that compute chunks; none when the run has one job, whose chunks the calling
// thread computes as it hands them over. They start with the second chunk: a payroll that fits
// in one chunk is computed on the calling thread without waiting for threads to start.
class Workers {
public:
    Workers(const RunContext& context, unsigned jobs) : context_(context), jobs_(jobs), inline_(context) {}

    ~Workers() {
        {
            const std::lock_guard lock(mutex_);
            stopping_ = true;
            queue_.clear();
        }
        ready_.notify_all();
        for (std::thread& t : threads_)
            t.join();
    }

    // `alone`: the whole input is this one chunk.
    void submit(Chunk& chunk, bool alone) {
        chunk.clearResults();
        if (threads_.empty() && jobs_ > 1 && !alone)
            for (unsigned k = 0; k < jobs_; ++k)
                threads_.emplace_back([this] { work(context_); });
        if (threads_.empty()) {
            compute(inline_, chunk);
            chunk.done = true;
            return;
        }
        {
            const std::lock_guard lock(mutex_);
            queue_.push_back(&chunk);
        }
        ready_.notify_one();
    }

    void wait(Chunk& chunk) {
        std::unique_lock lock(mutex_);
        finished_.wait(lock, [&] { return chunk.done; });
    }

private:
    static void compute(ChunkReader& reader, Chunk& chunk) {
        try {
            reader.read(chunk);
        } catch (...) {
            chunk.failure = std::current_exception();
        }
    }

    void work(const RunContext& context) {
        ChunkReader reader(context);
        for (;;) {
            Chunk* chunk = nullptr;
            {
                std::unique_lock lock(mutex_);
                ready_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
                if (queue_.empty())
                    return;
                chunk = queue_.front();
                queue_.pop_front();
            }
            compute(reader, *chunk);
            {
                const std::lock_guard lock(mutex_);
                chunk->done = true;
            }
            finished_.notify_all();
        }
    }

    const RunContext& context_;
    unsigned jobs_;
    ChunkReader inline_;
    std::mutex mutex_;
    std::condition_variable ready_;
    std::condition_variable finished_;
    std::deque<Chunk*> queue_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

// Writes a computed chunk in input order on the calling thread: the reports of its good
// records, then its results, with progress after each record. False when the run is stopped.
class Writer {
public:
    Writer(const RunContext& context, std::ostream& out, ReportSink* reports, const BatchControl& control)
        : context_(context), out_(out), reports_(reports), control_(control) {}

    int rejected() const { return rejected_; }

    bool write(Chunk& chunk) {
        if (!control_.progress && !control_.cancel && chunk.reports.empty()) {
            out_.write(chunk.out.data(), static_cast<std::streamsize>(chunk.out.size()));
            for (const RecordMark& m : chunk.records)
                count(chunk, m, m.ok);
            return true;
        }
        std::size_t start = 0;   // the record being written
        std::size_t written = 0; // output up to here is written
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
            if (control_.progress) {
                flush(start);
                control_.progress(++done_);
            }
            if (control_.cancelled()) {
                flush(start);
                return false;
            }
        }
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

// Hands out the input chunk by chunk, computes up to two chunks a thread ahead and writes them
// in input order. `fill` cuts the next chunk at a record's end (false: none left).
template <typename Fill>
int runChunks(const RunContext& context, std::ostream& out, ReportSink* reports, const BatchControl& control,
              Fill fill) {
    const unsigned jobs = std::max(1U, control.jobs);
    std::vector<Chunk> chunks(jobs > 1 ? 2 * jobs : 1);
    std::vector<Chunk*> free;
    for (Chunk& c : chunks)
        free.push_back(&c);
    std::deque<Chunk*> inFlight;
    Writer writer(context, out, reports, control);
    Workers workers(context, jobs);
    bool more = true;
    bool started = false; // a chunk has been handed over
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
            if (c->text.empty()) {
                free.push_back(c);
                break;
            }
            inFlight.push_back(c);
            workers.submit(*c, first && !more);
            started = true;
        }
        if (inFlight.empty())
            break;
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

std::vector<std::string> jsonKeys(const Calculator& calculator) {
    std::vector<std::string> keys;
    for (const std::string& key : calculator.resultKeys) {
        std::string text = ",";
        appendJsonString(text, key);
        keys.push_back(text + ':');
    }
    return keys;
}

int runJsonl(const RunContext& context, std::istream& in, std::ostream& out, ReportSink* reports,
             const BatchControl& control) {
    const std::size_t chunkBytes = control.chunkBytes ? control.chunkBytes : kChunkBytes;
    std::string carry; // the start of a line the last read cut
    int line = 1;
    bool first = true;
    bool longLineNext = false; // the input's last line, still to be refused as too long
    // Reads on past the end of a line too long to be a record, keeping what follows it; false
    // when the input ends first.
    const auto skipLine = [&] {
        std::string block(std::max(chunkBytes, kFirstBlock), '\0');
        for (;;) {
            in.read(block.data(), static_cast<std::streamsize>(block.size()));
            const auto got = static_cast<std::size_t>(in.gcount());
            if (const std::size_t end = std::string_view(block.data(), got).find('\n');
                end != std::string_view::npos) {
                carry.assign(block.data() + end + 1, got - end - 1);
                return got == block.size() || !carry.empty();
            }
            if (got < block.size())
                return false;
        }
    };
    // A chunk that stands for one line too long to read: the workers refuse it by its number.
    const auto refuseLine = [&](Chunk& chunk, bool more) {
        ByteBuffer& buffer = chunk.owned;
        buffer.clear();
        buffer.append("\n");
        buffer.room(simdjson::SIMDJSON_PADDING);
        chunk.text = std::string_view(buffer.data(), 1);
        chunk.room = buffer.capacity();
        chunk.refusal = context.tooLong();
        chunk.firstLine = line++;
        first = false;
        return more;
    };
    const auto fill = [&](Chunk& chunk) {
        chunk.refusal.clear();
        if (longLineNext) {
            longLineNext = false;
            return refuseLine(chunk, false);
        }
        // The JSON reader reads ahead of a line's end in blocks: room for it always stays
        // after the text.
        ByteBuffer& buffer = chunk.owned;
        buffer.clear();
        buffer.append(carry);
        carry.clear();
        // Read in blocks growing from a few kilobytes, so that a short payroll (the batch
        // window's) takes little room, then cut after the last whole line.
        std::size_t block = std::min(chunkBytes, kFirstBlock);
        std::size_t searched = 0; // no line ends before this
        bool more = true;
        for (;; block = std::min(2 * block, std::max(chunkBytes, kFirstBlock))) {
            char* at = buffer.room(block + simdjson::SIMDJSON_PADDING);
            in.read(at, static_cast<std::streamsize>(block));
            const auto got = static_cast<std::size_t>(in.gcount());
            buffer.grow(at + got);
            if (got < block) {
                more = false;
                break;
            }
            if (buffer.size() < chunkBytes)
                continue;
            const std::size_t length = buffer.size();
            if (const std::size_t end =
                    std::string_view(buffer.data() + searched, length - searched).rfind('\n');
                end != std::string_view::npos) {
                carry.assign(buffer.data() + searched + end + 1, length - (searched + end + 1));
                buffer.shrink(searched + end + 1);
                break;
            }
            searched = length;
            // The buffer holds the start of one line only: past the limit it is no record, and
            // it is never held whole.
            if (length > context.maxRecordBytes)
                return refuseLine(chunk, skipLine());
        }
        // The input's last line, without a line end after it, may be too long as well: the
        // lines before it go now, and it is refused with the next chunk.
        if (!more) {
            const std::string_view read(buffer.data(), buffer.size());
            const std::size_t lastEnd = read.rfind('\n');
            const std::size_t tail = read.size() - (lastEnd == std::string_view::npos ? 0 : lastEnd + 1);
            if (tail > context.maxRecordBytes) {
                if (lastEnd == std::string_view::npos)
                    return refuseLine(chunk, false);
                buffer.shrink(lastEnd + 1);
                longLineNext = true;
                more = true;
            }
        }
        buffer.room(simdjson::SIMDJSON_PADDING);
        const std::size_t length = buffer.size();
        const std::string_view text(buffer.data(), length);
        std::size_t skip = 0;
        if (first && text.starts_with(kByteOrderMark))
            skip = kByteOrderMark.size();
        first = false;
        chunk.text = text.substr(skip);
        chunk.room = buffer.capacity() - skip;
        chunk.firstLine = line;
        line += lineEnds(chunk.text);
        return more;
    };
    return runChunks(context, out, reports, control, fill);
}

// Reads up to `n` more bytes into `buffer`; false when the input has ended.
bool readMore(std::istream& in, ByteBuffer& buffer, std::size_t n) {
    char* at = buffer.room(n);
    in.read(at, static_cast<std::streamsize>(n));
    const auto got = static_cast<std::size_t>(in.gcount());
    buffer.grow(at + got);
    return got == n;
}

// The lines a piece of CSV holds, as the scanner counts them: its line feeds, unless a lone
// carriage return (old Mac line ends) is among them, which counts only outside quotes.
int csvLines(std::string_view text) {
    for (std::size_t r = text.find('\r'); r != std::string_view::npos; r = text.find('\r', r + 1))
        if (r + 1 == text.size() || text[r + 1] != '\n') {
            CsvScanner scanner(text, 0);
            while (scanner.next()) {
            }
            return scanner.nextLine();
        }
    return lineEnds(text);
}

int runCsv(RunContext& context, std::istream& in, std::ostream& out, ReportSink* reports,
           const BatchControl& control) {
    // The input is read a chunk at a time, never whole: what is read and not yet handed over
    // waits in `carry`.
    const std::size_t chunkBytes = control.chunkBytes ? control.chunkBytes : kChunkBytes;
    ByteBuffer carry;
    std::size_t from = 0; // what `carry` holds before this is handed over
    bool more = true;     // the input has more to read
    const auto waiting = [&] { return std::string_view(carry.data() + from, carry.size() - from); };
    const auto readOn = [&](std::size_t n) {
        carry.dropFront(from);
        from = 0;
        more = more && readMore(in, carry, n);
    };

    // The header: read until its row is whole.
    CsvScanner headerRow({});
    for (std::size_t block = kFirstBlock;; block *= 2) {
        readOn(block);
        std::string_view read = waiting();
        if (read.starts_with(kByteOrderMark))
            read.remove_prefix(kByteOrderMark.size());
        headerRow = CsvScanner(read);
        const bool row = headerRow.next();
        if (!more && !row)
            return 0;
        if (row && (!more || (!headerRow.endedInQuote() && headerRow.position() < read.size()))) {
            from = carry.size() - (read.size() - headerRow.position());
            break;
        }
        if (read.size() > context.maxRecordBytes)
            throw UsageError("cannot read the CSV input: its header is longer than " +
                             std::to_string(context.maxRecordBytes) + " bytes");
    }
    if (!headerRow.error().empty())
        throw UsageError("cannot read the CSV input: " + atLine(headerRow.line(), headerRow.error()));
    context.header.assign(headerRow.cells().begin(), headerRow.cells().end());
    std::set<std::string> seen;
    for (const std::string& key : context.header)
        if (!seen.insert(key).second) {
            context.headerFault = keyName(key) + " given twice";
            break;
        }
    if (context.direct && context.headerFault.empty()) {
        for (const std::string& key : context.header)
            context.columnKeys.push_back(context.direct->find(key));
        if (std::find(context.columnKeys.begin(), context.columnKeys.end(), -1) != context.columnKeys.end())
            context.columnKeys.clear();
    }
    std::vector<std::string> outHeader = context.header;
    for (const std::string& key : context.calculator.resultKeys)
        outHeader.push_back(key);
    outHeader.push_back("ok");
    outHeader.push_back("error");
    const std::string headerText = formatCsvRow(outHeader);
    out.write(headerText.data(), static_cast<std::streamsize>(headerText.size()));

    // Rows are cut where they end, a line break in a quoted field being no row's end, so that a
    // chunk always starts at a row's start; a row longer than the longest record is refused by
    // its line and passed over without being held whole.
    int line = headerRow.nextLine();
    const auto hand = [&](Chunk& chunk, std::size_t size) {
        ByteBuffer& buffer = chunk.owned;
        buffer.clear();
        buffer.append(waiting().substr(0, size));
        from += size;
        chunk.text = std::string_view(buffer.data(), buffer.size());
        chunk.firstLine = line;
        line += csvLines(chunk.text);
    };
    // A chunk that stands for the row at the start of `carry`, too long to read: passed over to
    // its end, then refused by its line.
    const auto skipRow = [&](Chunk& chunk) {
        CsvRowSkipper skipper;
        for (;;) {
            const std::size_t end = skipper.feed(waiting());
            if (end != std::string_view::npos) {
                from += end;
                break;
            }
            from = carry.size();
            if (!more)
                break;
            readOn(std::max(chunkBytes, kFirstBlock));
        }
        static constexpr std::string_view kStandIn = "\n";
        chunk.text = kStandIn;
        chunk.refusal = context.tooLong();
        chunk.firstLine = line;
        line += skipper.lines();
        return more || !waiting().empty();
    };
    const auto fill = [&](Chunk& chunk) {
        chunk.refusal.clear();
        const std::size_t want = chunkBytes;
        CsvRowEnds rows;
        std::size_t searched = 0; // no line end before this ends a row
        std::size_t block = std::min(want, kFirstBlock);
        for (; more; block = std::min(2 * block, std::max(want, kFirstBlock))) {
            if (const std::string_view read = waiting(); read.size() >= want) {
                if (const std::size_t end = rows.lastEnd(read, searched)) {
                    hand(chunk, end);
                    return true;
                }
                searched = read.size() > 0 ? read.size() - 1 : 0;
                if (read.size() > context.maxRecordBytes)
                    return skipRow(chunk);
            }
            readOn(block);
        }
        hand(chunk, waiting().size());
        return false;
    };
    return runChunks(context, out, reports, control, fill);
}

} // namespace

std::string formatNumber(double value) {
    std::string text;
    appendCsvNumber(text, value);
    return text;
}

int runBatch(const Calculator& calculator, std::istream& in, std::ostream& out, Format format,
             const Setup& setup, ReportSink* reports, const BatchControl& control) {
    if (control.summary && !calculator.employerReturn)
        throw UsageError("the " + calculator.name +
                         " calculator adds up no employer's return; use annual, monthly, weekly or daily");
    RunContext context{calculator,
                       setup,
                       format,
                       reports != nullptr,
                       control.summary != nullptr,
                       control.maxRecordBytes,
                       nullptr,
                       jsonKeys(calculator),
                       {},
                       {},
                       {}};
    // A good record's report needs its whole outcome: such a run reads every record in full.
    if (control.directReading && !reports)
        context.direct = calculator.direct.get();
    return format == Format::Csv ? runCsv(context, in, out, reports, control)
                                 : runJsonl(context, in, out, reports, control);
}

} // namespace kalvino::records
