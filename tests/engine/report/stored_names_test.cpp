// Every stored field name of the report-feed tables stands once in src/: in the declaration of the
// record that fills its table, from which the table's column comes too. A name written a second
// time (a hand list of columns, a record written by hand) can drift from the first unnoticed:
// a column the record no longer writes prints whatever an earlier print left there.
#include "common/source_literals.hpp"
#include "common/temp_dir.hpp"
#include "engine/report/feed_tables.hpp"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace kalvino {
namespace {

using test::StringLiteral;
using test::stringLiterals;

// Names a file also uses for something other than a stored field of these tables.
const std::map<std::string, std::set<std::string>>& otherUses() {
    static const std::map<std::string, std::set<std::string>> uses{
        // Labels and captions that read as the field is named ("Bonus", "SITE").
        {"engine/period/period_model.cpp", {"Age", "Bonus", "PAYE", "SITE", "Total"}},
        // One caption field for each answer of a choice.
        {"engine/house/company_house_model.cpp", {"Furniture", "Power"}},
        // The employer's return: a table of its own, laid out from a batch run and never stored,
        // with its captions; the batch window shows its figures.
        {"engine/payroll/employer_return.cpp",
         {"EOE", "PAYE", "PAYENum", "Period", "SDLNum", "SITE", "SITENum", "TotalNum"}},
        {"app/batch/BatchWindow.cpp", {"PAYENum", "SDLNum", "SITENum", "TotalNum"}},
        // The tax year's end: the certificate and the reconciliation, tables of their own, never
        // stored; the year end window's column headings.
        {"engine/payroll/year_end_report.cpp", {"Amount", "EOE", "PAYE", "Period", "SDL"}},
        {"app/batch/YearEndWindow.cpp", {"Employee", "PAYE", "SDL"}},
        // The skills levy rate's field in Settings.db.
        {"engine/model/setup_fields.cpp", {"SkillLevy"}},
        // A caption of the package form.
        {"engine/package/package_model.cpp", {"Amount"}},
    };
    return uses;
}

// Fields that tables of different calculators share, each written with its own table's record.
const std::map<std::string, std::size_t> kSharedByTables{
    {"TPName", 3},                   // the package, the company house, the car allowance
    {"Employee", 2},                 // the period tables, the car comparison
    {"FCDet", 2},                    // the car allowance, the car comparison
    {"MCDet", 2},    {"TravAll", 2}, // the period tables, the package
};

TEST(StoredNames, NoStoredFieldNameIsWrittenTwiceInTheSources) {
    namespace fs = std::filesystem;
    std::set<std::string> stored;
    for (const FeedTable& table : reportFeedTables())
        for (const FeedColumn& c : table.columns)
            stored.insert(c.name);

    const fs::path sources = KALVINO_SOURCE_DIR;
    std::map<std::string, std::vector<std::string>> writings;
    std::size_t read = 0;
    for (const auto& entry : fs::recursive_directory_iterator(sources)) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".hpp" && ext != ".h"))
            continue;
        ++read;
        const std::string file = fs::relative(entry.path(), sources).generic_string();
        const auto other = otherUses().find(file);
        for (const StringLiteral& s : stringLiterals(test::fileText(entry.path())))
            if (stored.count(s.text) && (other == otherUses().end() || !other->second.count(s.text)))
                writings[s.text].push_back(file + ":" + std::to_string(s.line));
    }
    EXPECT_GT(read, 100u) << "the source tree was not found at " << sources;
    EXPECT_GT(writings.size(), stored.size() / 2) << "the search found too few of the names";

    std::string listed;
    for (const auto& [name, places] : writings) {
        const auto shared = kSharedByTables.find(name);
        if (places.size() <= (shared == kSharedByTables.end() ? 1 : shared->second))
            continue;
        listed += "\n  " + name + ":";
        for (const std::string& p : places)
            listed += " " + p;
    }
    EXPECT_TRUE(listed.empty()) << "stored field names written more than once in src/:" << listed;
}

// The search itself: names in code, in raw strings and on several lines, not in comments or in
// longer texts.
TEST(StoredNames, TheSearchFindsStringsInCodeButNotInComments) {
    const std::string source = R"src(
r.number("mta10", v); // "mta11" in a comment is prose
/* "mta12" in a block
   comment */ const char* c = "It's \"mta13\"";
char q = '"'; auto raw = R"x(mta14)x"; int n = 59'750; std::string s = "mta15";
)src";
    std::vector<std::string> texts;
    std::vector<int> lines;
    for (const StringLiteral& s : stringLiterals(source)) {
        texts.push_back(s.text);
        lines.push_back(s.line);
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"mta10", "It's \"mta13\"", "mta14", "mta15"}));
    EXPECT_EQ(lines, (std::vector<int>{2, 4, 5, 5}));
}

} // namespace
} // namespace kalvino
