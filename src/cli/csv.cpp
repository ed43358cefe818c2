/*
 * Reads and writes CSV text. CsvScanner walks the text one row per next() call, copying each
 * field's characters into one buffer and noting where each field ends, then cuts the row's cells
 * from that buffer. parseCsv copies each row, with its starting line and any error, into a CsvRow.
 * A row with an error still comes back as a row, so callers can reject it by its line and keep the
 * rows around it. appendCsvCell and formatCsvRow write the other way, quoting only the cells that
 * need it.
 */
#include "cli/csv.hpp"

namespace kalvino::cli {

CsvScanner::CsvScanner(std::string_view text, int firstLine) : text_(text), line_(firstLine) {}

// Field k spans ends_[k-1] to ends_[k] in buffer_; for example a,bc gives the buffer "abc" with
// ends 1 and 3.
void CsvScanner::endField() {
    ends_.push_back(buffer_.size());
}

// Only the first reason for a row is kept.
void CsvScanner::spoil(const char* reason) {
    if (error_.empty())
        error_ = reason;
}

// Returns false only when the text holds no further row; a row with an error still returns true.
bool CsvScanner::next() {
    buffer_.clear();
    ends_.clear();
    cells_.clear();
    error_.clear();
    bool quoted = false;     // inside a quoted field
    bool afterQuote = false; // a quoted field has closed: only a comma or the row's end may follow
    bool fieldSeen = false;  // the current row has content
    bool fieldOpen = false;  // the current field has content
    int quoteLine = 0;
    bool ended = false;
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
        // Inside quotes a doubled quote yields one quote, commas are plain text, and newlines stay
        // in the field but still advance line_, so later rows keep their true line numbers.
        if (quoted) {
            if (c == '"') {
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
        // The row's line is taken at its first character outside quotes, so blank lines before it
        // are not counted as its start.
        if (!fieldSeen && ends_.empty())
            rowLine_ = line_;
        // A line ends at LF or at a lone CR. The CR of a CRLF is skipped below, so CRLF counts as
        // one line.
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
        // Once the row has an error, its remaining characters are skipped up to the line end, so
        // the next row starts where it should.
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
            // For example ab"c is refused, while "ab""c" reads as ab"c.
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
    if (quoted) {
        // Everything from the open quote on is one unreadable row; the rows before it stand.
        endedInQuote_ = true;
        error_ = "unterminated quoted field starting on line " + std::to_string(quoteLine);
        buffer_.clear();
        ends_.clear();
        return true;
    }
    // A last row with no line end is still returned.
    if (fieldSeen || !ends_.empty()) {
        endField();
        finishCells();
        return true;
    }
    return false;
}

std::vector<CsvRow> parseCsv(std::string_view text) {
    std::vector<CsvRow> rows;
    CsvScanner scanner(text);
    while (scanner.next()) {
        CsvRow row;
        row.line = scanner.line();
        row.cells.assign(scanner.cells().begin(), scanner.cells().end());
        row.error = scanner.error();
        rows.push_back(std::move(row));
    }
    return rows;
}

// A cell is quoted only if it holds a comma, quote, CR or LF, with its quotes doubled: say "x"
// becomes "say ""x""".
void appendCsvCell(std::string& out, std::string_view cell) {
    if (cell.find_first_of(",\"\r\n") == std::string_view::npos) {
        out += cell;
        return;
    }
    out += '"';
    for (const char c : cell) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
}

// Each row ends with LF alone.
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

} // namespace kalvino::cli
