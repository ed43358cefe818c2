#include "engine/tax/daydate.hpp"
#include "records/chunk_reader.hpp"
#include "records/csv.hpp"
#include "records/writer.hpp"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace kalvino::records::batch {

namespace {

// Whether the key that starts at `raw` in a JSON line (after its opening quote) is `name`, a
// key without escapes or quotes. The comparison stops at the first difference, which comes at
// the key's closing quote at the latest.
bool keyIs(const char* raw, std::string_view name) {
    for (std::size_t k = 0; k < name.size(); ++k)
        if (raw[k] != name[k])
            return false;
    return raw[name.size()] == '"';
}

// A text of more characters than its limit; bytes are never fewer than the characters they
// hold, so a short name needs no count.
bool tooLong(std::string_view text, std::size_t limit) {
    return text.size() > limit && characterCount(text) > limit;
}

// Each element of a JSON list handed to `read` with its place; `count` takes how many. False
// for a value that is no list, one of more than `most` elements, or an element `read` refuses.
template <typename Read>
bool eachElement(simdjson::ondemand::value& value, simdjson::ondemand::json_type type, std::size_t most,
                 std::size_t& count, Read read) {
    simdjson::ondemand::array list;
    if (type != simdjson::ondemand::json_type::array || value.get_array().get(list))
        return false;
    count = 0;
    for (auto item : list) {
        simdjson::ondemand::value element;
        if (count == most || item.get(element) || !read(element, count))
            return false;
        ++count;
    }
    return true;
}

} // namespace

// Reads a line straight into the declared keys' values. False for anything the general
// reader must judge: a key it does not know or sees twice, a value of another type, a
// nested value other than a declared list, a number beyond a double, a line that is not one
// JSON object (a NUL byte included: JSON allows none unescaped). The reader picks the fastest
// instructions of the processor it runs on.
bool ChunkReader::directJsonl(std::string_view line, std::size_t room) {
    using namespace simdjson;
    ondemand::document document;
    ondemand::object object;
    if (parser_.iterate(line.data(), line.size(), room).get(document) || document.get_object().get(object))
        return false;
    lineEnd_ = line.data() + line.size();
    if (!directObject(object, values_, next_, ~std::uint64_t{0}))
        return false;
    // Nothing may follow the object on its line: the reader stands past its last token.
    const char* after = nullptr;
    return document.current_location().get(after) == simdjson::OUT_OF_BOUNDS;
}

