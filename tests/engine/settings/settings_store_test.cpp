/*
 * Tests a SettingsStore kept in a SQLite file. Each test builds a store on a path inside a fresh
 * TempDir, then checks what load, saveAll and savePeriod return against the row the file really
 * holds, which it reads back through SQLiteCpp. The error tests expect StoreError with a message
 * that names the file. They also check that the file's bytes, compared through test::fileText, and
 * the directory's entries stay exactly as they were, so a failing load or save never repairs,
 * creates or leaves anything behind.
 */
#include "common/temp_dir.hpp"
#include "engine/settings/settings_store.hpp"
#include "engine/settings/staged_store.hpp"

#include <SQLiteCpp/SQLiteCpp.h>
#include <atomic>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sqlite3.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace kalvino {
namespace {

TEST(SettingsStore, FreshFileGetsTheFactoryRow) {
    test::TempDir dir;
    // The "sub" folder does not exist yet, so this also checks that the store creates the parent
    // folders before it creates the file.
    SettingsStore store(dir / "sub" / "Settings.db");
    EXPECT_EQ(store.load(), kalvino::Setup{});
    EXPECT_TRUE(std::filesystem::exists(dir / "sub" / "Settings.db"));
    SQLite::Database db((dir / "sub" / "Settings.db").string());
    EXPECT_EQ(db.execAndGet("SELECT COUNT(*) FROM Setup").getInt(), 1);
    EXPECT_EQ(db.execAndGet("SELECT UIFLimit FROM Setup").getDouble(), 12478);
}

// savePeriod writes only EmployeeUIF, EmployerUIF, SkillLevy, UIFLimit and TAIncRate8020. Every
// other field keeps what saveAll stored, even though the edited Setup holds factory values there.
TEST(SettingsStore, PeriodSaveWritesItsFiveFieldsOnly) {
    test::TempDir dir;
    SettingsStore store(dir / "Settings.db");
    kalvino::Setup stored;
    stored.PensionCont = 6;
    stored.EmployerPenCont = 11;
    stored.ProvCont = 2;
    stored.EmployerProvCont = 3;
    stored.CompCarFBRate8020 = 0.2;
    stored.CompCarMPYesNo = true;
    store.saveAll(stored);
    ASSERT_EQ(store.load(), stored);

    kalvino::Setup edited;
    edited.EmployeeUIF = 1.5;
    edited.EmployerUIF = 2;
    edited.SkillLevy = 0.5;
    edited.UIFLimit = 14872;
    edited.TAIncRate8020 = 0.2;
    store.savePeriod(edited);

    // Starting from stored rather than from a factory Setup is what proves that the fields outside
    // the five were left alone.
    kalvino::Setup expected = stored;
    expected.EmployeeUIF = 1.5;
    expected.EmployerUIF = 2;
    expected.SkillLevy = 0.5;
    expected.UIFLimit = 14872;
    expected.TAIncRate8020 = 0.2;
    EXPECT_EQ(store.load(), expected);
    SQLite::Database db((dir / "Settings.db").string());
    // The flag that saveAll wrote as true is held in the file as -1, not 1.
    EXPECT_EQ(db.execAndGet("SELECT CompCarMPYesNo FROM Setup").getInt(), -1);
}

// A missing row reads as the factory Setup and puts a factory row back, so the count below is 1. A
// NULL or an empty text field reads as its factory value, while a real value beside them, here
// EmployeeUIF = 2, is kept.
TEST(SettingsStore, MissingRowAndEmptyFieldsReadAsFactory) {
    test::TempDir dir;
    SettingsStore store(dir / "Settings.db");
    store.load();
    {
        SQLite::Database db((dir / "Settings.db").string(), SQLite::OPEN_READWRITE);
        db.exec("DELETE FROM Setup");
    }
    EXPECT_EQ(store.load(), kalvino::Setup{});
    {
        SQLite::Database db((dir / "Settings.db").string(), SQLite::OPEN_READWRITE);
        EXPECT_EQ(db.execAndGet("SELECT COUNT(*) FROM Setup").getInt(), 1);
        db.exec("UPDATE Setup SET UIFLimit = NULL, SkillLevy = '', EmployeeUIF = 2");
    }
    kalvino::Setup expected;
    expected.EmployeeUIF = 2;
    EXPECT_EQ(store.load(), expected);
}

// With a second row added, reads and writes both go to the first row. The last row keeps its 9.
TEST(SettingsStore, FirstRowIsTheOneReadAndWritten) {
    test::TempDir dir;
    SettingsStore store(dir / "Settings.db");
    store.load();
    {
        SQLite::Database db((dir / "Settings.db").string(), SQLite::OPEN_READWRITE);
        db.exec("INSERT INTO Setup (EmployeeUIF) VALUES (9)");
    }
    kalvino::Setup s;
    s.EmployeeUIF = 3;
    store.savePeriod(s);
    EXPECT_EQ(store.load().EmployeeUIF, 3);
    SQLite::Database db((dir / "Settings.db").string());
    EXPECT_EQ(db.execAndGet("SELECT EmployeeUIF FROM Setup ORDER BY rowid DESC LIMIT 1").getDouble(), 9);
}

// A file that holds text rather than SQLite must fail on load and on savePeriod with no change to
// its bytes. The message must carry both the path and the reason.
TEST(SettingsStore, UnreadableFileIsReportedAndLeftAlone) {
    test::TempDir dir;
    const auto file = dir / "Settings.db";
    {
        std::ofstream out(file, std::ios::binary);
        out << "this is a payroll note, not a database\n";
    }
    const std::string before = test::fileText(file);
    SettingsStore store(file);
    try {
        store.load();
        FAIL() << "no error";
    } catch (const StoreError& e) {
        EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("not a database"), std::string::npos) << e.what();
    }
    EXPECT_THROW(store.savePeriod(kalvino::Setup{}), StoreError);
    EXPECT_EQ(test::fileText(file), before);
}

