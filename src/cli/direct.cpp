/*
 * Reads a record's values straight from a line: DirectPlan keeps its keys in a small
 * open-addressing table (hash, index, find). settleDirect checks or converts each value by its
 * kind, and the remaining functions read CSV numbers and booleans and count UTF-8 characters.
 */
#include "cli/direct.hpp"

#include "engine/tax/rules.hpp"

#include <charconv>
#include <cmath>

namespace kalvino::cli {

std::size_t DirectPlan::hash(std::string_view name) {
    // The length and the first and last letters tell the few keys of a calculator apart.
    if (name.empty())
        return 0;
    // For "age" the sum before the modulo is 3*61 + 97*7 + 101 = 963; an empty name always takes
    // slot 0.
    return (name.size() * 61 + static_cast<unsigned char>(name.front()) * 7 +
            static_cast<unsigned char>(name.back())) %
           kSlots;
}

void DirectPlan::index() {
    slots_.fill(-1);
    for (std::size_t k = 0; k < keys.size(); ++k) {
        std::size_t slot = hash(keys[k].name);
        // Linear probing stops only at an empty slot, so index needs fewer keys than kSlots. A
        // duplicate name lands further along the chain, and find returns the earlier one.
        while (slots_[slot] >= 0)
            slot = (slot + 1) % kSlots;
        slots_[slot] = static_cast<std::int8_t>(k);
    }
}

int DirectPlan::find(std::string_view name) const {
    for (std::size_t slot = hash(name);; slot = (slot + 1) % kSlots) {
        const int k = slots_[slot];
        // An empty slot (-1) ends the search, so an unknown name returns -1.
        if (k < 0 || keys[static_cast<std::size_t>(k)].name == name)
            return k;
    }
}

bool settleDirect(DirectKind kind, double& value) {
    switch (kind) {
    case DirectKind::Age:
        if (const auto age = ageFromValue(value)) {
            value = *age;
            return true;
        }
        return false;
    case DirectKind::Count:
        return isDayCount(value);
    case DirectKind::Flag:
        return value == 0.0 || value == 1.0;
    case DirectKind::YesNo:
        value = value != 0.0 ? 1.0 : 0.0;
        return true;
    default:
        return std::isfinite(value);
    }
}

bool isDayCount(double value) {
    // 5.5, -100 and NaN are refused; -99 and 99 pass.
    return value == std::floor(value) && value >= -99 && value <= 99;
}

std::size_t characterCount(std::string_view text) {
    std::size_t characters = 0;
    for (const unsigned char c : text)
        characters += (c & 0xC0) != 0x80;
    return characters;
}

bool readCsvNumber(std::string_view text, double& out) {
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    while (begin < end && *begin == ' ')
        ++begin;
    while (end > begin && end[-1] == ' ')
        --end;
    if (begin < end && *begin == '+')
        ++begin;
    const auto result = std::from_chars(begin, end, out);
    // from_chars takes neither spaces nor a leading '+', hence the trimming above. An out-of-range
    // exponent sets ec, and isfinite turns away "inf" and "nan".
    return result.ec == std::errc{} && result.ptr == end && std::isfinite(out);
}

bool readCsvBoolean(std::string_view s, bool& out) {
    if (s == "true" || s == "TRUE" || s == "True" || s == "1")
        out = true;
    else if (s == "false" || s == "FALSE" || s == "False" || s == "0")
        out = false;
    else
        return false;
    return true;
}

} // namespace kalvino::cli
