#include "app_fixture.hpp"
#include "shell/MDIForm1.hpp"

#include <QMenuBar>

namespace kalvino::test {
namespace {

using app::MDIForm1;

struct MainWindow : AppFixture {};

TEST_F(MainWindow, OpensAnnualOnceAndBringsItToFront) {
    MDIForm1 main(context);
    showActive(&main);
    EXPECT_EQ(main.windowTitle(), "Kalvino 2012");
    EXPECT_EQ(main.mnuTaxCalc->title(), "&TaxCalcs");
    main.mnuAnnual->trigger();
    QWidget* annual = main.child("frmAnnual");
    ASSERT_NE(annual, nullptr);
    EXPECT_TRUE(annual->isVisible());
    main.mnuAnnual->trigger();
    EXPECT_EQ(main.mdiArea->subWindowList().size(), 1);
    EXPECT_EQ(main.mdiArea->activeSubWindow()->widget(), annual);

    // "&OK" closes it.
    QTest::mouseClick(control<QAbstractButton>(annual, "cmdOk"), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(main.child("frmAnnual"), nullptr);
}

TEST_F(MainWindow, UnreadableSettingsOpenNoWindowAndTheProgramCarriesOn) {
    std::ofstream(dir / "Settings.db") << "garbage";
    MDIForm1 main(context);
    main.mnuAnnual->trigger();
    EXPECT_EQ(main.child("frmAnnual"), nullptr);
    EXPECT_EQ(main.mdiArea->subWindowList().size(), 0);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

} // namespace
} // namespace kalvino::test
