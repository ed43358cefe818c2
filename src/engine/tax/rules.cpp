/*
 * Holds the tax year's arithmetic: bracket tax on an amount, the age rebate, Excel-like Int and
 * Round, the turning of a value into an age, and a lenient number reader. Round rounds ties to
 * even by its own comparison rather than through the floating-point rounding mode, and
 * ageFromValue rounds fractional ages through it.
 */
#include "engine/tax/rules.hpp"

#include "engine/tax/year_2012.hpp"

#include <cmath>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <string>

namespace kalvino {

Money IncomeTaxTable(Money x) {
    using year2012::kIncomeTaxBrackets;
    // At or below the second bracket's lower bound the first rate applies to the whole amount.
    if (x <= kIncomeTaxBrackets[1].above)
        return x * kIncomeTaxBrackets[0].ratePercent / 100.0;
    for (std::size_t i = 1; i < std::size(kIncomeTaxBrackets); ++i) {
        const year2012::TaxBracket& b = kIncomeTaxBrackets[i];
        const bool top = i + 1 == std::size(kIncomeTaxBrackets);
        // A bracket takes x above its bound up to the next bound; the last has no upper bound.
        // With above 100, baseTax 20 and rate 25, x = 140 gives 20 + 40 × 25 / 100 = 30.
        if (x > b.above && (top || x <= kIncomeTaxBrackets[i + 1].above))
            return b.baseTax + ((x - b.above) * b.ratePercent / 100.0);
    }
    // NaN fails every comparison above, so it comes back unchanged.
    return x; // NaN only: no bracket applies
}

Money AgeRebate(std::int16_t age) {
    using namespace year2012;
    Money rebate = kPrimaryRebate;
    // The higher age is tested first so that an age past both thresholds earns both additions.
    if (age >= kTertiaryRebateAge)
        rebate += kSecondaryRebate + kTertiaryRebate;
    else if (age >= kSecondaryRebateAge)
        rebate += kSecondaryRebate;
    return rebate;
}

double Int(double x) {
    // Floors rather than truncating: -1.5 gives -2.
    return std::floor(x);
}

double Round(double x, int decimals) {
    double scale = 1.0;
    for (int i = 0; i < decimals; ++i)
        scale *= 10.0;
    // Ties to even by hand: the process's rounding mode belongs to whoever set it.
    const double y = x * scale;
    // A product too large for a double leaves x as it was.
    if (!std::isfinite(y))
        return x;
    const double lower = std::floor(y);
    const double fraction = y - lower; // exact for every double
    double whole = lower;
    // Round(2.5, 0) gives 2 and Round(3.5, 0) gives 4; Round(0.125, 2) scales to 12.5 and gives
    // 0.12.
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(lower, 2.0) != 0.0))
        whole = lower + 1.0;
    return whole / scale;
}

std::optional<std::int16_t> ageFromValue(double value) {
    // An age is nearly always given in whole years already.
    if (value >= std::numeric_limits<std::int16_t>::min() &&
        value <= std::numeric_limits<std::int16_t>::max())
        if (const auto years = static_cast<std::int16_t>(value); years == value)
            return years;
    // Values that are not whole land here: NaN and infinities give nothing, and 40.5 rounds to 40.
    if (!std::isfinite(value))
        return std::nullopt;
    const double whole = Round(value, 0);
    if (whole < std::numeric_limits<std::int16_t>::min() || whole > std::numeric_limits<std::int16_t>::max())
        return std::nullopt;
    return static_cast<std::int16_t>(whole);
}

// Reads an optional sign, digits with blanks among them skipped and at most one point, stopping at
// any other character: "1 234.5x" gives 1234.5 and "1.2.3" gives 1.2.
double readNumber(std::string_view text) {
    std::string number;
    std::size_t i = 0;
    auto skipBlanks = [&] {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
            ++i;
    };
    skipBlanks();
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        number += text[i++];
    bool digits = false;
    bool point = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            number += c;
            digits = true;
        } else if (c == '.' && !point) {
            number += c;
            point = true;
        } else if (c == ' ' || c == '\t') {
            continue;
        } else {
            break;
        }
    }
    // Text with no digit, such as "-" or ".", reads as 0.
    if (!digits)
        return 0.0;
    // An exponent counts only when digits follow it.
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        std::string exponent = "e";
        if (j < text.size() && (text[j] == '+' || text[j] == '-'))
            exponent += text[j++];
        const std::size_t start = j;
        while (j < text.size() && text[j] >= '0' && text[j] <= '9')
            exponent += text[j++];
        // "2e3" gives 2000, while "2e" or "2e+" keep 2.
        if (j > start)
            number += exponent;
    }
    const double value = std::strtod(number.c_str(), nullptr);
    // An overflow such as "1e999" reads as 0 rather than infinity.
    return std::isfinite(value) ? value : 0.0;
}

} // namespace kalvino
