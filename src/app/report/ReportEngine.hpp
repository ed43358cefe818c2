#pragma once

#include "engine/report/report_index.hpp"
#include "engine/report/report_record.hpp"

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace kalvino::app {

// The report engine every window drives in the same four steps: the template (a report file
// such as "Monthly.rpt"), the preview window's title, the destination (0 the preview window,
// 1 the printer), run. Settings stay in force until set again, as one engine serves all windows.
class ReportEngine {
public:
    virtual ~ReportEngine() = default;

    virtual void setTemplatePath(const QString& reportFile) { templatePath_ = reportFile; }
    virtual void setPreviewTitle(const QString& title) { previewTitle_ = title; }
    virtual void setDestination(std::int16_t destination) { destination_ = destination; }
    // The employee named in the print panel, for the title of a PDF exported from the preview.
    void setEmployee(const QString& employee) { employee_ = employee; }
    // The rows the print wrote to the report-feed file, which the next run lays out; without
    // them it lays out what the file holds.
    void setRows(std::vector<ReportRecord> rows) { rows_ = std::move(rows); }
    // Lays the template out over its table's rows and sends it to the destination.
    virtual void run() = 0;
    // Another engine of the same kind and reach, for a window that owns its own (the company
    // house window), so that its settings never disturb those of the engine the others share.
    virtual std::unique_ptr<ReportEngine> newEngine() const = 0;

    const QString& templatePath() const { return templatePath_; }
    const QString& previewTitle() const { return previewTitle_; }
    std::int16_t destination() const { return destination_; }
    const QString& employee() const { return employee_; }

protected:
    QString templatePath_;
    QString previewTitle_;
    std::int16_t destination_ = 0;
    QString employee_;
    std::optional<std::vector<ReportRecord>> rows_;
};

// Runs a window's report: the template, the title only for the preview window (a print to the
// printer leaves it as it was), the destination, run.
void runReport(ReportEngine& engine, const QString& reportFile, const ReportIndexEntry& entry,
               std::int16_t destination);
// The same for a report no calculator window prints (a payroll's return), titled `previewTitle`.
void runReport(ReportEngine& engine, const QString& reportFile, const QString& previewTitle,
               std::int16_t destination);

} // namespace kalvino::app
