#include "app/report/ReportEngine.hpp"

namespace kalvino::app {

void runReport(ReportEngine& engine, const QString& reportFile, const ReportIndexEntry& entry,
               std::int16_t destination) {
    engine.setTemplatePath(reportFile);
    if (destination == 0)
        engine.setPreviewTitle(QString::fromUtf8(entry.previewTitle));
    engine.setDestination(destination);
    engine.run();
}

} // namespace kalvino::app
