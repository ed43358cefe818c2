// Every calculator window prints one calculation: the inputs its fields show, computed then.
// The report's every input and figure must be those kalvino-calc computes from the same record
// with the stored settings: after an input changed without Calculate, after a refused entry, and
// after a Setup saved in another window.
#include "app/app_fixture.hpp"
#include "app/shell/CalculatorWindows.hpp"
#include "app/ui/CalculatorWindow.hpp"
#include "app/ui/SetupPanel.hpp"
#include "engine/model/registry.hpp"
#include "engine/report/feed_store.hpp"
#include "records/calculators.hpp"

#include <QPushButton>
#include <QRadioButton>

namespace kalvino::test {
namespace {

// What a clerk does in a window: types into a field, or clicks a button or box (text "click").
using ClerkSteps = std::vector<std::pair<const char*, QString>>;
const QString kClickIt = QStringLiteral("click");

struct PrintCase {
    const char* window;
    ClerkSteps calculated;                // typed, then "&Calculate"
    std::pair<const char*, QString> edit; // typed after, without calculating
};

void PrintTo(const PrintCase& c, std::ostream* os) {
    *os << c.window;
}

const PrintCase kPrintCases[] = {
    {"frmAnnual", {{"silgEdit1", "40"}, {"silgEdit2", "250000"}}, {"silgEdit2", "300000"}},
    {"frmMonthly", {{"silgEdit9", "40"}, {"silgEdit10", "250000"}}, {"silgEdit10", "300000"}},
    {"frmWeekly", {{"silgEdit14", "40"}, {"sidbEdit2", "5000"}}, {"sidbEdit2", "6000"}},
    {"frmDaily", {{"silgEdit23", "40"}, {"sidbEdit1", "1000"}}, {"sidbEdit1", "1200"}},
    {"frmFTaxMon", {{"numAge", "40"}, {"numNetMonSalReq", "30000"}}, {"numNetMonSalReq", "35000"}},
    {"frmFTaxAnn", {{"numAge", "40"}, {"numNetMonSalReq", "360000"}}, {"numNetMonSalReq", "400000"}},
    {"frmKalvinoMon", {{"numAge", "40"}, {"numNetMonSalReq", "20000"}}, {"numNetMonSalReq", "22000"}},
    {"frmKalvinoAnn", {{"numAge", "40"}, {"numNetMonSalReq", "240000"}}, {"numNetMonSalReq", "260000"}},
    {"frmCompHouse",
     {{"silgEdit1", "250000"},
      {"Check2", kClickIt},
      {"Check3", kClickIt},
      {"silgEdit2", "4"},
      {"silgEdit3", "1200"},
      {"silgEdit4", "12"}},
     {"silgEdit1", "300000"}},
    {"frmCarAll1",
     {{"silgEdit1", "200000"}, {"silgEdit2", "60000"}, {"silgEdit3", "30000"}, {"silgEdit5", "20000"}},
     {"silgEdit2", "70000"}},
    {"frmCarComparison",
     {{"silgEdit1", "350000"}, {"silgEdit8", "150000"}, {"silgEdit9", "60000"}, {"silgEdit10", "30000"}},
     {"silgEdit1", "400000"}},
    {"frm2012CompCar",
     {{"cmdAdd", kClickIt},
      {"txtCCRegNumber", "CA 1"},
      {"numCCPrice", "200000"},
      {"numTotalDistance", "30000"}},
     {"numCCPrice", "250000"}},
};

struct PrintCalculates : AppFixture, ::testing::WithParamInterface<PrintCase> {
    std::vector<std::unique_ptr<app::CalculatorWindow>> windows;

    app::CalculatorWindow* open(const char* name) {
        auto* made = app::makeCalculatorWindow(*findCalculatorEntry(name), context);
        windows.emplace_back(qobject_cast<app::CalculatorWindow*>(made));
        EXPECT_TRUE(windows.back()) << name;
        EXPECT_TRUE(windows.back()->open());
        showActive(windows.back().get());
        return windows.back().get();
    }
    static void act(QWidget* window, const ClerkSteps& steps) {
        for (const auto& [name, text] : steps)
            text == kClickIt ? clickOn(window, name) : typeIn(window, name, text);
    }
    // The window of the case, calculated, then an input changed without calculating.
    app::CalculatorWindow* calculatedThenEdited() {
        const PrintCase& c = GetParam();
        app::CalculatorWindow* w = open(c.window);
        act(w, c.calculated);
        clickOn(w, "cmdCalculate");
        act(w, {c.edit});
        return w;
    }
    static void print(app::CalculatorWindow* w) {
        clickOn(w, "cmdPrint");
        if (w->fraPrint->nameEntry)
            typeInto(w->fraPrint->nameEntry, QStringLiteral("Thandi Nkosi"));
        clickOn(w, "cmdVR");
    }