// Reads one object's keys, of those `allowed`, into `values`: the record's own, or an element
// of its list of records.
bool ChunkReader::directObject(simdjson::ondemand::object object, DirectValues& values,
                               std::vector<int>& next, std::uint64_t allowed) {
    using namespace simdjson;
    const DirectPlan& plan = *context_.direct;
    values.given = 0;
    std::uint64_t seen = 0;
    std::size_t before = 0; // next's place of the key before: 0 the object's start, k + 1 key k
    for (auto member : object) {
        ondemand::field field;
        if (std::move(member).get(field))
            return false;
        // A payroll's records give their keys in one order, some left out now and then: the
        // key that followed the one before in the last record read is compared in the line as
        // it stands before any lookup.
        int k = next[before];
        const char* raw = field.key().raw();
        if (k < 0 || !keyIs(raw, plan.keys[static_cast<std::size_t>(k)].name)) {
            // The key as it stands up to its closing quote; one with an escape is unescaped.
            std::string_view name;
            const auto* close =
                static_cast<const char*>(std::memchr(raw, '"', static_cast<std::size_t>(lineEnd_ - raw)));
            if (close && !std::memchr(raw, '\\', static_cast<std::size_t>(close - raw)))
                name = std::string_view(raw, static_cast<std::size_t>(close - raw));
            else if (field.unescaped_key().get(name))
                return false;
            k = plan.find(name);
            if (k >= 0)
                next[before] = k;
        }
        if (k < 0 || !((allowed >> k) & 1U) || (seen >> k) & 1U)
            return false;
        before = static_cast<std::size_t>(k) + 1;
        seen |= std::uint64_t{1} << k;
        ondemand::value value = field.value();
        ondemand::json_type type;
        if (value.type().get(type))
            return false;
        if (type == ondemand::json_type::null) {
            bool null = false;
            if (value.is_null().get(null) || !null)
                return false;
            continue; // null stands for a missing key
        }
        const DirectPlan::Key& key = plan.keys[static_cast<std::size_t>(k)];
        double& out = values.value[static_cast<std::size_t>(k)];
        switch (key.kind) {
        case DirectKind::Date: {
            std::string_view text;
            if (type != ondemand::json_type::string || value.get_string().get(text))
                return false;
            const auto day = parseDayDate(text);
            if (!day)
                return false;
            out = *day;
            break;
        }
        case DirectKind::Text: {
            std::string_view text;
            if (type != ondemand::json_type::string || value.get_string().get(text) ||
                tooLong(text, key.maxLength))
                return false;
            break;
        }
        case DirectKind::Choice: {
            std::string_view text;
            if (type != ondemand::json_type::string || value.get_string().get(text) ||
                !readChoice(key, text, out))
                return false;
            break;
        }
        case DirectKind::YesNo: {
            bool yes = false;
            if (type != ondemand::json_type::boolean || value.get_bool().get(yes))
                return false;
            out = yes ? 1.0 : 0.0;
            break;
        }
        case DirectKind::Numbers: {
            // Each number in the place of its row after the key; the key holds how many.
            std::size_t count = 0;
            if (!eachElement(value, type, key.rows, count, [&](ondemand::value& number, std::size_t at) {
                    ondemand::json_type itemType;
                    return !number.type().get(itemType) && itemType == ondemand::json_type::number &&
                           readJsonNumber(number.raw_json_token(),
                                          values.value[static_cast<std::size_t>(k) + 1 + at]);
                }))
                return false;
            out = static_cast<double>(count);
            break;
        }
        case DirectKind::Records: {
            // Each element an object of the element keys, read as a record of its own.
            if (!eachElement(value, type, key.rows, values.count, [&](ondemand::value& item, std::size_t at) {
                    ondemand::object element;
                    if (item.get_object().get(element))
                        return false;
                    if (values.elements.size() == at)
                        values.elements.emplace_back();
                    return directObject(element, values.elements[at], nextInElement_, plan.elementKeys);
                }))
                return false;
            break;
        }
        case DirectKind::Row:
            return false; // never a key
        default: {
            if (type != ondemand::json_type::number || !readJsonNumber(value.raw_json_token(), out))
                return false;
        }
        }
        values.given |= std::uint64_t{1} << k;
    }
    return true;
}

// Computes the values read; writes the JSON line or the CSV result columns. A record that gave
// its list of records has each element's figures as an object in a list under its key, then
// the list's totals.
bool ChunkReader::directResult(Chunk& chunk, int line) {
    const DirectPlan& plan = *context_.direct;
    const bool listed = listKey_ >= 0 && values_.has(static_cast<std::size_t>(listKey_));
    const std::size_t each = plan.elementResults;
    const std::size_t elements = listed ? values_.count : 0;
    if (results_.size() < plan.resultCount + elements * each)
        results_.resize(plan.resultCount + elements * each);
    if (!run_->compute(values_, results_.data()))
        return false;
    char* o = chunk.out.room(resultBytes_ * (elements + 1));
    const auto put = [&o](std::string_view text) {
        std::memcpy(o, text.data(), text.size());
        o += text.size();
    };
    if (context_.format == Format::Jsonl) {
        put("{\"ok\":true");
        if (listed) {
            put(",\"");
            put(plan.keys[static_cast<std::size_t>(listKey_)].name);
            put("\":[");
            for (std::size_t e = 0; e < elements; ++e) {
                put(e ? ",{" : "{");
                o = writeResults(o, 0, each, results_.data() + e * each, true);
                put("}");
            }
            put("]");
            o = writeResults(o, each, plan.resultCount, results_.data() + elements * each, false);
        } else {
            o = writeResults(o, 0, plan.resultCount, results_.data(), false);
        }
    } else {
        for (std::size_t r = 0; r < plan.resultCount; ++r) {
            if (!std::isnan(results_[r]))
                o = writeResult(o, r, results_[r], writeCsvNumber);
            *o++ = ',';
        }
        put("true,");
    }
    if (run_->warnings.empty()) {
        put(context_.format == Format::Jsonl ? "}\n" : "\n");
        chunk.out.grow(o);
        mark(chunk, true, line, &figures_);
        return true;
    }
    chunk.out.grow(o);
    // The warnings in the full reader's words: the key, named within its element, and what was
    // taken instead.
    warnings_.clear();
    for (const DirectRun::Warning& note : run_->warnings) {
        std::string& warning = warnings_.emplace_back();
        if (note.element >= 0)
            warning = listElement(plan.keys[static_cast<std::size_t>(listKey_)].name,
                                  static_cast<std::size_t>(note.element)) +
                      ".";
        warning.append(note.key).append(": ").append(note.message);
    }
    text_.clear();
    if (context_.format == Format::Jsonl) {
        appendJsonWarnings(text_, warnings_);
        text_ += "}\n";
    } else {
        appendCsvCell(text_, csvWarnings(warnings_));
        text_ += '\n';
    }
    chunk.out.append(text_);
    mark(chunk, true, line, &figures_);
    return true;
}

