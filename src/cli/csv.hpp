#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kalvino::cli {

struct CsvRow {
    int line = 0; // line of the file on which the row starts
    std::vector<std::string> cells;
    std::string error; // why the row cannot be read (a stray quote); empty when it can
};

// RFC 4180: fields separated by commas, rows by CRLF or LF; a quoted field may hold commas,
// line breaks and doubled quotes. Blank lines are skipped. A quote inside an unquoted field, or
// text after a closing quote, spoils that row only (its `error`); an unterminated quote makes
// one last spoilt row of everything from its line on.
std::vector<CsvRow> parseCsv(std::string_view text);

// One row, each field quoted only when it needs to be, ended by "\n".
std::string formatCsvRow(const std::vector<std::string>& cells);

} // namespace kalvino::cli
