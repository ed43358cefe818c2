#include "engine/tax/entry.hpp"

#include <cmath>
#include <cstdio>
#include <string>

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

    // The decimal mark: the last comma or point when both kinds appear, else the only kind, and
    // then only when it appears once (three groups "1,250,000" are thousands).
    const std::size_t lastComma = text.rfind(','), lastPoint = text.rfind('.');
    char mark = 0;
    if (lastComma != std::string_view::npos && lastPoint != std::string_view::npos)
        mark = lastComma > lastPoint ? ',' : '.';
    else if (lastPoint != std::string_view::npos)
        mark = '.';
    else if (lastComma != std::string_view::npos)
        mark = text.find(',') == lastComma ? ',' : 0;
    // A whole-rand field holds no cents, and an amount has at most two: "12,500" there is twelve
    // thousand five hundred. A percentage of three decimals keeps "1,125" as 1.125.
    const bool oneKind = lastComma == std::string_view::npos || lastPoint == std::string_view::npos;
    if (mark && (!format.decimals || (oneKind && format.places <= 2))) {
        const std::size_t at = text.rfind(mark);
        const std::string_view after = text.substr(at + 1);
        if (text.find(mark) == at && after.size() == 3 && isDigit(after[0]) && isDigit(after[1]) &&
            isDigit(after[2]))
            mark = 0;
    }
    const char grouping = mark == ','   ? '.'
                          : mark == '.' ? ','
                                        : (lastComma != std::string_view::npos ? ',' : '.');

    std::string number;
    std::size_t i = 0;
    if (text[i] == 'R' || text[i] == 'r') {
        ++i;
        while (i < text.size() && blankAt(text, i))
            i += blankAt(text, i);
    }
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        number += text[i++];
    bool digits = false, cents = false, stopped = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (isDigit(c)) {
            number += c;
            digits = true;
        } else if (std::size_t b = blankAt(text, i); b && digits && !cents) {
            i += b - 1;
        } else if (c == grouping && digits && !cents) {
            continue;
        } else if (c == mark && mark && !cents) {
            cents = true;
            number += '.';
        } else {
            stopped = true;
            break;
        }
    }
    double value = digits ? std::strtod(number.c_str(), nullptr) : 0.0;
    if (!digits)
        reading.problem = "not a number";
    else if (stopped)
        reading.problem = "not a number after \"" + std::string(text.substr(0, i)) + "\"";
    else if (cents && !format.decimals) {
        reading.problem = "this field takes whole numbers only";
        value = std::trunc(value);
    } else if (value < format.minimum || value > format.maximum)
        reading.problem =
            "outside " + formatEntry(format.minimum, 0) + " to " + formatEntry(format.maximum, 0);
    if (!reading.problem.empty()) {
        reading.complete = false;
        if (value < format.minimum || value > format.maximum)
            value = 0;
    }
    reading.value = value;
    return reading;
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
