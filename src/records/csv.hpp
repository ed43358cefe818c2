#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kalvino::records {

struct CsvRow {
    int line = 0; // line of the file on which the row starts
    std::vector<std::string> cells;
    std::string error; // why the row cannot be read (a stray quote); empty when it can
};

// RFC 4180: fields separated by commas, rows by CRLF or LF; a quoted field may hold commas,
// line breaks and doubled quotes. Blank lines are skipped. A quote inside an unquoted field, or
// text after a closing quote, spoils that row only (its `error`); an unterminated quote makes
// one last spoilt row of everything from its line on.
//
// Reads one row at a time, its cells viewing a buffer of the scanner's own that the next row
// reuses: a payroll of any size is read without a string per cell.
class CsvScanner {
public:
    // `text` starts at the beginning of a row on line `firstLine`.
    explicit CsvScanner(std::string_view text, int firstLine = 1);

    // The next row, valid until the following call; false when the text is exhausted.
    bool next();
    int line() const { return rowLine_; }
    const std::vector<std::string_view>& cells() const { return cells_; }
    const std::string& error() const { return error_; }

    // Where the next row starts, and on which line.
    std::size_t position() const { return at_; }
    int nextLine() const { return line_; }
    // The text ended inside a quoted field (the row it opened is reported unterminated).
    bool endedInQuote() const { return endedInQuote_; }
    // Where the row last returned starts in the text (blank lines before it included).
    std::size_t rowStart() const { return rowStart_; }
    // The row as it stands in the text when it holds no quote (its cells joined by commas, as
    // they are written again); empty otherwise.
    std::string_view plain() const { return plain_; }

private:
    bool nextRow();
    bool plainRow();
    void endField();
    void spoil(const char* reason);

    std::string_view text_;
    std::size_t at_ = 0;
    std::size_t rowStart_ = 0;
    int line_ = 1;
    int rowLine_ = 0;
    std::string buffer_;            // the current row's cells, one after another
    std::vector<std::size_t> ends_; // where each cell ends in buffer_
    std::vector<std::string_view> cells_;
    std::string error_;
    std::string_view plain_;
    bool endedInQuote_ = false;
};

// Follows one row through text fed block by block, by CsvScanner's rules but keeping none of
// it: a row too long to read is passed over to where the next row starts.
class CsvRowSkipper {
public:
    // Where the row ends in `block` (just past its line end), or npos when it goes on past it.
    std::size_t feed(std::string_view block);
    // The line ends the row took, as CsvScanner counts them (a carriage return at the very end
    // of the input ends the row).
    int lines() const { return lines_ + (crPending_ ? 1 : 0); }

private:
    bool quoted_ = false;
    bool quotePending_ = false; // a quote ended the last block inside a quoted field
    bool crPending_ = false;    // a carriage return ended the last block outside quotes
    bool afterQuote_ = false;
    bool fieldOpen_ = false;
    bool seen_ = false; // the row has content (blank lines before it end nothing)
    bool spoilt_ = false;
    int lines_ = 0;
};

// Where the rows of CSV text end, the text read from a row's start and growing between calls,
// by CsvScanner's rules: a line break inside a quoted field ends no row. Text without a quote
// is cut at its last line end without being followed byte by byte; once a quote is seen every
// byte is followed once.
class CsvRowEnds {
public:
    // Just past the last row end in `text` (the text of the earlier calls and what has been
    // read since); 0 while no row has ended. `searched`: no line end before it ends a row
    // (the text up to there was looked at already).
    std::size_t lastEnd(std::string_view text, std::size_t searched);

private:
    std::size_t checked_ = 0; // no quote before this
    bool quoted_ = false;     // a quote was seen: every row end is followed
    std::size_t followed_ = 0;
    std::size_t last_ = 0;
    CsvRowSkipper row_;
};

std::vector<CsvRow> parseCsv(std::string_view text);

// One field, quoted only when it needs to be.
void appendCsvCell(std::string& out, std::string_view cell);
// One row of such fields, ended by "\n".
std::string formatCsvRow(const std::vector<std::string>& cells);

} // namespace kalvino::records
