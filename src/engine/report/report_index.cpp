#include "engine/report/report_index.hpp"

#include "engine/payroll/employer_return.hpp"
#include "engine/payroll/year_end_report.hpp"

#include <algorithm>
#include <cctype>

namespace kalvino {

namespace {

struct ReportFile {
    const char* name;
    const char* table;
};

// Every report file a window asks for, with the table it lays out. Some are held for a
// language their window never requests; they still belong to their table.
constexpr ReportFile kReportFiles[] = {
    {"Annual.rpt", "IRP5Ann"},          {"Monthly.rpt", "IRP5Mon"},         {"Weekly.rpt", "IRP5Week"},
    {"Daily.rpt", "IRP5Day"},           {"FrwrdTax.rpt", "SalPackage"},     {"Kalvino.rpt", "SalPackage"},
    {"caeprk.rpt", "traveldeduction"},  {"caepnrk.rpt", "traveldeduction"}, {"caaprk.rpt", "traveldeduction"},
    {"caapnrk.rpt", "traveldeduction"}, {"CarComp.rpt", "CarComparison"},   {"CarCompA.rpt", "CarComparison"},
    {"comphosE.rpt", "CompHouse"},      {"comphosA.rpt", "CompHouse"},      {"compcar.rpt", "compcar"},
    {"ccarafri.rpt", "compcar"},
};

bool sameIgnoringCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

} // namespace

const ReportIndexEntry* findReportForWindow(std::string_view window) {
    const CalculatorEntry* entry = findCalculatorEntry(window);
    return entry && entry->report.table ? &entry->report : nullptr;
}

const FeedTable* tableForReportFile(std::string_view reportFile) {
    // A window may name its file with the application directory's leading separator.
    if (const auto slash = reportFile.find_last_of("/\\"); slash != std::string_view::npos)
        reportFile.remove_prefix(slash + 1);
    for (const ReportFile& f : kReportFiles)
        if (sameIgnoringCase(reportFile, f.name))
            return findFeedTable(f.table);
    // The employer's return is printed from a payroll's totals, never kept in the report-feed file.
    if (sameIgnoringCase(reportFile, kReturnReportFile))
        return &employerReturnTable();
    // So are the tax year's end's certificates and reconciliation.
    if (sameIgnoringCase(reportFile, kCertificateReportFile))
        return &certificateTable();
    if (sameIgnoringCase(reportFile, kReconciliationReportFile))
        return &reconciliationTable();
    return nullptr;
}

} // namespace kalvino
