#include "app/house/frmCompHouse.hpp"
#include "app/shell/shell_fixture.hpp"
#include "engine/report/feed_store.hpp"

#include <QCheckBox>
#include <QPushButton>

namespace kalvino::test {
namespace {

using app::frmCompHouse;

struct CompHouseWindow : WindowFixture<frmCompHouse, ShellFixture> {
    bool ticked(const char* name) { return control<QCheckBox>(window.get(), name)->isChecked(); }
};

// Typed as a clerk would: the boxes pair, the amount shows from Calculate, a negative amount
// shows 0 while the print keeps it negative.
TEST_F(CompHouseWindow, CalculatesPairsTheBoxesAndPrintsTheStoredAmount) {
    open();
    EXPECT_EQ(window->windowTitle(), "Company House");
    EXPECT_FALSE(ticked("Check1") || ticked("Check2") || ticked("Check3") || ticked("Check4"));
    EXPECT_EQ(shown("sidbEdit1"), "0.00");

    type("silgEdit1", "200000");
    click("Check1");
    EXPECT_TRUE(ticked("Check1"));
    EXPECT_FALSE(ticked("Check2"));
    click("Check3");
    type("silgEdit2", "4");
    type("silgEdit4", "12");
    EXPECT_EQ(shown("sidbEdit1"), "0.00"); // nothing recalculates before Calculate
    click("cmdCalculate");
    EXPECT_EQ(shown("sidbEdit1"), "27000.00");
    EXPECT_EQ(state.companyHouse.rate, 0.15);

    struct Step {
        const char* box;
        std::int16_t accommodation, fuelPower;
        QString amount;
    } steps[] = {
        {"Check2", 2, 1, "30600.00"}, // furnished, more than 3 rooms
        {"Check4", 2, 2, "32400.00"}, // furnished with power supplied
        {"Check2", 1, 2, "30600.00"}, // unticking Furnished ticks Unfurnished
        {"Check3", 1, 1, "27000.00"},
    };
    for (const Step& s : steps) {
        click(s.box);
        click("cmdCalculate");
        EXPECT_EQ(state.companyHouse.accommodation, s.accommodation) << s.box;
        EXPECT_EQ(state.companyHouse.fuelPower, s.fuelPower) << s.box;
        EXPECT_EQ(ticked("Check1"), s.accommodation == 1) << s.box;
        EXPECT_EQ(ticked("Check2"), s.accommodation == 2) << s.box;
        EXPECT_EQ(shown("sidbEdit1"), s.amount) << s.box;
    }

    click("Check2");
    click("Check4");
    type("silgEdit2", "2");
    type("silgEdit3", "40000");
    click("cmdCalculate");
    EXPECT_EQ(shown("sidbEdit1"), "0.00");
    EXPECT_DOUBLE_EQ(state.companyHouse.taxableAmount, -7600);

    // The shared engine holds another window's preview title; the company house prints on its
    // own engine and leaves it so.
    reports.setPreviewTitle("Monthly - To export printout click on the suitcase button or goto Help");
    reports.clear();
    auto* own = dynamic_cast<app::RecordingReportEngine*>(window->rptCompHousePrint.get());
    ASSERT_NE(own, nullptr);
    click("cmdPrint");
    EXPECT_TRUE(control<QWidget>(window.get(), "Frame1")->isVisible());
    EXPECT_EQ(window->findChild<QWidget*>("Option1"), nullptr); // no language choice
    state.PrintLanguage = 1;
    type("Text2", "Thandi Nkosi");
    click("cmdVR");
    EXPECT_FALSE(control<QWidget>(window.get(), "Frame1")->isVisible());
    EXPECT_EQ(state.PrintLanguage, 0);
    EXPECT_EQ(own->calls(),
              (std::vector<QString>{"template comphosE.rpt",
                                    "title Company House - To export printout click on the suitcase button "
                                    "or goto Help",
                                    "destination 0", "run"}));
    EXPECT_TRUE(reports.calls().empty());
    EXPECT_EQ(reports.previewTitle(),
              "Monthly - To export printout click on the suitcase button or goto Help");

    // To the printer: no title is set.
    own->clear();
    click("cmdPrint");
    click("cmdPD");
    EXPECT_EQ(own->calls(), (std::vector<QString>{"template comphosE.rpt", "destination 1", "run"}));
    EXPECT_EQ(state.ReportDestination, 1);
    EXPECT_TRUE(reports.calls().empty());
    const ReportRecord row = ReportFeedStore(reportFeedFile(dir.path())).readRows("CompHouse").at(0);
    EXPECT_EQ(std::get<std::string>(*row.find("TPName")), "Thandi Nkosi");
    EXPECT_EQ(std::get<double>(*row.find("Amount")), -7600);
    EXPECT_EQ(std::get<double>(*row.find("Rent")), 40000);
    EXPECT_EQ(std::get<std::string>(*row.find("Furniture")), "Furnished accomodation");
    EXPECT_EQ(std::get<std::string>(*row.find("Power")), "Power supplied");
    EXPECT_TRUE(messages.shown().empty());
}

// Months outside 1 to 12 are refused with the window's message, the focus goes back to the
// field and the months held stay, on screen and on paper; what was typed survives closing and
// reopening.
TEST_F(CompHouseWindow, RefusesMonthsOutsideTheYearAndKeepsInputsAcrossReopening) {
    open();
    type("silgEdit1", "200000");
    click("Check1");
    click("Check3");
    type("silgEdit4", "6");
    click("cmdCalculate");
    EXPECT_EQ(shown("sidbEdit1"), "13500.00");

    for (const QString& months : {QString("13"), QString("0")}) {
        messages.clear();
        type("silgEdit4", months);
        click("cmdCalculate");
        ASSERT_EQ(messages.shown().size(), 1u) << months.toStdString();
        EXPECT_EQ(messages.last().text, "The period of use may only be between 1 and 12 months");
        EXPECT_EQ(messages.last().title, "Incorrect period of use!");
        EXPECT_EQ(messages.last().icon, app::MessageIcon::Error);
        EXPECT_TRUE(control<QWidget>(window.get(), "silgEdit4")->hasFocus());
        EXPECT_GE(state.companyHouse.months, 1);
        EXPECT_LE(state.companyHouse.months, 12);
        // A print now reports the months and the amount the window shows, the refused months
        // nowhere.
        const int monthsShown = shown("silgEdit4").toInt();
        click("cmdPrint");
        click("cmdPD");
        const ReportRecord row = ReportFeedStore(reportFeedFile(dir.path())).readRows("CompHouse").at(0);
        EXPECT_EQ(std::get<double>(*row.find("Period")), monthsShown) << months.toStdString();
        EXPECT_EQ(QString::number(std::get<double>(*row.find("Amount")), 'f', 2), shown("sidbEdit1"))
            << months.toStdString();
        // Calculate again computes from what the months field now shows: R 2 250 a month.
        click("cmdCalculate");
        EXPECT_EQ(shown("sidbEdit1"), QString::number(2250 * monthsShown) + ".00") << months.toStdString();
    }

    type("silgEdit4", "6");
    type("silgEdit3", "500");
    window.reset();
    open();
    EXPECT_EQ(shown("silgEdit1"), "200000");
    EXPECT_EQ(shown("silgEdit3"), "500");
    EXPECT_EQ(shown("silgEdit4"), "6");
    EXPECT_TRUE(ticked("Check1") && ticked("Check3"));
    EXPECT_FALSE(ticked("Check2") || ticked("Check4"));
    // Opening calculates on what was kept.
    EXPECT_EQ(shown("sidbEdit1"), "13000.00");

    resetSharedState(state);
    window.reset();
    open();
    EXPECT_EQ(shown("silgEdit1"), "0");
    EXPECT_FALSE(ticked("Check1") || ticked("Check2") || ticked("Check3") || ticked("Check4"));
    EXPECT_EQ(shown("sidbEdit1"), "0.00");
}

// Whenever the window becomes active again the clerk starts at the salary.
TEST_F(CompHouseWindow, ActivationPutsTheFocusOnTheSalary) {
    auto main = startedMain();
    showActive(main.get());
    main->menuItem("mnuCompHouse")->trigger();
    QWidget* house = main->child("frmCompHouse");
    ASSERT_NE(house, nullptr);
    EXPECT_EQ(main->mdiArea->activeSubWindow()->widget(), house);
    control<QWidget>(house, "silgEdit3")->setFocus();
    main->menuItem("mnuAnnual")->trigger();
    ASSERT_NE(main->child("frmAnnual"), nullptr);
    main->menuItem("mnuCompHouse")->trigger();
    EXPECT_EQ(main->mdiArea->activeSubWindow()->widget(), house);
    EXPECT_EQ(QApplication::focusWidget(), control<QWidget>(house, "silgEdit1"));
}

} // namespace
} // namespace kalvino::test
