// kalvino-calc as a user runs it: options, exit codes, files.
#include "common/temp_dir.hpp"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sstream>
#include <sys/wait.h>

namespace kalvino::records {
namespace {

// Outcome of one run: the exit status (or -1 when the process did not exit normally) and the full
// text it wrote to standard output and standard error.
struct Ran {
    int status;
    std::string out;
    std::string err;
};

// Runs the program through the shell, with input fed from a file and both outputs captured into
// files in dir, then reads them back. The three files have fixed names in dir, so each call
// replaces the previous call's files. Ran keeps the texts read just after the run. program
// defaults to the built binary and is overridden to run a relocated copy.
Ran calc(const test::TempDir& dir, const std::string& args, const std::string& input,
         const std::string& program = KALVINO_CALC) {
    // The input is written and the stream closed before the shell starts, so the program reads all
    // of it; an empty input gives an empty stdin file.
    std::ofstream(dir / "stdin", std::ios::binary) << input;
    // Every path is wrapped in single quotes for the shell, but args is pasted in as it stands, so
    // callers quote their own path arguments.
    const std::string command = "'" + program + "' " + args + " < '" + (dir / "stdin").string() + "' > '" +
                                (dir / "stdout").string() + "' 2> '" + (dir / "stderr").string() + "'";
    const int raw = std::system(command.c_str());
    // WEXITSTATUS means something only after a normal exit, which WIFEXITED checks; a run ended by
    // a signal reports -1 and so fails every status expectation.
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, test::fileText(dir / "stdout"),
            test::fileText(dir / "stderr")};
}

TEST(KalvinoCalc, AnnualOnStandardInput) {
    test::TempDir dir;
    // No store exists yet in the data folder; the run creates it, which the last check confirms.
    const Ran r =
        calc(dir, "annual --data-dir '" + (dir / "data").string() + "'", "{\"age\":30,\"salary\":100000}\n");
    EXPECT_EQ(r.status, 0) << r.err;
    // JSON results are one line per record, ok first, each figure with one decimal place.
    EXPECT_EQ(r.out, "{\"ok\":true,\"site\":45.0,\"paye\":7200.0,\"total\":7245.0}\n");
    EXPECT_TRUE(std::filesystem::exists(dir / "data" / "Settings.db"));
}

TEST(KalvinoCalc, RejectedRecordGivesExit1AndKeepsTheOthers) {
    test::TempDir dir;
    const Ran r = calc(dir, "annual --data-dir '" + (dir / "data").string() + "'",
                       "{\"age\":30,\"salary\":100000}\n{\"salary\":\"abc\"}\n{\"age\":30,\"salary\":59000,"
                       "\"bonus\":2000}\n");
    // Status 1 means at least one record was refused while the rest were still computed: the first
    // and third keep their totals, and the second's line names the salary field it could not use.
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("\"total\":7245.0"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("salary"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\"total\":225.0"), std::string::npos) << r.out;
}

TEST(KalvinoCalc, CsvFilesInAndOut) {
    test::TempDir dir;
    std::ofstream(dir / "payroll.csv") << "age,salary\n30,100000\n";
    // With --in and --out the records come from and go to files, so standard input is left empty.
    const Ran r = calc(dir,
                       "annual --format csv --in '" + (dir / "payroll.csv").string() + "' --out '" +
                           (dir / "result.csv").string() + "' --data-dir '" + (dir / "data").string() + "'",
                       "");
    EXPECT_EQ(r.status, 0) << r.err;
    // The result row repeats the input columns, then the figures without decimals, then ok and an
    // empty error column.
    EXPECT_EQ(test::fileText(dir / "result.csv"),
              "age,salary,site,paye,total,ok,error\n30,100000,45,7200,7245,true,\n");
}

TEST(KalvinoCalc, UsageErrorsExit2WithOneLine) {
    test::TempDir dir;
    const std::string data = " --data-dir '" + (dir / "data").string() + "'";
    // Each argument set holds one usage fault: an unknown calculator, an unknown option, an input
    // file that does not exist, and an unsupported format. Each must end with status 2 and a
    // message on standard error.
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
    // A settings file that exists but is not a database must stop the run with status 2 and a
    // message naming it, and the file must keep its bytes rather than be recreated.
    std::ofstream(dir / "data" / "Settings.db") << "not a database";
    const Ran r = calc(dir, "annual --data-dir '" + (dir / "data").string() + "'", "{}\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("Settings.db"), std::string::npos) << r.err;
    EXPECT_EQ(test::fileText(dir / "data" / "Settings.db"), "not a database");
}

} // namespace
} // namespace kalvino::records

