#include "records/input_chunks.hpp"

#include "records/csv.hpp"
#include "records/ordered_output.hpp"
#include "records/record_result.hpp"

#include <algorithm>
#include <istream>
#include <ostream>
#include <set>
#include <simdjson.h>
#include <string>
#include <string_view>

namespace kalvino::records::batch {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// About 1 000 monthly records: large enough that threads rarely meet, small enough that a
// payroll of a few thousand employees spreads over every core, and that the few chunks in
// flight stay in memory already touched (a fresh page costs more than the record on it).
constexpr std::size_t kChunkBytes = 128 * 1024;
constexpr std::size_t kFirstBlock = 4096;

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

} // namespace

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

} // namespace kalvino::records::batch
