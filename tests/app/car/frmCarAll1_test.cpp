#include "app/app_fixture.hpp"
#include "app/car/frmCarAll1.hpp"
#include "common/travel_cases.hpp"
#include "engine/report/feed_store.hpp"
#include "engine/tax/entry.hpp"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace kalvino::test {
namespace {

using app::frmCarAll1;

struct CarAllowanceWindow : WindowFixture<frmCarAll1> {
    QWidget* widget(const char* name) { return control<QWidget>(window.get(), name); }
    QAbstractButton* button(const char* name) { return control<QAbstractButton>(window.get(), name); }
    app::DateField* date(const char* name) { return control<app::DateField>(window.get(), name); }
    // The car as the window keeps it across its openings.
    TravelVehicle& kept() { return state.carAllowance.car.vehicle; }
    // The figures of the window's last calculation.
    const CarAllowanceResult& calculated() { return window->lastCalculation().result.shown; }
    void press(const char* name, Qt::Key key) { QTest::keyClick(widget(name), key); }
    bool focused(const char* name) { return QApplication::focusWidget() == widget(name); }
    // What the cost table panel shows, in the order of its twelve displays.
    QStringList costTable() {
        QStringList shown;
        for (const char* name : {"sidbEdit3(0)", "sidbEdit3(1)", "sidbEdit3(2)", "sidbEdit3(3)",
                                 "silgEdit13(4)", "sidbEdit3(4)", "silgEdit13(6)", "sidbEdit1(0)",
                                 "sidbEdit1(1)", "sidbEdit1(2)", "sidbEdit1(3)", "sidbEdit1(4)"})
            shown << this->shown(name);
        return shown;
    }
    QStringList actualCost() {
        QStringList shown;
        for (int k = 0; k < 7; ++k)
            shown << this->shown(QStringLiteral("sidbEdit2(%1)").arg(k).toLatin1().constData());
        return shown;
    }
    // The caption of an input row, found by the field it names.
    QLabel* captionOf(const char* field) {
        for (QLabel* label : window->findChildren<QLabel*>())
            if (label->buddy() == widget(field))
                return label;
        ADD_FAILURE() << "no caption for " << field;
        return nullptr;
    }
    QLabel* periodCaption() {
        for (QLabel* label : window->findChildren<QLabel*>())
            if (label->text() == "Period (number of days)")
                return label;
        ADD_FAILURE() << "no period caption";
        return nullptr;
    }
    ReportRecord printedRow() {
        return ReportFeedStore(reportFeedFile(dir.path())).readRows("traveldeduction").at(0);
    }
    void expectOneMessage(const QString& text, const QString& title) {
        ASSERT_EQ(messages.shown().size(), 1u);
        EXPECT_EQ(messages.last().text, text);
        EXPECT_EQ(messages.last().title, title);
        EXPECT_EQ(messages.last().icon, app::MessageIcon::Error);
        messages.clear();
    }
};

const QStringList kEmptyTable{"0.00", "0.00", "0.00", "0.00", "0",   "0.00",
                              "0",    "0.00", "0.0",  "0.0",  "0.0", "0.00"};

// A R 100 000 car, 20 000 km of which 10 000 business, the whole year, without accurate
// records: Enter calculates 290.8 c/km and a claim of R 29 083 and hands the focus to "&OK";
// the cost boxes recalculate at once.
TEST_F(CarAllowanceWindow, CostTableClaimOnEnterAndTheCostBoxes) {
    open();
    EXPECT_EQ(window->windowTitle(), "Travel Allowance");
    EXPECT_TRUE(button("Option3")->isChecked());
    EXPECT_TRUE(button("Check1")->isChecked() && button("Check2")->isChecked());
    EXPECT_TRUE(widget("fraCostTable")->isVisible());
    EXPECT_FALSE(widget("fraActualCost")->isVisible());
    EXPECT_EQ(shown("dtCarAlStartDate"), "01/03/2011");
    EXPECT_EQ(shown("dtCarAlEndDate"), "29/02/2012");
    EXPECT_EQ(shown("silgEdit12"), "366");
    EXPECT_EQ(costTable(), kEmptyTable);

    type("Text1", "Toyota Corolla");
    type("silgEdit1", "100000");
    type("silgEdit3", "20000");
    type("silgEdit5", "10000");
    EXPECT_EQ(state.carAllowance.vehicleName, "Toyota Corolla");
    EXPECT_EQ(kept().originalValue, 100000);
    EXPECT_EQ(kept().closeKm, 20000);
    EXPECT_EQ(kept().businessKm, 10000);
    EXPECT_EQ(costTable(), kEmptyTable) << "typing does not calculate";
    press("silgEdit5", Qt::Key_Return);
    EXPECT_EQ(costTable(), (QStringList{"10000.00", "10000.00", "20000.00", "38726.00", "366", "20000.00",
                                        "366", "193.63", "68.0", "29.2", "290.8", "29083.00"}));
    EXPECT_TRUE(focused("cmdOk"));

    // Fuel paid by the employer: 193.63 + 29.2 = 222.83 c/km on 10 000 km.
    clickOn(window.get(), "Check1");
    EXPECT_EQ(state.carAllowance.car.costs.includeFuel, 0);
    EXPECT_EQ(costTable().mid(7), (QStringList{"193.63", "0.0", "29.2", "222.8", "22283.00"}));
    clickOn(window.get(), "Check2");
    EXPECT_EQ(state.carAllowance.car.costs.includeMaintenance, 0);
    EXPECT_EQ(costTable().mid(7), (QStringList{"193.63", "0.0", "0.0", "193.6", "19363.00"}));
    // Without a log-book distance there is no table claim.
    type("silgEdit5", "0");
    click("cmdCalculate");
    EXPECT_EQ(costTable(), kEmptyTable);
    EXPECT_TRUE(messages.shown().empty());
}

// The period is the dates' days; each date is kept within the tax year and on its side of the
// other, with the date field's messages, and the figures wait until the date is corrected.
TEST_F(CarAllowanceWindow, PeriodFromTheDatesAndTheirMessages) {
    kept().originalValue = 150000;
    kept().closeKm = 30000;
    kept().businessKm = 20000;
    open();
    EXPECT_EQ(shown("sidbEdit1(3)"), "278.5") << "opening calculates";
    EXPECT_EQ(shown("sidbEdit1(4)"), "55702.66");

    type("dtCarAlStartDate", "01/09/2011");
    click("cmdCalculate");
    EXPECT_EQ(shown("silgEdit12"), "182");
    EXPECT_EQ(calculated().periodDays, 182);
    EXPECT_EQ(costTable().mid(4),
              (QStringList{"182", "30000.00", "366", "87.18", "71.3", "31.9", "190.4", "38075.52"}));

    const QString endMessage =
        "The date entered is not correct please enter a date between 01/09/2011 and 29/02/2012";
    const QString startMessage =
        "The date entered is not correct please enter a date between 01/03/2011 and 29/02/2012";
    const struct {
        const char* field;
        const char* typed;
        const QString& message;
    } refused[] = {
        {"dtCarAlEndDate", "31/08/2011", endMessage},     // before the start
        {"dtCarAlEndDate", "01/03/2012", endMessage},     // after the tax year
        {"dtCarAlStartDate", "28/02/2011", startMessage}, // before the tax year
        {"dtCarAlStartDate", "31/09/2011", startMessage}, // not a date
    };
    for (const auto& r : refused) {
        type(r.field, r.typed);
        click("cmdCalculate");
        expectOneMessage(r.message, "Incorrect Date");
        EXPECT_TRUE(focused(r.field)) << r.field << " " << r.typed;
        EXPECT_EQ(shown("silgEdit12"), "182") << r.typed;
    }
    EXPECT_EQ(shown("dtCarAlStartDate"), "01/09/2011");
    EXPECT_EQ(shown("dtCarAlEndDate"), "29/02/2012");

    // A start after the end is refused with the start's own message.
    type("dtCarAlEndDate", "30/09/2011");
    type("dtCarAlStartDate", "01/10/2011");
    click("cmdCalculate");
    expectOneMessage(startMessage, "Incorrect Date");
    type("dtCarAlStartDate", "30/09/2011");
    click("cmdCalculate");
    EXPECT_EQ(shown("silgEdit12"), "1");
    EXPECT_TRUE(messages.shown().empty());

    // A period typed over lasts until the next calculation; reopening starts at the whole year.
    type("silgEdit12", "200");
    EXPECT_EQ(shown("silgEdit12"), "200");
    EXPECT_EQ(calculated().periodDays, 1);
    click("cmdCalculate");
    EXPECT_EQ(shown("silgEdit12"), "1");
    window.reset();
    open();
    EXPECT_EQ(shown("dtCarAlStartDate"), "01/03/2011");
    EXPECT_EQ(shown("dtCarAlEndDate"), "29/02/2012");
    EXPECT_EQ(shown("silgEdit12"), "366");
}

// Before the window shows, a refused date is told and goes back to its end of the tax year.
TEST_F(CarAllowanceWindow, ARefusedDateOfAWindowNotYetShownGoesBackToTheTaxYear) {
    window = std::make_unique<frmCarAll1>(context);
    ASSERT_TRUE(window->open());
    ASSERT_FALSE(window->isVisible());
    app::DateField* start = date("dtCarAlStartDate");
    app::DateField* end = date("dtCarAlEndDate");
    for (auto [field, typed] : {std::pair{start, "01/09/2011"}, std::pair{end, "31/12/2011"}}) {
        field->setText(typed);
        ASSERT_TRUE(field->commit());
    }
    start->setText("1/13/2011");
    EXPECT_FALSE(start->commit());
    expectOneMessage("The date entered is not correct please enter a date between 01/03/2011 and 29/02/2012",
                     "Incorrect Date");
    EXPECT_EQ(start->date(), TaxYear::first);
    end->setText("01/03/2012");
    EXPECT_FALSE(end->commit());
    expectOneMessage("The date entered is not correct please enter a date between 01/03/2011 and 29/02/2012",
                     "Incorrect Date");
    EXPECT_EQ(end->date(), TaxYear::last);
    showActive(window.get());
    click("cmdCalculate");
    EXPECT_EQ(shown("silgEdit12"), "366");
}

// "&Yes" shows the actual cost panel and its inputs without calculating; "&No" turns back.
TEST_F(CarAllowanceWindow, AccurateRecordsChooseThePanelAndTheInputs) {
    open();
    const char* costs[] = {"silgEdit6", "silgEdit7", "silgEdit8", "silgEdit9", "silgEdit10", "silgEdit11"};
    for (const char* field : costs)
        EXPECT_FALSE(widget(field)->isEnabled()) << field;
    EXPECT_FALSE(captionOf("silgEdit6")->isEnabled());

    click("Option4");
    EXPECT_EQ(kept().accurateRecord, 1);
    EXPECT_TRUE(widget("fraActualCost")->isVisible());
    EXPECT_FALSE(widget("fraCostTable")->isVisible());
    for (const char* field : costs)
        EXPECT_TRUE(widget(field)->isEnabled()) << field;
    EXPECT_TRUE(captionOf("silgEdit6")->isEnabled());
    for (const char* field : {"silgEdit1", "silgEdit2", "silgEdit3", "silgEdit4", "silgEdit5"})
        EXPECT_TRUE(widget(field)->isEnabled()) << field;
    for (const char* field : {"dtCarAlStartDate", "dtCarAlEndDate"}) {
        EXPECT_FALSE(widget(field)->isEnabled()) << field;
        EXPECT_FALSE(captionOf(field)->isEnabled()) << field;
    }
    EXPECT_FALSE(periodCaption()->isEnabled());
    EXPECT_TRUE(widget("txtPeriodCover")->isVisible());
    EXPECT_EQ(shown("txtPeriodCover"), "");
    EXPECT_FALSE(widget("silgEdit12")->isVisible());

    // R 10 000 + 2 000 + 3 000 + 5 000 of costs, 12 000 of 30 000 km on business: R 8 000,
    // limited to the R 6 000 allowance.
    EXPECT_EQ(actualCost(), (QStringList(7, "0.00"))) << "choosing does not calculate";
    type("silgEdit1", "150000");
    type("silgEdit2", "6000");
    type("silgEdit3", "30000");
    type("silgEdit5", "12000");
    type("silgEdit6", "10000");
    type("silgEdit7", "2000");
    type("silgEdit8", "3000");
    type("silgEdit10", "5000");
    click("cmdCalculate");
    EXPECT_EQ(actualCost(), (QStringList{"12000.00", "18000.00", "30000.00", "20000.00", "12000.00",
                                         "6000.00", "6000.00"}));
    EXPECT_EQ(costTable(), kEmptyTable) << "the table panel is left as it was";

    click("Option3");
    EXPECT_EQ(kept().accurateRecord, 0);
    EXPECT_TRUE(widget("fraCostTable")->isVisible());
    for (const char* field : costs)
        EXPECT_FALSE(widget(field)->isEnabled()) << field;
    EXPECT_TRUE(widget("dtCarAlStartDate")->isEnabled());
    EXPECT_TRUE(periodCaption()->isEnabled());
    EXPECT_TRUE(widget("silgEdit12")->isVisible());
    EXPECT_FALSE(widget("txtPeriodCover")->isVisible());
    EXPECT_EQ(costTable(), kEmptyTable) << "choosing does not calculate";
    click("cmdCalculate");
    EXPECT_EQ(shown("sidbEdit1(3)"), "278.5");
    EXPECT_EQ(shown("sidbEdit1(4)"), "6000.00") << "R 55 702.66 on the table, limited to the allowance";
}

// Only one of wear and tear and lease payments may be positive: the later one is refused,
// goes back to 0 and keeps the focus.
TEST_F(CarAllowanceWindow, WearAndTearOrLeasePaymentsNotBoth) {
    open();
    click("Option4");
    const struct {
        const char* first;
        const char* second;
        double TravelVehicle::*kept;
        double TravelVehicle::*refused;
    } cases[] = {
        {"silgEdit11", "silgEdit10", &TravelVehicle::leasePayments, &TravelVehicle::wearAndTear},
        {"silgEdit10", "silgEdit11", &TravelVehicle::wearAndTear, &TravelVehicle::leasePayments},
    };
    for (const auto& c : cases) {
        type("silgEdit10", "0");
        type("silgEdit11", "0");
        type(c.first, "2000");
        EXPECT_TRUE(messages.shown().empty());
        type(c.second, "5000");
        EXPECT_TRUE(messages.shown().empty()) << "weighed when the field is left";
        press(c.second, Qt::Key_Tab);
        expectOneMessage("Only one amount for either Wear & Tear or Lease payments will be accepted",
                         "Single Payment");
        EXPECT_EQ(control<app::NumberField>(window.get(), c.second)->value(), 0) << c.second;
        EXPECT_EQ(kept().*c.refused, 0) << c.second;
        EXPECT_EQ(kept().*c.kept, 2000) << c.first;
        EXPECT_TRUE(focused(c.second));
    }
    // A negative amount is not stored.
    type("silgEdit10", "0");
    type("silgEdit11", "-300");
    press("silgEdit11", Qt::Key_Tab);
    EXPECT_EQ(kept().leasePayments, 0);
    EXPECT_TRUE(messages.shown().empty());
}

// Escape puts back the value the field had when it took the focus, with its shared value; the
// period field leaves the memory alone and the buttons forget it.
TEST_F(CarAllowanceWindow, EscapeUndoesTheFieldLastEntered) {
    open();
    type("silgEdit1", "100000");
    EXPECT_EQ(kept().originalValue, 100000);
    press("silgEdit1", Qt::Key_Escape);
    EXPECT_EQ(shown("silgEdit1"), "0");
    EXPECT_EQ(kept().originalValue, 0);
    EXPECT_TRUE(focused("silgEdit1"));

    type("Text1", "Corolla");
    type("silgEdit1", "120000"); // the name is no longer the field to put back
    press("silgEdit1", Qt::Key_Escape);
    EXPECT_EQ(shown("Text1"), "Corolla");
    EXPECT_EQ(shown("silgEdit1"), "0");

    // A date typed and taken as the focus moves to the period field comes back on Escape there.
    type("dtCarAlStartDate", "01/09/2011");
    widget("silgEdit12")->setFocus();
    click("cmdCalculate");
    EXPECT_EQ(shown("silgEdit12"), "182");
    widget("silgEdit12")->setFocus();
    // The button took the focus in between: nothing is remembered any more.
    press("silgEdit12", Qt::Key_Escape);
    EXPECT_EQ(shown("dtCarAlStartDate"), "01/09/2011");

    type("dtCarAlStartDate", "01/12/2011");
    widget("silgEdit12")->setFocus();
    press("silgEdit12", Qt::Key_Escape);
    EXPECT_EQ(shown("dtCarAlStartDate"), "01/09/2011");
    EXPECT_TRUE(focused("dtCarAlStartDate"));
    click("cmdCalculate");
    EXPECT_EQ(shown("silgEdit12"), "182");
    EXPECT_TRUE(messages.shown().empty());
}

// "&Print" calculates, shows the panel with the focus on "P&rint directly to printer"; the
// print writes the method's fields over the row and asks for the method's template in English.
TEST_F(CarAllowanceWindow, PrintsTheChosenMethodOnItsTemplate) {
    open();
    type("Text1", "Toyota Corolla");
    type("silgEdit1", "100000");
    type("silgEdit3", "20000");
    type("silgEdit5", "10000");
    click("Option4");
    type("silgEdit6", "9000");
    click("cmdPrint");
    EXPECT_EQ(shown("sidbEdit2(3)"), "9000.00") << "printing calculates first";
    EXPECT_TRUE(widget("Frame1")->isVisible());
    EXPECT_TRUE(focused("cmdPD"));
    EXPECT_EQ(window->findChild<QWidget*>("Option1"), nullptr); // no language choice
    state.PrintLanguage = 1;
    type("Text3", "Sipho Dlamini");
    click("cmdPD");
    EXPECT_FALSE(widget("Frame1")->isVisible());
    EXPECT_EQ(state.PrintLanguage, 0);
    EXPECT_EQ(reports.calls(), (std::vector<QString>{"template caeprk.rpt", "destination 1", "run"}));
    ReportRecord row = printedRow();
    EXPECT_EQ(std::get<double>(*row.find("totcost")), 9000);
    EXPECT_EQ(std::get<double>(*row.find("tadeduction")), 4500);
    EXPECT_EQ(std::get<double>(*row.find("pu")), 4500);

    reports.clear();
    click("Option3");
    click("cmdPrint");
    type("Text3", "Sipho Dlamini");
    click("cmdVR");
    EXPECT_EQ(reports.calls(),
              (std::vector<QString>{"template caepnrk.rpt",
                                    "title Car Allowance - To export printout click on the suitcase "
                                    "button or goto Help",
                                    "destination 0", "run"}));
    row = printedRow();
    EXPECT_EQ(std::get<std::string>(*row.find("TPName")), "Sipho Dlamini");
    EXPECT_EQ(std::get<std::string>(*row.find("mta01")), "Toyota Corolla");
    EXPECT_EQ(std::get<double>(*row.find("tadeduction")), 29083);
    EXPECT_EQ(std::get<double>(*row.find("tatc")), 290.8);
    EXPECT_EQ(std::get<std::string>(*row.find("FCDet")), "Fuel costs");
    EXPECT_EQ(std::get<std::string>(*row.find("DateStart")), "01/03/2011");
    EXPECT_EQ(std::get<std::string>(*row.find("DateEnd")), "29/02/2012");
    // The actual-cost fields keep what the first print wrote.
    EXPECT_EQ(std::get<double>(*row.find("totcost")), 9000);
    EXPECT_EQ(std::get<double>(*row.find("mta08")), 9000);

    // "&Cancel" closes the panel and prints nothing.
    reports.clear();
    click("cmdPrint");
    click("cmdCancel");
    EXPECT_FALSE(widget("Frame1")->isVisible());
    EXPECT_TRUE(reports.calls().empty());
    EXPECT_TRUE(messages.shown().empty());
}

// "&OK" calculates and closes; closing by the close box calculates once more; the vehicle
// outlasts the window and the next opening calculates on it.
TEST_F(CarAllowanceWindow, OkAndClosingCalculateAndTheVehicleOutlastsTheWindow) {
    open();
    type("silgEdit1", "100000");
    type("silgEdit3", "20000");
    type("silgEdit5", "10000");
    click("cmdOk");
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(calculated().costTable.deduction, 29083);

    open();
    EXPECT_EQ(shown("silgEdit1"), "100000");
    EXPECT_EQ(shown("sidbEdit1(4)"), "29083.00");
    click("Option4");
    type("silgEdit6", "3000");
    type("silgEdit3", "0");
    type("silgEdit5", "0");
    window->close();
    // No distances: R 3 000 less the private use of a R 100 000 car, never below 0.
    EXPECT_EQ(calculated().actualCost.totalCosts, 3000);
    EXPECT_EQ(calculated().actualCost.deduction, 0);

    window.reset();
    open();
    EXPECT_TRUE(button("Option4")->isChecked());
    EXPECT_TRUE(widget("fraActualCost")->isVisible());
    EXPECT_EQ(shown("silgEdit6"), "3000");
    EXPECT_EQ(actualCost(), (QStringList{"0.00", "0.00", "0.00", "3000.00", "0.00", "0.00", "0.00"}));
}

} // namespace
} // namespace kalvino::test

