#include "engine/report/report_index.hpp"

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

const std::vector<ReportIndexEntry>& reportIndex() {
    // The car allowance window chooses between caeprk.rpt (accurate records kept) and
    // caepnrk.rpt itself; its entry names the first.
    static const std::vector<ReportIndexEntry> index{
        {"frmAnnual", "IRP5Ann", "Annual.rpt", "Annual.rpt",
         "Annual - To export printout click on the suitcase button or goto Help"},
        {"frmMonthly", "IRP5Mon", "Monthly.rpt", "Monthly.rpt",
         "Monthly - To export printout click on the suitcase button or goto Help"},
        {"frmWeekly", "IRP5Week", "Weekly.rpt", "Weekly.rpt",
         "Weekly - To export printout click on the suitcase button or goto Help"},
        {"frmDaily", "IRP5Day", "Daily.rpt", "Daily.rpt",
         "Daily - To export printout click on the suitcase button or goto Help"},
        {"frmFTaxMon", "SalPackage", "FrwrdTax.rpt", "FrwrdTax.rpt",
         "VivovodEdi2011 Monthly - To export printout click on the suitcase button or goto Help"},
        {"frmFTaxAnn", "SalPackage", "Frwrdtax.rpt", "Frwrdtax.rpt",
         "VivovodEdi2011 Annual - To export printout click on the suitcase button or goto Help"},
        {"frmKalvinoMon", "SalPackage", "Kalvino.rpt", "Kalvino.rpt",
         "Kalvino2011 Monthly - To export printout click on the suitcase button or goto Help"},
        {"frmKalvinoAnn", "SalPackage", "Kalvino.rpt", "Kalvino.rpt",
         "Kalvino2011 Annual - To export printout click on the suitcase button or goto Help"},
        {"frmCarAll1", "traveldeduction", "caeprk.rpt", "caeprk.rpt",
         "Car Allowance - To export printout click on the suitcase button or goto Help"},
        {"frmCarComparison", "CarComparison", "CarComp.rpt", "CarCompA.rpt",
         "Car Comparison - To export printout click on the suitcase button or goto Help"},
        {"frmCompHouse", "CompHouse", "comphosE.rpt", "comphosE.rpt",
         "Company House - To export printout click on the suitcase button or goto Help"},
        {"frm2012CompCar", "compcar", "compcar.rpt", "ccarafri.rpt",
         "Full use of Company Car - To export printout click on the suitcase button or goto Morvel Help"},
    };
    return index;
}

const ReportIndexEntry* findReportForWindow(std::string_view window) {
    for (const ReportIndexEntry& e : reportIndex())
        if (window == e.window)
            return &e;
    return nullptr;
}

const FeedTable* tableForReportFile(std::string_view reportFile) {
    // A window may name its file with the application directory's leading separator.
    if (const auto slash = reportFile.find_last_of("/\\"); slash != std::string_view::npos)
        reportFile.remove_prefix(slash + 1);
    for (const ReportFile& f : kReportFiles)
        if (sameIgnoringCase(reportFile, f.name))
            return findFeedTable(f.table);
    return nullptr;
}

} // namespace kalvino
