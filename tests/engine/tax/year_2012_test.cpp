/*
 * Guards the 2012 tax table as the one place its figures are written: every C++ source under the
 * source directory is scanned, and any literal equal to a table figure fails the test as
 * "path:line: value". tableFigures builds the set to match. literalsIn walks a source, passing
 * over comments and names, and hands string contents to figuresInText. copiesOfFigures keeps only
 * the distinctive matches. Further tests check the scanner on a sample source, that each note text
 * shows its own figure, and that the threshold and primary rebate agree.
 */
#include "engine/tax/daydate.hpp"
#include "engine/tax/rules.hpp"
#include "engine/tax/year_2012.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace kalvino {
namespace {

namespace y = year2012;

// Every figure of the table, and the forms a calculation would write them in when it takes
// them together (rebates from 65 and 75, the days of the year in hundredths of a percent).
std::set<double> tableFigures() {
    std::set<double> f{y::kFirstDay,
                       y::kLastDay,
                       y::kDaysInYear,
                       y::kDaysInYear * 100,
                       y::kWorkingDaysInYear,
                       y::kPrimaryRebate,
                       y::kSecondaryRebate,
                       y::kTertiaryRebate,
                       y::kSecondaryRebate + y::kTertiaryRebate,
                       y::kPrimaryRebate + y::kSecondaryRebate,
                       y::kPrimaryRebate + y::kSecondaryRebate + y::kTertiaryRebate,
                       y::kTaxThreshold,
                       y::kSiteCap,
                       y::kUifEarningsCeiling,
                       y::kUifEmployeeContributionPercent,
                       y::kUifEmployerContributionPercent,
                       y::kSkillsDevelopmentLevyPercent,
                       y::kDefaultPensionContributionPercent,
                       y::kDefaultEmployerPensionContributionPercent,
                       y::kPayeInclusionRate,
                       y::kPayeInclusionRateMostlyBusiness,
                       y::kMedicalSchemeFeesCapMember,
                       y::kMedicalSchemeFeesCapDependant,
                       y::kRetirementAnnuityLimitA,
                       y::kRetirementAnnuityLimitB,
                       y::kRetirementAnnuityLimitCRate,
                       y::kDeemedDistanceUpperKm,
                       y::kDeemedPrivateKm,
                       y::kDeemedBusinessKm,
                       y::kPartYearDistanceLimitKm,
                       y::kPrivateUseRate,
                       y::kPrivateUseFuelReduction,
                       y::kPrivateUseMaintenanceReduction,
                       y::kCompanyCarBenefitPercent,
                       y::kCompanyCarBenefitPercentMaintenancePlan,
                       y::kCompanyCarBenefitRate,
                       y::kCompanyCarBenefitRateMaintenancePlan,
                       y::kAccommodationRemunerationOffset,
                       y::kAccommodationFactor,
                       y::kAccommodationFactorLarger,
                       y::kAccommodationFactorFurnishedAndPower};
    // Each bracket adds its three fields and each vehicle cost row its four. Matching is by exact
    // double equality, so 12478 and 12478.0 match, but a figure rounded differently does not.
    for (const y::TaxBracket& b : y::kIncomeTaxBrackets)
        f.insert({b.above, b.baseTax, b.ratePercent});
    for (const y::DeemedVehicleCost& c : y::kDeemedVehicleCostTable)
        f.insert({c.valueUpTo, c.fixedCost, c.fuelCost, c.maintenanceCost});
    return f;
}

// A whole number below 100 (a bracket's rate, an age, 1 %) is as likely a count, a width or a
// month as a tax figure; such figures are left to review.
bool distinctive(double v) {
    // Worked cases: 45 and 12 fail both tests and are passed over, 365 passes by its size, and
    // 0.035 passes by its fraction.
    return v >= 100 || v != std::trunc(v);
}

// One number found in a source, with the line it was found on, counted from 1; every figure in a
// raw string carries the line the string opens on.
struct Literal {
    double value;
    int line;
};

// A number as written in code, digit separators and suffixes left out.
double numberValue(const std::string& text) {
    // Apostrophes are C++14 digit separators, so "59'750.0" becomes "59750.0" and reads as 59750;
    // strtod stops at the first character it cannot use.
    std::string clean;
    for (char c : text)
        if (c != '\'')
            clean += c;
    return std::strtod(clean.c_str(), nullptr);
}

bool identifierChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}
bool digit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// The figures a text shows: digits with blanks between thousands ("12 478.00"), and a
// percentage ("15%") also as the fraction it stands for.
void figuresInText(const std::string& text, int line, std::vector<Literal>& out) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A figure starts only at a digit with no digit or point before it, so a fraction written
        // without a leading digit (".5") and the tail of "1.2.3" are not read as figures of their
        // own.
        if (!digit(text[i]) || (i > 0 && (digit(text[i - 1]) || text[i - 1] == '.')))
            continue;
        std::string number;
        std::size_t j = i;
        while (j < text.size() && digit(text[j]))
            number += text[j++];
        // A blank followed by exactly three digits continues the number as a thousands group: "R 3
        // 500" gives 3500 and "12 478.00" gives 12478, while "12 4780" stops at the blank because
        // a fourth digit follows.
        while (j + 3 < text.size() && text[j] == ' ' && digit(text[j + 1]) && digit(text[j + 2]) &&
               digit(text[j + 3]) && (j + 4 == text.size() || !digit(text[j + 4]))) {
            number += text.substr(j + 1, 3);
            j += 4;
        }
        // A point counts only if a digit follows, so "720." at the end of a sentence reads as 720.
        if (j + 1 < text.size() && text[j] == '.' && digit(text[j + 1])) {
            number += '.';
            for (++j; j < text.size() && digit(text[j]); ++j)
                number += text[j];
        }
        const double value = numberValue(number);
        out.push_back({value, line});
        // "15%" gives both 15 and 0.15, so a rate kept as a fraction is matched by a text that
        // shows it as a percentage.
        if (j < text.size() && text[j] == '%')
            out.push_back({value / 100, line});
        // At least one digit was taken and j is just past the figure, so setting i to j - 1 lets
        // the loop's ++i resume right after it.
        i = j - 1;
    }
}

