// kalvino-calc as a user runs it: options, exit codes, files.
#include "common/temp_dir.hpp"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sys/wait.h>

namespace kalvino::cli {
namespace {

struct Ran {
    int status;
    std::string out;
    std::string err;
};

std::string slurp(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

Ran calc(const test::TempDir& dir, const std::string& args, const std::string& input) {
    std::ofstream(dir / "stdin", std::ios::binary) << input;
    const std::string command = std::string("'") + KALVINO_CALC + "' " + args + " < '" +
                                (dir / "stdin").string() + "' > '" + (dir / "stdout").string() + "' 2> '" +
                                (dir / "stderr").string() + "'";
    const int raw = std::system(command.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, slurp(dir / "stdout"), slurp(dir / "stderr")};
}

TEST(KalvinoCalc, AnnualOnStandardInput) {
    test::TempDir dir;
    const Ran r =
        calc(dir, "annual --data-dir '" + (dir / "data").string() + "'", "{\"age\":30,\"salary\":100000}\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "{\"ok\":true,\"site\":45.0,\"paye\":7200.0,\"total\":7245.0}\n");
    EXPECT_TRUE(std::filesystem::exists(dir / "data" / "Settings.db"));
}

TEST(KalvinoCalc, RejectedRecordGivesExit1AndKeepsTheOthers) {
    test::TempDir dir;
    const Ran r = calc(dir, "annual --data-dir '" + (dir / "data").string() + "'",
                       "{\"age\":30,\"salary\":100000}\n{\"salary\":\"abc\"}\n{\"age\":30,\"salary\":59000,"
                       "\"bonus\":2000}\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("\"total\":7245.0"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("salary"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\"total\":225.0"), std::string::npos) << r.out;
}

TEST(KalvinoCalc, CsvFilesInAndOut) {
    test::TempDir dir;
    std::ofstream(dir / "payroll.csv") << "age,salary\n30,100000\n";
    const Ran r = calc(dir,
                       "annual --format csv --in '" + (dir / "payroll.csv").string() + "' --out '" +
                           (dir / "result.csv").string() + "' --data-dir '" + (dir / "data").string() + "'",
                       "");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(slurp(dir / "result.csv"),
              "age,salary,site,paye,total,ok,error\n30,100000,45,7200,7245,true,\n");
}

TEST(KalvinoCalc, UsageErrorsExit2WithOneLine) {
    test::TempDir dir;
    const std::string data = " --data-dir '" + (dir / "data").string() + "'";
    for (const std::string& args :
         {std::string("payroll") + data, "annual --bogus" + data,
          "annual --in '" + (dir / "missing.jsonl").string() + "'" + data, "annual --format xml" + data}) {
        const Ran r = calc(dir, args, "");
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_FALSE(r.err.empty()) << args;
    }
}

TEST(KalvinoCalc, UnreadableSettingsFileIsReportedNotReplaced) {
    test::TempDir dir;
    std::filesystem::create_directories(dir / "data");
    std::ofstream(dir / "data" / "Settings.db") << "not a database";
    const Ran r = calc(dir, "annual --data-dir '" + (dir / "data").string() + "'", "{}\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("Settings.db"), std::string::npos) << r.err;
    EXPECT_EQ(slurp(dir / "data" / "Settings.db"), "not a database");
}

} // namespace
} // namespace kalvino::cli
