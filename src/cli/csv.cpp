#include "cli/csv.hpp"

namespace kalvino::cli {

std::vector<CsvRow> parseCsv(std::string_view text) {
    std::vector<CsvRow> rows;
    CsvRow row;
    std::string field;
    bool quoted = false;    // inside a quoted field
    bool fieldSeen = false; // the current row has content
    int line = 1;
    row.line = 1;
    auto endField = [&] {
        row.cells.push_back(std::move(field));
        field.clear();
    };
    auto endRow = [&] {
        if (fieldSeen || !row.cells.empty()) {
            endField();
            rows.push_back(std::move(row));
        }
        row = CsvRow{};
        field.clear();
        fieldSeen = false;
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
        switch (c) {
        case '"':
            quoted = true;
            quoteLine = line;
            fieldSeen = true;
            break;
        case ',':
            fieldSeen = true;
            endField();
            break;
        case '\r':
            if (i + 1 < text.size() && text[i + 1] == '\n')
                break;
            [[fallthrough]];
        case '\n':
            endRow();
            ++line;
            break;
        default:
            fieldSeen = true;
            field += c;
        }
    }
    if (quoted)
        throw CsvError("unterminated quoted field starting on line " + std::to_string(quoteLine));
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
