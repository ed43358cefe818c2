#pragma once

#include "engine/report/report_record.hpp"

#include <string_view>
#include <utility>
#include <vector>

namespace kalvino {

// What the main window does after opening a calculator: leave the windows where they are,
// cascade them, or (the company car) widen the main window and cascade.
enum class Arrange { Stay, Cascade, WidenAndCascade };

// The report a calculator window prints: its table in the report-feed file, the report file it
// asks for in each language and the preview's title.
struct ReportIndexEntry {
    const char* table = nullptr;
    const char* englishReport = nullptr;
    const char* afrikaansReport = nullptr; // the same file where the record carries the language
    const char* previewTitle = nullptr;

    const char* reportFile(ReportLanguage language) const {
        return language == ReportLanguage::Afrikaans ? afrikaansReport : englishReport;
    }
};

// The menus that hold the calculators, by their object names: the main window makes them, and
// each entry names the one it stands in.
inline constexpr const char* kKalvinoMenu = "mnuKalv";
inline constexpr const char* kForwardTaxMenu = "mnuFTax";
inline constexpr const char* kTaxCalcsMenu = "mnuTaxCalc";
inline constexpr const char* kCarCalculationsMenu = "mnuCarCalcs";

// The kalvino-calc keys whose values pick one of the four package windows: the direction of the
// calculation and the pay period. The package's declaration reads them as its choice keys.
inline constexpr const char* kPackageDirectionKey = "direction";
inline constexpr const char* kPackagePeriodKey = "period";

// One calculator window. Every place that names a calculator window (the menus, "&Initialise
// All", F1, the report index, kalvino-calc) reads this entry; the window's own class is the only
// other place its name is written.
struct CalculatorEntry {
    const char* window;  // object name, "frmMonthly"
    const char* caption; // window title
    const char* menu;    // object name of its menu, or null for a command on the menu bar
    const char* action;  // object name of the menu item, "mnuMonthly"
    const char* item;    // the menu item's caption, "&Monthly"
    Arrange arrange;
    int closingOrder; // place in "&Initialise All"'s closing order, from 1
    const char* helpPage;
    ReportIndexEntry report;
    const char* cliName; // kalvino-calc's calculator, or null
    bool built;          // false while its window is still to come: no menu item, no CLI name
    // Where several windows share one kalvino-calc calculator: the record's keys and values
    // that stand for this window (the package windows' direction and period).
    std::vector<std::pair<std::string_view, std::string_view>> cliChoice{};
};

// Every calculator window, in the order of the menus.
const std::vector<CalculatorEntry>& calculatorRegistry();
const CalculatorEntry* findCalculatorEntry(std::string_view window);

// The calculator windows in "&Initialise All"'s closing order.
std::vector<const CalculatorEntry*> closingOrder();

} // namespace kalvino
