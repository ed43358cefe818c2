#include "engine/tax/daydate.hpp"
#include "records/chunk_reader.hpp"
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

} // namespace

// Reads a line straight into the declared keys' values. False for anything the general
// reader must judge: a key it does not know or sees twice, a value of another type, a
// nested value, a number beyond a double, a line that is not one JSON object (a NUL byte
// included: JSON allows none unescaped). The reader picks the fastest instructions of the
// processor it runs on.
bool ChunkReader::directJsonl(std::string_view line, std::size_t room) {
    using namespace simdjson;
    ondemand::document document;
    ondemand::object object;
    if (parser_.iterate(line.data(), line.size(), room).get(document) || document.get_object().get(object))
        return false;
    const DirectPlan& plan = *context_.direct;
    values_.given = 0;
    std::uint64_t seen = 0;
    const char* const lineEnd = line.data() + line.size();
    std::size_t before = 0; // next_'s place of the key before: 0 the record's start, k + 1 key k
    for (auto member : object) {
        ondemand::field field;
        if (std::move(member).get(field))
            return false;
        // A payroll's records give their keys in one order, some left out now and then: the
        // key that followed the one before in the last record read is compared in the line as
        // it stands before any lookup.
        int k = next_[before];
        const char* raw = field.key().raw();
        if (k < 0 || !keyIs(raw, plan.keys[static_cast<std::size_t>(k)].name)) {
            // The key as it stands up to its closing quote; one with an escape is unescaped.
            std::string_view name;
            const auto* close =
                static_cast<const char*>(std::memchr(raw, '"', static_cast<std::size_t>(lineEnd - raw)));
            if (close && !std::memchr(raw, '\\', static_cast<std::size_t>(close - raw)))
                name = std::string_view(raw, static_cast<std::size_t>(close - raw));
            else if (field.unescaped_key().get(name))
                return false;
            k = plan.find(name);
            if (k >= 0)
                next_[before] = k;
        }
        if (k < 0 || (seen >> k) & 1U)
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
        double& out = values_.value[static_cast<std::size_t>(k)];
        switch (plan.keys[static_cast<std::size_t>(k)].kind) {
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
                tooLong(text, plan.keys[static_cast<std::size_t>(k)].maxLength))
                return false;
            break;
        }
        case DirectKind::Choice: {
            std::string_view text;
            if (type != ondemand::json_type::string || value.get_string().get(text) ||
                !readChoice(plan.keys[static_cast<std::size_t>(k)], text, out))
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
        default: {
            if (type != ondemand::json_type::number || !readJsonNumber(value.raw_json_token(), out))
                return false;
        }
        }
        values_.given |= std::uint64_t{1} << k;
    }
    // Nothing may follow the object on its line: the reader stands past its last token.
    const char* after = nullptr;
    return document.current_location().get(after) == simdjson::OUT_OF_BOUNDS;
}

// Computes the values read; writes the JSON line or the CSV result columns.
bool ChunkReader::directResult(Chunk& chunk, int line) {
    if (!run_->compute(values_, results_.data()))
        return false;
    char* o = chunk.out.room(resultBytes_);
    const auto put = [&o](std::string_view text) {
        std::memcpy(o, text.data(), text.size());
        o += text.size();
    };
    if (context_.format == Format::Jsonl) {
        put("{\"ok\":true");
        for (std::size_t r = 0; r < results_.size(); ++r) {
            if (std::isnan(results_[r]))
                continue;
            if (long_) {
                put(context_.jsonKeys[r]);
            } else {
                std::memcpy(o, keyTexts_[r].bytes.data(), keyTexts_[r].bytes.size());
                o += keyTexts_[r].size;
            }
            o = writeResult(o, r, writeJsonNumber);
        }
        put("}\n");
    } else {
        for (std::size_t r = 0; r < results_.size(); ++r) {
            if (!std::isnan(results_[r]))
                o = writeResult(o, r, writeCsvNumber);
            *o++ = ',';
        }
        put("true,\n");
    }
    chunk.out.grow(o);
    mark(chunk, true, line, &figures_);
    return true;
}

// A figure, a whole number, or true or false, as the result is.
char* ChunkReader::writeResult(char* o, std::size_t r, char* (*number)(char*, double)) const {
    if ((context_.direct->wholeResults >> r) & 1U)
        return std::to_chars(o, o + kMaxFigureChars, static_cast<long long>(results_[r])).ptr;
    if (!((context_.direct->booleanResults >> r) & 1U))
        return number(o, results_[r]);
    const std::string_view word = results_[r] != 0.0 ? "true" : "false";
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
        default:
            if (!readCsvNumber(cell, out))
                return false;
        }
        values_.given |= std::uint64_t{1} << k;
    }
    return true;
}

} // namespace kalvino::records::batch
