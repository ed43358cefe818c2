#pragma once

#include <string>
#include <string_view>

namespace kalvino {

// How an amount field (and a spreadsheet's cell) reads what a clerk types: an "R" may lead;
// blanks (also non-breaking ones), commas or points group the digits, only in place: a first
// group of one to three digits, then groups of exactly three, one separator throughout, never
// after a leading 0. One comma or point marks the decimals (with both present, the last one),
// at most as many as the field's figures have. In a field whose figures have at most two
// decimals, a lone separator followed by exactly three digits groups thousands: "250,000" is two
// hundred and fifty thousand rand, never R 250.00. Anything else ("1,500,00", "0,500",
// "12 345.678") is refused, never re-scaled into a figure the clerk did not mean.
// The largest figure an amount field holds: nine digits of rand.
inline constexpr double kLargestAmount = 999999999.0;

struct EntryFormat {
    bool decimals = true;
    double minimum = -kLargestAmount;
    double maximum = kLargestAmount;
    int places = 2; // the decimals the field's figures have (a percentage may have three)
};

struct EntryReading {
    double value = 0;     // what the field stands for
    bool complete = true; // the whole text was read as one number within the field's range
    std::string problem;  // why not, for the clerk: "not a number", "no cents in this field", ...
};

// Reads an entry. Text that cannot be read whole says why; it stands for the number at its start
// where letters follow one (0 when there is none, or when that number is outside the field's
// range), else for 0.
EntryReading readEntry(std::string_view text, const EntryFormat& format);

// The one rule a field takes a value by, typed in a window or given in a record: within the
// field's range, and whole where the field takes whole numbers.
bool takesValue(const EntryFormat& format, double value);
// Empty when the field takes the value; else why not, in the words every path shows: "expected a
// whole number from 0 to 9 999, got 100 000".
std::string refusedValue(const EntryFormat& format, double value);
// A figure as a message quotes it: thousands apart, every decimal it has ("1 000.5").
std::string quotedFigure(double value);

// An amount as the reports show it: blanks between thousands, `decimals` places ("94 200.00").
std::string formatEntry(double value, int decimals);

} // namespace kalvino
