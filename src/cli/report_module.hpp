#pragma once

#include "engine/model/registry.hpp"
#include "records/report_sink.hpp"

#include <filesystem>
#include <memory>
#include <string>

namespace kalvino::records {

// kalvino-calc's PDF reports are laid out by Qt Gui, which brings some fifty shared libraries with
// it: loading them costs more than a short payroll run takes. They live in a module of their own,
// loaded only by a run that asks for reports (--report-dir); every other run starts without them.

// The module's file name, beside kalvino-calc in the build tree and in lib/kalvino when installed.
inline constexpr const char* kReportModuleName = "kalvino-calc-reports.so";

// The one function the module exports, with C linkage so that its name is plain. Its form never
// changes: it is called with the caller's version (below) and returns the module's own. A module
// of another version returns at once without reading `request`, so that kalvino-calc can refuse a
// module left behind by another install instead of calling into a layout it does not share.
//   extern "C" const char* kalvino_calc_report_module(const char* version, void* request);
inline constexpr const char* kReportModuleEntry = "kalvino_calc_report_module";
using ReportModuleEntry = const char* (*)(const char* version, void* request);

// Raised whenever ReportModuleRequest, ReportSink, PrintedReport or ReportIndexEntry change.
inline constexpr int kReportModuleInterface = 1;

// This build's version: the interface and the program's release ("1/1.6.0").
std::string reportModuleVersion();

// What the module is asked to make: PdfReports' arguments in, the sink or the reason it could not
// be made out (no exception crosses into kalvino-calc while the sink is made).
struct ReportModuleRequest {
    int* argc = nullptr;
    char** argv = nullptr;
    std::filesystem::path dir;
    std::filesystem::path dataDir;
    ReportLanguage language = ReportLanguage::English;
    const ReportIndexEntry* report = nullptr;

    std::unique_ptr<ReportSink> sink;
    std::string error;
};

// Loads the module from `module` (an absolute path) and makes its report sink. Throws UsageError
// naming the module and what to do when it is missing, cannot be loaded or is of another version,
// and with the module's own reason when the sink cannot be made (no report folder, no template).
// The module stays loaded for the rest of the run.
std::unique_ptr<ReportSink> loadReportModule(const std::filesystem::path& module,
                                             ReportModuleRequest request);

// The module that came with this kalvino-calc (engine/settings/program_files).
std::filesystem::path reportModuleFile();

} // namespace kalvino::records
