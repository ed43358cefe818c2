#include "records/report_sink.hpp"

#include <cstdint>
#include <cstdio>

namespace kalvino::records {

namespace {

// Longest name part kept, in bytes: the whole file name stays well within a file system's 255.
constexpr std::size_t kMaxNameBytes = 200;

// The code point of the UTF-8 character at `at` and its length; 0 for a byte that starts none.
std::size_t decode(const std::string& text, std::size_t at, std::uint32_t& point) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(at);
    std::size_t length = 0;
    if (lead < 0x80) {
        point = lead;
        return 1;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        point = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        point = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        point = lead & 0x07;
    } else {
        return 0;
    }
    if (at + length > text.size())
        return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(at + k) & 0xC0) != 0x80)
            return 0;
        point = (point << 6) | (byte(at + k) & 0x3F);
    }
    // Overlong forms, surrogates and points beyond Unicode are not characters.
    const std::uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (point < least[length] || (point >= 0xD800 && point <= 0xDFFF) || point > 0x10FFFF)
        return 0;
    return length;
}

// A character a name keeps: a letter or digit, a dash, or any character of another script
// that is not a space, a control or format character, a symbol of the Latin-1 block or a
// private or special point (a right-to-left override could disguise the file's type).
bool kept(std::uint32_t c) {
    if (c < 0x80)
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
    if (c < 0xC0 || c == 0xD7 || c == 0xF7)
        return false;
    if ((c >= 0x2000 && c <= 0x206F) || (c >= 0x2E00 && c <= 0x2E7F) || c == 0xFEFF ||
        (c >= 0xE000 && c <= 0xF8FF) || (c >= 0xFFF0 && c <= 0xFFFF) || c >= 0xF0000)
        return false;
    // Look-alikes of a folder separator, a dot or a colon ("Jan∕..∕x" would read as a path):
    // the blocks of mathematical operators and symbols, box drawing, the ideographic
    // punctuation, the small and the full-width forms of ASCII's punctuation, and the lone
    // marks that look like a slash or a colon. No name's letter stands among them.
    if ((c >= 0x2200 && c <= 0x22FF) || (c >= 0x27C0 && c <= 0x27EF) || (c >= 0x2980 && c <= 0x29FF) ||
        (c >= 0x2500 && c <= 0x257F) || (c >= 0x3000 && c <= 0x303F) || (c >= 0xFE50 && c <= 0xFE6F) ||
        (c >= 0xFF01 && c <= 0xFF0F) || (c >= 0xFF1A && c <= 0xFF20) || (c >= 0xFF3B && c <= 0xFF40) ||
        (c >= 0xFF5B && c <= 0xFF65) || c == 0x1735 || c == 0xA789 || c == 0x2F8 || c == 0x2D0 || c == 0x2D1)
        return false;
    return true;
}

} // namespace

std::string reportFileName(int line, const std::string& employee) {
    std::string name;
    for (std::size_t at = 0; at < employee.size();) {
        std::uint32_t point = 0;
        const std::size_t length = decode(employee, at, point);
        if (length && kept(point)) {
            if (name.size() + length > kMaxNameBytes)
                break;
            name.append(employee, at, length);
        } else if (!name.empty() && name.back() != '_') {
            name += '_';
        }
        at += length ? length : 1;
    }
    while (!name.empty() && name.back() == '_')
        name.pop_back();
    char number[16];
    std::snprintf(number, sizeof number, "%04d", line);
    return std::string(number) + (name.empty() ? "" : "-" + name) + ".pdf";
}

} // namespace kalvino::records
