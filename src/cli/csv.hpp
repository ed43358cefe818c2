#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace kalvino::cli {

class CsvError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct CsvRow {
    int line = 0; // line of the file on which the row starts
    std::vector<std::string> cells;
};

// RFC 4180: fields separated by commas, rows by CRLF or LF; a quoted field may hold commas,
// line breaks and doubled quotes. Blank lines are skipped. An unterminated quote is an error.
std::vector<CsvRow> parseCsv(std::string_view text);

// One row, each field quoted only when it needs to be, ended by "\n".
std::string formatCsvRow(const std::vector<std::string>& cells);

} // namespace kalvino::cli
