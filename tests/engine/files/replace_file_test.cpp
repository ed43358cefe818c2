// Results are written whole: small pieces through the buffer and large blocks straight to the
// file, in the order they were given.
#include "engine/files/replace_file.hpp"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>
#include <vector>

namespace kalvino {
namespace {

TEST(ReplacingFile, SmallPiecesAndLargeBlocksArriveInOrder) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("kalvino-replace-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::filesystem::path target = dir / "results.jsonl";
    std::string expected;
    {
        ReplacingFile file(target);
        for (int k = 0; k < 50; ++k) {
            // A few bytes, a block the size of the buffer's remaining room, and a payroll's worth.
            const std::string small = "{\"line\":" + std::to_string(k) + "}\n";
            const std::string large(static_cast<std::size_t>(1000 + k * 7919 % 200000),
                                    static_cast<char>('a' + k % 26));
            for (const std::string* piece : {&small, &large, &small}) {
                file.stream().write(piece->data(), static_cast<std::streamsize>(piece->size()));
                expected += *piece;
            }
        }
        file.commit();
    }
    std::ifstream in(target, std::ios::binary);
    std::stringstream got;
    got << in.rdbuf();
    EXPECT_EQ(got.str(), expected);
    std::filesystem::remove_all(dir);
}

std::vector<std::string> namesIn(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A run killed while it writes leaves nothing behind: the file being written has no name until
// it is put in place, and then only the target's. An old file stays whole until replaced.
TEST(ReplacingFile, NothingButTheTargetEverStandsInTheFolder) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("kalvino-unnamed-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    replaceFile(dir / "results.jsonl", "old\n");
    {
        ReplacingFile file(dir / "results.jsonl");
        file.stream() << "new\n";
        file.stream().flush();
        EXPECT_EQ(namesIn(dir), std::vector<std::string>{"results.jsonl"});
        file.commit();
    }
    EXPECT_EQ(namesIn(dir), std::vector<std::string>{"results.jsonl"});
    std::ifstream in(dir / "results.jsonl");
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, "new");
    // A report made only where no file stands: the second is refused, and neither leaves a name.
    EXPECT_TRUE(createNewFile(dir / "0001-Dee.pdf", "one"));
    EXPECT_FALSE(createNewFile(dir / "0001-Dee.pdf", "two"));
    {
        ReplacingFile abandoned(dir / "0002-Zoe.pdf");
        abandoned.stream() << "never put in place";
    }
    EXPECT_EQ(namesIn(dir), (std::vector<std::string>{"0001-Dee.pdf", "results.jsonl"}));
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace kalvino
