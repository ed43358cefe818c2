/*
 * Implements the batch path's key lookup and its readers of single values. DirectPlan::index fills
 * a 256-slot open-addressed table that maps a key's hash to its place in `keys`, probing linearly
 * past taken slots. find walks the same probe sequence, so index must run after every key is added
 * and before any lookup. The other functions settle or convert one value: CSV cells through
 * readEntry, and JSON tokens by an exact fast path that falls back to std::from_chars.
 */
#include "records/direct.hpp"

#include "engine/tax/entry.hpp"
#include "engine/tax/rules.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace kalvino::records {

// Example: "age" gives 3*61 + 'a'(97)*7 + 'e'(101) = 963, and 963 % 256 = 195.
std::size_t DirectPlan::hash(std::string_view name) {
    // The length and the first and last letters tell the few keys of a calculator apart.
    if (name.empty())
        return 0;
    return (name.size() * 61 + static_cast<unsigned char>(name.front()) * 7 +
            static_cast<unsigned char>(name.back())) %
           kSlots;
}

void DirectPlan::index() {
    // -1 marks an empty slot, where find stops.
    slots_.fill(-1);
    for (std::size_t k = 0; k < keys.size(); ++k) {
        if (keys[k].kind == DirectKind::Row)
            continue;
        std::size_t slot = hash(keys[k].name);
        // Linear probing: a collision takes the next free slot, wrapping at kSlots. The key's
        // place is stored in int8_t, so it must stay below 128.
        while (slots_[slot] >= 0)
            slot = (slot + 1) % kSlots;
        slots_[slot] = static_cast<std::int8_t>(k);
    }
}

int DirectPlan::find(std::string_view name) const {
    // Follows the same probe path as index and ends at the matching name or the first empty slot
    // (-1, an unknown key).
    for (std::size_t slot = hash(name);; slot = (slot + 1) % kSlots) {
        const int k = slots_[slot];
        if (k < 0 || keys[static_cast<std::size_t>(k)].name == name)
            return k;
    }
}

// An Age takes ageFromValue's result, a YesNo becomes 1 for any nonzero value (2.5 reads 1), and
// any other kind is accepted only when finite.
bool settleDirect(DirectKind kind, double& value) {
    switch (kind) {
    case DirectKind::Age:
        if (const auto age = ageFromValue(value)) {
            value = *age;
            return true;
        }
        return false;
    case DirectKind::YesNo:
        value = value != 0.0 ? 1.0 : 0.0;
        return true;
    default:
        return std::isfinite(value);
    }
}

bool readChoice(const DirectPlan::Key& key, std::string_view text, double& out) {
    for (std::size_t k = 0; k < key.choices.size(); ++k)
        if (key.choices[k] == text) {
            // Matching is exact and case-sensitive. With firstChoice 1, the second text reads 2.
            out = static_cast<double>(key.firstChoice) + static_cast<double>(k);
            return true;
        }
    return false;
}

std::size_t characterCount(std::string_view text) {
    std::size_t characters = 0;
    for (const unsigned char c : text)
        characters += (c & 0xC0) != 0x80;
    return characters;
}

std::string readCsvCell(std::string_view text, double& out, int places) {
    const double most = std::numeric_limits<double>::max();
    // The range spans every finite double, so only the text's form and decimals can refuse it.
    const EntryReading reading = readEntry(text, EntryFormat{true, -most, most, places});
    if (!reading.complete)
        return reading.problem;
    out = reading.value;
    return {};
}

bool readCsvNumber(std::string_view text, double& out) {
    return readCsvCell(text, out).empty();
}

CsvNumbers readCsvNumbers(std::string_view text, double* out, std::size_t most, std::size_t& count) {
    count = 0;
    // `<=` lets an empty cell or a trailing ";" yield one empty piece, which must still read as a
    // number.
    for (std::size_t at = 0; at <= text.size();) {
        const std::size_t end = std::min(text.find(';', at), text.size());
        double value = 0;
        if (!readCsvNumber(text.substr(at, end - at), value))
            return CsvNumbers::Unreadable;
        // Checked after reading the piece, so a bad piece past `most` reports Unreadable rather
        // than TooMany.
        if (count == most)
            return CsvNumbers::TooMany;
        out[count++] = value;
        at = end + 1;
    }
    return CsvNumbers::Read;
}

