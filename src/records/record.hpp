#pragma once

#include "engine/settings/settings_store.hpp"
#include "engine/tax/daydate.hpp"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace kalvino::records {

// A record that cannot be computed; the message names the key at fault.
class RecordError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// How deep a record may nest (a company car's vehicles are two levels): deeper is refused as
// it is read, before anything walks it.
constexpr int kMaxRecordDepth = 16;

// Reads one JSONL line into a record. Rejects, with a RecordError naming the key where there is
// one: an unreadable line (also one holding a NUL character), a key given twice in one object,
// a number too large for a double and nesting deeper than kMaxRecordDepth.
nlohmann::json parseRecord(const std::string& line);

// A key as a message names it; the empty key shows as "".
std::string keyName(const std::string& key);

// The longest start of a UTF-8 text of at most maxBytes bytes that ends on a character boundary.
std::string cutText(const std::string& text, std::size_t maxBytes);

// Element `k` of a list as messages name it: the list's name, the place in brackets.
inline std::string listElement(std::string_view list, std::size_t k) {
    return std::string(list).append("[").append(std::to_string(k)).append("]");
}

// Strict, typed access to one input record. JSON records must carry values of the right JSON
// type; CSV records carry text, which must read whole as the key's type, a figure as the window
// reads one typed (an empty cell is a missing key). Every key read is remembered, so finish() can reject keys
// nobody asked for: a typo must never silently become 0.
class RecordReader {
public:
    enum class Source { Json, Csv };
    // `prefix` names a record nested in another ("vehicles[2].") in every message.
    RecordReader(nlohmann::json record, Source source, std::string prefix = {});

    bool has(const std::string& key) const;
    // A number; a CSV cell is read as the window reads a typed figure of `places` decimals
    // ("R12 000", "1,250,000.00") and refused in its words.
    double number(const std::string& key, double fallback, int places = 2);
    std::string text(const std::string& key, const std::string& fallback, std::size_t maxLength);
    DayDate date(const std::string& key, DayDate fallback);
    bool boolean(const std::string& key, bool fallback);
    // An array of records nested in this one (the company car's vehicles), each read strictly on
    // its own; nothing when the key is missing.
    std::optional<std::vector<RecordReader>> records(const std::string& key);
    // The key as messages name it.
    std::string name(const std::string& key) const { return prefix_ + key; }
    // The name of element `k` of the list under `key`, as messages name it ("vehicles[0]").
    std::string elementName(const std::string& key, std::size_t k) const { return listElement(name(key), k); }
    // Up to `most` numbers: a JSON array, or in CSV the numbers separated by ";". Missing: none.
    std::vector<double> numbers(const std::string& key, std::size_t most);
    std::string choice(const std::string& key, const std::vector<std::string>& allowed,
                       const std::string& fallback);

    void finish() const;

private:
    const nlohmann::json* find(const std::string& key);
    nlohmann::json record_;
    Source source_;
    std::set<std::string> read_;
    std::string prefix_;
};

// A saved calculation names its calculator under "calculator": a record naming another than
// `calculator` is refused with both names; one without the key is read by its other keys.
void checkCalculatorKey(RecordReader& reader, const std::string& calculator);

} // namespace kalvino::records
