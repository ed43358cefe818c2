#include "records/writer.hpp"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace kalvino::records {

namespace {

constexpr char kPairs[] = "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
                          "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
                          "8081828384858687888990919293949596979899";

char* writeWhole(char* out, std::uint64_t n) {
    char digits[20];
    char* d = digits + sizeof digits;
    while (n >= 100) {
        d -= 2;
        std::memcpy(d, kPairs + 2 * (n % 100), 2);
        n /= 100;
    }
    if (n >= 10) {
        d -= 2;
        std::memcpy(d, kPairs + 2 * n, 2);
    } else {
        *--d = static_cast<char>('0' + n);
    }
    const auto count = static_cast<std::size_t>(digits + sizeof digits - d);
    std::memcpy(out, d, count);
    return out + count;
}

// The whole number nearest a positive figure below a trillion times 10^scale, if the figure is
// the nearest double to that many units of 10^-scale.
bool wholeUnits(double value, double scale, std::int64_t& units) {
    units = static_cast<std::int64_t>(value * scale + 0.5);
    return static_cast<double>(units) / scale == value;
}

// Rand, cents and the odd third decimal of a percentage make up nearly every figure. A positive
// figure below a trillion that is the nearest double to a decimal with at most three decimals
// has no shorter text that reads back to it: two decimals of 15 digits or fewer never share a
// double. Its text is written straight from the whole number of thousandths, without the
// general shortest-digit search. `decimals` tells how many it took; null: not such a figure.
char* writeFewDecimals(char* out, double value, int& decimals) {
    if (!(value < 1e12))
        return nullptr;
    std::int64_t units = 0;
    std::int64_t rand = 0;
    int fraction = 0;
    // Cents first: a figure in cents with a zero last decimal is one in tenths or in rand, and
    // one in thousandths whose last decimal is zero would have been found in cents.
    if (wholeUnits(value, 100.0, units)) {
        rand = units / 100;
        fraction = static_cast<int>(units % 100);
        decimals = fraction == 0 ? 0 : fraction % 10 == 0 ? 1 : 2;
        if (decimals == 1)
            fraction /= 10;
    } else if (wholeUnits(value, 1000.0, units)) {
        rand = units / 1000;
        fraction = static_cast<int>(units % 1000);
        decimals = 3;
    } else {
        return nullptr;
    }
    out = writeWhole(out, static_cast<std::uint64_t>(rand));
    if (decimals > 0) {
        *out++ = '.';
        for (int k = decimals - 1; k >= 0; --k) {
            out[k] = static_cast<char>('0' + fraction % 10);
            fraction /= 10;
        }
        out += decimals;
    }
    return out;
}

char* writeShortest(char* out, double value) {
    return std::to_chars(out, out + kMaxFigureChars, value).ptr;
}

} // namespace

char* writeCsvNumber(char* out, double value) {
    if (value != 0.0 && std::isfinite(value)) {
        char* o = out;
        if (value < 0)
            *o++ = '-';
        int decimals = 0;
        if (char* end = writeFewDecimals(o, std::fabs(value), decimals)) {
            // A whole figure ending in zeros may be shorter in exponent form ("1e+06"), which
            // the shortest text then takes.
            auto significant = end - o;
            while (decimals == 0 && significant > 1 && o[significant - 1] == '0')
                --significant;
            if (decimals > 0 || significant + (significant > 1 ? 1 : 0) + 4 >= end - o)
                return end;
        }
    }
    return writeShortest(out, value);
}