// The JSON results from `from` to `to`, their figures from `figures` on; a figure the record
// does not give (NaN) is left out. `first`: the first written opens an object (no comma).
char* ChunkReader::writeResults(char* o, std::size_t from, std::size_t to, const double* figures,
                                bool first) const {
    for (std::size_t r = from; r < to; ++r) {
        const double figure = figures[r - from];
        if (std::isnan(figure))
            continue;
        const std::size_t skip = first ? 1 : 0; // the comma before the key
        first = false;
        if (long_ || skip) {
            const std::string& key = context_.jsonKeys[r];
            std::memcpy(o, key.data() + skip, key.size() - skip);
            o += key.size() - skip;
        } else {
            std::memcpy(o, keyTexts_[r].bytes.data(), keyTexts_[r].bytes.size());
            o += keyTexts_[r].size;
        }
        o = writeResult(o, r, figure, writeJsonNumber);
    }
    return o;
}

// A figure, a whole number, or true or false, as the result `r` is.
char* ChunkReader::writeResult(char* o, std::size_t r, double figure, char* (*number)(char*, double)) const {
    if ((context_.direct->wholeResults >> r) & 1U)
        return std::to_chars(o, o + kMaxFigureChars, static_cast<long long>(figure)).ptr;
    if (!((context_.direct->booleanResults >> r) & 1U))
        return number(o, figure);
    const std::string_view word = figure != 0.0 ? "true" : "false";
    std::memcpy(o, word.data(), word.size());
    return o + word.size();
}

bool ChunkReader::directCsv(const std::vector<std::string_view>& cells) {
    const DirectPlan& plan = *context_.direct;
    values_.given = 0;
    for (std::size_t c = 0; c < cells.size(); ++c) {
        const std::string_view cell = cells[c];
        if (cell.empty())
            continue; // an empty cell is a missing key
        if (std::memchr(cell.data(), '\0', cell.size()))
            return false;
        const auto k = static_cast<std::size_t>(context_.columnKeys[c]);
        double& out = values_.value[k];
        switch (plan.keys[k].kind) {
        case DirectKind::Date: {
            const auto day = parseDayDate(cell);
            if (!day)
                return false;
            out = *day;
            break;
        }
        case DirectKind::Text:
            if (tooLong(cell, plan.keys[k].maxLength))
                return false;
            break;
        case DirectKind::Choice:
            if (!readChoice(plan.keys[k], cell, out))
                return false;
            break;
        case DirectKind::YesNo: {
            bool yes = false;
            if (!readCsvBoolean(cell, yes))
                return false;
            out = yes ? 1.0 : 0.0;
            break;
        }
        case DirectKind::Numbers: {
            std::size_t count = 0;
            if (readCsvNumbers(cell, &values_.value[k + 1], plan.keys[k].rows, count) != CsvNumbers::Read)
                return false;
            out = static_cast<double>(count);
            break;
        }
        case DirectKind::Records: // a list of records is no CSV cell
        case DirectKind::Row:
            return false;
        default:
            if (!readCsvNumber(cell, out))
                return false;
        }
        values_.given |= std::uint64_t{1} << k;
    }
    return true;
}

} // namespace kalvino::records::batch