// The numbers a C++ source writes, in its code and in its string literals; comments are prose
// and are passed over.
std::vector<Literal> literalsIn(const std::string& source) {
    std::vector<Literal> found;
    int line = 1;
    std::size_t i = 0;
    const std::size_t n = source.size();
    // advance moves i forward and adds to line every line break it passes over; clamping to n lets
    // callers pass npos from a failed find, as for a last // comment with no line break after it.
    auto advance = [&](std::size_t to) {
        line += static_cast<int>(std::count(source.begin() + static_cast<long>(i),
                                            source.begin() + static_cast<long>(std::min(to, n)), '\n'));
        i = std::min(to, n);
    };
    while (i < n) {
        const char c = source[i];
        if (source.compare(i, 2, "//") == 0) {
            advance(source.find('\n', i));
        } else if (source.compare(i, 2, "/*") == 0) {
            const std::size_t end = source.find("*/", i + 2);
            advance(end == std::string::npos ? n : end + 2);
        } else if (c == 'R' && source.compare(i, 2, "R\"") == 0 &&
                   (i == 0 || !identifierChar(source[i - 1]))) {
            // The delimiter is the text between R" and the opening parenthesis, so R"src( ends
            // only at )src". The body is scanned as one text on the opening line, and advance then
            // counts the lines it spanned.
            const std::size_t open = source.find('(', i);
            const std::string close = ")" + source.substr(i + 2, open - i - 2) + "\"";
            const std::size_t end = source.find(close, open);
            const std::size_t stop = end == std::string::npos ? n : end;
            figuresInText(source.substr(open + 1, stop - open - 1), line, found);
            advance(stop + close.size());
        } else if (c == '"' || c == '\'') {
            // Character and string literals end at their closing quote or at a line break; a
            // backslash takes the next character as plain text, so an escaped quote does not end
            // the literal. Only double-quoted text is searched for figures.
            std::size_t j = i + 1;
            std::string text;
            while (j < n && source[j] != c && source[j] != '\n') {
                if (source[j] == '\\')
                    ++j;
                text += source[j++];
            }
            if (c == '"')
                figuresInText(text, line, found);
            advance(j + 1);
        } else if (identifierChar(c) && !digit(c)) {
            // Names are passed over whole, so digits inside them, as in numPMems3500 or kalv2012,
            // are never read as numbers.
            std::size_t j = i;
            while (j < n && identifierChar(source[j]))
                ++j;
            advance(j);
        } else if (digit(c) || (c == '.' && i + 1 < n && digit(source[i + 1]))) {
            std::size_t j = i;
            std::string number;
            // Hexadecimal literals are passed over without being recorded, so a mask such as 0x100
            // is not taken for a figure.
            if (source.compare(i, 2, "0x") == 0 || source.compare(i, 2, "0X") == 0) {
                while (j < n && (identifierChar(source[j]) || source[j] == '\''))
                    ++j;
                advance(j);
                continue;
            }
            // An apostrophe is taken only when a digit follows, so 59'750 stays one number while a
            // quote after a number is left to the quote branch.
            while (j < n && (digit(source[j]) || source[j] == '.' ||
                             (source[j] == '\'' && j + 1 < n && digit(source[j + 1])))) {
                number += source[j++];
            }
            if (j < n && (source[j] == 'e' || source[j] == 'E')) {
                number += source[j++];
                if (j < n && (source[j] == '+' || source[j] == '-'))
                    number += source[j++];
                while (j < n && digit(source[j]))
                    number += source[j++];
            }
            // The suffix is dropped after the value is read: in 1e5f the number is "1e5" and the f
            // is skipped.
            while (j < n && identifierChar(source[j])) // u, f, L and the like
                ++j;
            found.push_back({numberValue(number), line});
            advance(j);
        } else {
            advance(i + 1);
        }
    }
    return found;
}

