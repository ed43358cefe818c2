// The report-feed tables come from the declarations of the records that fill them. A file made
// before must keep working, and a report must never print a field the record left to an
// earlier print.
#include "common/temp_dir.hpp"
#include "engine/car/car_allowance_model.hpp"
#include "engine/car/car_comparison_model.hpp"
#include "engine/report/feed_store.hpp"
#include "engine/report/feed_tables.hpp"

#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <utility>

namespace kalvino {
namespace {

namespace fs = std::filesystem;

fs::path testSources() {
    return fs::path(KALVINO_SOURCE_DIR).parent_path() / "tests" / "engine" / "report";
}

// A value of the column's type that tells the column apart from every other.
FieldValue distinctValue(const FeedColumn& c, std::size_t k) {
    switch (c.type) {
    case FieldType::Text:
        return std::string(c.name) + " text";
    case FieldType::Int16:
        return static_cast<std::int16_t>(k + 1);
    case FieldType::Double:
        break;
    }
    return static_cast<double>(k) + 0.25;
}

// A Rivuvire.db made by version 1.6.0, once opened (which adds the columns declared since), has
// every table with the columns of today's definitions (names and types; their order is free): no
// stored column was renamed or dropped. It takes a print of every field.
TEST(StoredTables, AFileMadeBeforeTakesEveryField) {
    test::TempDir dir;
    const fs::path file = dir / "Rivuvire.db";
    {
        SQLite::Database db(file.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        db.exec(test::fileText(testSources() / "Rivuvire-1.6.sql"));
        for (const FeedTable& table : reportFeedTables())
            if (table.singleRow)
                db.exec(std::string("INSERT INTO \"") + table.name + "\" DEFAULT VALUES");
    }
    const ReportFeedStore store(file);
    store.ensure();
    for (const FeedTable& table : reportFeedTables()) {
        SCOPED_TRACE(table.name);
        std::set<std::pair<std::string, std::string>> stored, defined;
        {
            SQLite::Database db(file.string());
            SQLite::Statement info(db, std::string("PRAGMA table_info(\"") + table.name + "\")");
            while (info.executeStep())
                stored.insert({info.getColumn(1).getString(), info.getColumn(2).getString()});
        }
        for (const FeedColumn& c : table.columns)
            defined.insert({c.name, c.type == FieldType::Text    ? "TEXT"
                                    : c.type == FieldType::Int16 ? "INTEGER"
                                                                 : "REAL"});
        EXPECT_EQ(defined, stored);

        ReportRecord every;
        for (std::size_t k = 0; k < table.columns.size(); ++k)
            every.fields.push_back({table.columns[k].name, distinctValue(table.columns[k], k)});
        const std::vector<ReportRecord> read = table.singleRow ? store.editSingleRow(table.name, every)
                                                               : store.replaceAllRows(table.name, {every});
        ASSERT_EQ(read.size(), 1u);
        EXPECT_EQ(read.front(), every);
    }
}

// The fields a report file reads ({{name}}, {{name_raw}}, {{#name_set}}), its parts' included.
std::set<std::string> fieldsRead(const std::string& reportFile) {
    const fs::path templates = fs::path(KALVINO_SOURCE_DIR).parent_path() / "templates";
    std::set<std::string> read;
    std::vector<std::string> files{reportFile.substr(0, reportFile.find('.')) + ".html"};
    for (std::size_t f = 0; f < files.size(); ++f) {
        const std::string text = test::fileText(templates / files[f]);
        EXPECT_FALSE(text.empty()) << files[f];
        for (std::size_t open = text.find("{{"); open != std::string::npos;
             open = text.find("{{", open + 2)) {
            std::string tag = text.substr(open + 2, text.find("}}", open) - open - 2);
            if (tag.empty() || tag[0] == '!')
                continue;
            if (tag[0] == '>') {
                files.push_back(tag.substr(tag.find_first_not_of("> ")) + ".html");
                continue;
            }
            tag = tag.substr(tag.find_first_not_of("#^/{&"));
            for (const char* suffix : {"_raw", "_set"})
                if (tag.size() > 4 && tag.compare(tag.size() - 4, 4, suffix) == 0)
                    tag.resize(tag.size() - 4);
            read.insert(tag);
        }
    }
    return read;
}

// The car allowance writes only the fields of the method chosen, leaving the others to whatever
// an earlier print put there. Each method's report reads only fields its print writes, and so
// never shows another employee's figures; the window and kalvino-calc print the same record.
TEST(StoredTables, ACarReportReadsOnlyFieldsItsPrintWrites) {
    const FeedTable& allowanceTable = *findFeedTable("traveldeduction");
    for (const std::int16_t kept : {0, 1}) {
        CarAllowanceInputs in;
        in.car.vehicle = {kept, 150000, 60000, 30000, 10000, 12000, 8000, 4000, 3000, 500, 0, 2000};
        const CarAllowanceFigures figures = carAllowanceModel().compute(in, kalvino::Setup{});
        const ReportRecord record =
            declaredReportRecord(carAllowanceModel(), in, figures, "Thandi", ReportLanguage::English);
        std::size_t checked = 0;
        for (const std::string& field : fieldsRead(carAllowanceModel().reportFile(in)))
            if (allowanceTable.column(field)) { // not the date printed
                ++checked;
                EXPECT_NE(record.find(field), nullptr)
                    << field << (kept ? " with records kept" : " by the cost table");
            }
        EXPECT_GT(checked, 10u);
    }
    const FeedTable& comparisonTable = *findFeedTable("CarComparison");
    for (const ReportLanguage language : {ReportLanguage::English, ReportLanguage::Afrikaans}) {
        const CarComparisonInputs in{240000, 180000, 30000, {}};
        const CarComparisonFigures figures = carComparisonModel().compute(in, kalvino::Setup{});
        const ReportRecord record =
            declaredReportRecord(carComparisonModel(), in, figures, "Thandi", language);
        std::size_t checked = 0;
        for (const std::string& field : fieldsRead(carComparisonReportFile(language)))
            if (comparisonTable.column(field)) {
                ++checked;
                EXPECT_NE(record.find(field), nullptr) << field;
            }
        EXPECT_GT(checked, 10u);
    }
}

} // namespace
} // namespace kalvino
