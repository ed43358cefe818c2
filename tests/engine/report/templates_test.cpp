#include "common/temp_dir.hpp"
#include "engine/period/period_model.hpp"
#include "engine/report/feed_store.hpp"
#include "engine/report/report_index.hpp"
#include "engine/report/templates.hpp"
#include "engine/settings/data_dir.hpp"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sys/stat.h>

namespace kalvino {
namespace {

bool has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// The templates that come with the program (the source tree's, in a build tree).
std::filesystem::path installedTemplates() {
    test::TempDir scratch;
    return templateDirectories(scratch.path()).at(1);
}

TEST(ReportTemplates, AmountsShowTwoDecimalsInSpaceSeparatedGroups) {
    const struct {
        double value;
        const char* shown;
    } cases[] = {
        {0, "0.00"},
        {5, "5.00"},
        {999.994, "999.99"},
        {1000, "1 000.00"},
        {12478, "12 478.00"},
        {124.785, "124.78"},      // the nearest double lies below the half cent
        {12478.125, "12 478.13"}, // an exact half cent goes up, as on screen
        {0.625, "0.63"},
        {-0.625, "-0.63"},
        {999.995, "1 000.00"}, // the nearest double lies above the half cent: the carry runs through
        {1234567.891, "1 234 567.89"},
        {-1234.5, "-1 234.50"},
        {-0.001, "0.00"},
        {-999, "-999.00"},
        {100000000, "100 000 000.00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatAmount(c.value), c.shown) << c.value;
}

TEST(ReportTemplates, FieldsAreFormattedRawAndAlwaysEscaped) {
    ReportRecord record;
    record.text("Employee", " For : <b>&\"x\"");
    record.int16("AgeNum", 42);
    record.number("SalNum", 12478.125);
    const std::string html =
        renderTemplate("{{Employee}}|{{{Employee}}}|{{&Employee}}|{{Employee_raw}}|{{AgeNum}}|{{AgeNum_raw}}|"
                       "{{SalNum}}|{{SalNum_raw}}|{{TravTwo}}|{{printed}}",
                       "Test.rpt", *findFeedTable("IRP5Mon"), {record}, "31/03/2011");
    const std::string name = " For : &lt;b&gt;&amp;&quot;x&quot;";
    EXPECT_EQ(html,
              name + "|" + name + "|" + name + "|" + name + "|42|42|12 478.13|12478.125|0.00|31/03/2011");
}

TEST(ReportTemplates, MultiRowTablesAreTheSectionRows) {
    ReportRecord first, second;
    first.int16("CarNum", 1);
    first.text("CCMake", "Toyota");
    first.number("TrueInclusion", 45678.5);
    second.int16("CarNum", 2);
    second.text("CCMake", "VW & Co");
    const std::string html = renderTemplate("{{#rows}}[{{CarNum}} {{CCMake}} {{TrueInclusion}}]{{/rows}}",
                                            "compcar.rpt", *findFeedTable("compcar"), {first, second}, "");
    EXPECT_EQ(html, "[1 Toyota 45 678.50][2 VW &amp; Co 0.00]");
}

// A template repeats its rows: the page it lays out is bounded, refused by name once past the
// bound, and laid out whole up to it.
TEST(ReportTemplates, APageLaidOutPastItsBoundIsRefusedByName) {
    ReportRecord vehicle;
    vehicle.text("CCMake", "Toyota");
    const std::vector<ReportRecord> rows(100, vehicle);
    const std::string text = "{{#rows}}" + std::string(90, '.') + "{{CCMake}}{{/rows}}";
    const FeedTable& table = *findFeedTable("compcar");
    EXPECT_EQ(renderTemplate(text, "compcar.rpt", table, rows, "", {}, 9600).size(), 9600u);
    try {
        renderTemplate(text, "compcar.rpt", table, rows, "", {}, 9599);
        FAIL() << "a page past its bound was laid out";
    } catch (const TemplateError& e) {
        EXPECT_EQ(std::string(e.what()), "The report template compcar.rpt cannot be used: the report it lays "
                                         "out is larger than 9599 bytes");
    }
}

// Every period report, in both languages, shows every caption and figure of its record.
TEST(ReportTemplates, PeriodReportsShowEveryFieldInEitherLanguage) {
    PeriodAmounts a;
    a.age = 66;
    a.salary = 12478;
    a.commission = 1234.5;
    a.bonus = 2000;
    a.travelAllowance = 3000;
    a.medical = 700;
    a.pension = 800;
    a.ra = 900;
    const std::string name = "Anna <b>&\"x\"";
    const auto recordOf = [&](const auto& model, auto in, ReportLanguage l) {
        const auto result = model.compute(in, kalvino::Setup{});
        model.settle(in, result);
        return declaredReportRecord(model, in, result, name, l);
    };
    const AnnualInputs annual{a};
    const MonthlyInputs monthly{a};
    const WeeklyInputs weekly{a, 5, 4};
    const DailyInputs daily{a};
    const std::vector<std::filesystem::path> dirs{installedTemplates()};
    const struct {
        const char* window;
        std::function<ReportRecord(ReportLanguage)> record;
    } reports[] = {
        {"frmAnnual", [&](ReportLanguage l) { return recordOf(annualModel(), annual, l); }},
        {"frmMonthly", [&](ReportLanguage l) { return recordOf(monthlyModel(), monthly, l); }},
        {"frmWeekly", [&](ReportLanguage l) { return recordOf(weeklyModel(), weekly, l); }},
        {"frmDaily", [&](ReportLanguage l) { return recordOf(dailyModel(), daily, l); }},
    };
    for (const auto& report : reports) {
        for (ReportLanguage language : {ReportLanguage::English, ReportLanguage::Afrikaans}) {
            SCOPED_TRACE(std::string(report.window) +
                         (language == ReportLanguage::English ? " English" : " Afrikaans"));
            const ReportRecord record = report.record(language);
            const std::string html = renderReport(findReportForWindow(report.window)->reportFile(language),
                                                  dirs, {record}, "15/01/2012");
            for (const ReportField& f : record.fields) {
                std::string shown;
                if (const auto* t = std::get_if<std::string>(&f.value))
                    shown = *t;
                else if (const auto* n = std::get_if<double>(&f.value))
                    shown = formatAmount(*n);
                else
                    shown = std::to_string(std::get<std::int16_t>(f.value));
                // Captions may end in a blank, which HTML folds away.
                while (!shown.empty() && shown.back() == ' ')
                    shown.pop_back();
                std::string escaped;
                for (char c : shown)
                    escaped += c == '&'   ? "&amp;"
                               : c == '<' ? "&lt;"
                               : c == '>' ? "&gt;"
                               : c == '"' ? "&quot;"
                                          : std::string(1, c);
                EXPECT_TRUE(has(html, escaped)) << f.name << " = " << shown;
            }
            EXPECT_TRUE(has(html, "15/01/2012"));
            EXPECT_FALSE(has(html, "<b>&")) << "the name must not become markup";
            EXPECT_FALSE(has(html, "{{"));
        }
    }
}

TEST(ReportTemplates, NoTemplateWritesAFieldUnescaped) {
    int checked = 0;
    for (const auto& entry : std::filesystem::directory_iterator(installedTemplates())) {
        const std::string text = test::fileText(entry.path());
        EXPECT_FALSE(has(text, "{{{")) << entry.path();
        EXPECT_FALSE(has(text, "{{&")) << entry.path();
        EXPECT_FALSE(has(text, "{{=")) << entry.path(); // other delimiters would hide both from this check
        ++checked;
    }
    EXPECT_GE(checked, 4);
}

TEST(ReportTemplates, TheDataDirectoryCopyComesFirstWhateverItsLetterCase) {
    test::TempDir data;
    const std::vector<std::filesystem::path> dirs = templateDirectories(data.path());
    ASSERT_GE(dirs.size(), 2u);
    EXPECT_EQ(dirs.front(), data / "templates");

    // "Monthly.rpt" is read from the installed Monthly.html until the user has a copy.
    EXPECT_EQ(findTemplate("Monthly.rpt", dirs), installedTemplates() / "Monthly.html");
    std::filesystem::create_directories(data / "templates");
    std::ofstream(data / "templates" / "MONTHLY.Html") << "Own: {{TypeAM}}";
    EXPECT_EQ(findTemplate("\\Monthly.rpt", dirs), data / "templates" / "MONTHLY.Html");
    EXPECT_EQ(findTemplate("monthly.RPT", dirs), data / "templates" / "MONTHLY.Html");

    ReportRecord record;
    record.text("TypeAM", "Maandelikse Inkomste");
    EXPECT_EQ(renderReport("Monthly.rpt", dirs, {record}, ""), "Own: Maandelikse Inkomste");
    // Two names that differ only in letter case reach one file.
    std::ofstream(data / "templates" / "frwrdtax.html") << "{{MonAnn}}";
    EXPECT_EQ(findTemplate("FrwrdTax.rpt", dirs), findTemplate("Frwrdtax.rpt", dirs));
}

TEST(ReportTemplates, MissingOrBrokenTemplatesAreReportedByName) {
    test::TempDir data;
    std::filesystem::create_directories(data / "templates");
    std::ofstream(data / "templates" / "compcar.html") << "{{#rows}}{{CarNum}}"; // never closed
    std::ofstream(data / "templates" / "ccarafri.html") << "{{> no_such_part}}{{#rows}}{{/rows}}";
    // A part name far too long to be a file (once a crash), and a template too large to read.
    std::ofstream(data / "templates" / "CarComp.html") << "{{> " << std::string(100000, 'n') << "}}";
    std::ofstream(data / "templates" / "CarCompA.html") << std::string((256 << 10) + 1, 'x');
    const std::vector<std::filesystem::path> dirs = templateDirectories(data.path());
    const struct {
        const char* reportFile;
        std::vector<std::string> named;
    } cases[] = {
        {"comphosA.rpt", {"comphosA.rpt", "comphosA.html", (data / "templates").string()}},
        {"compcar.rpt", {"compcar.rpt", "rows"}},
        {"ccarafri.rpt", {"no_such_part.html"}},
        {"CarComp.rpt", {"CarComp.rpt cannot be used", "longer than 64 characters"}},
        {"CarCompA.rpt", {"CarCompA.html cannot be used", "larger than 256 KB"}},
        {"Unknown.rpt", {"Unknown.rpt"}},
    };
    for (const auto& c : cases) {
        try {
            renderReport(c.reportFile, dirs, {}, "");
            ADD_FAILURE() << c.reportFile << " rendered";
        } catch (const TemplateError& e) {
            for (const std::string& part : c.named)
                EXPECT_TRUE(has(e.what(), part)) << e.what();
        }
    }
}

// A template shows an image only by its plain name from the templates folders, a regular file
// of at most 2 MB; any other is named to the clerk instead of left out without a word.
TEST(ReportTemplates, AnImageOutsideTheTemplatesFoldersIsRefusedByName) {
    EXPECT_EQ(
        imagesShown("<p><IMG alt=\"x\" SRC = 'a b.png'><img src=c.png/><img\nsrc=\"{{logo}}\"><imgx src=d>"
                    "<img data-src=e><img src=\"f.png"),
        (std::vector<std::string>{"a b.png", "c.png/", "f.png"}));
    test::TempDir data;
    const std::filesystem::path folder = data / "templates";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "logo.png") << "PNG bytes";
    std::ofstream(folder / "huge.png") << std::string((2U << 20) + 1, 'x');
    std::filesystem::create_symlink("/dev/zero", folder / "zero.png");
    ASSERT_EQ(::mkfifo((folder / "pipe.png").c_str(), 0600), 0);
    const std::vector<std::filesystem::path> dirs = templateDirectories(data.path());
    EXPECT_EQ(findReportImage("logo.png", dirs), folder / "logo.png");
    for (const char* image : {"/dev/zero", "file:///dev/zero", "../templates/logo.png", "zero.png",
                              "pipe.png", "huge.png", "missing.png", ".."}) {
        EXPECT_FALSE(findReportImage(image, dirs)) << image;
        std::ofstream(folder / "Monthly.html") << "<p>{{Employee}}</p><img src=\"" << image << "\">";
        try {
            renderReport("Monthly.rpt", dirs, {}, "");
            ADD_FAILURE() << image << " rendered";
        } catch (const TemplateError& e) {
            EXPECT_TRUE(has(e.what(), "Monthly.rpt cannot be used: it shows \"" + std::string(image) + "\""))
                << e.what();
        }
    }
    // In a part as in the template; a plain name of the folder is shown.
    std::ofstream(folder / "Monthly.html") << "{{> head}}<img src=\"logo.png\">";
    std::ofstream(folder / "head.html") << "<img src=pipe.png>";
    EXPECT_THROW(renderReport("Monthly.rpt", dirs, {}, ""), TemplateError);
    std::ofstream(folder / "head.html") << "<h1>Head</h1>";
    EXPECT_TRUE(has(renderReport("Monthly.rpt", dirs, {}, ""), "<img src=\"logo.png\">"));
}

// A template or part is read only as a regular file standing in its templates folder: a link
// (to /proc/self/environ, or out of the folder to a colleague's files), a pipe or a folder under
// its name is refused by name, never followed, never waited on, never passed over for another.
TEST(ReportTemplates, TemplatesAndPartsAreReadOnlyAsFilesOfTheirFolder) {
    test::TempDir data;
    const std::filesystem::path folder = data / "templates";
    std::filesystem::create_directories(folder);
    std::ofstream(data / "secret.txt") << "the other clerk's salary";
    const std::vector<std::filesystem::path> dirs = templateDirectories(data.path());
    const auto refusedWith = [&](const char* reportFile, const std::string& named, const char* why) {
        try {
            const std::string html = renderReport(reportFile, dirs, {}, "");
            ADD_FAILURE() << named << " rendered: " << html.substr(0, 80);
        } catch (const TemplateError& e) {
            EXPECT_TRUE(has(e.what(), named)) << e.what();
            EXPECT_TRUE(has(e.what(), why)) << e.what();
        }
    };
    std::filesystem::create_symlink("/proc/self/environ", folder / "Monthly.html");
    refusedWith("Monthly.rpt", "Monthly.html", "symbolic link");
    std::ofstream(folder / "Weekly.html") << "<p>{{> head}}</p>";
    std::filesystem::create_symlink("../secret.txt", folder / "head.html");
    refusedWith("Weekly.rpt", "head.html", "symbolic link");
    ASSERT_EQ(::mkfifo((folder / "Daily.html").c_str(), 0600), 0);
    refusedWith("Daily.rpt", "Daily.html", "not a regular file");
    std::filesystem::create_directories(folder / "Annual.html");
    refusedWith("Annual.rpt", "Annual.html", "not a regular file");
    // A plain file of the folder is read as before.
    std::filesystem::remove(folder / "head.html");
    std::ofstream(folder / "head.html") << "Head";
    EXPECT_EQ(renderReport("Weekly.rpt", dirs, {}, ""), "<p>Head</p>");
    // An image is read the same way, never through a link.
    std::ofstream(data / "logo.png") << "PNG";
    std::filesystem::create_symlink("../logo.png", folder / "linked.png");
    std::ofstream(folder / "own.png") << "own PNG";
    EXPECT_FALSE(readReportImage("linked.png", dirs));
    EXPECT_EQ(readReportImage("own.png", dirs), std::optional<std::string>("own PNG"));
}

// Sections over the rows nested in one another repeat the list for every row: a small template
// would work for hours while printing nothing. Its work is counted before it is laid out.
TEST(ReportTemplates, ATemplateThatWouldWorkWithoutEndIsRefusedByName) {
    const FeedTable& cars = *findFeedTable("compcar");
    ASSERT_FALSE(cars.singleRow);
    const std::vector<ReportRecord> three(3);
    const auto nested = [](int depth) {
        std::string text;
        for (int k = 0; k < depth; ++k)
            text += "{{#rows}}";
        text += "x";
        for (int k = 0; k < depth; ++k)
            text += "{{/rows}}";
        return text;
    };
    EXPECT_EQ(renderTemplate(nested(2), "compcar.rpt", cars, three, ""), "xxxxxxxxx");
    for (const auto& [text, partials] :
         std::vector<std::pair<std::string, std::map<std::string, std::string>>>{
             {nested(16), {}},
             {nested(8).replace(nested(8).find('x'), 1, "{{> p}}"), {{"p", nested(8)}}},
         }) {
        try {
            renderTemplate(text, "compcar.rpt", cars, three, "", partials);
            ADD_FAILURE() << text << " rendered";
        } catch (const TemplateError& e) {
            EXPECT_TRUE(has(e.what(),
                            "The report template compcar.rpt cannot be used: over 3 rows it would lay "
                            "out more than"))
                << e.what();
        }
    }
}

TEST(ReportTemplates, IncludedPartsAreFoundByHand) {
    EXPECT_EQ(includedParts("{{> head}}x{{#rows}}{{>  row-part_2 }}{{/rows}}{{name}}{{> head}}"),
              (std::vector<std::string>{"head", "row-part_2", "head"}));
    EXPECT_EQ(includedParts("{{> ../etc/passwd}}{{> }}{{>a b}}{{> unclosed"), std::vector<std::string>{});
    EXPECT_EQ(includedParts("{{> " + std::string(1 << 20, 'n') + "}}").front().size(), 1u << 20);
}

TEST(ReportTemplates, StoredReportReadsTheRowBackFromTheFeedFile) {
    test::TempDir data;
    ReportRecord record;
    record.text("TypeAM", "Weekly Check");
    record.number("TotalNum", 1234.5);
    ReportFeedStore(reportFeedFile(data.path())).editSingleRow("IRP5Week", record);
    const std::string html = renderStoredReport(data.path(), "Weekly.rpt", "01/02/2012");
    EXPECT_TRUE(has(html, "Weekly Check"));
    EXPECT_TRUE(has(html, "1 234.50"));
    EXPECT_TRUE(has(html, "01/02/2012"));
}

// Templates that would exhaust the renderer's stack or memory are refused with the template's
// name and the reason; a template within the limits still renders.
TEST(ReportTemplates, RecursiveDeepAndHugeTemplatesAreRefusedByName) {
    std::string nested;
    for (int k = 0; k < 33; ++k)
        nested += "{{#a}}";
    for (int k = 0; k < 33; ++k)
        nested += "{{/a}}";
    std::string halfDeep; // one level around the part, 32 in it: 33 in all
    for (int k = 0; k < 31; ++k)
        halfDeep += "{{#a}}";
    const struct {
        std::string text;
        std::map<std::string, std::string> partials;
        const char* why;
    } cases[] = {
        {"{{> loop}}", {{"loop", "x{{> loop}}"}}, "its part loop includes itself"},
        {"{{> a}}", {{"a", "{{> b}}"}, {"b", "{{#rows}}{{> a}}{{/rows}}"}}, "includes itself"},
        {nested, {}, "its sections nest more than 32 deep"},
        {"{{#a}}{{> deep}}{{/a}}",
         {{"deep", halfDeep + "{{#a}}x{{/a}}"}},
         "its sections nest more than 32 deep"},
        {std::string((256 << 10) + 1, 'x'), {}, "larger than 256 KB"},
        {"{{> p}}{{> p}}{{> p}}{{> p}}{{> p}}",
         {{"p", std::string(256 << 10, 'x')}},
         "larger than 1 MB with its parts"},
        {"{{=<% %>=}}<%#a%><%/a%>", {}, "it changes the tag delimiters"},
    };
    for (const auto& c : cases) {
        try {
            renderTemplate(c.text, "Monthly.rpt", *findFeedTable("IRP5Mon"), {}, "", c.partials);
            ADD_FAILURE() << c.why << ": rendered";
        } catch (const TemplateError& e) {
            EXPECT_TRUE(has(e.what(), "The report template Monthly.rpt cannot be used: ")) << e.what();
            EXPECT_TRUE(has(e.what(), c.why)) << e.what();
        }
    }
    std::string deepest = nested.substr(6, nested.size() - 12); // 32 levels
    EXPECT_EQ(renderTemplate("{{> p}}" + deepest, "Monthly.rpt", *findFeedTable("IRP5Mon"), {}, "",
                             {{"p", "{{> q}}{{> q}}"}, {"q", "ok"}}),
              "okok");
}

} // namespace
} // namespace kalvino