// Programs started together on a new data directory: every one reads the factory row, and the
// file they share is whole, never a half-made or empty one; no staging file stays behind.
TEST(SettingsStore, ManyFirstLoadsAtOnceAllSucceedOnOneWholeFile) {
    // Twenty rounds raise the chance of catching a race. In each round six threads make their
    // first load on the same new path. A thread that throws only fails to count, because letting
    // the exception leave the thread would end the whole test run. One directory entry at the end
    // means no staging file is left behind.
    for (int round = 0; round < 20; ++round) {
        test::TempDir dir;
        const auto file = dir / "Settings.db";
        std::vector<std::thread> starts;
        std::atomic<int> good{0};
        for (int k = 0; k < 6; ++k)
            starts.emplace_back([&] {
                try {
                    if (SettingsStore(file).load() == kalvino::Setup{})
                        ++good;
                } catch (const StoreError&) {
                }
            });
        for (std::thread& t : starts)
            t.join();
        EXPECT_EQ(good, 6) << "round " << round;
        EXPECT_GT(std::filesystem::file_size(file), 0u);
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
    }
}

// A file of 0 bytes (its making was cut off) is made anew with the factory row, and the clerk is
// told once; a dangling link in its place is reported and nothing is created through it.
TEST(SettingsStore, AnEmptyFileIsMadeAnewAndALinkIsNeverFollowed) {
    // The empty file is rebuilt, and takeNotice hands out its notice only once, so the second call
    // returns an empty string.
    test::TempDir dir;
    const auto file = dir / "Settings.db";
    std::ofstream(file).close();
    SettingsStore store(file);
    EXPECT_EQ(store.load(), kalvino::Setup{});
    EXPECT_NE(store.takeNotice().find("held nothing"), std::string::npos);
    EXPECT_EQ(store.takeNotice(), "");
    EXPECT_GT(std::filesystem::file_size(file), 0u);

    const auto linked = dir / "linked" / "Settings.db";
    std::filesystem::create_directories(linked.parent_path());
    std::filesystem::create_symlink(dir / "elsewhere.db", linked);
    // The link points to a missing file. Loading must fail rather than create elsewhere.db through
    // the link, and the link must stay the folder's only entry.
    EXPECT_THROW(SettingsStore(linked).load(), StoreError);
    EXPECT_FALSE(std::filesystem::exists(dir / "elsewhere.db"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(linked.parent_path()), {}), 1);
}

