#pragma once

#include "engine/model/registry.hpp"
#include "engine/report/feed_tables.hpp"
#include "engine/report/report_record.hpp"

#include <string_view>

namespace kalvino {

// The report a calculator window prints, from the calculator registry; null for a window that
// prints nothing or is not a calculator.
const ReportIndexEntry* findReportForWindow(std::string_view window);

// The table a report file lays out ("Monthly.rpt" lays out IRP5Mon), the name compared without
// regard to letter case; null for a file no window prints.
const FeedTable* tableForReportFile(std::string_view reportFile);

} // namespace kalvino
