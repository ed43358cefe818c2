#pragma once

#include "engine/report/feed_tables.hpp"
#include "engine/report/report_record.hpp"

#include <string_view>
#include <vector>

namespace kalvino {

// Which table a window prints into, the report file it asks for and the preview's title.
struct ReportIndexEntry {
    const char* window;
    const char* table;
    const char* englishReport;
    const char* afrikaansReport; // the same file where the record itself carries the language
    const char* previewTitle;

    const char* reportFile(ReportLanguage language) const {
        return language == ReportLanguage::Afrikaans ? afrikaansReport : englishReport;
    }
};

const std::vector<ReportIndexEntry>& reportIndex();
const ReportIndexEntry* findReportForWindow(std::string_view window);

// The table a report file lays out ("Monthly.rpt" lays out IRP5Mon), the name compared without
// regard to letter case; null for a file no window prints.
const FeedTable* tableForReportFile(std::string_view reportFile);

} // namespace kalvino
