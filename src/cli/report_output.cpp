/*
 * Opens the report sink behind --report-dir. A build with KALVINO_WITH_REPORTS fills a
 * ReportModuleRequest and hands it to loadReportModule with this program's module file. Any other
 * build refuses the option with a UsageError, which is why every parameter may go unused.
 */
#include "cli/report_output.hpp"

#include "records/batch.hpp"

#ifdef KALVINO_WITH_REPORTS
#include "cli/report_module.hpp"
#endif

namespace kalvino::cli {

std::unique_ptr<records::ReportSink> openReports([[maybe_unused]] int& argc, [[maybe_unused]] char** argv,
                                                 [[maybe_unused]] const std::filesystem::path& dir,
                                                 [[maybe_unused]] const std::filesystem::path& dataDir,
                                                 [[maybe_unused]] const std::string& language,
                                                 [[maybe_unused]] const ReportIndexEntry* report) {
#ifdef KALVINO_WITH_REPORTS
    // The PDF reports bring Qt Gui with them: loaded only by a run that prints.
    records::ReportModuleRequest request;
    // argc goes in by address, as ReportModuleRequest holds an int*.
    request.argc = &argc;
    request.argv = argv;
    request.dir = dir;
    request.dataDir = dataDir;
    // Any language but "af" gives English.
    request.language = language == "af" ? ReportLanguage::Afrikaans : ReportLanguage::English;
    request.report = report;
    return records::loadReportModule(records::reportModuleFile(), std::move(request));
#else
    throw records::UsageError("this kalvino-calc was built without report output (KALVINO_BUILD_RENDER=OFF); "
                              "leave out --report-dir or use a build with the render library");
#endif
}

} // namespace kalvino::cli
