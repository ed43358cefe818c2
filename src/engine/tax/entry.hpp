#pragma once

#include <string>
#include <string_view>

namespace kalvino {

// How an amount field reads what a clerk types: blanks (also non-breaking ones) group the
// digits, an "R" may lead, and one comma or point marks the cents (with both present, the last
// one is the decimal mark). Whole-number fields take no cents. In a field whose figures have at
// most two decimals, a lone separator followed by exactly three digits groups thousands:
// "250,000" is two hundred and fifty thousand rand, never R 250.00.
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

// Reads an entry. Text that cannot be read whole stands for the number at its start (0 when
// there is none, or when that number is outside the field's range), and says why.
EntryReading readEntry(std::string_view text, const EntryFormat& format);

// An amount as the reports show it: blanks between thousands, `decimals` places ("94 200.00").
std::string formatEntry(double value, int decimals);

} // namespace kalvino
