// The company car window, worked as a clerk works it: vehicles added, typed into, navigated,
// deleted, dated and printed.
#include "app/app_fixture.hpp"
#include "app/car/frm2012CompCar.hpp"
#include "app/shell/HelpWindow.hpp"
#include "app/shell/shell_fixture.hpp"
#include "app/ui/NumberField.hpp"
#include "common/company_car_cases.hpp"
#include "engine/car/company_car_fields.hpp"
#include "engine/car/company_car_list.hpp"
#include "engine/report/feed_store.hpp"
#include "engine/report/templates.hpp"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

namespace kalvino::test {
namespace {

using app::frm2012CompCar;

const char* const kAllButtons[] = {"cmdOk",      "cmdBack",      "cmdAdd",  "cmdDelete",
                                   "cmdForward", "cmdCalculate", "cmdPrint"};

struct CompanyCarWindow : AppFixture {
    std::unique_ptr<frm2012CompCar> window;

    void open() {
        window = std::make_unique<frm2012CompCar>(context);
        ASSERT_TRUE(window->open());
        showActive(window.get());
    }
    void type(const char* name, const QString& text) { typeIn(window.get(), name, text); }
    void type(const std::vector<std::pair<const char*, QString>>& typed) {
        for (const auto& [name, text] : typed)
            type(name, text);
    }
    void click(const char* name) { clickOn(window.get(), name); }
    QString shown(const char* name) { return shownIn(window.get(), name); }
    bool enabled(const char* name) { return control<QWidget>(window.get(), name)->isEnabled(); }
    QString caption() const { return window->windowTitle(); }
    // "Add", then the registration number, as every vehicle is started.
    void addVehicle(const QString& registration, const std::vector<std::pair<const char*, QString>>& typed) {
        click("cmdAdd");
        type("txtCCRegNumber", registration);
        type(typed);
    }
    // The buttons enabled, in the order of the button row.
    std::vector<std::string> enabledButtons() {
        std::vector<std::string> on;
        for (const char* b : kAllButtons)
            if (enabled(b))
                on.emplace_back(b);
        return on;
    }
    const CompanyCarList& cars() const { return state.companyCars; }
};

// The shared company car cases, each the only vehicle of the list, typed and ticked as a clerk
// does after "&Add" and the registration number; every figure in its field, the total too.
TEST_F(CompanyCarWindow, CalculatesTheSharedCases) {
    for (const CompanyCarCase& c : companyCarCases()) {
        SCOPED_TRACE(c.name);
        state.companyCars = CompanyCarList{};
        open();
        addVehicle("CA 123-456", {});
        for (const auto& [key, typed] : c.inputs) {
            const InputField<CompanyCarRecord>& f = companyCarInput(key);
            if (f.kind == FieldKind::Flag)
                click(f.objectName);
            else
                type(f.objectName, QString::fromLatin1(typed));
        }
        click("cmdCalculate");
        for (const auto& [key, figure] : c.figures)
            EXPECT_EQ(shown(companyCarResult(key).objectName), QString::number(figure, 'f', 0)) << key;
        EXPECT_EQ(shown("numTotAdjustTaxableInc"), shown("numAdjustTaxableInc"));
        EXPECT_EQ(shown("numTrueInclusion_1"), shown("numTrueInclusion"));
        EXPECT_EQ(cars().PublishedTotalAdjustment, cars().records[1].AdjustTaxableInc);
    }
    EXPECT_TRUE(messages.shown().empty());
}

// What the car comparison takes: the price of the vehicle shown and the latest true inclusion.
// Every declared input of a vehicle is a row of the window with its caption, and what is typed,
// ticked or dated there is what the vehicle shown holds.
TEST_F(CompanyCarWindow, EveryDeclaredInputIsARowThatWritesTheVehicleShown) {
    open();
    addVehicle("CA 1", {});
    const CompanyCarRecord& vehicle = cars().records.at(1);
    int typed = 1;
    for (const InputField<CompanyCarRecord>& f : companyCarVehicleModel().inputs) {
        SCOPED_TRACE(f.key);
        QWidget* row = control<QWidget>(window.get(), f.objectName);
        ASSERT_TRUE(row->isEnabled());
        if (f.kind == FieldKind::Flag) {
            EXPECT_EQ(control<QCheckBox>(window.get(), f.objectName)->text(), QString::fromLatin1(f.label));
            const double before = f.get(vehicle);
            click(f.objectName);
            EXPECT_EQ(f.get(vehicle), 1 - before);
            continue;
        }
        bool captioned = false;
        for (QLabel* label : window->findChildren<QLabel*>())
            captioned = captioned || label->text() == QString::fromLatin1(f.label);
        EXPECT_TRUE(captioned);
        if (f.kind == FieldKind::Text) {
            type(f.objectName, QStringLiteral("T%1").arg(typed));
            EXPECT_EQ(f.getText(vehicle), "T" + std::to_string(typed));
        } else if (f.kind == FieldKind::Date) {
            type(f.objectName, QStringLiteral("01/06/2011"));
            QTest::keyClick(row, Qt::Key_Tab);
            EXPECT_EQ(f.get(vehicle), parseDayDate("01/06/2011").value());
        } else {
            type(f.objectName, QString::number(1000 + typed));
            EXPECT_EQ(f.get(vehicle), 1000 + typed);
        }
        ++typed;
    }
}

TEST_F(CompanyCarWindow, PublishesThePriceAndTrueInclusionForTheComparison) {
    open();
    addVehicle("CA 1", {{"numCCPrice", "200000"}, {"numTotalDistance", "30000"}});
    click("cmdCalculate");
    addVehicle("CA 2", {{"numCCPrice", "150000"}, {"numTotalDistance", "1000"}});
    click("cmdCalculate");
    EXPECT_EQ(companyCarImport(cars()).price, 150000);
    EXPECT_EQ(companyCarImport(cars()).trueInclusion, 63000);
    click("cmdBack");
    EXPECT_EQ(companyCarImport(cars()).price, 200000);
    EXPECT_EQ(companyCarImport(cars()).trueInclusion, 84000);
}

// The list as a clerk works it: the first vehicle started with Add, the registration rule,
// wrapping Back and Forward, editing, deleting from the middle and to the end, and the list
// kept across closing and reopening.
TEST_F(CompanyCarWindow, AddsEditsNavigatesAndDeletesVehicles) {
    open();
    EXPECT_EQ(caption(), "Full use of Company Car :  Vehicle number 0 of 0");
    EXPECT_FALSE(enabled("txtCCRegNumber")) << "a vehicle is started with Add";
    EXPECT_TRUE(enabled("cmdAdd"));
    for (const char* nothingToDo : {"cmdBack", "cmdForward", "cmdDelete"})
        EXPECT_FALSE(enabled(nothingToDo)) << nothingToDo << " with no vehicle";

    click("cmdAdd");
    EXPECT_EQ(caption(), "Full use of Company Car :  Vehicle number 1 of 1");
    EXPECT_EQ(enabledButtons(), (std::vector<std::string>{"cmdOk", "cmdAdd", "cmdDelete"}));
    EXPECT_TRUE(enabled("txtCCRegNumber"));
    EXPECT_TRUE(enabled("lblCCRegNumber"));
    for (const char* closed :
         {"numCCPrice", "txtCCMake", "chkSARSTable", "dtCCStartDate", "Option1", "cmdVR"})
        EXPECT_FALSE(enabled(closed)) << closed;
    EXPECT_EQ(QApplication::focusWidget(), control<QLineEdit>(window.get(), "txtCCRegNumber"));

    type("txtCCRegNumber", "AAA 111"); // R2: everything opens but Back and Forward
    EXPECT_EQ(enabledButtons(),
              (std::vector<std::string>{"cmdOk", "cmdAdd", "cmdDelete", "cmdCalculate", "cmdPrint"}));
    for (const char* open : {"numCCPrice", "txtCCMake", "chkSARSTable", "dtCCStartDate", "Option1", "cmdVR"})
        EXPECT_TRUE(enabled(open)) << open;
    type({{"txtCCMake", "Toyota"}, {"numCCPrice", "100000"}, {"numTotalDistance", "10000"}});

    addVehicle("BBB 222", {{"numCCPrice", "200000"}, {"numTotalDistance", "20000"}});
    EXPECT_EQ(caption(), "Full use of Company Car :  Vehicle number 2 of 2");
    // Vehicle 1 was finished on leaving it.
    EXPECT_EQ(shown("numTotAdjustTaxableInc"), "42000");
    addVehicle("CCC 333", {{"numCCPrice", "300000"}, {"numTotalDistance", "30000"}});
    EXPECT_EQ(shown("txtCCMake"), "") << "a new vehicle starts blank";
    EXPECT_EQ(shown("dtCCStartDate"), "01/03/2011");
    EXPECT_EQ(shown("dtCCEndDate"), "29/02/2012");
    click("cmdCalculate");
    EXPECT_EQ(shown("numTotAdjustTaxableInc"), "252000");
    EXPECT_EQ(enabledButtons(), (std::vector<std::string>(std::begin(kAllButtons), std::end(kAllButtons))));

    // Forward from the last wraps to vehicle 1, Back from vehicle 1 to the last.
    click("cmdForward");
    EXPECT_EQ(caption(), "Full use of Company Car :  Vehicle number 1 of 3");
    EXPECT_EQ(shown("txtCCRegNumber"), "AAA 111");
    EXPECT_EQ(shown("txtCCMake"), "Toyota");
    EXPECT_EQ(shown("numAdjustTaxableInc"), "42000");
    click("cmdBack");
    EXPECT_EQ(caption(), "Full use of Company Car :  Vehicle number 3 of 3");
    EXPECT_EQ(shown("txtCCRegNumber"), "CCC 333");
    click("cmdBack");
    EXPECT_EQ(shown("txtCCRegNumber"), "BBB 222");

    // Deleting vehicle 2 of 3 moves vehicle 3 down and shows vehicle 1.
    click("cmdDelete");
    EXPECT_EQ(caption(), "Full use of Company Car :  Vehicle number 1 of 2");
    EXPECT_EQ(shown("txtCCRegNumber"), "AAA 111");
    EXPECT_EQ(shown("numTotAdjustTaxableInc"), "168000");
    EXPECT_EQ(cars().PublishedTotalAdjustment, 168000);
    click("cmdForward");
    EXPECT_EQ(shown("txtCCRegNumber"), "CCC 333");

    // Without a registration number only Delete and the registration pair stay usable.
    type("txtCCRegNumber", "");
    EXPECT_EQ(enabledButtons(), (std::vector<std::string>{"cmdDelete"}));
    EXPECT_TRUE(enabled("txtCCRegNumber"));
    EXPECT_FALSE(enabled("numCCPrice"));
    type("txtCCRegNumber", "CCC 333");
    EXPECT_EQ(enabledButtons().size(), std::size(kAllButtons));

    // An edit counts from the next calculation.
    click("cmdBack");
    type("numCCPrice", "150000");
    EXPECT_EQ(shown("numTotAdjustTaxableInc"), "168000");
    click("cmdCalculate");
    EXPECT_EQ(shown("numTrueInclusion"), "63000");
    EXPECT_EQ(shown("numTotAdjustTaxableInc"), "189000");

    // Closing keeps the list; reopening shows vehicle 1.
    EXPECT_TRUE(window->close());
    open();
    EXPECT_EQ(caption(), "Full use of Company Car :  Vehicle number 1 of 2");
    EXPECT_EQ(shown("txtCCRegNumber"), "AAA 111");
    EXPECT_EQ(shown("numCCPrice"), "150000");
    EXPECT_EQ(shown("numTotAdjustTaxableInc"), "189000");
    EXPECT_EQ(enabledButtons(), (std::vector<std::string>(std::begin(kAllButtons), std::end(kAllButtons))));

    click("cmdDelete");
    EXPECT_EQ(caption(), "Full use of Company Car :  Vehicle number 1 of 1");
    EXPECT_EQ(shown("txtCCRegNumber"), "CCC 333");
    EXPECT_FALSE(enabled("cmdBack"));
    EXPECT_FALSE(enabled("cmdForward"));
    click("cmdDelete");
    EXPECT_EQ(caption(), "Full use of Company Car :  Vehicle number 0 of 0");
    EXPECT_EQ(enabledButtons(), (std::vector<std::string>{"cmdOk", "cmdAdd", "cmdCalculate", "cmdPrint"}));
    EXPECT_FALSE(enabled("txtCCRegNumber"));
    EXPECT_EQ(shown("txtCCRegNumber"), "");
    EXPECT_EQ(shown("numTotAdjustTaxableInc"), "0");
    EXPECT_EQ(cars().vehicleCount, 0);
    EXPECT_EQ(cars().PublishedTotalAdjustment, 0);
    click("cmdDelete"); // nothing left to delete
    EXPECT_EQ(cars().vehicleCount, 0);
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(CompanyCarWindow, AfterInitialiseAllItOpensEmpty) {
    open();
    addVehicle("AAA 111", {{"numCCPrice", "100000"}});
    EXPECT_TRUE(window->close());
    resetSharedState(state);
    open();
    EXPECT_EQ(caption(), "Full use of Company Car :  Vehicle number 0 of 0");
    EXPECT_EQ(shown("txtCCRegNumber"), "");
    EXPECT_EQ(shown("numCCPrice"), "0");
}

// Ticking the SARS box clears the fuel the employee paid, for good; clearing it shows no fuel
// component.
TEST_F(CompanyCarWindow, TheSarsBoxClearsTheActualFuelExpenses) {
    open();
    addVehicle("AAA 111",
               {{"numCCPrice", "150000"}, {"numTotalDistance", "10000"}, {"numActualExpEmployee", "5000"}});
    click("chkSARSTable");
    EXPECT_EQ(shown("numActualExpEmployee"), "0");
    EXPECT_EQ(cars().records[1].ActualExpEmployee, 0);
    click("cmdCalculate");
    EXPECT_EQ(shown("numFuelComponent"), "7130");
    click("chkSARSTable");
    EXPECT_EQ(shown("numFuelComponent"), "0");
    EXPECT_EQ(shown("numActualExpEmployee"), "0");
    EXPECT_EQ(cars().records[1].SARSTable, 0);
}

// Each date field takes the tax year up to the other date; an end date before the start is
// refused and keeps the window open until the end date field is left.
TEST_F(CompanyCarWindow, DatesOfUseAndTheClosingCheck) {
    open();
    addVehicle("AAA 111", {{"numCCPrice", "200000"}, {"numTotalDistance", "10000"}});
    type("dtCCStartDate", "01/09/2011");
    type("dtCCEndDate", "31/08/2011");
    QTest::keyClick(control<QWidget>(window.get(), "dtCCEndDate"), Qt::Key_Tab);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.last().text,
              "The date entered is not correct please enter a date between 01/09/2011 and 29/02/2012");
    EXPECT_EQ(messages.last().title, "Incorrect Date");
    EXPECT_EQ(messages.last().icon, app::MessageIcon::Error);
    EXPECT_EQ(QApplication::focusWidget(), control<QWidget>(window.get(), "dtCCEndDate"));
    EXPECT_EQ(shown("dtCCEndDate"), "29/02/2012");
    EXPECT_EQ(cars().records[1].CCEndDate, TaxYear::last);
    EXPECT_EQ(cars().DateErrorPending, 1);

    // Closing is refused and sends the clerk to the start date, which ends the pending error.
    EXPECT_FALSE(window->close());
    ASSERT_EQ(messages.shown().size(), 2u);
    EXPECT_EQ(messages.last().text,
              "The dates entered are not correct please enter a dates between 01/03/2011 and 29/02/2012");
    EXPECT_EQ(messages.last().title, "Incorrect Date");
    EXPECT_EQ(messages.last().icon, app::MessageIcon::Error);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), control<QWidget>(window.get(), "dtCCStartDate"));
    EXPECT_EQ(cars().DateErrorPending, 0);

