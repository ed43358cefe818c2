/*
 * Turns one input line into a JSON record and gives strict, typed access to its keys. parseRecord
 * feeds the line to RecordBuilder, which passes every parse event on to the library's DOM builder
 * but first refuses a key repeated in one object and nesting deeper than kMaxRecordDepth.
 * RecordReader wraps the object that results. Each getter goes through find(), which marks the key
 * as read, so finish(), called after the reads, can name every key that nobody asked for. A CSV
 * record holds text cells, so the getters also accept strings and parse them, and they treat an
 * empty cell as a missing key.
 */
#include "records/record.hpp"

#include "engine/tax/rules.hpp"
#include "records/direct.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <set>

namespace kalvino::records {

namespace {

// A value as an error message quotes it: short, never a whole nested value (a record may nest
// thousands of levels), and never cut inside a character of a name with accents.
std::string shown(const nlohmann::json& value) {
    // Lists and objects are named only by their kind, so the message stays short however deeply
    // they nest.
    if (value.is_array())
        return "a list";
    if (value.is_object())
        return "an object";
    // Numbers, booleans and null are shown as their JSON text.
    if (!value.is_string())
        return value.dump();
    const std::string& text = value.get_ref<const std::string&>();
    // Text of up to 38 bytes is quoted whole. Longer text is cut to at most 35 bytes on a
    // character boundary and marked with "...".
    if (text.size() <= 38)
        return "\"" + text + "\"";
    return "\"" + cutText(text, 35) + "...\"";
}

} // namespace

std::string cutText(const std::string& text, std::size_t maxBytes) {
    // Text that already fits comes back unchanged, the empty text included.
    if (text.size() <= maxBytes)
        return text;
    std::size_t end = maxBytes;
    // text[end] is in range here because size > maxBytes. The loop steps back over continuation
    // bytes (10xxxxxx) so that the cut falls just before a lead byte. Example: "abcdéf" with
    // maxBytes 5, where é fills bytes 4 and 5; text[5] is a continuation byte, so end becomes 4
    // and "abcd" is kept.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return text.substr(0, end);
}

namespace {

// Builds a record as the JSON reader does, refusing on the way a key given twice in one object
// (a typo the plain reader would settle silently by keeping the last) and nesting too deep. The
// reader's own hook for this searches the whole enclosing list each time an object in it ends,
// which for a company car's 32 767 vehicles costs half a billion steps; this costs one per value.
class RecordBuilder final : public nlohmann::json_sax<nlohmann::json> {
public:
    // dom_ builds straight into the caller's record, so the parsed value lands there.
    explicit RecordBuilder(nlohmann::json& record) : dom_(record) {}

    // Each scalar event checks the depth of the value before the DOM builder stores it; value()
    // either returns true or throws, so it never stops the parse quietly.
    bool null() override { return value() && dom_.null(); }
    bool boolean(bool v) override { return value() && dom_.boolean(v); }
    bool number_integer(number_integer_t v) override { return value() && dom_.number_integer(v); }
    bool number_unsigned(number_unsigned_t v) override { return value() && dom_.number_unsigned(v); }
    bool number_float(number_float_t v, const string_t& text) override {
        return value() && dom_.number_float(v, text);
    }
    bool string(string_t& v) override { return value() && dom_.string(v); }
    bool binary(binary_t& v) override { return value() && dom_.binary(v); }
    // The key's depth is checked through value(). Its result can be ignored because it only
    // returns true or throws.
    bool key(string_t& k) override {
        value();
        // Remembered so that a later number too large for a double can be reported under the key
        // it came with.
        lastKey = k;
        // keys_.back() exists because a key only arrives inside an object, whose start_object
        // pushed a set for it.
        if (!keys_.back().insert(k).second)
            throw RecordError(keyName(k) + " given twice");
        return dom_.key(k);
    }
    // The depth is checked before the new level is counted. Each object gets its own key set, so
    // two sibling objects may use the same key.
    bool start_object(std::size_t n) override {
        open();
        keys_.emplace_back();
        return dom_.start_object(n);
    }
    bool end_object() override {
        // The depth drops before the check, so the ending object is measured by the levels around
        // it. Popping the set discards that object's keys.
        close();
        keys_.pop_back();
        return dom_.end_object();
    }
    bool start_array(std::size_t n) override {
        open();
        return dom_.start_array(n);
    }
    bool end_array() override {
        close();
        return dom_.end_array();
    }
    // Throwing rather than returning false turns every syntax fault into a RecordError with a
    // message.
    bool parse_error(std::size_t, const std::string&, const nlohmann::json::exception& e) override {
        // The only range fault the reader raises: a number beyond the largest double.
        if (dynamic_cast<const nlohmann::json::out_of_range*>(&e))
            throw RecordError(keyName(lastKey) + ": the number is too large");
        throw RecordError("not a readable JSON object");
    }

