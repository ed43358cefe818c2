/*
 * Turns one chunk's text into its output: for each record, a result line appended to chunk.out and
 * an entry in chunk.records with the output's end offset, whether it succeeded, its line, and
 * indexes into chunk.figures and chunk.reports. read() chooses CSV or JSON lines. Each path first
 * refuses a chunk that holds a refusal, refuses records longer than maxRecordBytes, and tries the
 * direct plan where the context has one. Anything else falls back to computeOne under guarded,
 * written through general(). The constructor prepares the direct path once per reader, and that
 * state is reused for every record.
 */
#include "records/chunk_reader.hpp"

#include "records/csv.hpp"
#include "records/writer.hpp"

#include <algorithm>
#include <cstring>

namespace kalvino::records::batch {

ChunkReader::ChunkReader(const RunContext& context) : context_(context) {
    if (context.direct) {
        run_ = context.direct->start(context.setup);
        results_.resize(context.direct->resultCount);
        // Each key of a JSON result line is copied as a block of a fixed size, which the
        // compiler lays out as a few moves instead of a call to copy the bytes.
        for (const std::string& key : context.jsonKeys) {
            // Zero-filled, so the bytes past the key are zero; writeResults copies the whole
            // 32-byte block and then moves on by size alone.
            KeyText text{};
            text.size = std::min(key.size(), text.bytes.size());
            std::memcpy(text.bytes.data(), key.data(), text.size);
            // A single key longer than 32 bytes makes every key go the plain way.
            long_ = long_ || key.size() > text.bytes.size();
            keyTexts_.push_back(text);
        }
        // The most a result line of figures takes.
        resultBytes_ = 32 + results_.size() * (kMaxFigureChars + sizeof(KeyText::bytes));
        for (const std::string& key : context.jsonKeys)
            resultBytes_ += key.size();
        // There is one slot for each key and one more for the object's start; -1 means no key has
        // followed yet.
        next_.assign(context.direct->keys.size() + 1, -1);
        nextInElement_ = next_;
        // listKey_ takes the index of a Records key; if several keys are Records, the last one
        // found is kept.
        for (std::size_t k = 0; k < context.direct->keys.size(); ++k)
            if (context.direct->keys[k].kind == DirectKind::Records)
                listKey_ = static_cast<int>(k);
        // The direct run fills figures_ only when the summary is wanted.
        if (context.summary)
            run_->figures = &figures_;
    }
}

void ChunkReader::read(Chunk& chunk) {
    // A result line is about twice its record (a CSV row is written again before its
    // results): room enough from the start.
    chunk.out.reserve((context_.format == Format::Csv ? 3 : 2) * chunk.text.size() + 4096);
    if (context_.format == Format::Csv)
        csv(chunk);
    else
        jsonl(chunk);
}

void ChunkReader::mark(Chunk& chunk, bool ok, int line, const ReturnFigures* figures) {
    // The offset is taken after the record's output is appended, so it marks where that output
    // ends.
    chunk.records.push_back({chunk.out.size(), ok, line});
    // Figures are kept only for a good record that has them, and only when a summary is wanted.
    if (ok && figures && context_.summary) {
        chunk.records.back().figures = static_cast<int>(chunk.figures.size());
        chunk.figures.push_back(*figures);
    }
}

// The general path's result, with the report it prints kept for the calling thread.
template <typename Cells> void ChunkReader::general(Chunk& chunk, int line, Result r, const Cells* cells) {
    text_.clear();
    if (context_.format == Format::Csv)
        appendCsvResult(text_, *cells, context_.header.size(), context_.calculator, r);
    else
        appendJsonlResult(text_, r);
    chunk.out.append(text_);
    mark(chunk, r.ok, line, r.outcome.figures ? &*r.outcome.figures : nullptr);
    // A report is kept only for a good record while reports are wanted; CSV cells are copied into
    // strings so that the pending report owns them.
    if (r.ok && context_.reports && r.outcome.report) {
        PendingReport pending{line, std::move(*r.outcome.report), {}};
        if (cells)
            pending.cells.assign(cells->begin(), cells->end());
        chunk.records.back().report = static_cast<int>(chunk.reports.size());
        chunk.reports.push_back(std::move(pending));
    }
}

// A record refused by its line before it is read (too long to read).
void ChunkReader::refuseAt(Chunk& chunk, int line, const std::string& why) {
    Result r;
    r.error = atLine(line, why);
    general(chunk, line, r, &noCells_);
}

// A record too long to read, in a chunk of its own: refused by its line.
bool ChunkReader::refuse(Chunk& chunk) {
    // A nonempty refusal means the chunk holds one record that is too long, refused at the chunk's
    // first line.
    if (chunk.refusal.empty())
        return false;
    refuseAt(chunk, chunk.firstLine, chunk.refusal);
    return true;
}

void ChunkReader::jsonl(Chunk& chunk) {
    if (refuse(chunk))
        return;
    const std::string_view text = chunk.text;
    const std::size_t room = chunk.room;
    int line = chunk.firstLine;
    // line goes up on every pass, blank lines included. A last line with no newline ends at the
    // text's size, and at then passes the end.
    for (std::size_t at = 0; at < text.size(); ++line) {
        const std::size_t newline = std::min(text.find('\n', at), text.size());
        const std::string_view record = text.substr(at, newline - at);
        at = newline + 1;
        // A blank or whitespace-only line writes no output and adds no record.
        if (record.find_first_not_of(" \t\r") == std::string_view::npos)
            continue;
        // A line that ended in the block that took it past the limit.
        if (record.size() > context_.maxRecordBytes) {
            refuseAt(chunk, line, context_.tooLong());
            continue;
        }
        // The room given to the parser is what lies from the record's start to the end of the
        // chunk's room: with room 100 and a 20-byte record at offset 10, at is 31 and 100 − 31 +
        // 21 = 90. If either direct step fails, nothing has been written, and the general path
        // reads the record.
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

void ChunkReader::csv(Chunk& chunk) {
    if (refuse(chunk))
        return;
    CsvScanner scanner(chunk.text, chunk.firstLine);
    const std::vector<std::string>& header = context_.header;
    // CSV takes the direct path only when the header's columns are mapped to the plan's keys.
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
            // A CSV result repeats the record's cells before its results: the row as it stands
            // where plain() has it, otherwise each cell written again by appendCsvCell. A direct
            // failure shrinks the output back to mark, so general() writes the whole line afresh.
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
            // The faults are checked in order: the scanner's error, then the header's fault, then
            // the field count. Only a well-formed row is checked for NUL bytes and built into an
            // object from header names to cell strings, where a repeated header name keeps the
            // later cell.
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
        // CSV passes its cells on, so a kept report holds them.
        general(chunk, line, r, &cells);
    }
}

} // namespace kalvino::records::batch