    type("dtCCEndDate", "31/12/2011");
    click("cmdCalculate");
    EXPECT_EQ(shown("numCCMonths"), "122") << "01/09/2011 to 31/12/2011";

    // A start after the end date, and an end outside the tax year, are refused by their fields.
    type("dtCCStartDate", "01/01/2012");
    QTest::keyClick(control<QWidget>(window.get(), "dtCCStartDate"), Qt::Key_Tab);
    ASSERT_EQ(messages.shown().size(), 3u);
    EXPECT_EQ(messages.last().text,
              "The date entered is not correct please enter a date between 01/03/2011 and 29/02/2012");
    EXPECT_EQ(shown("dtCCStartDate"), "01/09/2011");
    type("dtCCEndDate", "01/03/2012");
    QTest::keyClick(control<QWidget>(window.get(), "dtCCEndDate"), Qt::Key_Tab);
    ASSERT_EQ(messages.shown().size(), 4u);
    EXPECT_EQ(shown("dtCCEndDate"), "31/12/2011");
    EXPECT_EQ(cars().DateErrorPending, 0) << "only an end before the start is pending";
    EXPECT_TRUE(window->close());
}

// The day count is shown as computed, well above 12, without a word; only an entry typed into
// the field is held to 1 to 12 months.
TEST_F(CompanyCarWindow, TheDayCountShowsComputedDaysWithoutAMessage) {
    open();
    addVehicle("AAA 111", {{"numCCPrice", "100000"}, {"numTotalDistance", "1000"}});
    click("cmdCalculate");
    EXPECT_EQ(shown("numCCMonths"), "366");
    EXPECT_TRUE(control<app::NumberField>(window.get(), "numCCMonths")->isReadOnly());
    EXPECT_TRUE(messages.shown().empty());

    control<app::NumberField>(window.get(), "numCCMonths")->setReadOnly(false);
    type("numCCMonths", "13");
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.last().text, "The period of use may only be between 1 and 12 months");
    EXPECT_EQ(messages.last().title, "Incorrect period of use!");
    EXPECT_EQ(shown("numCCMonths"), "12");
    EXPECT_EQ(QApplication::focusWidget(), control<app::NumberField>(window.get(), "numCCMonths"));
}

