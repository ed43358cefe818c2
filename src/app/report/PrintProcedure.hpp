#pragma once

#include "app/AppContext.hpp"
#include "engine/report/report_index.hpp"
#include "engine/report/report_record.hpp"

#include <QWidget>
#include <vector>

namespace kalvino::app {

// The print procedure of a window whose table holds one row: writes the window's record into
// that row, then runs the report on `engine` with the destination in force. A report-feed file
// that cannot be used is told to the user and no report runs, so nothing half-written is ever
// printed.
void printSingleRowReport(AppContext& context, QWidget* window, ReportEngine& engine,
                          const ReportIndexEntry& entry, const ReportRecord& record, const char* reportFile);

// The same for a table of one row per item (the company car's vehicles): the table is emptied
// and holds exactly these rows, none at all for an empty list, before the report runs.
void printTableReport(AppContext& context, QWidget* window, const ReportIndexEntry& entry,
                      const std::vector<ReportRecord>& rows, const char* reportFile);

} // namespace kalvino::app