namespace kalvino::records {
namespace {

#ifdef KALVINO_CALC_REPORTS
// A run that writes its reports into the folder "out" and keeps its settings in "data".
Ran calcReports(const test::TempDir& dir, const std::string& args, const std::string& input) {
    return calc(dir,
                args + " --report-dir '" + (dir / "out").string() + "' --data-dir '" +
                    (dir / "data").string() + "'",
                input);
}

// Converts a PDF to text in a file beside it, named with .txt added, keeping the page layout so
// labels and amounts stay on their lines. A failing conversion is recorded, but the test goes on
// and reads whatever text file there is. The .txt file lands in the report folder, so tests list
// the folder with filesIn before calling this.
std::string pdfText(const std::filesystem::path& pdf) {
    const std::filesystem::path text = pdf.string() + ".txt";
    const std::string command = "pdftotext -layout '" + pdf.string() + "' '" + text.string() + "'";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return test::fileText(text);
}

// Every file and folder under dir, found recursively, as paths relative to dir and sorted so
// comparisons do not depend on directory order. Folders are listed too, as reports is beside its
// PDFs.
std::vector<std::string> filesIn(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir))
        names.push_back(std::filesystem::relative(e.path(), dir).string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(KalvinoCalcReports, OnePdfPerGoodRecordAsTheWindowPrintsIt) {
    test::TempDir dir;
    const std::string input =
        "{\"age\":30,\"salary\":25000,\"travel_allowance\":3000,\"employee\":\"Jan van der "
        "Merwe\"}\n"
        "{\"salary\":\"abc\",\"employee\":\"Rejected\"}\n"
        "\n"
        "{\"age\":70,\"salary\":12478,\"employee\":\"../../evil/<b>&\\\"x\\\"\"}\n";
    // The report folder is two levels deep and does not exist yet; the run creates both levels.
    const Ran r = calc(dir,
                       "monthly --language af --report-dir '" + (dir / "out" / "reports").string() +
                           "' --data-dir '" + (dir / "data").string() + "'",
                       input);
    EXPECT_EQ(r.status, 1) << r.err; // the rejected record
    // A refused record is reported in its result line, not on standard error.
    EXPECT_EQ(r.err, "");
    // File names keep only the name's words joined by underscores: spaces become underscores, and
    // ../../evil/<b>&"x" becomes evil_b_x, so both reports sit directly in out/reports.
    EXPECT_EQ(filesIn(dir / "out"), (std::vector<std::string>{"reports", "reports/0001-Jan_van_der_Merwe.pdf",
                                                              "reports/0004-evil_b_x.pdf"}));

    const std::string first = pdfText(dir / "out" / "reports" / "0001-Jan_van_der_Merwe.pdf");
    for (const char* shown : {"Maandelikse Inkomste", "Vir : Jan van der Merwe", "25 000.00", "3 000.00",
                              "2 400.00", "Belasting Aftrekkings", "(B.& F.W.)"})
        EXPECT_NE(first.find(shown), std::string::npos) << shown << " not in\n" << first;
    // The PDF itself shows the name exactly as given; only its file name is reduced.
    const std::string hostile = pdfText(dir / "out" / "reports" / "0004-evil_b_x.pdf");
    EXPECT_NE(hostile.find("Vir : ../../evil/<b>&\"x\""), std::string::npos) << hostile;
    EXPECT_NE(hostile.find("12 478.00"), std::string::npos) << hostile;
}

// Two runs into one report folder: the second never replaces the first one's reports; it takes
// the next free name and says so.
TEST(KalvinoCalcReports, ASecondRunIntoTheFolderReplacesNoReport) {
    test::TempDir dir;
    // Both runs share the data and report folders. The second record has the same employee and the
    // same line number, so its plain name is already taken.
    const std::string args = "monthly --report-dir '" + (dir / "reports").string() + "' --data-dir '" +
                             (dir / "data").string() + "'";
    ASSERT_EQ(calc(dir, args, "{\"age\":30,\"salary\":25000,\"employee\":\"Thandi\"}\n").status, 0);
    // Kept as bytes to prove the second run leaves the first report unchanged.
    const std::string first = test::fileText(dir / "reports" / "0001-Thandi.pdf");
    const Ran again = calc(dir, args, "{\"age\":40,\"salary\":9000,\"employee\":\"Thandi\"}\n");
    EXPECT_EQ(again.status, 0) << again.err;
    // The new report takes the suffix -2 and sorts before the original.
    EXPECT_EQ(filesIn(dir / "reports"), (std::vector<std::string>{"0001-Thandi-2.pdf", "0001-Thandi.pdf"}));
    EXPECT_EQ(test::fileText(dir / "reports" / "0001-Thandi.pdf"), first);
    EXPECT_NE(pdfText(dir / "reports" / "0001-Thandi-2.pdf").find("9 000.00"), std::string::npos);
    EXPECT_NE(
        again.err.find("0001-Thandi.pdf was already in the report folder; this report is 0001-Thandi-2.pdf"),
        std::string::npos)
        << again.err;
}

TEST(KalvinoCalcReports, EachPeriodCalculatorPrintsItsOwnReportInEnglishByDefault) {
    // Each period calculator with the report title its template must show.
    const struct {
        const char* calculator;
        const char* title;
    } cases[] = {{"annual", "Annual Check"}, {"weekly", "Weekly Check"}, {"daily", "Daily Check"}};
    for (const auto& c : cases) {
        // A fresh folder per calculator, so each run's report is the only one in it.
        test::TempDir dir;
        const Ran r = calc(dir,
                           std::string(c.calculator) + " --format csv --report-dir '" +
                               (dir / "out").string() + "' --data-dir '" + (dir / "data").string() + "'",
                           "salary,employee\n9000,Ann\n");
        EXPECT_EQ(r.status, 0) << c.calculator << r.err;
        // The record is on the CSV file's second line, under its header.
        const std::string text = pdfText(dir / "out" / "0002-Ann.pdf");
        EXPECT_NE(text.find(c.title), std::string::npos) << c.calculator << "\n" << text;
        EXPECT_NE(text.find("For : Ann"), std::string::npos) << text;
        EXPECT_NE(text.find("9 000.00"), std::string::npos) << text;
    }
}

// The longest salary package report, every line filled, prints on one page with its bars and
// footer: forward and back, monthly and annual.
TEST(KalvinoCalcReports, TheFullestPackageReportIsOnePage) {
    test::TempDir dir;
    std::string input;
    // Two directions times two periods give four records, numbered 0001 to 0004 in loop order. The
    // annual amount 420000 is twelve times the monthly 35000. Every optional field is filled, four
    // other expenses included, to make the longest report.
    for (const char* way : {"forward", "back"})
        for (const char* period : {"monthly", "annual"}) {
            const bool annual = std::string(period) == "annual";
            input += std::string("{\"direction\":\"") + way + "\",\"period\":\"" + period +
                     "\",\"age\":45,\"amount\":" + (annual ? "420000" : "35000") +
                     ",\"car_value\":150000,\"travel_allowance\":2000,\"medical_aid\":1500,"
                     "\"medical_aid_employer\":500,\"principal_members\":2,\"additional_beneficiaries\":1,"
                     "\"other_fringe_benefits\":300,\"car_cost\":150000,\"ra\":500,\"medical_deductions\":"
                     "200,\"other_expenses\":[100,250.25,300,400],"
                     "\"employee\":\"Thandi Mokoena\"}\n";
        }
    const Ran r = calcReports(dir, "package", input);
    ASSERT_EQ(r.status, 0) << r.err << r.out;
    for (int line = 1; line <= 4; ++line) {
        const std::string text =
            pdfText(dir / "out" / ("000" + std::to_string(line) + "-Thandi_Mokoena.pdf"));
        // The text converter ends each page with a form feed, so exactly one form feed means the
        // report fitted on one page.
        EXPECT_EQ(std::count(text.begin(), text.end(), '\f'), 1) << "line " << line << "\n" << text;
        EXPECT_NE(text.find("(E.& O.E.)"), std::string::npos) << text;
    }
}

// A company car record prints every vehicle of its list on one report; a record with none prints
// the report of an empty list.
TEST(KalvinoCalcReports, TheCompanyCarReportListsEveryVehicle) {
    test::TempDir dir;
    // The first record lists three vehicles with different fields filled, the second an empty
    // list. Neither has an employee, so the report names are the line numbers alone.
    const std::string input =
        "{\"vehicles\":[{\"registration\":\"AAA 111\",\"price\":100000,\"total_distance\":10000},"
        "{\"registration\":\"BBB 222\",\"price\":200000,\"total_distance\":30000,\"business_distance\":12000,"
        "\"log_book\":1,\"actual_fuel\":10000,\"code_3802\":70000},"
        "{\"registration\":\"CCC 333\",\"price\":300000,\"maintenance_plan\":1,\"total_distance\":20000}]}\n"
        "{\"vehicles\":[]}\n";
    const Ran r = calc(dir,
                       "company-car --language af --report-dir '" + (dir / "out").string() +
                           "' --data-dir '" + (dir / "data").string() + "'",
                       input);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(filesIn(dir / "out"), (std::vector<std::string>{"0001.pdf", "0002.pdf"}));
    const std::string three = pdfText(dir / "out" / "0001.pdf");
    for (const char* shown : {"Voertuig nommer 1 van 3", "Voertuig nommer 3 van 3", "AAA 111", "BBB 222",
                              "CCC 333", "42 000.00", "-23 600.00", "117 000.00", "Ja", "Nee"})
        EXPECT_NE(three.find(shown), std::string::npos) << shown << " not in\n" << three;
    const std::string none = pdfText(dir / "out" / "0002.pdf");
    EXPECT_NE(none.find("Geen maatskappymotors"), std::string::npos) << none;
    // The empty list's report must carry no vehicle heading at all.
    EXPECT_EQ(none.find("Voertuig nommer"), std::string::npos) << none;
}

// One package run prints each record with its own window's report: forward or back.
TEST(KalvinoCalcReports, PackageRecordsPrintTheirDirectionsReport) {
    test::TempDir dir;
    const Ran r = calc(dir,
                       "package --report-dir '" + (dir / "out").string() + "' --data-dir '" +
                           (dir / "data").string() + "'",
                       "{\"direction\":\"forward\",\"period\":\"annual\",\"age\":40,\"amount\":240000,"
                       "\"employee\":\"Ann\"}\n"
                       "{\"direction\":\"back\",\"period\":\"monthly\",\"age\":40,\"amount\":10000,"
                       "\"other_expenses\":[0,250],\"employee\":\"Ben\"}\n");
    EXPECT_EQ(r.status, 0) << r.err;
    // The forward record's report carries the annual title and its package amount; the back
    // record's carries the monthly title and its other expenses.
    const std::string forward = pdfText(dir / "out" / "0001-Ann.pdf");
    for (const char* shown : {"VivovodEdi Salary Package Calculation : Annual", "Taxpayer : Ann",
                              "Total package amount", "240 000.00", "Net salary (take-home)"})
        EXPECT_NE(forward.find(shown), std::string::npos) << shown << " not in\n" << forward;
    const std::string back = pdfText(dir / "out" / "0002-Ben.pdf");
    for (const char* shown : {"Kalvino Salary Package Calculation : Monthly", "Net monthly salary required",
                              "10 000.00", "Other Expenses :", "250.00", "Gross salary"})
        EXPECT_NE(back.find(shown), std::string::npos) << shown << " not in\n" << back;
}

// The car allowance prints each record on the template of its method, in English also when
// Afrikaans is asked for; the company house prints its stored amount. A record with both wear
// and tear and lease payments is refused and prints nothing.
TEST(KalvinoCalcReports, VehicleCalculatorsPrintAsTheirWindows) {
    test::TempDir dir;
    // Three travel records: the first goes by the cost table, the second by accurate records, and
    // the third gives both wear and tear and lease, which is refused.
    const std::string input =
        "{\"original_value\":100000,\"close_km\":20000,\"business_km\":10000,\"vehicle\":\"Corolla\","
        "\"employee\":\"Ann\"}\n"
        "{\"accurate_records\":1,\"close_km\":30000,\"business_km\":12000,\"fuel\":10000,\"repairs\":2000,"
        "\"allowance\":6000,\"employee\":\"Ben\"}\n"
        "{\"wear_and_tear\":5000,\"lease\":2000,\"employee\":\"Cas\"}\n";
    // Afrikaans is asked for, yet the checks below expect the English templates for this
    // calculator.
    const Ran r = calcReports(dir, "travel --language af", input);
    EXPECT_EQ(r.status, 1) << r.err;
    std::istringstream lines(r.out);
    std::string line;
    std::vector<std::string> results;
    // Every record gives one result line, the refused one included, so the count is 3.
    while (std::getline(lines, line))
        results.push_back(line);
    ASSERT_EQ(results.size(), 3u) << r.out;
    EXPECT_NE(results[0].find("\"total_cost_per_km\":290.8,"), std::string::npos) << results[0];
    EXPECT_NE(results[0].find("\"deduction\":29083.0}"), std::string::npos) << results[0];
    EXPECT_NE(results[2].find("Only one amount for either Wear & Tear or Lease payments will be accepted"),
              std::string::npos)
        << results[2];
    // Only the two computed records get a PDF.
    EXPECT_EQ(filesIn(dir / "out"), (std::vector<std::string>{"0001-Ann.pdf", "0002-Ben.pdf"}));

    const std::string table = pdfText(dir / "out" / "0001-Ann.pdf");
    for (const char* shown : {"Travel Allowance", "Employee : Ann", "Corolla", "01/03/2011", "29/02/2012",
                              "the cost per kilometre table", "193.63", "290.80", "29 083.00"})
        EXPECT_NE(table.find(shown), std::string::npos) << shown << " not in\n" << table;
    const std::string actual = pdfText(dir / "out" / "0002-Ben.pdf");
    for (const char* shown : {"accurate records of the actual costs kept", "Employee : Ben", "12 000.00",
                              "Less private use", "7 200.00", "4 800.00", "6 000.00"})
        EXPECT_NE(actual.find(shown), std::string::npos) << shown << " not in\n" << actual;

    // The company house run reuses the same data folder but writes to its own report folder.
    const Ran house = calc(dir,
                           "company-house --report-dir '" + (dir / "house").string() + "' --data-dir '" +
                               (dir / "data").string() + "'",
                           "{\"salary\":200000,\"accommodation\":\"furnished\",\"power\":\"employer\","
                           "\"rooms\":2,\"rent\":40000,\"employee\":\"Dee\"}\n");
    EXPECT_EQ(house.status, 0) << house.err;
    const std::string printed = pdfText(dir / "house" / "0001-Dee.pdf");
    for (const char* shown :
         {"Company House", "Employee : Dee", "Furnished accomodation", "Power supplied", "-7 600.00"})
        EXPECT_NE(printed.find(shown), std::string::npos) << shown << " not in\n" << printed;
}

// An installed kalvino-calc whose report module was taken away still computes; only a run that asks
// for reports is refused, by the module's name, before any record is read or folder made.
TEST(KalvinoCalcReports, AProgramWithoutItsReportModuleRefusesOnlyReports) {
    test::TempDir dir;
    std::filesystem::create_directories(dir / "bin");
    // A copy of the binary in its own bin folder with no lib folder beside it, so the report
    // module it looks for there is absent.
    const std::filesystem::path copy = dir / "bin" / "kalvino-calc";
    std::filesystem::copy_file(KALVINO_CALC, copy);
    const std::string data = " --data-dir '" + (dir / "data").string() + "'";
    const std::string record = "{\"salary\":10000}\n";
    // Without --report-dir the copy never needs the module and computes normally.
    const Ran plain = calc(dir, "monthly" + data, record, copy.string());
    EXPECT_EQ(plain.status, 0) << plain.err;
    EXPECT_NE(plain.out.find("\"ok\":true"), std::string::npos) << plain.out;

    // The same record with --report-dir must be refused before any result is written.
    const Ran printing =
        calc(dir, "monthly --report-dir '" + (dir / "reports").string() + "'" + data, record, copy.string());
    EXPECT_EQ(printing.status, 2);
    EXPECT_EQ(printing.out, "");
    // The expected module path is checked in two pieces: up to the lib folder beside the copy's
    // bin, then the module's place under it and the remedy.
    EXPECT_NE(printing.err.find("kalvino-calc: --report-dir needs the PDF report module " +
                                dir.path().string() + "/lib"),
              std::string::npos)
        << printing.err;
    EXPECT_NE(printing.err.find("/kalvino/kalvino-calc-reports.so, which is missing: reinstall kalvino"),
              std::string::npos)
        << printing.err;
    // The refusal comes before the report folder would be created.
    EXPECT_FALSE(std::filesystem::exists(dir / "reports"));
}

TEST(KalvinoCalcReports, ReportOptionsMisusedAreUsageErrors) {
    test::TempDir dir;
    std::ofstream(dir / "a file") << "x";
    const std::string data = " --data-dir '" + (dir / "data").string() + "'";
    // Three misuses: --language without --report-dir, the unsupported language de, and a report
    // folder path that is an existing regular file.
    for (const std::string& args :
         {"monthly --language af" + data,
          "monthly --report-dir '" + (dir / "r").string() + "' --language de" + data,
          "monthly --report-dir '" + (dir / "a file").string() + "'" + data}) {
        const Ran r = calc(dir, args, "{}\n");
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_FALSE(r.err.empty()) << args;
    }
}
#else
TEST(KalvinoCalcReports, ABuildWithoutReportOutputRefusesTheOption) {
    test::TempDir dir;
    // Built without reports, the option is refused with status 2 and no folder is made.
    const Ran r = calc(dir,
                       "monthly --report-dir '" + (dir / "out").string() + "' --data-dir '" +
                           (dir / "data").string() + "'",
                       "{}\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("without report output"), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(dir / "out"));
}
#endif

TEST(KalvinoCalc, UsageFaultsGiveExit2AndTouchNoFile) {
    test::TempDir dir;
    std::ofstream(dir / "in.jsonl") << "{\"salary\":1000}\n";
    const std::string data = " --data-dir '" + (dir / "data").string() + "'";
    const std::string in = (dir / "in.jsonl").string();
    const struct {
        std::string args;
        const char* message;
    } cases[] = {
        {"--in '" + dir.path().string() + "'", ": Is a directory"},
        {"--in '" + in + "' --out '" + in + "'", "--out names the same file as --in"},
        {"--out ''", "--out needs a name"},
        {"--in ''", "--in needs a name"},
    };
    for (const auto& c : cases) {
        const Ran r = calc(dir, "monthly " + c.args + data, "");
        EXPECT_EQ(r.status, 2) << c.args;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
    // The input file is unchanged, so the refused --out left it as it was.
    EXPECT_EQ(test::fileText(dir / "in.jsonl"), "{\"salary\":1000}\n");
}

// Under cron there is no HOME: the run asks for --data-dir and makes no store where it stands.
TEST(KalvinoCalc, WithoutAHomeFolderTheRunAsksForADataDirectory) {
    test::TempDir dir;
    std::ofstream(dir / "stdin") << "{\"salary\":10000}\n";
    // Two ways of having no usable home: HOME and XDG_DATA_HOME unset, or HOME empty with a
    // relative XDG_DATA_HOME. Either way the run must not fall back to a folder under the working
    // directory.
    for (const char* environment : {"env -u HOME -u XDG_DATA_HOME", "env HOME= XDG_DATA_HOME=relative"}) {
        // Built by hand rather than with calc because the run must start inside dir and under env;
        // the relative redirections then land in dir.
        const std::string command = "cd '" + dir.path().string() + "' && " + environment + " '" +
                                    KALVINO_CALC + "' monthly < stdin > stdout 2> stderr";
        const int raw = std::system(command.c_str());
        EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 2) << environment;
        EXPECT_NE(test::fileText(dir / "stderr").find("give --data-dir DIR"), std::string::npos)
            << test::fileText(dir / "stderr");
        EXPECT_EQ(test::fileText(dir / "stdout"), "");
        EXPECT_FALSE(std::filesystem::exists(dir / ".local")) << environment;
        EXPECT_FALSE(std::filesystem::exists(dir / "relative")) << environment;
    }
}

TEST(KalvinoCalc, JobsGiveTheSameOutputAndNoJobsIsAUsageError) {
    test::TempDir dir;
    const std::string data = " --data-dir '" + (dir / "data").string() + "'";
    // Three records with the second refused, so both runs end with status 1.
    const std::string input = "{\"salary\":1000}\n{\"salary\":\"x\"}\n{\"salary\":30000}\n";
    const Ran one = calc(dir, "monthly --jobs 1" + data, input);
    const Ran two = calc(dir, "monthly --jobs 2" + data, input);
    EXPECT_EQ(one.status, 1);
    EXPECT_EQ(two.status, 1);
    // Output must be identical with one or two jobs, the order of lines included.
    EXPECT_EQ(two.out, one.out);
    // Zero jobs is a usage error, status 2.
    EXPECT_EQ(calc(dir, "monthly --jobs 0" + data, input).status, 2);
}

// The employer's return beside the results: in the results' format, the same whatever the cores,
// never over the records or the results, and only for the calculators a return adds up.
TEST(KalvinoCalc, SummaryWritesTheReturnBesideTheResults) {
    test::TempDir dir;
    const std::string data = " --data-dir '" + (dir / "data").string() + "'";
    // The employer pays UIF at 2 %, the employees at 1 %.
    const std::string pay = "employee,salary,bonus,employer_uif\nA,10000,0,2\nB,abc,0,2\nC,10000,5000,2\n";
    std::ofstream(dir / "pay.csv") << pay;
    const std::string in = " --in '" + (dir / "pay.csv").string() + "'";
    const std::string summary = " --summary '" + (dir / "return.csv").string() + "'";
    const Ran one = calc(dir, "monthly --format csv --jobs 1" + in + summary + data, "");
    EXPECT_EQ(one.status, 1) << one.err;
    const std::string csv = test::fileText(dir / "return.csv");
    // The header line is dropped and only the figures row compared. It starts with the calculator,
    // 2 accepted employees, 1 refused, and 3, the refused B's line with the header counted.
    // 25000.00 is A's 10000 plus C's 10000 and 5000 bonus.
    EXPECT_EQ(csv.substr(csv.find('\n') + 1),
              "monthly,2,1,3,25000.00,0.00,,,2707.50,224.78,449.56,674.34,250.00,3631.84\n");
    // A second run with two jobs writes over the same summary path and must give the same results
    // and a byte-identical summary.
    const Ran two = calc(dir, "monthly --format csv --jobs 2" + in + summary + data, "");
    EXPECT_EQ(two.out, one.out);
    EXPECT_EQ(test::fileText(dir / "return.csv"), csv);

    // Without --format the summary is JSON, like the results.
    const Ran json = calc(dir, "annual --summary '" + (dir / "return.json").string() + "'" + data,
                          "{\"age\":30,\"salary\":100000}\n");
    EXPECT_EQ(json.status, 0) << json.err;
    EXPECT_EQ(test::fileText(dir / "return.json"),
              "{\"calculator\":\"annual\",\"employees\":1,\"rejected\":0,\"rejected_lines\":[],"
              "\"remuneration\":100000.00,\"taxable_allowances\":0.00,\"site\":45.00,\"paye\":7200.00,"
              "\"employees_tax\":7245.00,\"total_payable\":7245.00}\n");

    const struct {
        std::string args;
        const char* message;
    } refused[] = {
        {"package" + summary, "adds up no employer's return"},
        {"monthly --format csv" + in + " --summary '" + (dir / "pay.csv").string() + "'",
         "same file as --in"},
        {"monthly --out '" + (dir / "r.jsonl").string() + "' --summary '" + (dir / "r.jsonl").string() + "'",
         "same file as --out"},
        {"monthly --summary ''", "--summary needs a name"},
    };
    for (const auto& c : refused) {
        const Ran r = calc(dir, c.args + data, "");
        EXPECT_EQ(r.status, 2) << c.args;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
    // The refusals leave the input with its content, and r.jsonl is never created.
    EXPECT_EQ(test::fileText(dir / "pay.csv"), pay);
    EXPECT_FALSE(std::filesystem::exists(dir / "r.jsonl"));
}

// Two names of one file, of which neither exists yet: the return would replace the results.
TEST(KalvinoCalc, NoOutputReplacesAnotherFileOfTheRun) {
    test::TempDir dir;
    const std::string data = " --data-dir '" + (dir / "data").string() + "'";
    const std::string records = "employee,salary\nA,10000\n";
    std::ofstream(dir / "pay.csv") << records;
    std::filesystem::create_directories(dir / "sub");
    // here links to dir itself and pay-link.csv to the input, so one file can be named in several
    // spellings.
    std::filesystem::create_directory_symlink(dir.path(), dir / "here");
    std::filesystem::create_symlink(dir / "pay.csv", dir / "pay-link.csv");
    const std::string d = dir.path().string();
    const std::string in = " --in '" + d + "/pay.csv'";
    const struct {
        std::string args;
        const char* message;
    } refused[] = {
        {"--out '" + d + "/r.csv' --summary '" + d + "/./r.csv'", "--summary names the same file as --out"},
        {"--out '" + d + "/r.csv' --summary '" + d + "/sub/../r.csv'",
         "--summary names the same file as --out"},
        {"--out '" + d + "/r.csv' --summary '" + d + "/.//r.csv'", "--summary names the same file as --out"},
        {"--out '" + d + "/r.csv' --summary '" + d + "/here/r.csv'",
         "--summary names the same file as --out"},
        {"--out '" + d + "/pay-link.csv'", "--out names the same file as --in"},
        {"--out '" + d + "/here/pay.csv'", "--out names the same file as --in"},
        {"--summary '" + d + "/stdout'", "--summary names the same file as standard output"},
        {"--out '" + d + "/data/Settings.db'", "--out names the same file as the settings file"},
    };
    for (const auto& c : refused) {
        const Ran r = calc(dir, "monthly --format csv" + in + " " + c.args + data, "");
        EXPECT_EQ(r.status, 2) << c.args;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.args << ": " << r.err;
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "r.csv"));
    // Not even the data folder is created, so every refusal comes before the settings store is
    // opened.
    EXPECT_FALSE(std::filesystem::exists(dir / "data"));
    EXPECT_EQ(test::fileText(dir / "pay.csv"), records);
}

#ifdef KALVINO_CALC_REPORTS
TEST(KalvinoCalc, AReportNameTakenByALinkIsNeverWrittenThrough) {
    test::TempDir dir;
    std::ofstream(dir / "payslip.txt") << "keep me";
    std::filesystem::create_directories(dir / "reports");
    // The first report's name is taken by a link to another file. The run must refuse that record
    // with a message about the link in its result, leave the linked file's content alone, and
    // still write the second record's report.
    std::filesystem::create_symlink(dir / "payslip.txt", dir / "reports" / "0001-Zo.pdf");
    const Ran r = calc(dir,
                       "monthly --report-dir '" + (dir / "reports").string() + "' --data-dir '" +
                           (dir / "data").string() + "'",
                       "{\"employee\":\"Zo\"}\n{\"employee\":\"Jan\"}\n");
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.out.find("symbolic link"), std::string::npos) << r.out;
    EXPECT_EQ(test::fileText(dir / "payslip.txt"), "keep me");
    EXPECT_TRUE(std::filesystem::is_regular_file(dir / "reports" / "0002-Jan.pdf"));
}

TEST(KalvinoCalc, NoResultTakesTheNameOfAReport) {
    test::TempDir dir;
    // --out names the very file the first report would take; the run refuses with status 2 and
    // nothing is written there.
    const Ran r = calc(dir,
                       "monthly --report-dir '" + (dir / "reports").string() + "' --out '" +
                           (dir / "reports" / "0001-Zo.pdf").string() + "' --data-dir '" +
                           (dir / "data").string() + "'",
                       "{\"employee\":\"Zo\"}\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("--out names a PDF in the --report-dir folder"), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(dir / "reports" / "0001-Zo.pdf"));
}
#endif

} // namespace
} // namespace kalvino::records
