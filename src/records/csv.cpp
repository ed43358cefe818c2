/*
 * Reads CSV text one row at a time and writes rows back. CsvScanner first tries plainRow, which
 * cuts a row holding no quote or lone carriage return straight out of the text. Otherwise nextRow
 * follows the row byte by byte, copying cells into one reused buffer and noting where each ends.
 * CsvRowSkipper follows a row across blocks without keeping it, carrying quote and carriage-return
 * state over block edges. CsvRowEnds uses it once a quote appears, and parseCsv copies each
 * scanned row into owned strings.
 */
#include "records/csv.hpp"

namespace kalvino::records {

CsvScanner::CsvScanner(std::string_view text, int firstLine) : text_(text), line_(firstLine) {}

void CsvScanner::endField() {
    ends_.push_back(buffer_.size());
}

// Only a row's first fault is kept; later faults leave error_ as it stands.
void CsvScanner::spoil(const char* reason) {
    if (error_.empty())
        error_ = reason;
}

bool CsvScanner::next() {
    // at_ is taken before reading, so rowStart_ covers any blank lines skipped ahead of the row.
    const std::size_t start = at_;
    if (!nextRow())
        return false;
    rowStart_ = start;
    return true;
}

bool CsvScanner::nextRow() {
    // Clearing buffer_ and cells_ ends the previous row's views, which is why cells stay valid
    // only until the following call.
    buffer_.clear();
    ends_.clear();
    cells_.clear();
    error_.clear();
    plain_ = {};
    if (plainRow())
        return true;
    bool quoted = false;     // inside a quoted field
    bool afterQuote = false; // a quoted field has closed: only a comma or the row's end may follow
    bool fieldSeen = false;  // the current row has content
    bool fieldOpen = false;  // the current field has content
    int quoteLine = 0;
    bool ended = false;
    // Views are made only after buffer_ stops growing, since an append could move its storage and
    // leave earlier views dangling.
    const auto finishCells = [&] {
        std::size_t start = 0;
        for (const std::size_t end : ends_) {
            cells_.emplace_back(buffer_.data() + start, end - start);
            start = end;
        }
    };
    const std::size_t size = text_.size();
    while (at_ < size && !ended) {
        const std::size_t i = at_++;
        const char c = text_[i];
        if (quoted) {
            if (c == '"') {
                // A doubled quote keeps one quote and consumes both, so "a""b" reads as a"b.
                if (at_ < size && text_[at_] == '"') {
                    buffer_ += '"';
                    ++at_;
                } else {
                    quoted = false;
                    afterQuote = true;
                }
            } else {
                if (c == '\n')
                    ++line_;
                buffer_ += c;
            }
            continue;
        }
        // rowLine_ is set on each character until the row has content, so a row after blank lines
        // gets its own line.
        if (!fieldSeen && ends_.empty())
            rowLine_ = line_;
        // A line feed or a lone carriage return ends a line; in a CRLF the carriage return is
        // skipped below and the line feed ends it, counting one line.
        if (c == '\n' || (c == '\r' && !(at_ < size && text_[at_] == '\n'))) {
            // A blank line ends no row: the next row starts on the following line.
            if (fieldSeen || !ends_.empty()) {
                endField();
                ended = true;
            }
            ++line_;
            afterQuote = false;
            fieldOpen = false;
            continue;
        }
        if (c == '\r')
            continue;
        // A spoilt row drops its remaining characters but still ends at its line end.
        if (!error_.empty())
            continue;
        fieldSeen = true;
        if (c == ',') {
            endField();
            afterQuote = false;
            fieldOpen = false;
        } else if (afterQuote) {
            spoil("a quoted field must end at a comma or the end of the line");
        } else if (c == '"') {
            if (fieldOpen) {
                spoil("a quote in the middle of a field (a field holding quotes must be quoted whole, "
                      "its quotes doubled)");
            } else {
                quoted = true;
                quoteLine = line_;
                fieldOpen = true;
            }
        } else {
            buffer_ += c;
            fieldOpen = true;
        }
    }
    if (ended) {
        finishCells();
        return true;
    }
    // at_ has reached the end here, so the next call returns false after this error row with no
    // cells.
    if (quoted) {
        // Everything from the open quote on is one unreadable row; the rows before it stand.
        endedInQuote_ = true;
        error_ = "unterminated quoted field starting on line " + std::to_string(quoteLine);
        buffer_.clear();
        ends_.clear();
        return true;
    }
    // The last row needs no line end to be returned.
    if (fieldSeen || !ends_.empty()) {
        endField();
        finishCells();
        return true;
    }
    return false;
}

bool CsvScanner::plainRow() {
    // A payroll's rows seldom hold a quote or a lone carriage return: such a row is cut at its
    // commas where it stands, with nothing copied.
    const std::size_t size = text_.size();
    while (at_ < size) {
        std::size_t end = at_;
        while (end < size && text_[end] != '\n' && text_[end] != '"' && text_[end] != '\r')
            ++end;
        std::size_t following = end;
        // A CRLF ends the row here too; a quote or lone carriage return returns with at_ at the
        // row's start, though blank lines already passed stay skipped and counted.
        if (end < size && text_[end] == '\n')
            following = end + 1;
        else if (end + 1 < size && text_[end] == '\r' && text_[end + 1] == '\n')
            following = end + 2;
        else if (end < size)
            return false; // a quote or a lone carriage return: the full reading
        if (end == at_) {
            // A blank line ends no row: the next row starts on the following line.
            if (end == size)
                return false;
            at_ = following;
            ++line_;
            continue;
        }
        rowLine_ = line_;
        // A final row without a line end leaves line_ as it is.
        if (end < size)
            ++line_;
        plain_ = text_.substr(at_, end - at_);
        // Every comma makes a cell, so "a,,b" gives a, an empty cell and b, and a trailing comma
        // gives an empty last cell.
        for (std::size_t start = 0;;) {
            const std::size_t comma = plain_.find(',', start);
            if (comma == std::string_view::npos) {
                cells_.push_back(plain_.substr(start));
                break;
            }
            cells_.push_back(plain_.substr(start, comma - start));
            start = comma + 1;
        }
        at_ = following;
        return true;
    }
    return false;
}

std::size_t CsvRowSkipper::feed(std::string_view block) {
    for (std::size_t i = 0; i < block.size(); ++i) {
        const char c = block[i];
        // The quote ending the last block is resolved now: a second quote doubles it, anything
        // else closes the field and is then read as usual.
        if (quotePending_) {
            quotePending_ = false;
            if (c == '"')
                continue; // a doubled quote inside the field
            quoted_ = false;
            afterQuote_ = true;
        }
        // A carriage return ending the last block: with content seen, a line feed now ends the row
        // one past it, anything else ends it before this character.
        if (crPending_) {
            crPending_ = false;
            ++lines_;
            if (seen_)
                return c == '\n' ? i + 1 : i;
            if (c == '\n')
                continue;
        }
        if (quoted_) {
            if (c == '"')
                quotePending_ = true;
            else if (c == '\n')
                ++lines_;
            continue;
        }
        if (c == '\r') {
            crPending_ = true;
            continue;
        }
        if (c == '\n') {
            ++lines_;
            if (seen_)
                return i + 1;
            continue;
        }
        // A spoilt row is still followed to its line end so the next row starts right.
        if (spoilt_)
            continue;
        seen_ = true;
        if (c == ',') {
            afterQuote_ = false;
            fieldOpen_ = false;
        } else if (afterQuote_ || (c == '"' && fieldOpen_)) {
            spoilt_ = true;
        } else if (c == '"') {
            quoted_ = true;
            fieldOpen_ = true;
        } else {
            fieldOpen_ = true;
        }
    }
    return std::string_view::npos;
}

// Without a quote since checked_, the last line end is found by scanning back; a carriage return
// as the last byte is not taken, as a line feed may follow in later text.
std::size_t CsvRowEnds::lastEnd(std::string_view text, std::size_t searched) {
    if (!quoted_) {
        if (text.find('"', checked_) == std::string_view::npos) {
            checked_ = text.size();
            // A line feed, or a carriage return with something other than a line feed after it.
            for (std::size_t k = text.size(); k > searched; --k) {
                const char c = text[k - 1];
                if (c == '\n' || (c == '\r' && k < text.size() && text[k] != '\n'))
                    return k;
            }
            return 0;
        }
        // Once a quote is seen every later call follows rows byte by byte, resuming at followed_.
        quoted_ = true;
    }
    while (followed_ < text.size()) {
        const std::size_t end = row_.feed(text.substr(followed_));
        if (end == std::string_view::npos) {
            followed_ = text.size();
            break;
        }
        followed_ += end;
        last_ = followed_;
        // Each ended row starts a fresh skipper for the next.
        row_ = CsvRowSkipper();
    }
    return last_;
}

std::vector<CsvRow> parseCsv(std::string_view text) {
    std::vector<CsvRow> rows;
    CsvScanner scanner(text);
    while (scanner.next()) {
        CsvRow row;
        row.line = scanner.line();
        // The cells are copied because the scanner's buffer is reused by the next row.
        row.cells.assign(scanner.cells().begin(), scanner.cells().end());
        row.error = scanner.error();
        rows.push_back(std::move(row));
    }
    return rows;
}

void appendCsvCell(std::string& out, std::string_view cell) {
    bool plain = true;
    for (const char c : cell)
        plain = plain && c != ',' && c != '"' && c != '\r' && c != '\n';
    if (plain) {
        out += cell;
        return;
    }
    // Quotes are doubled inside a quoted field, so say "x" is written as "say ""x""".
    out += '"';
    for (const char c : cell) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
}

std::string formatCsvRow(const std::vector<std::string>& cells) {
    std::string out;
    for (std::size_t k = 0; k < cells.size(); ++k) {
        if (k)
            out += ',';
        appendCsvCell(out, cells[k]);
    }
    out += '\n';
    return out;
}

} // namespace kalvino::records
