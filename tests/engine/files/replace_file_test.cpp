// Results are written whole: small pieces through the buffer and large blocks straight to the
// file, in the order they were given.
#include "engine/files/replace_file.hpp"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>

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

} // namespace
} // namespace kalvino