char* writeJsonNumber(char* out, double value) {
    if (!std::isfinite(value)) {
        std::memcpy(out, "null", 4);
        return out + 4;
    }
    char* o = out;
    if (std::signbit(value)) {
        *o++ = '-';
        value = -value;
    }
    if (value == 0.0) {
        std::memcpy(o, "0.0", 3);
        return o + 3;
    }
    int decimals = 0;
    if (char* end = writeFewDecimals(o, value, decimals)) {
        if (decimals == 0) {
            std::memcpy(end, ".0", 2);
            end += 2;
        }
        return end;
    }
    // Most other figures come out of the shortest form as positional text already: with fewer
    // than 16 digits before the point they only need the decimal mark.
    char* plainEnd = writeShortest(o, value);
    const std::string_view plain(o, static_cast<std::size_t>(plainEnd - o));
    if (plain.find('e') == std::string_view::npos) {
        const std::size_t point = plain.find('.');
        if (point == std::string_view::npos && plain.size() <= 15) {
            std::memcpy(plainEnd, ".0", 2);
            return plainEnd + 2;
        }
        if (point != std::string_view::npos && point <= 15)
            return plainEnd;
    }
    // The shortest digits, then laid out as positional text for exponents from -4 to 15 and
    // in exponent form beyond (a two-digit exponent at least).
    char scientific[32];
    const char* end =
        std::to_chars(scientific, scientific + sizeof scientific, value, std::chars_format::scientific).ptr;
    char digits[20];
    int count = 0;
    const char* p = scientific;
    for (; p < end && *p != 'e'; ++p)
        if (*p != '.')
            digits[count++] = *p;
    int exponent = 0;
    std::from_chars(p + 1 + (p[1] == '+'), end, exponent);
    const int point = exponent + 1; // digits before the decimal point
    constexpr int kMinPoint = -4;
    constexpr int kMaxPoint = 15;
    const auto put = [&](const char* from, int n) {
        std::memcpy(o, from, static_cast<std::size_t>(n));
        o += n;
    };
    if (count <= point && point <= kMaxPoint) {
        put(digits, count);
        std::memset(o, '0', static_cast<std::size_t>(point - count));
        o += point - count;
        put(".0", 2);
    } else if (0 < point && point <= kMaxPoint) {
        put(digits, point);
        *o++ = '.';
        put(digits + point, count - point);
    } else if (kMinPoint < point && point <= 0) {
        put("0.", 2);
        std::memset(o, '0', static_cast<std::size_t>(-point));
        o += -point;
        put(digits, count);
    } else {
        *o++ = digits[0];
        if (count > 1) {
            *o++ = '.';
            put(digits + 1, count - 1);
        }
        *o++ = 'e';
        *o++ = exponent < 0 ? '-' : '+';
        const int magnitude = exponent < 0 ? -exponent : exponent;
        if (magnitude < 10)
            *o++ = '0';
        o = std::to_chars(o, o + 4, magnitude).ptr;
    }
    return o;
}

void appendCsvNumber(std::string& out, double value) {
    char text[kMaxFigureChars];
    out.append(text, writeCsvNumber(text, value));
}

void appendJsonNumber(std::string& out, double value) {
    char text[kMaxFigureChars];
    out.append(text, writeJsonNumber(text, value));
}

namespace {

// The length of the UTF-8 character starting at `at`, or 0 when the bytes there are not one.
std::size_t characterLength(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(at);
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (at + length > text.size())
        return 0;
    if (byte(at + 1) < low || byte(at + 1) > high)
        return 0;
    for (std::size_t k = 2; k < length; ++k)
        if (byte(at + k) < 0x80 || byte(at + k) > 0xBF)
            return 0;
    return length;
}

} // namespace

void appendJsonString(std::string& out, std::string_view text) {
    out += '"';
    std::size_t plain = 0; // start of the bytes not yet copied
    for (std::size_t at = 0; at < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[at]);
        if (c >= 0x20 && c != '"' && c != '\\' && c < 0x80) {
            ++at;
            continue;
        }
        if (c >= 0x80) {
            if (const std::size_t length = characterLength(text, at)) {
                at += length;
                continue;
            }
        }
        out.append(text.data() + plain, at - plain);
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (c < 0x20) {
                static constexpr char hex[] = "0123456789abcdef";
                out += "\\u00";
                out += hex[c >> 4];
                out += hex[c & 15];
            } else {
                out += "\xEF\xBF\xBD";
            }
        }
        plain = ++at;
    }
    out.append(text.data() + plain, text.size() - plain);
    out += '"';
}

void appendJson(std::string& out, const nlohmann::ordered_json& value) {
    switch (value.type()) {
    case nlohmann::ordered_json::value_t::object: {
        out += '{';
        bool first = true;
        for (const auto& item : value.items()) {
            if (!first)
                out += ',';
            first = false;
            appendJsonString(out, item.key());
            out += ':';
            appendJson(out, item.value());
        }
        out += '}';
        break;
    }
    case nlohmann::ordered_json::value_t::array: {
        out += '[';
        bool first = true;
        for (const auto& item : value) {
            if (!first)
                out += ',';
            first = false;
            appendJson(out, item);
        }
        out += ']';
        break;
    }
    case nlohmann::ordered_json::value_t::string:
        appendJsonString(out, value.get_ref<const std::string&>());
        break;
    case nlohmann::ordered_json::value_t::number_float:
        appendJsonNumber(out, value.get<double>());
        break;
    case nlohmann::ordered_json::value_t::boolean:
        out += value.get<bool>() ? "true" : "false";
        break;
    case nlohmann::ordered_json::value_t::null:
    case nlohmann::ordered_json::value_t::discarded:
        out += "null";
        break;
    default: // whole numbers, as the record gave them
        out += value.dump();
    }
}

} // namespace kalvino::records
