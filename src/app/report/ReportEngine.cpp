/*
 * Drives a report engine through its fixed steps: the template, the preview title only for the
 * preview destination, the destination, then run. The index-entry overload just supplies the
 * entry's preview title.
 */
#include "app/report/ReportEngine.hpp"

namespace kalvino::app {

void runReport(ReportEngine& engine, const QString& reportFile, const ReportIndexEntry& entry,
               std::int16_t destination) {
    runReport(engine, reportFile, QString::fromUtf8(entry.previewTitle), destination);
}

void runReport(ReportEngine& engine, const QString& reportFile, const QString& previewTitle,
               std::int16_t destination) {
    engine.setTemplatePath(reportFile);
    if (destination == 0)
        engine.setPreviewTitle(previewTitle);
    engine.setDestination(destination);
    engine.run();
}

} // namespace kalvino::app
