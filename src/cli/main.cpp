#include "cli/report_output.hpp"
#include "cli/year_end.hpp"
#include "engine/files/replace_file.hpp"
#include "engine/files/run_files.hpp"
#include "engine/settings/data_dir.hpp"
#include "records/batch.hpp"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string_view>
#include <thread>

int main(int argc, char** argv) {
    using namespace kalvino;
    using namespace kalvino::records;
    // The tax year's end has a command line of its own.
    if (argc > 1 && std::string_view(argv[1]) == "year-end")
        return runYearEnd(argc - 1, argv + 1);

    CLI::App app{
        "kalvino-calc: the Kalvino 2012 tax calculators without a window, one record or a whole payroll",
        "kalvino-calc"};
    app.footer("The tax year's end (IRP5/IT3(a) certificates, reconciliation): kalvino-calc year-end --help");
    app.set_version_flag("--version", std::string("kalvino-calc ") + KALVINO_VERSION);
    std::string calculatorName;
    std::string dataDir;
    std::string format = "jsonl";
    std::string inFile;
    std::string outFile;
    // Only the calculator asked for is built, after the command line is read.
    app.add_option("calculator", calculatorName, "The calculator to run")
        ->required()
        ->check(CLI::IsMember(calculatorNames()));
    app.add_option("--data-dir", dataDir, "Folder holding Settings.db (default: the desktop program's)");
    app.add_option("--format", format, "Record format")->check(CLI::IsMember({"jsonl", "csv"}));
    app.add_option("--in", inFile, "Read records from FILE instead of standard input");
    app.add_option("--out", outFile, "Write results to FILE instead of standard output");
    std::string summaryFile;
    app.add_option("--summary", summaryFile,
                   "Also write the employer's return of the run (PAYE, UIF and SDL totals) to FILE, "
                   "in the --format of the results (annual, monthly, weekly, daily)");
    std::string reportDir;
    std::string language = "en";
    CLI::Option* reportOption =
        app.add_option("--report-dir", reportDir,
                       "Also write one PDF report per good record into DIR, as the window prints it");
    unsigned jobs = std::max(1U, std::thread::hardware_concurrency());
    app.add_option("--jobs", jobs, "How many cores compute (default: all); the output is the same whatever N")
        ->check(CLI::Range(1U, 1024U));
    app.add_option("--language", language, "Language of the reports: en (English) or af (Afrikaans)")
        ->check(CLI::IsMember({"en", "af"}))
        ->needs(reportOption);

    try {
        app.parse(argc, argv);
    } catch (const CLI::Success& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        std::cerr << "kalvino-calc: " << e.what() << " (see kalvino-calc --help)\n";
        return 2;
    }

    // An empty name is a slip of a script (an unset variable), never "the current folder".
    for (const char* name : {"--in", "--out", "--data-dir", "--report-dir", "--summary"})
        if (const CLI::Option* o = app.get_option(name); o->count() > 0 && o->as<std::string>().empty()) {
            std::cerr << "kalvino-calc: " << name
                      << " needs a name, got an empty one (see kalvino-calc --help)\n";
            return 2;
        }

    try {
        const Calculator* calculator = findCalculator(calculatorName);
        if (!summaryFile.empty() && !calculator->employerReturn)
            throw UsageError(
                "--summary: the " + calculator->name +
                " calculator adds up no employer's return; use annual, monthly, weekly or daily");
        const std::optional<std::filesystem::path> chosen =
            dataDir.empty() ? defaultDataDirectory() : std::filesystem::path(dataDir);
        if (!chosen)
            throw UsageError(kNoDataDirectoryMessage);
        const std::filesystem::path& dir = *chosen;
        // Every file the run writes is told apart from every other it reads or writes, by what
        // each name will be, before anything is written.
        RunFiles files;
        files.input("the settings file", settingsFile(dir));
        if (!reportDir.empty())
            files.input("the report-feed file", reportFeedFile(dir));
        if (!inFile.empty())
            files.input("--in", inFile);
        else
            files.input("standard input", identifyDescriptor(0));
        if (outFile.empty())
            files.input("standard output", identifyDescriptor(1));
        if (!outFile.empty())
            files.output("--out", outFile);
        if (!summaryFile.empty())
            files.output("--summary", summaryFile);
        const SettingsStore store(settingsFile(dir));
        const Setup setup = store.load();
        if (const std::string notice = store.takeNotice(); !notice.empty())
            std::cerr << "kalvino-calc: " << notice << '\n';

        std::unique_ptr<ReportSink> reports;
        if (!reportDir.empty()) {
            if (!calculator->report)
                throw UsageError("the " + calculator->name + " calculator prints no report");
            reports = cli::openReports(argc, argv, reportDir, dir, language, calculator->report);
        }

        // The report folder is there now: no result may take the name of a report printed into it.
        if (!reportDir.empty())
            files.reportFolder("--report-dir", reportDir);
        std::ifstream inStream;
        if (!inFile.empty()) {
            std::error_code ec;
            if (std::filesystem::is_directory(inFile, ec))
                throw UsageError("cannot read " + inFile + ": Is a directory");
            inStream.open(inFile, std::ios::binary);
            if (!inStream)
                throw UsageError("cannot read " + inFile + ": " + std::strerror(errno));
        }
        // The results go to a temporary file renamed into place at the end: a run that fails
        // leaves no half file under the name, and reading the input never meets its own output.
        std::unique_ptr<ReplacingFile> outFileWriter;
        if (!outFile.empty()) {
            try {
                outFileWriter = std::make_unique<ReplacingFile>(outFile);
            } catch (const FileError& e) {
                throw UsageError(e.what());
            }
        }
        // The return is written the same way, and never over the records or the results.
        std::unique_ptr<ReplacingFile> summaryWriter;
        if (!summaryFile.empty()) {
            try {
                summaryWriter = std::make_unique<ReplacingFile>(summaryFile);
            } catch (const FileError& e) {
                throw UsageError(e.what());
            }
        }
        std::istream& in = inFile.empty() ? std::cin : inStream;
        std::ostream& out = outFileWriter ? outFileWriter->stream() : std::cout;
        BatchControl control;
        control.jobs = jobs;
        EmployerReturn summary(calculator->employerReturn.value_or(ReturnColumns{}));
        if (summaryWriter)
            control.summary = &summary;
        const int rejected = runBatch(*calculator, in, out, format == "csv" ? Format::Csv : Format::Jsonl,
                                      setup, reports.get(), control);
        // A file that cannot be written is named with the system's reason (a full disk); its
        // temporary file goes with it.
        // Both are written out whole before either is put in place: results never stand
        // without the return asked for beside them.
        if (outFileWriter)
            outFileWriter->finish();
        else if (!out.flush())
            throw UsageError(std::string("cannot write the results to standard output: ") +
                             std::strerror(errno ? errno : EIO));
        if (summaryWriter) {
            summaryWriter->stream() << (format == "csv" ? returnCsv(summary, calculator->name)
                                                        : returnJson(summary, calculator->name));
            summaryWriter->finish();
        }
        if (outFileWriter)
            outFileWriter->commit();
        if (summaryWriter)
            summaryWriter->commit();
        return rejected ? 1 : 0;
    } catch (const std::exception& e) {
        std::cerr << "kalvino-calc: " << e.what() << '\n';
        return 2;
    }
}