    // kalvino-calc's report of the record the window's fields make, with the settings stored
    // (the record's own setting keys are left out: the window must have computed with the store).
    void expectPrintedAsComputed(app::CalculatorWindow* w) {
        nlohmann::json record = nlohmann::json::parse(w->inputRecord().dump());
        for (const SettingField& f : setupFields())
            record.erase(f.key);
        record.erase("calculator");
        records::RecordReader reader(record, records::RecordReader::Source::Json);
        const records::Calculator* calculator = records::findCalculator(w->entry().cliName);
        ASSERT_NE(calculator, nullptr);
        const records::Outcome computed = calculator->compute(reader, context.settings.load());
        ASSERT_TRUE(computed.report);
        const ReportIndexEntry& report =
            computed.report->report ? *computed.report->report : *calculator->report;
        const std::vector<ReportRecord> expected =
            computed.report->rowsIn(reportLanguage(state.PrintLanguage));
        const std::vector<ReportRecord> printed =
            ReportFeedStore(reportFeedFile(dir.path())).readRows(report.table);
        ASSERT_EQ(printed.size(), expected.size());
        for (std::size_t row = 0; row < expected.size(); ++row)
            for (const ReportField& field : expected[row].fields) {
                const auto* value = printed[row].find(field.name);
                ASSERT_NE(value, nullptr) << field.name;
                EXPECT_EQ(*value, field.value) << field.name;
            }
    }
};

TEST_P(PrintCalculates, AnInputChangedWithoutCalculatingIsComputedBeforeItPrints) {
    app::CalculatorWindow* w = calculatedThenEdited();
    print(w);
    EXPECT_EQ(reports.runs().size() + (std::string_view(GetParam().window) == "frmCompHouse"), 1u);
    EXPECT_TRUE(messages.shown().empty()) << messages.last().text.toStdString();
    expectPrintedAsComputed(w);
}

// A Setup saved in another window is what this one computes and prints with, and its own setup
// panel shows those rates, so its "O&K" cannot put the old ones back.
TEST_P(PrintCalculates, ASetupSavedInAnotherWindowIsWhatItPrintsWith) {
    app::CalculatorWindow* w = calculatedThenEdited();
    const char* other = std::string_view(GetParam().window) == "frmFTaxMon" ? "frmMonthly" : "frmFTaxMon";
    app::CalculatorWindow* setup = open(other);
    clickOn(setup, "cmdSettings");
    typeIn(setup, "numEmpEUIF", "1.125");
    typeIn(setup, "numSkillPercent", "2");
    typeIn(setup, "numUIFLimit", "14872");
    clickOn(setup, "cmdSetupOK");
    ASSERT_EQ(context.settings.load().SkillLevy, 2);

    showActive(w);
    if (w->Frame3) {
        EXPECT_EQ(shownIn(w, "numSkillPercent").toDouble(), 2);
        clickOn(w, "cmdSettings");
        clickOn(w, "cmdSetupOK");
        EXPECT_EQ(context.settings.load().SkillLevy, 2);
        EXPECT_EQ(context.settings.load().EmployeeUIF, 1.125);
    }
    print(w);
    expectPrintedAsComputed(w);
}

// An amount past every amount's range, a 32-bit whole number's too, is framed red: Print refuses
// it and prints nothing, and once corrected the print is the calculation of what the fields show.
TEST_P(PrintCalculates, ARefusedEntryPrintsNothingAndTheCorrectedOneIsComputed) {
    app::CalculatorWindow* w = calculatedThenEdited();
    const auto& [field, text] = GetParam().edit;
    typeIn(w, field, "3000000000");
    messages.clear();
    print(w);
    EXPECT_FALSE(messages.shown().empty());
    EXPECT_TRUE(reports.runs().empty());
    EXPECT_FALSE(std::filesystem::exists(reportFeedFile(dir.path())));

    messages.clear();
    typeIn(w, field, text);
    print(w);
    EXPECT_TRUE(messages.shown().empty()) << messages.last().text.toStdString();
    expectPrintedAsComputed(w);
}

INSTANTIATE_TEST_SUITE_P(TwelveWindows, PrintCalculates, ::testing::ValuesIn(kPrintCases),
                         [](const auto& info) { return std::string(info.param.window); });

// A refused entry: the field shows its last accepted value again (never a first keystroke) and
// what prints is computed from that; a refusal the calculation makes prints nothing.
struct RefusedEntries : PrintCalculates {};

TEST_F(RefusedEntries, TheMonthsGoBackToTheLastAcceptedAndPrintAsComputed) {
    app::CalculatorWindow* w = open("frmCompHouse");
    act(w, {{"silgEdit1", "250000"},
            {"Check2", kClickIt},
            {"Check3", kClickIt},
            {"silgEdit2", "4"},
            {"silgEdit3", "1200"},
            {"silgEdit4", "12"}});
    clickOn(w, "cmdCalculate");
    typeIn(w, "silgEdit4", "13");
    EXPECT_TRUE(messages.shown().empty()); // not on the keystrokes
    typeIn(w, "silgEdit1", "300000");      // leaving the months takes them
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(shownIn(w, "silgEdit4"), "12");
    EXPECT_EQ(state.companyHouse.months, 12);
    messages.clear();
    print(w);
    EXPECT_TRUE(messages.shown().empty());
    expectPrintedAsComputed(w);
    EXPECT_EQ(std::get<double>(
                  *ReportFeedStore(reportFeedFile(dir.path())).readRows("CompHouse").at(0).find("Period")),
              12);
}

TEST_F(RefusedEntries, ADateTheCalculationRefusesIsNeverPrinted) {
    app::CalculatorWindow* w = open("frmMonthly");
    act(w, {{"silgEdit9", "40"}, {"silgEdit10", "250000"}});
    clickOn(w, "cmdCalculate");
    typeIn(w, "dtMEndDate", "15/04/2011");
    typeIn(w, "silgEdit10", "300000");
    print(w);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.last().text, "The Start and End dates entered must be for the same Month");
    EXPECT_TRUE(reports.runs().empty());
    EXPECT_FALSE(std::filesystem::exists(reportFeedFile(dir.path())));