    // The key seen most recently in any object, at any depth.
    std::string lastKey;

private:
    // The depth counted as the reader's hook counts it: the lists and objects open around a value
    // or key, around a list or object that starts, or around one that ends less itself.
    void check(std::size_t depth) const {
        // A depth equal to kMaxRecordDepth is still accepted. Example: at depth 16, open() passes
        // and raises the depth to 17; a value inside it then throws.
        if (depth > static_cast<std::size_t>(kMaxRecordDepth))
            throw RecordError("the record nests more than " + std::to_string(kMaxRecordDepth) +
                              " levels deep");
    }
    bool value() const {
        check(depth_);
        return true;
    }
    void open() {
        check(depth_);
        ++depth_;
    }
    void close() {
        --depth_;
        check(depth_);
    }

    // The library's own DOM builder does the construction; this class only adds checks around its
    // calls.
    nlohmann::detail::json_sax_dom_parser<nlohmann::json> dom_;
    // One set of keys for each open object, innermost last; lists push none.
    std::vector<std::set<std::string>> keys_;
    // The number of lists and objects open at this point in the parse.
    std::size_t depth_ = 0;
};

} // namespace

nlohmann::json parseRecord(const std::string& line) {
    // Refused before parsing, so the message names the NUL character instead of giving a generic
    // parse failure.
    if (line.find('\0') != std::string::npos)
        throw RecordError("the line holds a NUL character and cannot be read");
    nlohmann::json record;
    RecordBuilder builder(record);
    nlohmann::json::sax_parse(line, &builder);
    return record;
}

std::string keyName(const std::string& key) {
    return key.empty() ? "\"\"" : key;
}

RecordReader::RecordReader(nlohmann::json record, Source source, std::string prefix)
    : record_(std::move(record)), source_(source), prefix_(std::move(prefix)) {
    // Refusing a list or a number here lets every getter assume that record_ is an object.
    if (!record_.is_object())
        throw RecordError("a record must be a JSON object, got " + shown(record_));
}

bool RecordReader::has(const std::string& key) const {
    const auto it = record_.find(key);
    // A key with a null value counts as missing.
    if (it == record_.end() || it->is_null())
        return false;
    // In a CSV record an empty string means an empty cell, so it counts as missing; in JSON an
    // empty string is a value.
    return !(source_ == Source::Csv && it->is_string() && it->get<std::string>().empty());
}

const nlohmann::json* RecordReader::find(const std::string& key) {
    // Marked before has(), so a key that is null or an empty cell is also counted as read and
    // finish() does not report it.
    read_.insert(key);
    if (!has(key))
        return nullptr;
    return &record_.at(key);
}

double RecordReader::number(const std::string& key, double fallback, int places) {
    const nlohmann::json* v = find(key);
    if (!v)
        return fallback;
    double value = 0;
    // A JSON number is taken as it is, and `places` plays no part.
    if (v->is_number()) {
        value = v->get<double>();
        if (!std::isfinite(value))
            throw RecordError(name(key) + ": the number must be finite");
        return value;
    }
    // CSV text goes through readCsvCell, which returns an empty problem on success and otherwise a
    // message quoted after the key. Any other type, a string in a JSON record included, is refused
    // below.
    if (source_ == Source::Csv && v->is_string()) {
        const std::string problem = readCsvCell(v->get_ref<const std::string&>(), value, places);
        if (!problem.empty())
            throw RecordError(name(key) + ": " + problem);
        return value;
    }
    throw RecordError(name(key) + ": expected a number, got " + shown(*v));
}

std::string RecordReader::text(const std::string& key, const std::string& fallback, std::size_t maxLength) {
    const nlohmann::json* v = find(key);
    if (!v)
        return fallback;
    if (!v->is_string())
        throw RecordError(name(key) + ": expected text, got " + shown(*v));
    std::string value = v->get<std::string>();
    // The limit is counted in characters as characterCount counts them, not in bytes.
    const std::size_t characters = characterCount(value);
    if (characters > maxLength)
        throw RecordError(name(key) + ": at most " + std::to_string(maxLength) + " characters, got " +
                          std::to_string(characters));
    return value;
}

DayDate RecordReader::date(const std::string& key, DayDate fallback) {
    const nlohmann::json* v = find(key);
    if (!v)
        return fallback;
    if (!v->is_string())
        throw RecordError(name(key) + ": expected a date \"dd/mm/yyyy\", got " + shown(*v));
    const auto date = parseDayDate(v->get<std::string>());
    // parseDayDate gives nothing for text that is not a real date, and the message quotes the
    // value.
    if (!date)
        throw RecordError(name(key) + ": " + shown(*v) + " is not a real date in the form dd/mm/yyyy");
    return *date;
}

bool RecordReader::boolean(const std::string& key, bool fallback) {
    const nlohmann::json* v = find(key);
    if (!v)
        return fallback;
    if (v->is_boolean())
        return v->get<bool>();
    // CSV text passes only when readCsvBoolean recognises it. Anything else falls through to the
    // same error as a wrong JSON type.
    if (source_ == Source::Csv && v->is_string()) {
        if (bool value = false; readCsvBoolean(v->get_ref<const std::string&>(), value))
            return value;
    }
    throw RecordError(name(key) + ": expected true or false, got " + shown(*v));
}

std::optional<std::vector<RecordReader>> RecordReader::records(const std::string& key) {
    const nlohmann::json* v = find(key);
    if (!v)
        return std::nullopt;
    if (!v->is_array())
        throw RecordError(name(key) + ": expected an array of objects, got " + shown(*v));
    std::vector<RecordReader> nested;
    // Each element becomes its own RecordReader with the same source and a prefix such as
    // "vehicles[2].". Its messages and its own finish() then name the element. Only the list key
    // is marked read in this reader.
    for (std::size_t k = 0; k < v->size(); ++k) {
        const std::string element = elementName(key, k);
        if (!(*v)[k].is_object())
            throw RecordError(element + ": expected an object, got " + shown((*v)[k]));
        nested.emplace_back((*v)[k], source_, element + ".");
    }
    return nested;
}

std::vector<double> RecordReader::numbers(const std::string& key, std::size_t most) {
    const nlohmann::json* v = find(key);
    std::vector<double> values;
    if (!v)
        return values;
    const auto tooMany = [&] { return RecordError(key + ": at most " + std::to_string(most) + " numbers"); };
    // The limit is checked as each number is added. A JSON list of most+1 numbers fails on the
    // last one, while an empty list returns none.
    const auto add = [&](double value) {
        if (values.size() == most)
            throw tooMany();
        values.push_back(value);
    };
    if (v->is_array()) {
        for (const nlohmann::json& item : *v) {
            if (!item.is_number())
                throw RecordError(key + ": expected numbers, got " + shown(item));
            const double value = item.get<double>();
            if (!std::isfinite(value))
                throw RecordError(key + ": the numbers must be finite");
            add(value);
        }
        return values;
    }
    if (source_ == Source::Csv && v->is_string()) {
        // Sized to `most` so readCsvNumbers can write up to that many numbers, then trimmed to the
        // count it read.
        values.resize(most);
        std::size_t count = 0;
        switch (readCsvNumbers(v->get_ref<const std::string&>(), values.data(), most, count)) {
        case CsvNumbers::Unreadable:
            throw RecordError(key + ": expected numbers separated by \";\", got " + shown(*v));
        case CsvNumbers::TooMany:
            throw tooMany();
        case CsvNumbers::Read:
            break;
        }
        values.resize(count);
        return values;
    }
    throw RecordError(key + ": expected an array of numbers, got " + shown(*v));
}

std::string RecordReader::choice(const std::string& key, const std::vector<std::string>& allowed,
                                 const std::string& fallback) {
    // Read through text() with a limit of 100 characters, so a value that is not text is refused
    // there first.
    const std::string value = text(key, fallback, 100);
    // A missing key returns the fallback without checking it against `allowed`.
    if (!has(key))
        return value;
    for (const std::string& a : allowed)
        if (value == a)
            return value;
    // Builds the list for the message. Example: allowed {"forward","back"} gives "forward",
    // "back".
    std::string list;
    for (const std::string& a : allowed)
        list += (list.empty() ? "" : ", ") + ("\"" + a + "\"");
    throw RecordError(name(key) + ": expected one of " + list + ", got \"" + value + "\"");
}

void RecordReader::finish() const {
    std::string unknown;
    // Every unread key at this level goes into one message, each with the prefix. A nested
    // record's keys are checked by its own reader.
    for (const auto& item : record_.items()) {
        const std::string& key = item.key();
        if (read_.count(key))
            continue;
        unknown += (unknown.empty() ? "" : ", ") + prefix_ + keyName(key);
    }
    if (!unknown.empty())
        throw RecordError("unknown key: " + unknown);
}

void checkCalculatorKey(RecordReader& reader, const std::string& calculator) {
    // A record without the key passes. With the key, its value must be text of at most 100
    // characters and equal the calculator's name exactly; reading it also marks it read for
    // finish().
    if (!reader.has("calculator"))
        return;
    const std::string named = reader.text("calculator", "", 100);
    if (named != calculator)
        throw RecordError(reader.name("calculator") + ": the record is of the \"" + named +
                          "\" calculator, not of \"" + calculator + "\"");
}

} // namespace kalvino::records
