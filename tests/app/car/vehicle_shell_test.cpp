// The car allowance and company house windows as the main window opens, arranges and resets them.
#include "app/shell/shell_fixture.hpp"

#include <QCheckBox>
#include <QMenuBar>
#include <QRadioButton>

namespace kalvino::test {
namespace {

using app::MDIForm1;

struct VehicleWindows : ShellFixture {};

// "Car Allowance" under "&Car Calculations" and "Co&mpany House" on the menu bar open their
// windows and cascade every child window.
TEST_F(VehicleWindows, MenusOpenTheWindowsAndCascade) {
    MDIForm1 main(context, platform());
    main.resize(1366, 768); // room for the cascade, so no window is moved back inside
    showActive(&main);
    QAction* allowance = main.menuItem("mnuCarAll1");
    QAction* house = main.menuItem("mnuCompHouse");
    ASSERT_NE(allowance, nullptr);
    ASSERT_NE(house, nullptr);
    EXPECT_EQ(allowance->text(), "Car Allowance");
    EXPECT_TRUE(main.mnuCarCalcs->actions().contains(allowance));
    EXPECT_TRUE(main.mnuCarCalcs->menuAction()->isVisible());
    EXPECT_EQ(house->text(), "Co&mpany House");
    EXPECT_TRUE(main.menuBar()->actions().contains(house));

    main.menuItem("mnuAnnual")->trigger();
    QMdiSubWindow* annual = frame(main.child("frmAnnual"));
    ASSERT_NE(annual, nullptr);
    for (QAction* opening : {allowance, house}) {
        annual->move(200, 150);
        opening->trigger();
        EXPECT_EQ(annual->pos(), QPoint(0, 0)) << opening->text().toStdString();
    }
    QMdiSubWindow* car = frame(main.child("frmCarAll1"));
    QMdiSubWindow* home = frame(main.child("frmCompHouse"));
    ASSERT_TRUE(car && home);
    EXPECT_EQ(car->widget()->windowTitle(), "Travel Allowance");
    EXPECT_EQ(home->widget()->windowTitle(), "Company House");
    EXPECT_GT(car->pos().x(), 0);
    EXPECT_EQ(home->pos(), 2 * car->pos());
    EXPECT_EQ(main.mdiArea->activeSubWindow(), home);
}

// "&Initialise All" resets what both windows keep and closes them (the car allowance
// recalculating once more on the reset vehicle); reopening shows the reset values.
TEST_F(VehicleWindows, InitialiseAllResetsBothWindowsAndReopeningShowsIt) {
    auto main = startedMain();
    showActive(main.get());
    main->menuItem("mnuCarAll1")->trigger();
    QWidget* car = main->child("frmCarAll1");
    ASSERT_NE(car, nullptr);
    typeIn(car, "Text1", "Corolla");
    typeIn(car, "silgEdit1", "100000");
    typeIn(car, "silgEdit3", "20000");
    typeIn(car, "silgEdit5", "10000");
    typeIn(car, "dtCarAlStartDate", "01/09/2011");
    clickOn(car, "Check1");
    clickOn(car, "Option4");
    typeIn(car, "silgEdit6", "5000");
    clickOn(car, "cmdCalculate");
    main->menuItem("mnuCompHouse")->trigger();
    QWidget* house = main->child("frmCompHouse");
    ASSERT_NE(house, nullptr);
    typeIn(house, "silgEdit1", "200000");
    clickOn(house, "Check2");
    clickOn(house, "Check4");
    typeIn(house, "silgEdit4", "6");
    clickOn(house, "cmdCalculate");
    ASSERT_EQ(state.companyHouse.taxableAmount, 16200);
    ASSERT_EQ(control<QLineEdit>(car, "sidbEdit2(6)")->text(), "2 500.00");
    ASSERT_EQ(state.carAllowance.vehicleName, "Corolla");
    ASSERT_EQ(state.carAllowance.car.vehicle.fuelOil, 5000);

    main->mnuNew->trigger();
    QApplication::processEvents();
    EXPECT_EQ(main->child("frmCarAll1"), nullptr);
    EXPECT_EQ(main->child("frmCompHouse"), nullptr);
    // Closing calculated once more, from what the window held, but kept nothing of it.
    EXPECT_EQ(state.carAllowance, CarAllowanceInputs{});
    EXPECT_EQ(state.travel, TravelState{});
    EXPECT_EQ(state.companyHouse, CompanyHouseState{});
    EXPECT_TRUE(messages.shown().empty());

    main->menuItem("mnuCarAll1")->trigger();
    car = main->child("frmCarAll1");
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(control<QLineEdit>(car, "Text1")->text(), "");
    for (int k = 1; k <= 11; ++k)
        EXPECT_EQ(control<QLineEdit>(car, QStringLiteral("silgEdit%1").arg(k))->text(), "0") << k;
    EXPECT_EQ(control<QLineEdit>(car, "silgEdit12")->text(), "366");
    EXPECT_EQ(control<QLineEdit>(car, "dtCarAlStartDate")->text(), "01/03/2011");
    EXPECT_TRUE(control<QCheckBox>(car, "Check1")->isChecked());
    EXPECT_TRUE(control<QCheckBox>(car, "Check2")->isChecked());
    EXPECT_TRUE(control<QRadioButton>(car, "Option3")->isChecked());
    EXPECT_TRUE(control<QWidget>(car, "fraCostTable")->isVisible());
    EXPECT_EQ(control<QLineEdit>(car, "sidbEdit1(4)")->text(), "0.00");

    main->menuItem("mnuCompHouse")->trigger();
    house = main->child("frmCompHouse");
    ASSERT_NE(house, nullptr);
    for (const char* field : {"silgEdit1", "silgEdit2", "silgEdit3", "silgEdit4"})
        EXPECT_EQ(control<QLineEdit>(house, field)->text(), "0") << field;
    for (const char* box : {"Check1", "Check2", "Check3", "Check4"})
        EXPECT_FALSE(control<QCheckBox>(house, box)->isChecked()) << box;
    EXPECT_EQ(control<QLineEdit>(house, "sidbEdit1")->text(), "0.00");
}

} // namespace
} // namespace kalvino::test