    messages.clear();
    typeIn(w, "dtMEndDate", "30/04/2011");
    typeIn(w, "dtMStartDate", "01/04/2011");
    print(w);
    EXPECT_TRUE(messages.shown().empty());
    expectPrintedAsComputed(w);
}

// Wear and tear against lease payments is weighed when the field is left, not on its first
// keystroke; the refused amount goes back to 0 and the print is computed without it.
TEST_F(RefusedEntries, WearAndTearAgainstLeaseWaitsForTheFieldToBeLeft) {
    for (const auto& [window, wear, lease] : {std::tuple{"frmCarAll1", "silgEdit10", "silgEdit11"},
                                              std::tuple{"frmCarComparison", "silgEdit17", "silgEdit18"}}) {
        SCOPED_TRACE(window);
        messages.clear();
        app::CalculatorWindow* w = open(window);
        act(w, {{window == std::string_view("frmCarAll1") ? "silgEdit2" : "silgEdit1", "350000"},
                {"Option4", kClickIt}, // accurate records: the cost fields are open
                {lease, "5000"}});
        typeInto(control<QLineEdit>(w, wear), QStringLiteral("3000"));
        EXPECT_TRUE(messages.shown().empty());
        QTest::keyClick(control<QLineEdit>(w, wear), Qt::Key_Tab);
        ASSERT_EQ(messages.shown().size(), 1u);
        EXPECT_EQ(messages.last().title, "Single Payment");
        EXPECT_EQ(shownIn(w, wear), "0");
        messages.clear();
        print(w);
        EXPECT_TRUE(messages.shown().empty());
        expectPrintedAsComputed(w);
    }
}

} // namespace
} // namespace kalvino::test
