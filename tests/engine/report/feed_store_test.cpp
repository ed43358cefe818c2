/*
 * Exercises ReportFeedStore, which keeps the records that reports print from in an SQLite file
 * whose tables are declared by reportFeedTables. ensure creates every table, and editSingleRow
 * overwrites the one row of a single-row table. replaceAllRows swaps a multi-row table's rows, and
 * readRows returns every declared field in table order. The tests also open the file directly
 * through SQLiteCpp to inspect the schema, plant triggers that make writes fail, or drop tables
 * and columns. They then confirm that each store call either completes whole or throws and leaves
 * the file as it was.
 */
#include "common/temp_dir.hpp"
#include "engine/report/feed_store.hpp"
#include "engine/report/feed_tables.hpp"

#include <SQLiteCpp/SQLiteCpp.h>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <set>
#include <sys/stat.h>

namespace kalvino {
namespace {

// Sets six IRP5Mon fields covering all three field types. 2400.125 is exactly representable as a
// double, so it compares equal after the round trip through REAL.
ReportRecord monthlyRecord(const std::string& employee, double salary) {
    ReportRecord r;
    r.text("TypeAM", "Monthly Check");
    r.text("Employee", " For : " + employee);
    r.int16("AgeNum", 42);
    r.number("SalNum", salary);
    r.number("TravTwo", 2400.125);
    r.text("EOE", "(E.& O.E.)");
    return r;
}

// Renders a field as text for comparison, or as "<missing>" when the record lacks it; doubles come
// out with std::to_string's six decimals.
std::string field(const ReportRecord& record, const char* name) {
    const FieldValue* v = record.find(name);
    if (!v)
        return "<missing>";
    if (const auto* text = std::get_if<std::string>(v))
        return *text;
    if (const auto* whole = std::get_if<std::int16_t>(v))
        return std::to_string(*whole);
    return std::to_string(std::get<double>(*v));
}

TEST(ReportFeedStore, FreshFileHasEveryTableWithItsFieldsAndRows) {
    test::TempDir dir;
    // ensure alone creates the data folder and the file, without any record being written.
    ReportFeedStore(dir / "data" / "Rivuvire.db").ensure();

    // Maps each table to its declared column count and the rows a fresh file holds: one for each
    // single-row table, none for compcar.
    const std::map<std::string, std::pair<std::size_t, int>> expected{
        {"IRP5Ann", {29, 1}},       {"IRP5Mon", {32, 1}},    {"IRP5Week", {31, 1}},
        {"IRP5Day", {27, 1}},       {"SalPackage", {77, 1}}, {"traveldeduction", {30, 1}},
        {"CarComparison", {23, 1}}, {"CompHouse", {8, 1}},   {"compcar", {30, 0}},
    };
    // Equal sizes, together with the membership check below, make the declared tables and this
    // list match one to one.
    ASSERT_EQ(reportFeedTables().size(), expected.size());
    SQLite::Database db((dir / "data" / "Rivuvire.db").string());
    for (const FeedTable& table : reportFeedTables()) {
        SCOPED_TRACE(table.name);
        ASSERT_TRUE(expected.count(table.name));
        const auto [fields, rows] = expected.at(table.name);
        EXPECT_EQ(table.columns.size(), fields);
        EXPECT_EQ(db.execAndGet(std::string("SELECT COUNT(*) FROM \"") + table.name + "\"").getInt(), rows);
        // table_info lists columns in declaration order, with the name in column 1 and the
        // declared type in column 2.
        SQLite::Statement info(db, std::string("PRAGMA table_info(\"") + table.name + "\")");
        std::size_t k = 0;
        for (; info.executeStep(); ++k) {
            ASSERT_LT(k, table.columns.size());
            EXPECT_EQ(info.getColumn(1).getString(), table.columns[k].name);
            // Int16 fields are declared INTEGER and doubles REAL.
            const char* type = table.columns[k].type == FieldType::Text    ? "TEXT"
                               : table.columns[k].type == FieldType::Int16 ? "INTEGER"
                                                                           : "REAL";
            EXPECT_EQ(info.getColumn(2).getString(), type) << table.columns[k].name;
        }
        // Catches a file table holding more columns than were declared.
        EXPECT_EQ(k, fields);
    }
    // A few stored types that the reports depend on.
    EXPECT_EQ(findFeedTable("IRP5Mon")->column("AgeNum")->type, FieldType::Int16);
    EXPECT_EQ(findFeedTable("IRP5Week")->column("SDateNum")->type, FieldType::Text);
    EXPECT_EQ(findFeedTable("traveldeduction")->column("CARNO")->type, FieldType::Int16);
    EXPECT_EQ(findFeedTable("compcar")->column("CCMonths")->type, FieldType::Double);
    EXPECT_EQ(findFeedTable("IRP5Day")->column("SDate"), nullptr);
}

TEST(ReportFeedStore, PrintingTwiceLeavesOnlyTheSecondRecord) {
    test::TempDir dir;
    ReportFeedStore store(dir / "Rivuvire.db");
    // The second edit overwrites the first rather than adding a row.
    store.editSingleRow("IRP5Mon", monthlyRecord("First", 10000));
    store.editSingleRow("IRP5Mon", monthlyRecord("Second", 20000));

    const std::vector<ReportRecord> rows = store.readRows("IRP5Mon");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(field(rows[0], "Employee"), " For : Second");
    EXPECT_EQ(std::get<double>(*rows[0].find("SalNum")), 20000);
    EXPECT_EQ(std::get<double>(*rows[0].find("TravTwo")), 2400.125);
    EXPECT_EQ(std::get<std::int16_t>(*rows[0].find("AgeNum")), 42);
    // readRows returns all 32 IRP5Mon columns, not only the six that were written.
    EXPECT_EQ(rows[0].fields.size(), 32u); // every field of the table, in its order
    EXPECT_EQ(rows[0].fields.front().name, "TypeAM");
    SQLite::Database db((dir / "Rivuvire.db").string());
    EXPECT_EQ(db.execAndGet("SELECT COUNT(*) FROM IRP5Mon").getInt(), 1);
}

TEST(ReportFeedStore, FieldsNotWrittenKeepWhatTheRowHeld) {
    test::TempDir dir;
    ReportFeedStore store(dir / "Rivuvire.db");
    ReportRecord accurate;
    accurate.text("TPName", "Lindiwe");
    accurate.number("mta08", 5400); // written only when accurate records are kept
    accurate.number("tadeduction", 1200);
    store.editSingleRow("traveldeduction", accurate);
    ReportRecord table;
    table.text("TPName", "Pieter");
    table.number("mta03", 180000); // written only from the cost table
    // Each edit writes only the fields in its record; fields absent from it keep the values the
    // row already held.
    store.editSingleRow("traveldeduction", table);

    const ReportRecord row = store.readRows("traveldeduction").at(0);
    EXPECT_EQ(field(row, "TPName"), "Pieter");
    EXPECT_EQ(std::get<double>(*row.find("mta08")), 5400);
    EXPECT_EQ(std::get<double>(*row.find("tadeduction")), 1200);
    EXPECT_EQ(std::get<double>(*row.find("mta03")), 180000);
    EXPECT_EQ(field(row, "DateStart"), ""); // never written: empty, not missing
}

TEST(ReportFeedStore, ReplacingAllRowsLeavesExactlyTheNewOnes) {
    test::TempDir dir;
    ReportFeedStore store(dir / "Rivuvire.db");
    // Builds a compcar row with two Int16 fields and one text field.
    auto vehicle = [](std::int16_t number, std::int16_t count, const char* make) {
        ReportRecord r;
        r.int16("CarNum", number);
        r.int16("CMVMaxNum", count);
        r.text("CCMake", make);
        return r;
    };
    store.replaceAllRows("compcar", {vehicle(1, 3, "Toyota"), vehicle(2, 3, "VW"), vehicle(3, 3, "Ford")});
    // Replacing three rows with two leaves exactly two, in the order given.
    store.replaceAllRows("compcar", {vehicle(1, 2, "Isuzu"), vehicle(2, 2, "Mazda")});
    const std::vector<ReportRecord> rows = store.readRows("compcar");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(field(rows[0], "CCMake"), "Isuzu");
    EXPECT_EQ(field(rows[1], "CCMake"), "Mazda");
    EXPECT_EQ(field(rows[1], "CMVMaxNum"), "2");

    // An empty list empties the table.
    store.replaceAllRows("compcar", {});
    EXPECT_TRUE(store.readRows("compcar").empty());
}

TEST(ReportFeedStore, FieldsOutsideTheTableDefinitionAreRefusedAndNothingIsWritten) {
    test::TempDir dir;
    ReportFeedStore store(dir / "Rivuvire.db");
    // This row must survive every refused call below.
    store.editSingleRow("IRP5Mon", monthlyRecord("Kept", 10000));

    ReportRecord injected = monthlyRecord("Changed", 1);
    // A field name that is no column of the table, here one holding quotes, is refused rather than
    // placed into a statement.
    injected.text("EOE\" = 'x', \"Employee", "x");
    EXPECT_THROW(store.editSingleRow("IRP5Mon", injected), std::invalid_argument);
    ReportRecord wrongType = monthlyRecord("Changed", 1);
    // A text value for the Int16 AgeNum is refused, so types must match the declaration.
    wrongType.text("AgeNum", "42");
    EXPECT_THROW(store.editSingleRow("IRP5Mon", wrongType), std::invalid_argument);
    // Setup is not a declared feed table.
    EXPECT_THROW(store.editSingleRow("Setup", monthlyRecord("Changed", 1)), std::invalid_argument);
    // An empty record on the multi-row compcar table is refused as well.
    EXPECT_THROW(store.editSingleRow("compcar", ReportRecord{}), std::invalid_argument);

    EXPECT_EQ(field(store.readRows("IRP5Mon").at(0), "Employee"), " For : Kept");
}

// A file the store cannot use is reported with its path and the reason, never replaced, and a
// print that fails part-way leaves the row as it was.
TEST(ReportFeedStore, UnusableFilesAreReportedAndLeftAlone) {
    test::TempDir dir;
    // Each case prepares a path the store cannot use and names text that the error message must
    // contain.
    struct Case {
        const char* what;
        std::function<std::filesystem::path()> prepare;
        const char* reason;
    } cases[] = {
        {"not a database",
         [&] {
             // Plain text where the SQLite header should be.
             std::ofstream(dir / "garbage.db") << "These are somebody's notes, not a database.";
             return dir / "garbage.db";
         },
         "not a database"},
        {"inside a file, not a folder",
         [&] {
             std::ofstream(dir / "plain") << "x";
             // The parent of this path is a regular file, so no folder can be made there.
             return dir / "plain" / "Rivuvire.db";
         },
         ""},
        {"a table missing",
         [&] {
             ReportFeedStore(dir / "missing.db").ensure();
             SQLite::Database db((dir / "missing.db").string(), SQLite::OPEN_READWRITE);
             // A file missing a declared table is reported, not repaired by recreating the table.
             db.exec("DROP TABLE IRP5Mon");
             return dir / "missing.db";
         },
         "no table IRP5Mon"},
        // Nothing is made through a link, wherever it points.
        {"a link to a file that is not there",
         [&] {
             // The link's target does not exist; the check after the loop shows that the store did
             // not create it.
             std::filesystem::create_symlink(dir / "elsewhere.db", dir / "link.db");
             return dir / "link.db";
         },
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::filesystem::path file = c.prepare();
        // Captured before the call so the content can be compared after the failure.
        const std::string before = test::fileText(file);
        try {
            ReportFeedStore(file).editSingleRow("IRP5Mon", monthlyRecord("Nobody", 1));
            ADD_FAILURE() << "no error";
        } catch (const StoreError& e) {
            // The message must carry both the file's path and the case's reason.
            EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
        EXPECT_EQ(test::fileText(file), before);
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "elsewhere.db"));
}

// A file of 0 bytes (its making was cut off by a full disk or a killed program) holds no
// report: it is made anew and the print goes on.
TEST(ReportFeedStore, AFileThatHoldsNothingIsMadeAnew) {
    test::TempDir dir;
    // Creates the file with zero bytes.
    std::ofstream(dir / "Rivuvire.db").flush();
    const std::vector<ReportRecord> rows =
        ReportFeedStore(dir / "Rivuvire.db").editSingleRow("IRP5Mon", monthlyRecord("Thandi", 25000));
    ASSERT_EQ(rows.size(), 1U);
    EXPECT_EQ(field(rows.front(), "Employee"), " For : Thandi");
    EXPECT_GT(std::filesystem::file_size(dir / "Rivuvire.db"), 0U);
    // Made with the permissions any file the program makes takes.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    struct stat st {};
    ASSERT_EQ(::stat((dir / "Rivuvire.db").c_str(), &st), 0);
    // For example, with a mask of 022 the file must be 0644.
    EXPECT_EQ(st.st_mode & 0777, 0666 & ~mask);
    // Exactly one entry in the folder means no journal or temporary file is left after the remake.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1)
        << "no file left beside it";
}

TEST(ReportFeedStore, AFailedWriteLeavesNoHalfWrittenRow) {
    test::TempDir dir;
    ReportFeedStore store(dir / "Rivuvire.db");
    store.editSingleRow("IRP5Mon", monthlyRecord("Before", 10000));
    {
        // A table that refuses the last field of the record: the write fails part way.
        SQLite::Database db((dir / "Rivuvire.db").string(), SQLite::OPEN_READWRITE);
        // The trigger aborts only an update of EOE, a field monthlyRecord sets. The block closes
        // this connection before the store writes again.
        db.exec("CREATE TRIGGER refuses BEFORE UPDATE OF EOE ON IRP5Mon BEGIN SELECT RAISE(ABORT, "
                "'refused'); END");
    }
    // The store reports the failure as StoreError.
    EXPECT_THROW(store.editSingleRow("IRP5Mon", monthlyRecord("After", 20000)), StoreError);
    SQLite::Database db((dir / "Rivuvire.db").string());
    // Employee and SalNum both still hold the earlier values, so the whole update was undone.
    EXPECT_EQ(db.execAndGet("SELECT Employee FROM IRP5Mon").getString(), " For : Before");
    EXPECT_EQ(db.execAndGet("SELECT SalNum FROM IRP5Mon").getDouble(), 10000);

    ReportRecord vehicle;
    vehicle.int16("CarNum", 1);
    // Two identical rows, so the table holds two before the failing replacement.
    store.replaceAllRows("compcar", {vehicle, vehicle});
    {
        // The second vehicle's row is refused after the table was emptied and the first written.
        SQLite::Database rw((dir / "Rivuvire.db").string(), SQLite::OPEN_READWRITE);
        // Rows with an empty CCMake, like the first new one, still insert; only the named second
        // row aborts.
        rw.exec("CREATE TRIGGER refusesVehicle BEFORE INSERT ON compcar WHEN NEW.CCMake <> '' "
                "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    }
    ReportRecord named = vehicle;
    named.text("CCMake", "Opel");
    EXPECT_THROW(store.replaceAllRows("compcar", {vehicle, named}), StoreError);
    // Had the emptying and the first insert stayed, one row would remain; two shows that all of it
    // was undone.
    EXPECT_EQ(db.execAndGet("SELECT COUNT(*) FROM compcar").getInt(), 2);
}

TEST(ReportFeedStore, ASingleRowTableEmptiedByHandGetsItsRowBack) {
    test::TempDir dir;
    ReportFeedStore store(dir / "Rivuvire.db");
    store.ensure();
    {
        SQLite::Database db((dir / "Rivuvire.db").string(), SQLite::OPEN_READWRITE);
        // Leaves the single-row table with no row.
        db.exec("DELETE FROM IRP5Mon");
    }
    // editSingleRow inserts a row when there is none to overwrite.
    store.editSingleRow("IRP5Mon", monthlyRecord("Again", 5));
    const std::vector<ReportRecord> rows = store.readRows("IRP5Mon");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(field(rows[0], "Employee"), " For : Again");
}

// A file made before the package report drew its bars has SalPackage without their columns:
// printing adds them and writes the whole record.
TEST(ReportFeedStore, AnOlderSalPackageTableGetsTheColumnsAddedSince) {
    test::TempDir dir;
    ReportFeedStore store(dir / "Rivuvire.db");
    store.ensure();
    {
        SQLite::Database db((dir / "Rivuvire.db").string(), SQLite::OPEN_READWRITE);
        db.exec("DROP TABLE SalPackage");
        // The older table has only MonAnn and TotCostComp, with one row of defaults.
        db.exec("CREATE TABLE SalPackage (\"MonAnn\" TEXT DEFAULT '', \"TotCostComp\" REAL DEFAULT 0)");
        db.exec("INSERT INTO SalPackage DEFAULT VALUES");
    }
    ReportRecord record;
    record.text("MonAnn", "Forward");
    record.number("TotCostComp", 1234.5);
    record.text("PkgBarCap", "Package R 1 000.00");
    record.int16("PkgBarW0", 78);
    // Writing PkgBarCap and PkgBarW0 adds their columns before the row is updated.
    store.editSingleRow("SalPackage", record);
    const std::vector<ReportRecord> rows = store.readRows("SalPackage");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(field(rows[0], "PkgBarCap"), "Package R 1 000.00");
    EXPECT_EQ(std::get<std::int16_t>(*rows[0].find("PkgBarW0")), 78);
    EXPECT_EQ(std::get<double>(*rows[0].find("TotCostComp")), 1234.5);
}

// A file made before a field was declared (an amount added to a payslip, a vehicle's new
// input) lacks its column, wherever the declaration placed it. For every table, opening the file
// adds the column, empty, keeps the rows and values it held, and a print then writes the field.
TEST(ReportFeedStore, AFileMadeBeforeAFieldWasDeclaredTakesItAndKeepsItsRows) {
    for (const FeedTable& table : reportFeedTables()) {
        SCOPED_TRACE(table.name);
        ASSERT_GT(table.columns.size(), 2u);
        // Removes the second and the last columns from the older file. Having more than two
        // columns keeps these two indexes distinct and leaves column 0 in place.
        const std::set<std::size_t> added{1, table.columns.size() - 1};
        // Gives each column a value of its type that differs per row: text "row N", Int16 N+1 (so
        // row 0 never reads as the empty 0), and double N+0.5, which is exact when stored.
        auto valueOf = [](const FeedColumn& c, int row) -> FieldValue {
            switch (c.type) {
            case FieldType::Text:
                return "row " + std::to_string(row);
            case FieldType::Int16:
                return static_cast<std::int16_t>(row + 1);
            case FieldType::Double:
                break;
            }
            return row + 0.5;
        };
        // Turns a value into an SQL literal; the texts made above hold no quotes.
        auto sqlOf = [](const FieldValue& v) {
            if (const auto* text = std::get_if<std::string>(&v))
                return "'" + *text + "'";
            if (const auto* whole = std::get_if<std::int16_t>(&v))
                return std::to_string(*whole);
            return std::to_string(std::get<double>(v));
        };
        // Single-row tables hold one row and the others two, which shows that every row is kept.
        const int rowCount = table.singleRow ? 1 : 2;

        // The older file: the table without the added columns, holding its rows.
        test::TempDir dir;
        {
            // The file is built directly with SQLite and without ensure, so the store meets the
            // older layout when it opens the file.
            SQLite::Database db((dir / "Rivuvire.db").string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
            std::string create, names;
            for (std::size_t k = 0; k < table.columns.size(); ++k)
                if (!added.count(k)) {
                    const FeedColumn& c = table.columns[k];
                    const char* type = c.type == FieldType::Text    ? " TEXT"
                                       : c.type == FieldType::Int16 ? " INTEGER"
                                                                    : " REAL";
                    create += (create.empty() ? "\"" : ", \"") + std::string(c.name) + "\"" + type;
                    names += (names.empty() ? "\"" : ", \"") + std::string(c.name) + "\"";
                }
            db.exec(std::string("CREATE TABLE \"") + table.name + "\" (" + create + ")");
            for (int row = 0; row < rowCount; ++row) {
                std::string values;
                for (std::size_t k = 0; k < table.columns.size(); ++k)
                    if (!added.count(k))
                        values += (values.empty() ? "" : ", ") + sqlOf(valueOf(table.columns[k], row));
                db.exec(std::string("INSERT INTO \"") + table.name + "\" (" + names + ") VALUES (" + values +
                        ")");
            }
        }

        // Reading through a fresh store adds the missing columns.
        const ReportFeedStore store(dir / "Rivuvire.db");
        const std::vector<ReportRecord> rows = store.readRows(table.name);
        ASSERT_EQ(rows.size(), static_cast<std::size_t>(rowCount));
        for (int row = 0; row < rowCount; ++row)
            for (std::size_t k = 0; k < table.columns.size(); ++k) {
                const ReportRecord& read = rows[static_cast<std::size_t>(row)];
                const FeedColumn& c = table.columns[k];
                // An added column reads as empty: an empty string, 0 or 0.0 by type.
                const FieldValue empty = c.type == FieldType::Text    ? FieldValue(std::string())
                                         : c.type == FieldType::Int16 ? FieldValue(std::int16_t{0})
                                                                      : FieldValue(0.0);
                ASSERT_NE(read.find(c.name), nullptr) << c.name;
                EXPECT_EQ(*read.find(c.name), added.count(k) ? empty : valueOf(c, row)) << c.name;
            }

        // A record holding only the added fields, filled with row 7's values.
        ReportRecord addedFields;
        for (const std::size_t k : added)
            addedFields.fields.push_back({table.columns[k].name, valueOf(table.columns[k], 7)});
        // Single-row tables are written with editSingleRow, and the others by replacing all rows
        // with this one record. Either call returns the stored rows.
        const std::vector<ReportRecord> written = table.singleRow
                                                      ? store.editSingleRow(table.name, addedFields)
                                                      : store.replaceAllRows(table.name, {addedFields});
        ASSERT_EQ(written.size(), 1u);
        for (const ReportField& f : addedFields.fields)
            EXPECT_EQ(*written.front().find(f.name), f.value) << f.name;
    }
}

} // namespace
} // namespace kalvino
