#pragma once

#include "engine/report/report_index.hpp"

#include <QString>
#include <cstdint>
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
    // Lays the template out over its table's rows and sends it to the destination.
    virtual void run() = 0;

    const QString& templatePath() const { return templatePath_; }
    const QString& previewTitle() const { return previewTitle_; }
    std::int16_t destination() const { return destination_; }

protected:
    QString templatePath_;
    QString previewTitle_;
    std::int16_t destination_ = 0;
};

// Runs a window's report: the template, the title only for the preview window (a print to the
// printer leaves it as it was), the destination, run.
void runReport(ReportEngine& engine, const QString& reportFile, const ReportSpec& entry,
               std::int16_t destination);

// Keeps every setting and run instead of showing or printing anything: window tests read what
// a window asked of the engine.
class RecordingReportEngine : public ReportEngine {
public:
    struct Run {
        QString templatePath;
        QString previewTitle;
        std::int16_t destination;
    };

    void setTemplatePath(const QString& reportFile) override;
    void setPreviewTitle(const QString& title) override;
    void setDestination(std::int16_t destination) override;
    void run() override;

    // Each call in order: "template X", "title X", "destination N", "run".
    const std::vector<QString>& calls() const { return calls_; }
    const std::vector<Run>& runs() const { return runs_; }
    void clear() {
        calls_.clear();
        runs_.clear();
    }

private:
    std::vector<QString> calls_;
    std::vector<Run> runs_;
};

} // namespace kalvino::app