TEST_F(CompanyCarWindow, ActivatingTheWindowEnablesOk) {
    open();
    addVehicle("AAA 111", {});
    addVehicle("BBB 222", {});
    type("txtCCRegNumber", "");
    ASSERT_FALSE(enabled("cmdOk"));
    QWidget other;
    showActive(&other);
    showActive(window.get());
    EXPECT_TRUE(enabled("cmdOk"));
}

struct CompanyCarPrint : CompanyCarWindow {
    std::vector<ReportRecord> rows() {
        return ReportFeedStore(reportFeedFile(dir.path())).readRows("compcar");
    }
    static std::string text(const ReportRecord& r, const char* field) {
        return std::get<std::string>(*r.find(field));
    }
    static double number(const ReportRecord& r, const char* field) {
        return std::get<double>(*r.find(field));
    }
    static std::int16_t int16(const ReportRecord& r, const char* field) {
        return std::get<std::int16_t>(*r.find(field));
    }
    std::string report(const char* reportFile) {
        return renderStoredReport(dir.path(), reportFile, "15/01/2012");
    }
};

// Three vehicles print three rows, each recomputed from its inputs, and the report lists them all;
// a list with no vehicles prints an empty table.
TEST_F(CompanyCarPrint, PrintsEveryVehicleAndNoneForAnEmptyList) {
    open();
    addVehicle("AAA 111", {{"numCCPrice", "100000"}, {"numTotalDistance", "10000"}});
    click("chkMaintIncluded");
    addVehicle("BBB 222", {{"numCCPrice", "200000"},
                           {"numTotalDistance", "30000"},
                           {"numBusDistance", "12000"},
                           {"numActualExpEmployee", "10000"},
                           {"numActual3802", "70000"}});
    click("chkBussMilage");
    addVehicle("CCC 333",
               {{"numCCPrice", "150000"}, {"numTotalDistance", "10000"}, {"dtCCStartDate", "01/09/2011"}});
    click("chkSARSTable");
    // Edited but not calculated: the print computes it from what was typed.
    EXPECT_EQ(shown("numAdjustTaxableInc"), "0");

    auto* panel = control<QWidget>(window.get(), "Frame1");
    EXPECT_FALSE(panel->isVisible());
    click("cmdPrint");
    EXPECT_TRUE(panel->isVisible());
    EXPECT_TRUE(control<QRadioButton>(window.get(), "Option1")->isChecked());
    EXPECT_EQ(panel->findChild<QLineEdit*>(), nullptr) << "the company car report asks for no name";
    click("cmdVR");
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(reports.calls(), (std::vector<QString>{
                                   "template compcar.rpt",
                                   "title Full use of Company Car - To export printout click on the suitcase "
                                   "button or goto Morvel Help",
                                   "destination 0", "run"}));

    std::vector<ReportRecord> written = rows();
    ASSERT_EQ(written.size(), 3u);
    const char* registrations[] = {"AAA 111", "BBB 222", "CCC 333"};
    const double adjustments[] = {39000, -23600, 31328}; // 3.25 % of R 100 000; the worked figures; 182 days
    for (std::size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(int16(written[k], "CarNum"), static_cast<std::int16_t>(k + 1));
        EXPECT_EQ(int16(written[k], "CMVMaxNum"), 3);
        EXPECT_EQ(text(written[k], "CCRegNumber"), registrations[k]);
        EXPECT_EQ(number(written[k], "AdjustTaxableInc"), adjustments[k]) << registrations[k];
    }
    EXPECT_EQ(text(written[0], "MaintIncluded"), "Yes");
    EXPECT_EQ(number(written[1], "TrueInclusion"), 50400);
    EXPECT_EQ(number(written[1], "Arr_FuelClaim"), 4000);
    EXPECT_EQ(text(written[1], "BussMilage"), "Yes");
    EXPECT_EQ(number(written[2], "CCMonths"), 182);
    EXPECT_EQ(number(written[2], "FuelComponent"), 7130);
    EXPECT_EQ(text(written[2], "SARSTable"), "Yes");
    EXPECT_EQ(text(written[2], "CCStartDate"), "01/09/2011");
    // The print stored what it printed.
    EXPECT_EQ(cars().records[3].AdjustTaxableInc, 31328);

    const std::string html = report("compcar.rpt");
    for (const char* shownInReport :
         {"Vehicle number 1 of 3", "Vehicle number 2 of 3", "Vehicle number 3 of 3", "AAA 111", "BBB 222",
          "CCC 333", "-23 600.00", "31 328.00", "39 000.00"})
        EXPECT_NE(html.find(shownInReport), std::string::npos) << shownInReport;

    // In Afrikaans to the printer.
    reports.clear();
    click("cmdPrint");
    click("Option2");
    click("cmdPD");
    EXPECT_EQ(reports.calls(), (std::vector<QString>{"template ccarafri.rpt", "destination 1", "run"}));
    written = rows();
    ASSERT_EQ(written.size(), 3u);
    EXPECT_EQ(text(written[0], "MaintIncluded"), "Ja");
    EXPECT_EQ(text(written[0], "BussMilage"), "Nee");
    EXPECT_NE(report("ccarafri.rpt").find("Voertuig nommer 3 van 3"), std::string::npos);

    // With every vehicle deleted the table is emptied and the report runs over no rows.
    for (int k = 0; k < 3; ++k)
        click("cmdDelete");
    reports.clear();
    click("cmdPrint");
    click("Option1");
    click("cmdVR");
    EXPECT_EQ(reports.calls().size(), 4u);
    EXPECT_TRUE(rows().empty());
    const std::string none = report("compcar.rpt");
    EXPECT_NE(none.find("No company cars have been entered."), std::string::npos);
    EXPECT_EQ(none.find("Vehicle number"), std::string::npos);
    EXPECT_TRUE(messages.shown().empty());
}

