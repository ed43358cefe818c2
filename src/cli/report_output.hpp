#pragma once

#include "engine/model/registry.hpp"
#include "records/report_sink.hpp"

#include <filesystem>
#include <memory>
#include <string>

namespace kalvino::cli {

// The PDF reports of a run with --report-dir: the report module loaded and its sink made for
// `report`, in English or, with "af", Afrikaans. Throws UsageError in a build without the
// render library, which cannot print.
std::unique_ptr<records::ReportSink> openReports(int& argc, char** argv, const std::filesystem::path& dir,
                                                 const std::filesystem::path& dataDir,
                                                 const std::string& language, const ReportIndexEntry* report);

} // namespace kalvino::cli
