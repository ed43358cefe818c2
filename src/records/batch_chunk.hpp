#pragma once

// What the pieces of a batch run share: the run's settings, the chunks the input is cut into and
// what computing a chunk gives. Used only inside the records library.

#include "records/batch.hpp"
#include "records/direct.hpp"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kalvino::records::batch {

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

// The line ends in a piece of the input, counted in blocks of bytes too short to overflow a
// byte's count, which the compiler counts many bytes at a time.
inline int lineEnds(std::string_view text) {
    int count = 0;
    const char* p = text.data();
    for (std::size_t left = text.size(); left > 0;) {
        const std::size_t block = std::min<std::size_t>(left, 255);
        unsigned char ends = 0;
        for (std::size_t k = 0; k < block; ++k)
            ends = static_cast<unsigned char>(ends + (p[k] == '\n' ? 1 : 0));
        count += ends;
        p += block;
        left -= block;
    }
    return count;
}

} // namespace kalvino::records::batch
