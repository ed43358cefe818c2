#pragma once

#include "engine/tax/entry.hpp"

#include <algorithm>
#include <cstdint>
#include <string>

namespace kalvino::test {

// The cents of a figure as a window shows it, read back from the shown text ("12 478.05").
inline std::int64_t centsOfShownText(double value) {
    std::string text = formatEntry(value, 2);
    std::erase(text, ' ');
    std::erase(text, '.');
    return std::stoll(text);
}

} // namespace kalvino::test