// "line: value" for every distinctive figure of the table that a source writes again.
std::vector<std::string> copiesOfFigures(const std::string& source) {
    // Built on the first call as a function-local static and reused for every file.
    static const std::set<double> figures = tableFigures();
    std::vector<std::string> copies;
    for (const Literal& l : literalsIn(source))
        if (distinctive(l.value) && figures.count(l.value)) {
            std::ostringstream s;
            // The value is printed with the stream's default six significant digits, so 12478 and
            // 0.035 print as written, but a figure of seven or more digits would print in exponent
            // form.
            s << l.line << ": " << l.value;
            copies.push_back(s.str());
        }
    return copies;
}

TEST(Year2012Figures, NoFigureIsWrittenAgainOutsideTheTable) {
    namespace fs = std::filesystem;
    const fs::path sources = KALVINO_SOURCE_DIR;
    const fs::path table = sources / "engine" / "tax" / "year_2012.hpp";
    std::size_t read = 0;
    std::vector<std::string> copies;
    for (const auto& entry : fs::recursive_directory_iterator(sources)) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".hpp" && ext != ".h"))
            continue;
        // fs::equivalent compares the files themselves, so the table is skipped however its path
        // is spelt.
        if (fs::equivalent(entry.path(), table))
            continue;
        // Read in binary so the scanner sees the bytes as stored; a carriage return falls to the
        // scanner's last branch and is passed over.
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string source((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ++read;
        for (const std::string& c : copiesOfFigures(source))
            copies.push_back(fs::relative(entry.path(), sources).string() + ":" + c);
    }
    // A walk of the wrong directory would find no copies and pass, so the count of files read is
    // checked as well.
    EXPECT_GT(read, 100u) << "the source tree was not found at " << sources;
    std::string listed;
    for (const std::string& c : copies)
        listed += "\n  " + c;
    EXPECT_TRUE(copies.empty()) << "2012 figures written outside engine/tax/year_2012.hpp:" << listed;
}

