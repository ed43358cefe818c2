#include "engine/tax/entry.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace kalvino {

namespace {

// The length of a digit-group blank at text[i]: a space, a tab, or a UTF-8 non-breaking or
// narrow non-breaking space; 0 for anything else.
std::size_t blankAt(std::string_view text, std::size_t i) {
    if (text[i] == ' ' || text[i] == '\t')
        return 1;
    if (text.substr(i, 2) == "\xC2\xA0")
        return 2;
    if (text.substr(i, 3) == "\xE2\x80\xAF")
        return 3;
    return 0;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

EntryReading readEntry(std::string_view text, const EntryFormat& format) {
    // Leading and trailing blanks mean nothing.
    std::size_t begin = 0, end = text.size();
    while (begin < end && blankAt(text, begin))
        begin += blankAt(text, begin);
    while (end > begin && (text[end - 1] == ' ' || text[end - 1] == '\t'))
        --end;
    text = text.substr(begin, end - begin);
    EntryReading reading;
    if (text.empty())
        return reading;

    std::size_t i = 0;
    if (text[i] == 'R' || text[i] == 'r') {
        ++i;
        while (i < text.size() && blankAt(text, i))
            i += blankAt(text, i);
    }
    std::string sign;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        sign = text[i++];

    // The runs of digits and the one separator between each two: a blank, a comma or a point.
    std::vector<std::string_view> groups;
    std::vector<char> separators;
    std::size_t start = i;
    bool stopped = false;
    for (; i < text.size(); ++i) {
        if (isDigit(text[i]))
            continue;
        const std::size_t b = blankAt(text, i);
        const char separator = b ? ' ' : text[i];
        const std::size_t width = b ? b : 1;
        if ((separator != ' ' && separator != ',' && separator != '.') || i == start ||
            i + width >= text.size() || !isDigit(text[i + width])) {
            stopped = true;
            break;
        }
        groups.push_back(text.substr(start, i - start));
        separators.push_back(separator);
        i += width - 1;
        start = i + 1;
    }
    if (stopped) {
        // The number at the start, as far as it reads: what the tip says it would be taken as.
        reading.complete = false;
        reading.problem = i == 0 || (i == start && groups.empty())
                              ? "not a number"
                              : "not a number after \"" + std::string(text.substr(0, i)) + "\"";
        std::string number = sign;
        for (const std::string_view g : groups)
            number += g;
        number += text.substr(start, i - start);
        reading.value = number.size() > sign.size() ? std::strtod(number.c_str(), nullptr) : 0.0;
        if (!takesValue(format, std::trunc(reading.value)))
            reading.value = 0;
        return reading;
    }
    groups.push_back(text.substr(start));
    if (groups.back().empty()) {
        reading.complete = false;
        reading.problem = "not a number";
        return reading;
    }

    // The decimal mark: the last separator when it is a comma or point that appears once and
    // differs from the others, which then group thousands. A lone comma or point before exactly
    // three digits groups thousands in a field whose figures have at most two decimals: "250,000"
    // is two hundred and fifty thousand rand, never R 250.00; but never after a leading 0.
    const std::size_t count = separators.size();
    const char last = count ? separators.back() : 0;
    bool mark = false;
    if (count && last != ' ') {
        const auto same = static_cast<std::size_t>(std::count(separators.begin(), separators.end(), last));
        if (same == 1 && count > 1)
            mark = true;
        else if (count == 1)
            mark = !(groups.back().size() == 3 && (!format.decimals || format.places <= 2) &&
                     groups.front().size() <= 3 && groups.front()[0] != '0');
    }
    const std::size_t wholeGroups = groups.size() - (mark ? 1 : 0);
    for (std::size_t k = 1; k < wholeGroups && reading.problem.empty(); ++k) {
        if (separators[k - 1] != separators[0])
            reading.problem = "digits grouped with more than one kind of separator";
        else if (groups[0].size() > 3 || groups[k].size() != 3)
            reading.problem = "digits are grouped in threes after the first one to three";
        else if (groups[0][0] == '0')
            reading.problem = "a leading 0 groups no digits";
    }
    // A whole-number field refuses cents by the rule below, in the words every path uses.
    if (reading.problem.empty() && mark && format.decimals &&
        groups.back().size() > static_cast<std::size_t>(format.places))
        reading.problem = "at most " + std::to_string(format.places) + " decimals";
    if (!reading.problem.empty()) {
        reading.complete = false;
        return reading;
    }
    std::string number = sign;
    for (std::size_t k = 0; k < wholeGroups; ++k)
        number += groups[k];
    if (mark)
        number += "." + std::string(groups.back());
    reading.value = std::strtod(number.c_str(), nullptr);
    reading.problem =
        std::isfinite(reading.value) ? refusedValue(format, reading.value) : "the number is too large";
    if (!reading.problem.empty()) {
        reading.complete = false;
        reading.value = 0;
    }
    return reading;
}

bool takesValue(const EntryFormat& format, double value) {
    return value >= format.minimum && value <= format.maximum &&
           (format.decimals || value == std::floor(value));
}

std::string refusedValue(const EntryFormat& format, double value) {
    if (takesValue(format, value))
        return {};
    return std::string(format.decimals ? "expected a number from " : "expected a whole number from ") +
           quotedFigure(format.minimum) + " to " + quotedFigure(format.maximum) + ", got " +
           quotedFigure(value);
}

std::string quotedFigure(double value) {
    char buffer[64];
    if (!std::isfinite(value) || std::fabs(value) >= 1e15) {
        const auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
        return std::string(buffer, r.ptr);
    }
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::fixed);
    const std::string digits(buffer, r.ptr);
    const std::size_t point = std::min(digits.find('.'), digits.size());
    std::string text = value < 0 ? "-" : "";
    for (std::size_t k = 0; k < point; ++k) {
        if (k && (point - k) % 3 == 0)
            text += ' '; // thousands apart, as the window shows them
        text += digits[k];
    }
    return text + digits.substr(point);
}

std::string formatEntry(double value, int decimals) {
    if (!std::isfinite(value)) {
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, "%f", value);
        return buffer;
    }
    // Rounded half away from zero on the exact value, so a window and a report never differ by
    // a cent.
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, "%.80f", std::fabs(value));
    std::string digits(buffer);
    const std::size_t point = digits.find('.');
    const std::size_t places = static_cast<std::size_t>(decimals);
    bool carry = digits[point + 1 + places] >= '5';
    digits.resize(point + 1 + places);
    digits.erase(point, 1); // the whole figure and its decimals, without the point
    for (std::size_t k = digits.size(); carry && k > 0; --k) {
        char& d = digits[k - 1];
        carry = d == '9';
        d = carry ? '0' : static_cast<char>(d + 1);
    }
    if (carry)
        digits.insert(digits.begin(), '1');
    const std::string whole = digits.substr(0, digits.size() - places);
    std::string text;
    for (std::size_t k = 0; k < whole.size(); ++k) {
        if (k && (whole.size() - k) % 3 == 0)
            text += ' '; // thousands apart
        text += whole[k];
    }
    if (places) {
        text += '.';
        text.append(digits, digits.size() - places, places);
    }
    if (value < 0 && digits.find_first_not_of('0') != std::string::npos)
        text.insert(text.begin(), '-');
    return text;
}

} // namespace kalvino
