#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace kalvino::records {

// The results are written straight into one buffer: no JSON object is built per record.

// The most room a figure's text takes.
constexpr std::size_t kMaxFigureChars = 40;
// The two forms below written at `out`, which has room for kMaxFigureChars; they return the end.
char* writeJsonNumber(char* out, double value);
char* writeCsvNumber(char* out, double value);

// A result figure in a JSON line: the shortest text that reads back to the same double, always
// marked as a decimal figure ("0.0", "7245.0", "0.0001", "1e-05", "1.5e+20").
void appendJsonNumber(std::string& out, double value);
// A figure in a CSV cell: the shortest text that reads back to the same double ("7245", "0.1").
void appendCsvNumber(std::string& out, double value);
// A JSON string; a byte that is not UTF-8 (a name from a CSV file) becomes U+FFFD, never fatal.
void appendJsonString(std::string& out, std::string_view text);
// Any value, compact, in the form above.
void appendJson(std::string& out, const nlohmann::ordered_json& value);

} // namespace kalvino::records