// The search itself: what it must find, and what it must leave (prose, names, counts).
TEST(Year2012Figures, TheSearchFindsAFigureInCodeAndTextButNotInCommentsOrNames) {
    const std::string source = R"src(
double limit = 12478.0;            // 12478 in a comment is prose
m.cap = members * 720 + other;
label("(R 720pm each)");
/* 20 000 in a block comment
   0.035 too */
const double rate = x * 0.035;
text("ie: R 3 500 - R");
text("C: 15% of income");
int numPMems3500 = kalv2012 + 12 + 365 + 100;
double value = 59'750.0;
days = 36600.0;
width = 45;
)src";
    const std::vector<std::string> expected{"2: 12478", "3: 720",  "4: 720",    "7: 0.035",
                                            "8: 3500",  "9: 0.15", "11: 59750", "12: 36600"};
    EXPECT_EQ(copiesOfFigures(source), expected);
}

// A text that shows a figure stands beside it in the table; it must show that figure.
TEST(Year2012Figures, EveryTextShowsItsFigure) {
    // Each note written beside a figure in the table is read with figuresInText, as a string
    // literal would be, so a blank-grouped amount or a percentage counts as showing its figure;
    // the line number passed plays no part in the check.
    const struct {
        const char* text;
        double figure;
    } texts[] = {
        {y::kMedicalSchemeFeesCapMemberNote, y::kMedicalSchemeFeesCapMember},
        {y::kMedicalSchemeFeesCapMemberReportNote, y::kMedicalSchemeFeesCapMember},
        {y::kMedicalSchemeFeesCapDependantNote, y::kMedicalSchemeFeesCapDependant},
        {y::kMedicalSchemeFeesCapDependantReportNote, y::kMedicalSchemeFeesCapDependant},
        {y::kRetirementAnnuityLimitAText, y::kRetirementAnnuityLimitA},
        {y::kRetirementAnnuityLimitARule, y::kRetirementAnnuityLimitA},
        {y::kRetirementAnnuityLimitBRule, y::kRetirementAnnuityLimitB},
        {y::kRetirementAnnuityLimitCText, y::kRetirementAnnuityLimitCRate},
        {y::kRetirementAnnuityLimitCRule, y::kRetirementAnnuityLimitCRate},
        {y::kPayeInclusionRateText, y::kPayeInclusionRate},
        {y::kPayeInclusionRateMostlyBusinessText, y::kPayeInclusionRateMostlyBusiness},
    };
    for (const auto& t : texts) {
        std::vector<Literal> shown;
        figuresInText(t.text, 1, shown);
        EXPECT_TRUE(
            std::any_of(shown.begin(), shown.end(), [&](const Literal& l) { return l.value == t.figure; }))
            << '"' << t.text << "\" does not show " << t.figure;
    }
    // The first and last day are also checked against their written texts through formatDayDate.
    EXPECT_EQ(formatDayDate(y::kFirstDay), y::kFirstDayText);
    EXPECT_EQ(formatDayDate(y::kLastDay), y::kLastDayText);
}

TEST(Year2012Figures, TheThresholdIsWhereTheTaxMeetsThePrimaryRebate) {
    // The threshold must give a table tax exactly equal to the primary rebate, and one cent more
    // must give more, so changing the brackets, the rebate or the threshold alone fails here.
    EXPECT_EQ(IncomeTaxTable(y::kTaxThreshold), y::kPrimaryRebate);
    EXPECT_GT(IncomeTaxTable(y::kTaxThreshold + 0.01), y::kPrimaryRebate);
}

} // namespace
} // namespace kalvino