// A store whose making fails half-way (a full disk, here a write that fails) leaves nothing
// behind; what stands under the name and cannot be a store is told as what it is.
TEST(SettingsStore, AStoreThatCannotBeMadeLeavesNothingAndSaysWhy) {
    test::TempDir dir;
    const auto file = dir / "Settings.db";
    // The builder makes a table and then throws SQLITE_FULL. makeStoreIfMissing must turn this
    // into StoreError and leave the folder empty, with neither a half-made file nor a staging
    // file.
    EXPECT_THROW(makeStoreIfMissing(file, "the settings file",
                                    [](SQLite::Database& db) {
                                        db.exec("CREATE TABLE Setup (UIFLimit REAL)");
                                        throw SQLite::Exception("database or disk is full", SQLITE_FULL);
                                    }),
                 StoreError);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 0);

    const struct {
        const char* name;
        const char* told;
    } cases[] = {{"dangling", "a symbolic link to a file that does not exist"},
                 {"pipe", "not a regular file"}};
    std::filesystem::create_directories(dir / "dangling");
    std::filesystem::create_symlink(dir / "nowhere.db", dir / "dangling" / "Settings.db");
    std::filesystem::create_directories(dir / "pipe");
    // A named pipe stands in the file's place. It is something that exists under the name yet is
    // not a regular file.
    ASSERT_EQ(::mkfifo((dir / "pipe" / "Settings.db").c_str(), 0600), 0);
    for (const auto& c : cases) {
        try {
            SettingsStore(dir / c.name / "Settings.db").load();
            ADD_FAILURE() << c.name << " loaded";
        } catch (const StoreError& e) {
            // The expected text is "<path>: it is <what>", so the message both names the file and
            // says what was found there.
            EXPECT_NE(
                std::string(e.what()).find((dir / c.name / "Settings.db").string() + ": it is " + c.told),
                std::string::npos)
                << e.what();
        }
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir / c.name), {}), 1);
    }
}

// A valid SQLite file without a Setup table is refused. The test then checks that no Setup table
// was created in it.
TEST(SettingsStore, DatabaseWithoutSetupTableIsReported) {
    test::TempDir dir;
    const auto file = dir / "Settings.db";
    {
        SQLite::Database db(file.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        db.exec("CREATE TABLE Other (x INTEGER)");
    }
    EXPECT_THROW(SettingsStore(file).load(), StoreError);
    SQLite::Database db(file.string());
    EXPECT_FALSE(db.tableExists("Setup"));
}

// Each stored value that the row cannot hold is reported naming the file and the field; the file
// is left as it was.
TEST(SettingsStore, FieldsThatCannotBeReadAsStoredAreReported) {
    // Each case puts one bad value into an otherwise good row. The whole message must match
    // exactly, and the file must be unchanged afterwards.
    struct Case {
        const char* assignment;
        const char* message;
    };
    const Case cases[] = {
        {"EmployeeUIF = '1.5abc'", "its field EmployeeUIF holds text, not a number"},
        {"SkillLevy = x'0102'", "its field SkillLevy holds binary data, not a number"},
        {"UIFLimit = 2e9", "its field UIFLimit holds 2000000000, outside its range of 0 to 999999999"},
        {"UIFLimit = 9e999", "its field UIFLimit holds inf, outside its range of 0 to 999999999"},
        {"PensionCont = -1", "its field PensionCont holds -1, outside its range of 0 to 100"},
        {"TAIncRate8020 = 80", "its field TAIncRate8020 holds 80, outside its range of 0 to 1"},
        {"CompCarMPYesNo = 2", "its field CompCarMPYesNo holds 2, outside its range of 0 to 1"},
    };
    for (const Case& c : cases) {
        test::TempDir dir;
        const auto file = dir / "Settings.db";
        SettingsStore store(file);
        store.load();
        {
            SQLite::Database db(file.string(), SQLite::OPEN_READWRITE);
            db.exec(std::string("UPDATE Setup SET ") + c.assignment);
        }
        const std::string before = test::fileText(file);
        try {
            store.load();
            ADD_FAILURE() << c.assignment << " was read";
        } catch (const StoreError& e) {
            EXPECT_EQ(e.what(), "Cannot use the settings file " + file.string() + ": " + c.message);
        }
        EXPECT_TRUE(test::fileText(file) == before) << c.assignment;
    }
}

// An empty Setup table in a file the user cannot write still reads as the factory Setup. No row is
// inserted, so the bytes stay the same.
TEST(SettingsStore, EmptyTableOfAReadOnlyFileReadsAsFactoryWithoutWriting) {
    test::TempDir dir;
    const auto file = dir / "Settings.db";
    SettingsStore store(file);
    store.load();
    {
        SQLite::Database db(file.string(), SQLite::OPEN_READWRITE);
        db.exec("DELETE FROM Setup");
    }
    std::filesystem::permissions(file, std::filesystem::perms::owner_read);
    // The root user can write the file despite its permissions, so the read-only case cannot be
    // tested and the test is skipped.
    if (::access(file.c_str(), W_OK) == 0)
        GTEST_SKIP() << "the file stays writable for this user (root)";
    const std::string before = test::fileText(file);
    EXPECT_EQ(store.load(), kalvino::Setup{});
    EXPECT_TRUE(test::fileText(file) == before);
}

} // namespace
} // namespace kalvino