// From the main window: the menu item opens it, F1 opens its page, and "&Initialise All" closes it
// through its own close handling and empties the list; a pending end date error keeps it open.
struct CompanyCarInTheMainWindow : ShellFixture {};

TEST_F(CompanyCarInTheMainWindow, MenuHelpAndInitialiseAll) {
    const std::filesystem::path built(KALVINO_HELP_COLLECTION);
    std::filesystem::create_directories(dir / "help");
    for (const char* name : {"kalv2012.qhc", "kalv2012.qch"})
        std::filesystem::copy_file(built.parent_path() / name, dir / "help" / name);
    auto main = startedMain();
    showActive(main.get());
    main->menuItem("mnuCompCar")->trigger();
    auto* car = qobject_cast<frm2012CompCar*>(main->child("frm2012CompCar"));
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->windowTitle(), "Full use of Company Car :  Vehicle number 0 of 0");

    QTest::keyClick(control<app::NumberField>(car, "numCCPrice"), Qt::Key_F1);
    ASSERT_NE(main->helpWindow(), nullptr);
    EXPECT_EQ(main->helpWindow()->browser->source().fileName(), "companycar.html");

    main->mdiArea->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(car->parentWidget()));
    clickOn(car, "cmdAdd");
    typeIn(car, "txtCCRegNumber", "AAA 111");
    typeIn(car, "dtCCEndDate", "01/02/2011");
    QTest::keyClick(control<QWidget>(car, "dtCCEndDate"), Qt::Key_Tab);
    ASSERT_EQ(state.companyCars.DateErrorPending, 1);
    messages.clear();
    main->mnuNew->trigger();
    QApplication::processEvents();
    ASSERT_EQ(main->child("frm2012CompCar"), car) << "closing waits for the end date";
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.last().title, "Incorrect Date");

    main->mnuNew->trigger();
    QApplication::processEvents();
    EXPECT_EQ(main->child("frm2012CompCar"), nullptr);
    main->menuItem("mnuCompCar")->trigger();
    car = qobject_cast<frm2012CompCar*>(main->child("frm2012CompCar"));
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->windowTitle(), "Full use of Company Car :  Vehicle number 0 of 0");
}

} // namespace
} // namespace kalvino::test
