#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>

namespace kalvino::test {

// A laid-out report against its reviewed copy under tests/golden. After a deliberate change to a
// template, KALVINO_UPDATE_GOLDEN=1 writes the copy anew instead, to be reviewed before it is
// checked in.
inline void expectGolden(const std::string& html, const std::filesystem::path& golden) {
    if (std::getenv("KALVINO_UPDATE_GOLDEN")) {
        std::ofstream(golden, std::ios::binary) << html;
        return;
    }
    ASSERT_TRUE(std::filesystem::exists(golden)) << golden;
    std::ifstream in(golden, std::ios::binary);
    EXPECT_EQ(html, std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()))
        << golden;
}

} // namespace kalvino::test
