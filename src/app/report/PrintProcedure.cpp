#include "app/report/PrintProcedure.hpp"

#include "app/report/ReportEngine.hpp"
#include "engine/report/feed_store.hpp"
#include "engine/settings/data_dir.hpp"

#include <functional>

namespace kalvino::app {

namespace {

// Writes the record into the report-feed file, then runs the report; a write that fails is
// told to the user and nothing is printed.
void writeThenRun(AppContext& context, QWidget* window, ReportEngine& engine, const ReportIndexEntry& entry,
                  const char* reportFile,
                  const std::function<std::vector<ReportRecord>(const ReportFeedStore&)>& write) {
    try {
        // What this print wrote, not what the file holds when the report is laid out: another
        // program on the same folder may print in between.
        engine.setRows(write(ReportFeedStore(reportFeedFile(context.dataDir))));
    } catch (const std::exception& e) {
        context.messages.show(
            window, {QString::fromStdString(e.what()), QObject::tr("Kalvino 2012"), MessageIcon::Error});
        return;
    }
    runReport(engine, QString::fromUtf8(reportFile), entry, context.state.ReportDestination);
}

} // namespace

void printSingleRowReport(AppContext& context, QWidget* window, ReportEngine& engine,
                          const ReportIndexEntry& entry, const ReportRecord& record, const char* reportFile) {
    writeThenRun(context, window, engine, entry, reportFile,
                 [&](const ReportFeedStore& store) { return store.editSingleRow(entry.table, record); });
}

void printTableReport(AppContext& context, QWidget* window, const ReportIndexEntry& entry,
                      const std::vector<ReportRecord>& rows, const char* reportFile) {
    writeThenRun(context, window, context.reports, entry, reportFile,
                 [&](const ReportFeedStore& store) { return store.replaceAllRows(entry.table, rows); });
}

} // namespace kalvino::app
