#pragma once

// The string literals of the program's sources, for the tests that hold a name to one writing
// in src/ (stored field names, control names, kalvino-calc keys).
#include "common/temp_dir.hpp"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

namespace kalvino::test {

struct StringLiteral {
    std::string text;
    int line;
};

// The string literals a C++ source writes in its code, raw ones included; comments are prose,
// and character literals and digit separators (59'750) are not names.
inline std::vector<StringLiteral> stringLiterals(const std::string& source) {
    std::vector<StringLiteral> found;
    int line = 1;
    std::size_t i = 0;
    const auto skipTo = [&](std::size_t end) {
        end = std::min(end, source.size());
        for (; i < end; ++i)
            line += source[i] == '\n';
    };
    while (i < source.size()) {
        const bool wordBefore =
            i > 0 && (std::isalnum(static_cast<unsigned char>(source[i - 1])) || source[i - 1] == '_');
        if (source.compare(i, 2, "//") == 0) {
            skipTo(source.find('\n', i));
        } else if (source.compare(i, 2, "/*") == 0) {
            const std::size_t end = source.find("*/", i + 2);
            skipTo(end == std::string::npos ? end : end + 2);
        } else if (source.compare(i, 2, "R\"") == 0 && !wordBefore) {
            const std::size_t open = source.find('(', i);
            const std::string close = ")" + source.substr(i + 2, open - i - 2) + "\"";
            const std::size_t end = source.find(close, open);
            found.push_back({source.substr(open + 1, end - open - 1), line});
            skipTo(end == std::string::npos ? end : end + close.size());
        } else if (source[i] == '"' ||
                   (source[i] == '\'' &&
                    !(i > 0 && std::isdigit(static_cast<unsigned char>(source[i - 1]))))) {
            const char quote = source[i];
            std::string text;
            std::size_t j = i + 1;
            for (; j < source.size() && source[j] != quote && source[j] != '\n'; ++j) {
                if (source[j] == '\\')
                    ++j;
                text += source[j];
            }
            if (quote == '"')
                found.push_back({text, line});
            skipTo(j + 1);
        } else {
            skipTo(i + 1);
        }
    }
    return found;
}

// Every C++ source and header under `sources`, by its path relative to it ("engine/tax/rules.cpp").
struct SourceFile {
    std::string path;
    std::string text;
};
inline std::vector<SourceFile> sourceFiles(const std::filesystem::path& sources) {
    std::vector<SourceFile> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(sources)) {
        const std::string ext = entry.path().extension().string();
        if (entry.is_regular_file() && (ext == ".cpp" || ext == ".hpp" || ext == ".h"))
            files.push_back(
                {std::filesystem::relative(entry.path(), sources).generic_string(), fileText(entry.path())});
    }
    return files;
}

} // namespace kalvino::test
