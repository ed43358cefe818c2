#include "records/csv.hpp"

#include <gtest/gtest.h>

namespace kalvino::records {
namespace {

TEST(Csv, QuotedFieldsCommasQuotesAndNewlines) {
    const auto rows = parseCsv("a,b,c\r\n1,\"x, y\",\"say \"\"hi\"\"\"\n\n2,\"two\nlines\",\n");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].cells, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(rows[1].cells, (std::vector<std::string>{"1", "x, y", "say \"hi\""}));
    EXPECT_EQ(rows[2].cells, (std::vector<std::string>{"2", "two\nlines", ""}));
    EXPECT_EQ(rows[1].line, 2);
    EXPECT_EQ(rows[2].line, 4);
}

TEST(Csv, LastRowWithoutLineBreakAndEmptyFields) {
    const auto rows = parseCsv("a,b\n,\n3,4");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1].cells, (std::vector<std::string>{"", ""}));
    EXPECT_EQ(rows[2].cells, (std::vector<std::string>{"3", "4"}));
}

// Rows without quotes are cut where they stand: blank lines, Windows line ends, a lone carriage
// return and a trailing comma still give the cells and line numbers of the full reading.
TEST(Csv, RowsWithoutQuotesKeepTheirCellsAndLines) {
    const auto rows = parseCsv("a,b\r\n\r\n\n1,2,\r\n3\r4,5\n\"q\",6\n7,8\r\n\n");
    ASSERT_EQ(rows.size(), 6u);
    const std::vector<std::vector<std::string>> cells{{"a", "b"}, {"1", "2", ""}, {"3"},
                                                      {"4", "5"}, {"q", "6"},     {"7", "8"}};
    const int lines[] = {1, 4, 5, 6, 7, 8};
    for (std::size_t k = 0; k < rows.size(); ++k) {
        EXPECT_EQ(rows[k].cells, cells[k]) << k;
        EXPECT_EQ(rows[k].line, lines[k]) << k;
        EXPECT_TRUE(rows[k].error.empty()) << k;
    }
}

// A row passed over ends where the scanner ends it and takes as many lines, fed whole or a byte
// at a time: quotes doubled or split between blocks, line breaks in quotes, stray quotes, blank
// lines before the row, Windows and old Mac line ends.
TEST(Csv, RowSkipperEndsTheRowWhereTheScannerDoes) {
    for (const std::string_view text :
         {"1,2\n3\n", "\n\r\n1,\"a\nb\"\"\n\",c\r\nnext\n", "1,\"x\"y\"\nz\n", "a\"b,\"c\n2\n", "1,2\rnext\r",
          "\"\"\"\"\r\nnext", "1,\"open\nnever closed", "last,row", "1,\"\"\r"}) {
        CsvScanner scanner(text, 0);
        ASSERT_TRUE(scanner.next()) << text;
        const std::size_t end =
            scanner.position() == text.size() ? std::string_view::npos : scanner.position();
        CsvRowSkipper whole;
        EXPECT_EQ(whole.feed(text), end) << text;
        EXPECT_EQ(whole.lines(), scanner.nextLine()) << text;
        CsvRowSkipper bytes;
        std::size_t found = std::string_view::npos;
        for (std::size_t k = 0; k < text.size() && found == std::string_view::npos; ++k)
            if (const std::size_t e = bytes.feed(text.substr(k, 1)); e != std::string_view::npos)
                found = k + e;
        EXPECT_EQ(found, end) << text;
        EXPECT_EQ(bytes.lines(), scanner.nextLine()) << text;
    }
}

TEST(Csv, UnterminatedQuoteSpoilsFromItsLineOnAndKeepsTheRowsBefore) {
    const auto rows = parseCsv("a,b\n1,2\n3,\"open\n4,5\n");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1].cells, (std::vector<std::string>{"1", "2"}));
    EXPECT_TRUE(rows[1].error.empty());
    EXPECT_EQ(rows[2].line, 3);
    EXPECT_EQ(rows[2].error, "unterminated quoted field starting on line 3");
}

TEST(Csv, StrayQuotesSpoilTheirRowOnly) {
    struct Case {
        const char* row;
        bool spoilt;
    };
    const Case cases[] = {
        {"ab\"c\"d,1", true}, {"\"ab\"x,1", true}, {"a\",1", true},    {"\"a\"\"b\",1", false},
        {"\"\",1", false},    {"\"x\"\r", false},  {" \"a\",1", true},
    };
    for (const Case& c : cases) {
        const auto rows = parseCsv(std::string("h,k\n") + c.row + "\n5,6\n");
        ASSERT_EQ(rows.size(), 3u) << c.row;
        EXPECT_EQ(!rows[1].error.empty(), c.spoilt) << c.row;
        EXPECT_EQ(rows[2].cells, (std::vector<std::string>{"5", "6"})) << c.row;
        EXPECT_EQ(rows[2].line, 3) << c.row;
    }
}

TEST(Csv, WriterRoundTrips) {
    const std::vector<std::string> cells{"plain", "with,comma", "with \"quote\"", "two\nlines", ""};
    const std::string text = formatCsvRow(cells);
    EXPECT_EQ(text, "plain,\"with,comma\",\"with \"\"quote\"\"\",\"two\nlines\",\n");
    const auto rows = parseCsv(text);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].cells, cells);
}

} // namespace
} // namespace kalvino::records
