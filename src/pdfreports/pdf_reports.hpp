#pragma once

#include "engine/model/registry.hpp"
#include "engine/report/report_record.hpp"
#include "records/report_sink.hpp"

#include <filesystem>
#include <memory>

namespace kalvino::records {

// Writes each good record's report as a PDF into a folder, from the same record and template
// as the window's printout. It runs its own offscreen Qt GUI application (no display needed),
// or, within a program that has one, that program's.
class PdfReports : public ReportSink {
public:
    // Throws std::exception with a message for the user when the folder cannot be made or the
    // window's template cannot be found, before any record is read.
    PdfReports(int& argc, char** argv, std::filesystem::path dir, std::filesystem::path dataDir,
               ReportLanguage language, const ReportIndexEntry& report);
    ~PdfReports() override;

    void write(int line, const PrintedReport& report) override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace kalvino::records
