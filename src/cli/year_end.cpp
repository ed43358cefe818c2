/*
 * Runs the year-end command: it parses the options, checks every file name and the month list, and
 * loads the employer, the employees and the settings. It then runs each month's payroll file and
 * adds the months up into the certificates and the reconciliation. Every input and output is
 * registered with RunFiles before any output is opened, so no output may coincide with an input or
 * another output. The JSON outputs and the optional import file go through ReplacingFile writers,
 * committed only after all of them are written, and the PDF reports follow through the ReportSink.
 * The exit status is 0 for a clean run, 1 when records were rejected, pay was unplaced or the
 * reconciliation does not balance, and 2 for usage errors, import-file problems and any exception.
 */
#include "cli/year_end.hpp"

#include "cli/report_output.hpp"
#include "engine/files/replace_file.hpp"
#include "engine/files/run_files.hpp"
#include "engine/payroll/year_end_report.hpp"
#include "engine/settings/data_dir.hpp"
#include "records/year_end_files.hpp"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <thread>

namespace kalvino {

namespace {

using records::UsageError;

// The month files as the command line names them, "2011-03=march.csv", in month order.
std::map<int, std::string> monthFiles(const std::vector<std::string>& given, bool interim) {
    std::map<int, std::string> files;
    for (const std::string& item : given) {
        // Splits at the first '=', so "2011-03=a=b.csv" names the file "a=b.csv"; an item without
        // '=' is a usage error.
        const std::size_t equals = item.find('=');
        if (equals == std::string::npos)
            throw UsageError("\"" + item + "\": name each month file with its month, as 2011-03=march.csv");
        const std::string key = item.substr(0, equals);
        const std::string file = item.substr(equals + 1);
        // The month number monthFromKey returns keys the map, so the files come out in month order
        // whatever order the command line gives them in.
        const std::optional<int> month = monthFromKey(key);
        if (!month)
            throw UsageError("\"" + key + "\" is not a month of the tax year (2011-03 to 2012-02)");
        if (file.empty())
            throw UsageError(key + " needs a file name, got an empty one");
        // An interim run takes only months numbered below kInterimMonths; a later month is refused
        // with a usage error, not silently dropped.
        if (interim && *month >= kInterimMonths)
            throw UsageError(key + " lies outside the interim reconciliation (2011-03 to 2011-08)");
        // emplace leaves an existing entry in place and returns false, which catches the same
        // month given twice even when the two file names differ.
        if (!files.emplace(*month, file).second)
            throw UsageError(key + " is given twice");
    }
    return files;
}

// The two reports of the tax year's end, as the PDF reports print a calculator's.
const ReportIndexEntry kCertificateReport{"TaxCert", kCertificateReportFile, kCertificateReportFile,
                                          "Certificate"};
// The reconciliation entry is set on its PrintedReport below, while openReports is given the
// certificate entry.
const ReportIndexEntry kReconciliationReport{"Recon", kReconciliationReportFile, kReconciliationReportFile,
                                             "Reconciliation"};

// Ties an option to the local string holding its file name and, once the checks pass, to the
// writer that replaces that file; name points into runYearEnd's locals.
struct Output {
    const char* option;
    std::string* name;
    std::unique_ptr<ReplacingFile> writer;
};

} // namespace

int runYearEnd(int argc, char** argv) {
    using namespace kalvino::records;

    CLI::App app{
        "kalvino-calc year-end: the employees' tax certificates (IRP5/IT3(a)) and the reconciliation "
        "of a tax year's monthly payroll files",
        "kalvino-calc year-end"};
    std::string employerFile;
    std::string employeesFile;
    std::vector<std::string> months;
    std::string outFile;
    std::string summaryFile;
    std::string easyFileName;
    std::string dataDir;
    bool interim = false;
    // hardware_concurrency may return 0 when it cannot tell, so the default is at least one job.
    unsigned jobs = std::max(1U, std::thread::hardware_concurrency());
    app.add_option("--employer", employerFile, "The employer's details (JSON)")->required();
    app.add_option("--employees", employeesFile, "One row per employee: number and identity (CSV or JSONL)")
        ->required();
    app.add_option("months", months, "Each month's payroll file named with its month: 2011-03=march.csv")
        ->required();
    app.add_option("--out", outFile, "Write the certificates to FILE, one JSON object per employee")
        ->required();
    app.add_option("--summary", summaryFile, "Write the reconciliation to FILE (JSON)")->required();
    app.add_option("--easyfile", easyFileName, "Also write the e@syFile import file to FILE");
    app.add_flag("--interim", interim, "The interim reconciliation: March to August 2011");
    std::string reportDir;
    std::string language = "en";
    // Kept so that --language can require --report-dir through needs().
    CLI::Option* reportOption =
        app.add_option("--report-dir", reportDir,
                       "Also write a PDF certificate per employee and the reconciliation into DIR");
    app.add_option("--language", language, "Language of the reports: en (English) or af (Afrikaans)")
        ->check(CLI::IsMember({"en", "af"}))
        ->needs(reportOption);
    app.add_option("--data-dir", dataDir, "Folder holding Settings.db (default: the desktop program's)");
    app.add_option("--jobs", jobs, "How many cores compute (default: all); the output is the same whatever N")
        ->check(CLI::Range(1U, 1024U));

    // A --help request throws CLI::Success, which app.exit turns into the help text and its
    // status; any other parse error exits with 2.
    try {
        app.parse(argc, argv);
    } catch (const CLI::Success& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        std::cerr << "kalvino-calc year-end: " << e.what() << " (see kalvino-calc year-end --help)\n";
        return 2;
    }

    try {
        // Only options actually given are checked (count() > 0), so an empty --easyfile or
        // --report-dir is refused instead of being taken as not asked for, which the empty() tests
        // below would otherwise do.
        for (const char* name :
             {"--employer", "--employees", "--out", "--summary", "--easyfile", "--data-dir", "--report-dir"})
            if (const CLI::Option* o = app.get_option(name); o->count() > 0 && o->as<std::string>().empty())
                throw UsageError(std::string(name) + " needs a name, got an empty one");
        const std::map<int, std::string> files = monthFiles(months, interim);

        // The order --out, --summary, --easyfile must match texts below, which is indexed by
        // position; without --easyfile only the first two entries exist and the third text is
        // never used.
        std::vector<Output> outputs;
        outputs.push_back({"--out", &outFile, nullptr});
        outputs.push_back({"--summary", &summaryFile, nullptr});
        if (!easyFileName.empty())
            outputs.push_back({"--easyfile", &easyFileName, nullptr});

        const EmployerDetails employer = readEmployerFile(employerFile);
        const std::vector<EmployeeIdentity> employees = readEmployeesFile(employeesFile);
        // An empty --data-dir means the default folder, which defaultDataDirectory may not find;
        // the run then stops with kNoDataDirectoryMessage.
        const std::optional<std::filesystem::path> chosen =
            dataDir.empty() ? defaultDataDirectory() : std::filesystem::path(dataDir);
        if (!chosen)
            throw UsageError(kNoDataDirectoryMessage);
        // No output over an input or over another output, however the names are spelt.
        RunFiles runFiles;
        try {
            runFiles.input("the settings file", settingsFile(*chosen));
            // The report-feed file is read only when reports are printed, so only then is its name
            // kept from the outputs.
            if (!reportDir.empty())
                runFiles.input("the report-feed file", reportFeedFile(*chosen));
            runFiles.input("--employer", employerFile);
            runFiles.input("--employees", employeesFile);
            for (const auto& [month, file] : files)
                runFiles.input(monthKey(month), file);
            for (const Output& o : outputs)
                runFiles.output(o.option, *o.name);
        } catch (const FileError& e) {
            throw UsageError(e.what());
        }
        // The store may leave a notice after loading; it is printed as a warning and the run goes
        // on.
        const SettingsStore store(settingsFile(*chosen));
        const Setup setup = store.load();
        if (const std::string notice = store.takeNotice(); !notice.empty())
            std::cerr << "kalvino-calc: " << notice << '\n';
        std::unique_ptr<ReportSink> reports;
        if (!reportDir.empty()) {
            // Opened before any output writer, so a build that cannot print stops the run before
            // an output file is touched.
            reports = cli::openReports(argc, argv, reportDir, *chosen, language, &kCertificateReport);
        }
        // The report folder is there now: no output may take the name of a report printed into it.
        if (!reportDir.empty())
            try {
                runFiles.reportFolder("--report-dir", reportDir);
            } catch (const FileError& e) {
                throw UsageError(e.what());
            }
        // Writers are opened only after every name check and before the payroll runs, so an output
        // that cannot be opened stops the run before any month is computed.
        for (Output& o : outputs)
            try {
                o.writer = std::make_unique<ReplacingFile>(*o.name);
            } catch (const FileError& e) {
                throw UsageError(e.what());
            }

        std::vector<MonthPay> paid;
        std::vector<RejectedPay> rejected;
        // Months run in map order, each appending its refused records to the shared `rejected`, so
        // `paid` is in month order and the rejections follow it.
        for (const auto& [month, file] : files)
            paid.push_back(runPayrollMonth(month, file, setup, jobs, rejected));
        const YearEnd year = computeYearEnd(employer, employees, paid, interim, setup.TAIncRate8020);

        if (!easyFileName.empty()) {
            const std::vector<std::string> problems = easyFileProblems(employer, year);
            for (const std::string& p : problems)
                std::cerr << "kalvino-calc: --easyfile: " << p << '\n';
            // Any problem stops the run with 2 before a text is written or committed, so none of
            // the outputs is put in place.
            if (!problems.empty()) {
                std::cerr << "kalvino-calc: no file written: the import file needs every item above\n";
                return 2;
            }
        }

        // Every record that was not added up, and every pay on no certificate, named by its line.
        for (const RejectedPay& r : rejected)
            std::cerr << "kalvino-calc: " << rejectedPayText(r) << '\n';
        for (const UnplacedPay& u : year.unplaced)
            std::cerr << "kalvino-calc: " << u.file << " line " << u.line
                      << ": no employee_number: the pay is on the month's return but on no certificate\n";
        for (const Certificate& c : year.certificates)
            if (!c.listed)
                std::cerr << "kalvino-calc: employee " << c.employee.number << " is paid but not in "
                          << std::filesystem::path(employeesFile).filename().string()
                          << ": the certificate has no identity\n";

        // Built in the outputs' order; the import text stays empty when it is not asked for, so
        // easyFile runs only when --easyfile was given.
        const std::string texts[] = {certificatesJsonl(year), reconciliationJson(employer, year, paid),
                                     easyFileName.empty() ? std::string() : easyFile(employer, year)};
        for (std::size_t k = 0; k < outputs.size(); ++k) {
            std::ostream& s = outputs[k].writer->stream();
            s << texts[k];
            // Flushing first makes a failed write show in the stream state before the check.
            s.flush();
            if (!s)
                throw UsageError("cannot write " + *outputs[k].name);
        }
        // Put in place only once every file is written.
        for (Output& o : outputs)
            o.writer->commit();
        // Reports are printed only after the files are committed; an exception from write reaches
        // the outer handler, so the run then exits with 2 with the JSON files already in place.
        if (reports) {
            // One certificate per employee, numbered in the certificates' order, then the
            // reconciliation as number 0.
            for (std::size_t k = 0; k < year.certificates.size(); ++k) {
                const Certificate& c = year.certificates[k];
                // Numbered from 1, so the third certificate becomes report 3 and, through
                // reportFileName, a file starting "0003-" followed by the employee's number and
                // surname; the lambda builds the record for whichever language the sink passes in.
                reports->write(static_cast<int>(k + 1), {c.employee.number + "-" + c.employee.surname,
                                                         [&employer, &c](ReportLanguage l) {
                                                             return certificateRecord(employer, c, l);
                                                         }});
            }
            PrintedReport recon{"Reconciliation-" + year.period(),
                                [&employer, &year, &paid](ReportLanguage l) {
                                    return reconciliationRecord(employer, year, paid, l);
                                }};
            // Only the reconciliation names its report entry here; as number 0 its file name
            // starts "0000-".
            recon.report = &kReconciliationReport;
            reports->write(0, recon);
        }
        if (!year.balances())
            std::cerr << "kalvino-calc: the reconciliation does not balance; see " << summaryFile << '\n';
        return rejected.empty() && year.unplaced.empty() && year.balances() ? 0 : 1;
    } catch (const std::exception& e) {
        std::cerr << "kalvino-calc: " << e.what() << '\n';
        return 2;
    }
}

} // namespace kalvino
