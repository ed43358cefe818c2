// Every input that ever crashed a fuzz target (fuzz/regressions) and every seed (fuzz/corpus),
// run through the target's own entry function in the ordinary build.
#include "fuzz/entries.hpp"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace kalvino::fuzz {
namespace {

using Entry = std::string (*)(const std::uint8_t*, std::size_t);

int runAll(const std::string& target, Entry entry) {
    int count = 0;
    for (const char* kind : {"regressions", "corpus"}) {
        const std::filesystem::path dir = std::filesystem::path(KALVINO_FUZZ_DIR) / kind / target;
        if (!std::filesystem::is_directory(dir))
            continue;
        for (const auto& file : std::filesystem::directory_iterator(dir)) {
            std::ifstream in(file.path(), std::ios::binary);
            const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            EXPECT_EQ(entry(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), "")
                << file.path();
            ++count;
        }
    }
    return count;
}

TEST(FuzzRegressions, JsonlRecords) {
    EXPECT_GT(runAll("jsonl", jsonlRecords), 0);
}

TEST(FuzzRegressions, CsvRows) {
    EXPECT_GT(runAll("csv", csvRows), 0);
}

TEST(FuzzRegressions, TemplateRendering) {
    EXPECT_GT(runAll("template", templateRendering), 0);
}

} // namespace
} // namespace kalvino::fuzz
