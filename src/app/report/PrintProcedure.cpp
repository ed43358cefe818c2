#include "app/report/PrintProcedure.hpp"

#include "app/report/ReportEngine.hpp"
#include "engine/report/feed_store.hpp"
#include "engine/settings/data_dir.hpp"

namespace kalvino::app {

void printSingleRowReport(AppContext& context, QWidget* window, ReportEngine& engine, const ReportSpec& entry,
                          const ReportRecord& record, const char* reportFile) {
    try {
        ReportFeedStore(reportFeedFile(context.dataDir)).editSingleRow(entry.table, record);
    } catch (const std::exception& e) {
        context.messages.show(
            window, {QString::fromStdString(e.what()), QObject::tr("Kalvino 2012"), MessageIcon::Error});
        return;
    }
    runReport(engine, QString::fromUtf8(reportFile), entry, context.state.ReportDestination);
}

} // namespace kalvino::app