bool readJsonNumber(std::string_view token, double& out) {
    while (!token.empty() &&
           (token.back() == ' ' || token.back() == '\t' || token.back() == '\r' || token.back() == '\n'))
        token.remove_suffix(1);
    const char* p = token.data();
    const char* end = p + token.size();
    // The digits as one whole number while it stays exact, and the power of ten it is scaled by.
    std::uint64_t mantissa = 0;
    int significant = 0;
    int scale = 0;
    // Skips zeros ahead of the first nonzero digit; in a fraction they still lower the scale.
    // Digits past the 19th raise `significant` but are dropped, which forces a fallback below. For
    // "0.05", mantissa is 5 and scale is -2.
    const auto digits = [&](bool fraction) {
        const char* start = p;
        for (; p < end && *p >= '0' && *p <= '9'; ++p) {
            if (mantissa == 0 && *p == '0') {
                scale -= fraction ? 1 : 0;
                continue;
            }
            if (++significant <= 19)
                mantissa = 10 * mantissa + static_cast<std::uint64_t>(*p - '0');
            scale -= fraction ? 1 : 0;
        }
        return p > start;
    };
    const bool negative = p < end && *p == '-';
    if (negative)
        ++p;
    // A single leading zero is taken alone, so "01" later fails the p != end check.
    if (p < end && *p == '0')
        ++p;
    else if (!digits(false))
        return false;
    bool whole = true;
    if (p < end && *p == '.') {
        ++p;
        if (!digits(true))
            return false;
        whole = false;
    }
    int exponent = 0;
    if (p < end && (*p == 'e' || *p == 'E')) {
        ++p;
        const bool down = p < end && *p == '-';
        if (p < end && (*p == '+' || *p == '-'))
            ++p;
        const char* start = p;
        for (; p < end && *p >= '0' && *p <= '9'; ++p)
            exponent = std::min(10 * exponent + (*p - '0'), 100000);
        if (p == start)
            return false;
        exponent = down ? -exponent : exponent;
        whole = false;
    }
    if (p != end)
        return false;
    const char* begin = token.data();
    // At most 18 digits always fit in int64 (its max has 19).
    if (whole && significant <= 18) {
        // Exact in 64 bits; "-0" is 0.
        const auto signedWhole = static_cast<std::int64_t>(mantissa);
        out = static_cast<double>(negative ? -signedWhole : signedWhole);
        return true;
    }
    if (whole) {
        std::int64_t signedWhole = 0;
        if (std::from_chars(begin, end, signedWhole).ec == std::errc{}) {
            out = static_cast<double>(signedWhole);
            return true;
        }
        std::uint64_t unsignedWhole = 0;
        // A positive whole number up to 2^64-1 still reads. Anything larger is refused.
        if (!negative && std::from_chars(begin, end, unsignedWhole).ec == std::errc{}) {
            out = static_cast<double>(unsignedWhole);
            return true;
        }
        return false;
    }
    // A figure of at most 15 digits scaled by at most 10^22 is one exact multiplication or
    // division away from its nearest double: both numbers are exact doubles.
    static constexpr double kTens[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                       1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    const int power = scale + exponent;
    // "12.5e1" gives mantissa 125 and power -1 + 1 = 0, so the result is exactly 125.
    if (significant <= 15 && power >= -22 && power <= 22) {
        const auto m = static_cast<double>(mantissa);
        out = power < 0 ? m / kTens[-power] : m * kTens[power];
        out = negative ? -out : out;
        return true;
    }
    // from_chars reports an out-of-range figure as an error, so it reads false.
    return std::from_chars(begin, end, out).ec == std::errc{} && std::isfinite(out);
}

bool readCsvBoolean(std::string_view s, bool& out) {
    // Only these exact spellings are accepted. Blanks are not trimmed.
    if (s == "true" || s == "TRUE" || s == "True" || s == "1")
        out = true;
    else if (s == "false" || s == "FALSE" || s == "False" || s == "0")
        out = false;
    else
        return false;
    return true;
}

} // namespace kalvino::records
