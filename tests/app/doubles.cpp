/*
 * Records what a window asks of message boxes and the report engine: messages are kept, each
 * report setting is logged as text and still passed to the base engine, and each run keeps the
 * settings and rows it used.
 */
#include "app/doubles.hpp"

#include <utility>

namespace kalvino::app {

void RecordingMessages::show(QWidget*, const Message& message) {
    shown_.push_back(message);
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

// A fresh recorder with empty logs, not a copy of this one.
std::unique_ptr<ReportEngine> RecordingReportEngine::newEngine() const {
    return std::make_unique<RecordingReportEngine>();
}

void RecordingReportEngine::run() {
    calls_.push_back(QStringLiteral("run"));
    // Taking the rows with std::exchange empties them, so a later run without new rows records an
    // empty list.
    runs_.push_back({templatePath_, previewTitle_, destination_,
                     std::exchange(rows_, std::nullopt).value_or(std::vector<ReportRecord>{})});
}

} // namespace kalvino::app
