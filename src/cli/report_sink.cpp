#include "cli/report_sink.hpp"

#include <cstdio>

namespace kalvino::cli {

std::string reportFileName(int line, const std::string& employee) {
    std::string name;
    for (const char c : employee) {
        const bool safe =
            (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
        if (safe)
            name += c;
        else if (!name.empty() && name.back() != '_')
            name += '_';
    }
    while (!name.empty() && name.back() == '_')
        name.pop_back();
    char number[16];
    std::snprintf(number, sizeof number, "%04d", line);
    return std::string(number) + (name.empty() ? "" : "-" + name) + ".pdf";
}

} // namespace kalvino::cli
