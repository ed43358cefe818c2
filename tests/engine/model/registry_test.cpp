#include "engine/model/registry.hpp"
#include "engine/model/setup_fields.hpp"
#include "engine/report/report_index.hpp"

#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <string>

namespace kalvino {
namespace {

bool filled(const char* text) {
    return text && *text;
}

// Every calculator window has a complete entry: a window added with a field left out fails here,
// not when a clerk opens its menu or prints.
TEST(CalculatorRegistry, EveryEntryIsComplete) {
    std::set<std::string> windows, actions;
    std::set<int> order;
    for (const CalculatorEntry& e : calculatorRegistry()) {
        SCOPED_TRACE(e.window ? e.window : "(no window)");
        ASSERT_TRUE(filled(e.window));
        EXPECT_TRUE(std::string(e.window).starts_with("frm"));
        EXPECT_TRUE(windows.insert(e.window).second) << "named twice";
        EXPECT_TRUE(filled(e.caption));
        EXPECT_TRUE(filled(e.action));
        EXPECT_TRUE(actions.insert(e.action).second) << "menu item named twice";
        EXPECT_TRUE(filled(e.item));
        EXPECT_TRUE(order.insert(e.closingOrder).second) << "closing place taken twice";
        EXPECT_TRUE(filled(e.helpPage));
        // Its report: a table of the report-feed file, and report files that lay that table out.
        ASSERT_TRUE(filled(e.report.table));
        ASSERT_NE(findFeedTable(e.report.table), nullptr);
        for (const char* file : {e.report.englishReport, e.report.afrikaansReport}) {
            ASSERT_TRUE(filled(file));
            const FeedTable* laidOut = tableForReportFile(file);
            ASSERT_NE(laidOut, nullptr) << file;
            EXPECT_STREQ(laidOut->name, e.report.table) << file;
        }
        EXPECT_TRUE(std::string(e.report.previewTitle).find(" - To export printout click on the suitcase") !=
                    std::string::npos);
        EXPECT_EQ(findReportForWindow(e.window), &e.report);
        if (e.built) {
            EXPECT_TRUE(filled(e.cliName)) << "a built calculator runs in kalvino-calc";
            EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(KALVINO_HELP_PAGES) / e.helpPage))
                << e.helpPage;
        }
    }
    EXPECT_EQ(windows.size(), 12u);
    // Initialise All closes them in places 1 to 12.
    EXPECT_EQ(*order.begin(), 1);
    EXPECT_EQ(*order.rbegin(), 12);
    EXPECT_EQ(findCalculatorEntry("frmNoSuchWindow"), nullptr);
}

TEST(CalculatorRegistry, ClosingOrderStartsWithThePeriodWindows) {
    const auto order = closingOrder();
    ASSERT_EQ(order.size(), 12u);
    const char* expected[] = {"frmAnnual",      "frmMonthly",    "frmWeekly",        "frmDaily",
                              "frm2012CompCar", "frmCarAll1",    "frmCarComparison", "frmCompHouse",
                              "frmKalvinoMon",  "frmKalvinoAnn", "frmFTaxMon",       "frmFTaxAnn"};
    for (std::size_t k = 0; k < order.size(); ++k)
        EXPECT_STREQ(order[k]->window, expected[k]) << k;
}

// The eleven Setup fields, each declared once: stored names, keys and controls are all distinct,
// and the period calculators own exactly their five.
TEST(SetupFields, ElevenDistinctFieldsAndThePeriodFive) {
    std::set<std::string> stored, keys, controls;
    for (const SettingField& f : setupFields()) {
        EXPECT_TRUE(stored.insert(f.stored).second) << f.stored;
        EXPECT_TRUE(keys.insert(f.key).second) << f.key;
        EXPECT_TRUE(controls.insert(f.objectName).second) << f.objectName;
        EXPECT_GE(f.factoryValue(), f.minimum) << f.stored;
        EXPECT_LE(f.factoryValue(), f.maximum) << f.stored;
        kalvino::Setup s;
        f.set(s, 0.2);
        EXPECT_EQ(f.get(s), f.kind == SettingKind::YesNo ? 1.0 : 0.2)
            << f.stored << " reads back what it wrote";
    }
    EXPECT_EQ(stored.size(), 11u);
    std::set<std::string> period;
    for (const SettingField* f : periodSetupFields())
        period.insert(f->stored);
    EXPECT_EQ(period, (std::set<std::string>{"EmployeeUIF", "EmployerUIF", "SkillLevy", "UIFLimit",
                                             "TAIncRate8020"}));
    EXPECT_EQ(packageSetupFields().size(), 11u);
}

} // namespace
} // namespace kalvino
