#include "cli/csv.hpp"

namespace kalvino::cli {

std::vector<CsvRow> parseCsv(std::string_view text) {
    std::vector<CsvRow> rows;
    CsvRow row;
    std::string field;
    bool quoted = false;     // inside a quoted field
    bool afterQuote = false; // a quoted field has closed: only a comma or the row's end may follow
    bool fieldSeen = false;  // the current row has content
    bool fieldOpen = false;  // the current field has content
    int line = 1;
    row.line = 1;
    auto endField = [&] {
        row.cells.push_back(std::move(field));
        field.clear();
        afterQuote = false;
        fieldOpen = false;
    };
    auto endRow = [&] {
        if (fieldSeen || !row.cells.empty()) {
            endField();
            rows.push_back(std::move(row));
        }
        row = CsvRow{};
        field.clear();
        fieldSeen = false;
        afterQuote = false;
        fieldOpen = false;
    };
    // A stray quote spoils its row only: the rest of the line is passed over.
    auto spoil = [&](std::string reason) {
        if (row.error.empty())
            row.error = std::move(reason);
    };
    int quoteLine = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '"') {
                if (i + 1 < text.size() && text[i + 1] == '"') {
                    field += '"';
                    ++i;
                } else {
                    quoted = false;
                    afterQuote = true;
                }
            } else {
                if (c == '\n')
                    ++line;
                field += c;
            }
            continue;
        }
        if (!fieldSeen && row.cells.empty())
            row.line = line;
        if (c == '\n' || (c == '\r' && !(i + 1 < text.size() && text[i + 1] == '\n'))) {
            endRow();
            ++line;
            continue;
        }
        if (c == '\r')
            continue;
        if (!row.error.empty())
            continue;
        fieldSeen = true;
        if (c == ',') {
            endField();
        } else if (afterQuote) {
            spoil("a quoted field must end at a comma or the end of the line");
        } else if (c == '"') {
            if (fieldOpen) {
                spoil("a quote in the middle of a field (a field holding quotes must be quoted whole, "
                      "its quotes doubled)");
            } else {
                quoted = true;
                quoteLine = line;
                fieldOpen = true;
            }
        } else {
            field += c;
            fieldOpen = true;
        }
    }
    if (quoted) {
        // Everything from the open quote on is one unreadable row; the rows before it stand.
        row.error = "unterminated quoted field starting on line " + std::to_string(quoteLine);
        row.cells.clear();
        rows.push_back(std::move(row));
        return rows;
    }
    endRow();
    return rows;
}

std::string formatCsvRow(const std::vector<std::string>& cells) {
    std::string out;
    for (std::size_t k = 0; k < cells.size(); ++k) {
        if (k)
            out += ',';
        const std::string& cell = cells[k];
        if (cell.find_first_of(",\"\r\n") == std::string::npos) {
            out += cell;
            continue;
        }
        out += '"';
        for (char c : cell) {
            if (c == '"')
                out += '"';
            out += c;
        }
        out += '"';
    }
    out += '\n';
    return out;
}

} // namespace kalvino::cli
