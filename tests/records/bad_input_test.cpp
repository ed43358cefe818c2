// Every kind of bad input a payroll file can hold, with the error its record gets; the records
// around it are still computed.
#include "records/batch.hpp"
#include "records/csv.hpp"

#include <gtest/gtest.h>
#include <sstream>

namespace kalvino::records {
namespace {

// Runs input through the monthly calculator with a default Setup and returns everything written.
// When a pointer is given, it receives the count runBatch returns, which the tests compare with
// the number of refused records.
std::string runBad(Format format, const std::string& input, int* rejected = nullptr) {
    std::istringstream in(input);
    std::ostringstream out;
    const int n = runBatch(*findCalculator("monthly"), in, out, format, Setup{});
    if (rejected)
        *rejected = n;
    return out.str();
}

// A record accepted in every case below; each bad line is put between two of these.
const std::string kGood = "{\"salary\":1000}";

TEST(BadInput, JsonlRecordsAreRejectedNamingTheFault) {
    // Thirty two-byte characters are quoted in the error as only seventeen followed by "...", so
    // the message is cut between whole characters.
    std::string e30;
    for (int k = 0; k < 30; ++k)
        e30 += "\xC3\xA9"; // é
    std::string e17;
    for (int k = 0; k < 17; ++k)
        e17 += "\xC3\xA9";
    // The NUL cases build the string with an explicit length, since a plain const char* would end
    // at the embedded NUL. The nesting case is 60000 levels deep against the limit of 16.
    const struct {
        std::string line;
        std::string error;
    } cases[] = {
        {std::string(60000, '[') + std::string(60000, ']'), "the record nests more than 16 levels deep"},
        {"{\"salary\":[[1]]}", "salary: expected a number, got a list"},
        {"{\"salary\":1e308}",
         "salary: expected a whole number from -999 999 999 to 999 999 999, got 1e+308"},
        {"{\"salary\":1,\"salary\":2}", "salary given twice"},
        {"{\"\":1}", "unknown key: \"\""},
        {"{\"salary\":1e400}", "salary: the number is too large"},
        {"{\"salary\":\"" + e30 + "\"}", "salary: expected a number, got \"" + e17 + "...\""},
        {std::string("{\"salary\":1}\0x", 15), "the line holds a NUL character and cannot be read"},
        {"{\"employee_uif\":-1}", "employee_uif: expected a number from 0 to 100, got -1"},
        {"{\"uif_limit\":1e308}", "uif_limit: expected a number from 0 to 999 999 999, got 1e+308"},
        {"not json", "not a readable JSON object"},
        {"{\"calculator\":\"annual\",\"salary\":1}",
         "calculator: the record is of the \"annual\" calculator, not of \"monthly\""},
    };
    for (const auto& c : cases) {
        int rejected = 0;
        const std::string out = runBad(Format::Jsonl, kGood + "\n" + c.line + "\n" + kGood + "\n", &rejected);
        EXPECT_EQ(rejected, 1) << c.error;
        std::istringstream lines(out);
        std::string first, second, third;
        std::getline(lines, first);
        std::getline(lines, second);
        std::getline(lines, third);
        EXPECT_EQ(Json::parse(second)["error"], "line 2: " + c.error);
        EXPECT_EQ(first, third);
        EXPECT_EQ(Json::parse(third)["ok"], true);
    }
}

TEST(BadInput, NullIsMissingAndNegativeZeroIsWrittenAsZero) {
    // Null counts as a missing salary, and -0.0 is written as 0.0. In CSV the cell is echoed as
    // given, "-0", while the results read 0.
    const std::string out = runBad(Format::Jsonl, "{\"salary\":null,\"travel_allowance\":-0.0}\n");
    EXPECT_EQ(out, "{\"ok\":true,\"taxable_travel_allowance\":0.0,\"tax\":0.0,\"uif_employee\":0.0,"
                   "\"uif_employer\":0.0,\"sdl\":0.0}\n");
    EXPECT_EQ(runBad(Format::Csv, "travel_allowance\n-0\n"),
              "travel_allowance,taxable_travel_allowance,tax,"
              "uif_employee,uif_employer,sdl,ok,error\n-0,0,0,0,0,0,true,\n");
}

TEST(BadInput, CsvRowsAreRejectedNamingTheFault) {
    const std::string header = "salary,bonus\n";
    const struct {
        std::string text;
        int rejectedLine;
        std::string error;
    } cases[] = {
        {"\xEF\xBB\xBF" + header + "1,0\n", 0, ""},
        {"salary,salary\n1,2\n", 2, "salary given twice"},
        {"salary,\n1,2\n", 2, "unknown key: \"\""},
        {header + "ab\"c\"d,1\n1,0\n", 2, "a quote in the middle of a field"},
        {header + "1,0\n\"1,0\n1,0\n", 3, "unterminated quoted field starting on line 3"},
        {header + std::string("1\0,0\n", 5), 2, "the line holds a NUL character and cannot be read"},
        // A cell is read as the window reads a typed figure, and refused in its words.
        {header + "\"R12 000\",0\n\"1,250,000\",\"2 000\"\n", 0, ""},
        {header + "1e308,0\n", 2, "salary: not a number after \"1\""},
        {header + "\"1,500,00\",0\n", 2, "salary: digits are grouped in threes after the first one to three"},
        {header + "0,\"0,500\"\n", 2, "bonus: at most 2 decimals"},
    };
    for (const auto& c : cases) {
        int rejected = 0;
        const std::string out = runBad(Format::Csv, c.text, &rejected);
        EXPECT_EQ(rejected, c.rejectedLine ? 1 : 0) << c.text;
        EXPECT_EQ(out.find("nan"), std::string::npos) << out;
        // The output is itself CSV: its last cell is the error and the one before it the ok flag.
        const std::vector<CsvRow> rows = parseCsv(out);
        bool found = !c.rejectedLine;
        for (const CsvRow& row : rows) {
            const std::string& error = row.cells.back();
            // rfind from position 0 matches only at the start, so the error must begin with the
            // line and message, and that row must be marked false. Every other row past the
            // output's header must be marked true.
            if (c.rejectedLine &&
                error.rfind("line " + std::to_string(c.rejectedLine) + ": " + c.error, 0) == 0) {
                found = row.cells[row.cells.size() - 2] == "false";
            } else if (row.line > 1) {
                EXPECT_EQ(row.cells[row.cells.size() - 2], "true") << out;
            }
        }
        EXPECT_TRUE(found) << out;
        if (c.rejectedLine == 3) { // the row before the open quote is still computed
            EXPECT_NE(out.find("\n1,0,0,"), std::string::npos) << out;
        }
    }
}

} // namespace
} // namespace kalvino::records
