// The manual page of kalvino-calc keeps up with the program: every option its --help lists, every
// calculator and every result key is described.
#include "records/calculators.hpp"

#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <regex>
#include <set>

namespace kalvino::records {
namespace {

// The page's text with the font changes and escapes taken out, as `man` shows it.
std::string manPageText() {
    std::ifstream in(KALVINO_MAN_PAGE);
    std::string roff{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // The manual page source, read whole; these replacements drop the font escapes and turn \- and
    // \(dq into the hyphen and double quote a reader sees.
    roff = std::regex_replace(roff, std::regex(R"(\\f[BIRP])"), "");
    roff = std::regex_replace(roff, std::regex(R"(\\-)"), "-");
    roff = std::regex_replace(roff, std::regex(R"(\\\(dq)"), "\"");
    return roff;
}

// True when word appears bounded by the text's start or end or by a character outside lowercase
// letters, digits, _ and -, so a key does not match inside a longer name. word is used as a regex
// as it stands.
bool mentions(const std::string& text, const std::string& word) {
    return std::regex_search(text, std::regex("(^|[^a-z0-9_-])" + word + "($|[^a-z0-9_-])"));
}

// Runs the program's --help through a pipe closed by pclose and collects every --option token it
// prints; the set drops repeats.
std::set<std::string> optionsOfHelp() {
    std::unique_ptr<FILE, int (*)(FILE*)> help(
        popen((std::string("'") + KALVINO_CALC + "' --help").c_str(), "r"), pclose);
    std::string text;
    char buffer[4096];
    while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, help.get()))
        text.append(buffer, n);
    std::set<std::string> options;
    const std::regex option("--[a-z][a-z-]*");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), option); it != std::sregex_iterator(); ++it)
        options.insert(it->str());
    return options;
}

TEST(ManPage, DescribesEveryOptionCalculatorAndResult) {
    const std::string page = manPageText();
    ASSERT_TRUE(mentions(page, "EXIT STATUS")) << KALVINO_MAN_PAGE;

    const std::set<std::string> options = optionsOfHelp();
    // An empty set would pass the loop with no checks, so one known option is required first.
    ASSERT_TRUE(options.count("--report-dir")) << "--help lists no options";
    for (const std::string& option : options)
        EXPECT_TRUE(std::regex_search(page, std::regex("\\n\\.TP\\n\\.B[IR]? [^\\n]*" + option + "\\b")))
            << option;

    for (const Calculator& c : calculators()) {
        // Each calculator must be named in a .SS subsection heading.
        EXPECT_TRUE(std::regex_search(page, std::regex("\\n\\.SS [a-z, -]*\\b" + c.name + "\\b"))) << c.name;
        for (const std::string& key : c.resultKeys)
            EXPECT_TRUE(mentions(page, key)) << c.name << ": " << key;
    }
}

} // namespace
} // namespace kalvino::records