namespace kalvino::test {
namespace {

// "&Print" calculates first: a date the calculation refuses is told and no print panel opens,
// so nothing is printed beside figures of other dates.
TEST_F(CarAllowanceWindow, PrintWithARefusedDateOpensNoPanel) {
    open();
    type("dtCarAlEndDate", "01/03/2012");
    click("cmdPrint");
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.last().title, "Incorrect Date");
    EXPECT_FALSE(window->fraPrint->isVisible());
    EXPECT_TRUE(reports.calls().empty());
}

// The shared car allowance cases entered as a clerk enters them, boxes ticked or cleared, then
// Calculate: every figure in the field of the panel the method shows.
TEST_F(CarAllowanceWindow, ShowsTheSharedCases) {
    // Each figure's field in the panel of its method, with the decimals it shows.
    struct Shown {
        const char* key;
        const char* field;
        int decimals;
    };
    const std::vector<Shown> costTableFields{
        {"period_days", "silgEdit12", 0},         {"business_km", "sidbEdit3(0)", 2},
        {"private_km", "sidbEdit3(1)", 2},        {"total_km", "sidbEdit3(2)", 2},
        {"fixed_cost", "sidbEdit3(3)", 2},        {"fixed_cost_per_km", "sidbEdit1(0)", 2},
        {"fuel_cost_per_km", "sidbEdit1(1)", 1},  {"maintenance_cost_per_km", "sidbEdit1(2)", 1},
        {"total_cost_per_km", "sidbEdit1(3)", 1}, {"deduction", "sidbEdit1(4)", 2}};
    const std::vector<Shown> actualCostFields{
        {"period_days", "silgEdit12", 0},   {"business_km", "sidbEdit2(0)", 2},
        {"private_km", "sidbEdit2(1)", 2},  {"total_km", "sidbEdit2(2)", 2},
        {"total_costs", "sidbEdit2(3)", 2}, {"private_use", "sidbEdit2(4)", 2},
        {"deduction", "sidbEdit2(6)", 2}};
    for (const TravelCase& c : travelCases()) {
        SCOPED_TRACE(c.name);
        resetSharedState(state);
        open();
        bool accurate = false;
        for (const auto& [key, typed] : c.inputs) {
            const InputField<CarAllowanceInputs>& f = travelInput(key);
            if (auto* box = qobject_cast<QAbstractButton*>(widget(f.objectName))) {
                if (box->isChecked() != (std::string(typed) == "1"))
                    click(f.objectName);
                accurate = accurate || std::string(key) == "accurate_records";
            } else {
                type(f.objectName, QString::fromLatin1(typed));
                if (f.kind == FieldKind::Date)
                    press(f.objectName, Qt::Key_Tab);
            }
        }
        click("cmdCalculate");
        for (const Shown& s : accurate ? actualCostFields : costTableFields)
            EXPECT_EQ(shown(s.field),
                      QString::fromStdString(formatEntry(caseFigure(c.figures, s.key), s.decimals))
                          .remove(QLatin1Char(' ')))
                << s.key;
        EXPECT_TRUE(messages.shown().empty());
    }
}

} // namespace
} // namespace kalvino::test
