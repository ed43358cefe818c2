#pragma once

#include "app/report/ReportEngine.hpp"
#include "app/ui/Messages.hpp"

#include <QPointer>
#include <QWidget>
#include <filesystem>
#include <vector>

namespace kalvino::render {
class PrinterChoice;
}

namespace kalvino::app {

class ReportPreview;

// The program's report engine: reads the table the template lays out back from the
// report-feed file, renders the template (the data directory's own copy first) and shows the
// report in a preview window or prints it on the chosen printer. A file that cannot be read,
// a missing template or a missing printer is told to the user; nothing else happens.
class PrintingReportEngine : public ReportEngine {
public:
    PrintingReportEngine(std::filesystem::path dataDir, Messages& messages, render::PrinterChoice& printer);
    // Closes the previews that no owner window will close.
    ~PrintingReportEngine() override;
    PrintingReportEngine(const PrintingReportEngine&) = delete;
    PrintingReportEngine& operator=(const PrintingReportEngine&) = delete;

    // Previews are windows of their own, closed with this window (the main window).
    void setOwner(QWidget* owner) { owner_ = owner; }

    void run() override;
    // Its previews belong to the same owner, so they outlive the window that asked for them.
    std::unique_ptr<ReportEngine> newEngine() const override;

    // The preview windows opened by this engine that are still open.
    std::vector<ReportPreview*> openPreviews() const;

private:
    std::filesystem::path dataDir_;
    Messages& messages_;
    render::PrinterChoice& printer_;
    QPointer<QWidget> owner_;
    std::vector<QPointer<ReportPreview>> previews_;
};

} // namespace kalvino::app
