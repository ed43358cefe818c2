#include "app/report/ReportEngine.hpp"

namespace kalvino::app {

void runReport(ReportEngine& engine, const QString& reportFile, const ReportSpec& entry,
               std::int16_t destination) {
    engine.setTemplatePath(reportFile);
    if (destination == 0)
        engine.setPreviewTitle(QString::fromUtf8(entry.previewTitle));
    engine.setDestination(destination);
    engine.run();
}

void RecordingReportEngine::setTemplatePath(const QString& reportFile) {
    calls_.push_back(QStringLiteral("template ") + reportFile);
    ReportEngine::setTemplatePath(reportFile);
}

void RecordingReportEngine::setPreviewTitle(const QString& title) {
    calls_.push_back(QStringLiteral("title ") + title);
    ReportEngine::setPreviewTitle(title);
}

void RecordingReportEngine::setDestination(std::int16_t destination) {
    calls_.push_back(QStringLiteral("destination %1").arg(destination));
    ReportEngine::setDestination(destination);
}

void RecordingReportEngine::run() {
    calls_.push_back(QStringLiteral("run"));
    runs_.push_back({templatePath_, previewTitle_, destination_});
}

} // namespace kalvino::app
