/*
 * Turns one record into a Result and writes Results as JSON lines or as CSV result cells.
 * computeOne runs the calculator's own reading and computation, then checks every figure. Any
 * exception becomes the Result's error instead of escaping. The append functions write a Result in
 * either format onto the end of a caller's string.
 */
#include "records/record_result.hpp"

#include "engine/model/refusal.hpp"
#include "records/writer.hpp"

#include <cmath>

namespace kalvino::records::batch {

namespace {

// Every result figure is finite and no zero is negative, whatever the inputs: a figure that
// overflows rejects its record, naming the result.
void settleFigures(Json& value, const std::string& key) {
    // Numbers are checked at any depth. Inside an object the nested key names the error; inside a
    // list the enclosing key does.
    if (value.is_number()) {
        const double v = value.get<double>();
        if (!std::isfinite(v))
            throw RecordError(key + ": " + tooLarge(key).message);
        // Only floats are rewritten, since integers have no negative zero. The test matches both
        // 0.0 and -0.0, so -0.0 is written as 0.0.
        if (v == 0.0 && value.is_number_float())
            value = 0.0;
    } else if (value.is_array()) {
        for (Json& item : value)
            settleFigures(item, key);
    } else if (value.is_object()) {
        for (auto item : value.items())
            settleFigures(item.value(), item.key());
    }
}

} // namespace

Result computeOne(const Calculator& calculator, RecordReader reader, const Setup& setup) {
    Result r;
    try {
        // Runs first, so a record of another calculator is refused before compute reads it.
        checkCalculatorKey(reader, calculator.name);
        r.outcome = calculator.compute(reader, setup);
        for (auto item : r.outcome.results.items())
            settleFigures(item.value(), item.key());
    } catch (const RecordError& e) {
        r.error = e.what();
        return r;
    } catch (const std::exception& e) {
        r.error = std::string("cannot compute this record: ") + e.what();
        return r;
    }
    r.ok = true;
    return r;
}

std::string atLine(int line, const std::string& error) {
    return "line " + std::to_string(line) + ": " + error;
}

void appendJsonlResult(std::string& out, const Result& r) {
    out += r.ok ? "{\"ok\":true" : "{\"ok\":false";
    if (r.ok) {
        // The results are written in the order the JSON object iterates them, followed by any
        // warnings. A refused record carries only its error.
        for (const auto& item : r.outcome.results.items()) {
            out += ',';
            appendJsonString(out, item.key());
            out += ':';
            appendJson(out, item.value());
        }
        appendJsonWarnings(out, r.outcome.warnings);
    } else {
        out += ",\"error\":";
        appendJsonString(out, r.error);
    }
    out += "}\n";
}

void appendJsonWarnings(std::string& out, const std::vector<std::string>& warnings) {
    if (warnings.empty())
        return;
    out += ",\"warnings\":[";
    for (std::size_t k = 0; k < warnings.size(); ++k) {
        if (k)
            out += ',';
        appendJsonString(out, warnings[k]);
    }
    out += ']';
}

std::string csvWarnings(const std::vector<std::string>& warnings) {
    std::string cell;
    // Example: {"a","b"} gives "warning: a; warning: b"; with no warnings the cell is empty.
    for (const std::string& w : warnings)
        cell.append(cell.empty() ? "warning: " : "; warning: ").append(w);
    return cell;
}

void appendCsvValue(std::string& out, const Json& value) {
    if (value.is_number()) {
        appendCsvNumber(out, value.get<double>());
    } else if (value.is_boolean()) {
        out += value.get<bool>() ? "true" : "false";
    } else if (value.is_string()) {
        appendCsvCell(out, value.get_ref<const std::string&>());
    } else {
        // Lists, objects and null are written as their JSON text inside a single CSV cell.
        std::string json;
        appendJson(json, value);
        appendCsvCell(out, json);
    }
}

} // namespace kalvino::records::batch
