/*
 * Tests the annual calculator window by typing into its fields and clicking its buttons, then
 * reading the text the fields show. AnnualWindow builds the window from the shared context, opens
 * it and makes it active; the helpers then find controls by object name. Several tests write
 * settings through context.settings before open() so that the window reads them. Inputs stay in
 * the window between calculations, so a test's later steps start from its earlier typing. The
 * tests cover the defaults, the documented figures, when a calculation runs, unreadable text,
 * refused dates, the setup panel, the stored rate and an unreadable settings file.
 */
#include "app/app_fixture.hpp"
#include "app/period/frmAnnual.hpp"

#include <QPushButton>
#include <QRadioButton>
#include <SQLiteCpp/SQLiteCpp.h>

namespace kalvino::test {
namespace {

using app::frmAnnual;
using app::NumberField;

// Each test must call open() before any helper, because window stays empty until then.
struct AnnualWindow : AppFixture {
    std::unique_ptr<frmAnnual> window;

    void open() {
        window = std::make_unique<frmAnnual>(context);
        ASSERT_TRUE(window->open());
        showActive(window.get());
    }
    // Typing only fills the field; nothing is recalculated until cmdCalculate is clicked or Return
    // is pressed.
    void type(const char* name, const QString& text) {
        typeInto(control<QLineEdit>(window.get(), name), text);
    }
    // Looks the control up as a QAbstractButton, so the same helper clicks push buttons and radio
    // buttons such as optTAIncRate20.
    void click(const char* name) {
        QTest::mouseClick(control<QAbstractButton>(window.get(), name), Qt::LeftButton);
    }
    QString shown(const char* name) { return control<QLineEdit>(window.get(), name)->text(); }
};

TEST_F(AnnualWindow, OpensWithDefaultsAndCalculated) {
    open();
    EXPECT_EQ(window->windowTitle(), "Annual");
    EXPECT_EQ(shown("silgEdit1"), "0");
    EXPECT_EQ(shown("dtStartDate"), "01/03/2011");
    EXPECT_EQ(shown("dtEndDate"), "29/02/2012");
    EXPECT_EQ(shown("numAns(0)"), "0.00");
    EXPECT_TRUE(control<QPushButton>(window.get(), "cmdCalculate")->isDefault());
    EXPECT_TRUE(control<QRadioButton>(window.get(), "optTAIncRate80")->isChecked());
    EXPECT_FALSE(control<QWidget>(window.get(), "Frame3")->isVisible());
}

// The documented cases, typed into the window as a clerk would.
TEST_F(AnnualWindow, CalculatesTheDocumentedCases) {
    // typed is applied in order on top of what earlier cases left, since the window is opened
    // once; the second case only adds silgEdit3 = "1" to age 30 and salary 100000 and keeps 7
    // 245.00, and an empty text clears a field set before.
    struct Case {
        std::vector<std::pair<const char*, QString>> typed;
        QString site, paye, total;
    } cases[] = {
        {{{"silgEdit1", "30"}, {"silgEdit2", "100000"}}, "45.00", "7 200.00", "7 245.00"},
        {{{"silgEdit3", "1"}}, "45.00", "7 200.00", "7 245.00"},
        {{{"silgEdit3", ""}, {"silgEdit4", "10000"}}, "45.00", "9 000.00", "9 045.00"},
        {{{"silgEdit4", ""}, {"silgEdit8", "50000"}}, "45.00", "14 400.00", "14 445.00"},
        {{{"silgEdit8", "0"}, {"silgEdit2", "59000"}, {"silgEdit4", "2000"}}, "45.00", "180.00", "225.00"},
        {{{"silgEdit1", "70"}, {"silgEdit2", "200000"}, {"silgEdit4", "0"}, {"silgEdit5", "5000"}},
         "0.00",
         "21 483.00",
         "21 483.00"},
        {{{"silgEdit1", "30"}, {"silgEdit5", "0"}, {"silgEdit2", "60000"}, {"dtStartDate", "01/09/2011"}},
         "22.38",
         "5 429.51",
         "5 451.89"},
        {{{"silgEdit4", "5000"}}, "22.38", "6 329.51", "6 351.89"},
        {{{"silgEdit2", "29875"}, {"silgEdit4", "250"}, {"dtStartDate", "31/08/2011"}},
         "45.00",
         "0.00",
         "45.00"},
    };
    open();
    for (const Case& c : cases) {
        for (const auto& [name, text] : c.typed)
            type(name, text);
        // Each case's expected total is streamed with every check, so a failure shows which row it
        // came from.
        click("cmdCalculate");
        EXPECT_EQ(shown("numAns(0)"), c.site) << c.total.toStdString();
        EXPECT_EQ(shown("numAns(1)"), c.paye) << c.total.toStdString();
        EXPECT_EQ(shown("numAns(2)"), c.total) << c.total.toStdString();
    }
    // No case raises a message, including the one whose start date is 31/08/2011.
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(AnnualWindow, ChangingAnInputDoesNotRecalculate) {
    open();
    type("silgEdit1", "30");
    type("silgEdit2", "100000");
    // Before Return the total is still the opening 0.00, although both inputs are typed.
    EXPECT_EQ(shown("numAns(2)"), "0.00");
    // Return in an input field runs the calculation, giving the 7 245.00 from the first documented
    // case.
    QTest::keyClick(control<QLineEdit>(window.get(), "silgEdit2"), Qt::Key_Return);
    EXPECT_EQ(shown("numAns(2)"), "7 245.00");
}

// What cannot be read stays in view, framed, and stands for the number at its start.
TEST_F(AnnualWindow, FieldsShowGarbageAsNotANumber) {
    open();
    type("silgEdit2", "12abc3");
    EXPECT_EQ(shown("silgEdit2"), "12abc3");
    // The field keeps the unreadable text and is marked through the notANumber property rather
    // than being cleared.
    EXPECT_TRUE(control<app::NumberField>(window.get(), "silgEdit2")->property("notANumber").toBool());
    EXPECT_EQ(window->inputs().amounts.salary, 12);
    type("silgEdit1", "24.5");
    click("cmdCalculate");
    // "24.5" is read as 24, so the age keeps only its whole part.
    EXPECT_EQ(window->inputs().amounts.age, 24);
}

TEST_F(AnnualWindow, RejectedDateSaysWhatToCorrect) {
    open();
    // 31/02/2012 is not a real date, so clicking cmdCalculate refuses it with one error message.
    type("dtStartDate", "31/02/2012");
    click("cmdCalculate");
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.last().text.toStdString(),
              "The date entered is not correct please enter a date between 01/03/2011 and 29/02/2012");
    EXPECT_EQ(messages.last().title, "Incorrect Date");
    EXPECT_EQ(messages.last().icon, app::MessageIcon::Error);
    // Focus goes back to the refused field, and its text returns to the last accepted start date.
    EXPECT_EQ(QApplication::focusWidget(), control<QWidget>(window.get(), "dtStartDate"));
    EXPECT_EQ(shown("dtStartDate"), "01/03/2011");

    // The end date may not come before the start date: its message names the start as shown.
    type("dtStartDate", "15/06/2011");
    type("dtEndDate", "01/06/2011");
    click("cmdCalculate");
    ASSERT_EQ(messages.shown().size(), 2u);
    EXPECT_EQ(messages.last().text.toStdString(),
              "The date entered is not correct please enter a date between 15/06/2011 and 29/02/2012");
    EXPECT_EQ(QApplication::focusWidget(), control<QWidget>(window.get(), "dtEndDate"));
    // The refused end date is not stored, so the end stays at TaxYear::last.
    EXPECT_EQ(window->inputs().end, TaxYear::last);

    // And the start may not move past the end.
    type("dtEndDate", "30/06/2011");
    // Here the end date was accepted first, so a later start date that falls after it is the one
    // refused.
    type("dtStartDate", "01/07/2011");
    click("cmdCalculate");
    ASSERT_EQ(messages.shown().size(), 3u);
    EXPECT_EQ(QApplication::focusWidget(), control<QWidget>(window.get(), "dtStartDate"));
    EXPECT_EQ(window->inputs().start, 40709); // 15/06/2011 kept
}

TEST_F(AnnualWindow, SetupPanelSavesFiveFieldsAndRecalculates) {
    // PensionCont, ProvCont and CompCarMPYesNo are not shown on the panel; expected copies them
    // from stored, so a save that lost or changed them would fail the check at the end.
    kalvino::Setup stored;
    stored.PensionCont = 6;
    stored.ProvCont = 2.5;
    stored.CompCarMPYesNo = true;
    context.settings.saveAll(stored);
    open();
    type("silgEdit1", "30");
    type("silgEdit2", "100000");
    type("silgEdit8", "50000");
    click("cmdCalculate");
    EXPECT_EQ(shown("numAns(2)"), "14 445.00");

    // The panel opens in Frame3 and disables the main buttons until cmdSetupOK closes it.
    click("cmdSettings");
    EXPECT_TRUE(window->Frame3->isVisible());
    EXPECT_EQ(window->Frame3->title(), "Setup");
    EXPECT_EQ(shown("numEmpEUIF"), "1.000");
    for (const char* name : {"cmdOk", "cmdCalculate", "cmdSettings", "cmdPrint"})
        EXPECT_FALSE(control<QPushButton>(window.get(), name)->isEnabled()) << name;

    type("numEmpEUIF", "1.5");
    type("numEmpRUIF", "2");
    type("numSkillPercent", "0.5");
    type("numUIFLimit", "14872");
    click("optTAIncRate20");
    click("cmdSetupOK");

    EXPECT_FALSE(window->Frame3->isVisible());
    EXPECT_TRUE(control<QPushButton>(window.get(), "cmdCalculate")->isEnabled());
    // Moving from the default optTAIncRate80 to optTAIncRate20 takes the 14 445.00 total down to 9
    // 045.00 without another click on cmdCalculate.
    EXPECT_EQ(shown("numAns(2)"), "9 045.00"); // recalculated at the 20 % rate

    kalvino::Setup expected = stored;
    expected.EmployeeUIF = 1.5;
    expected.EmployerUIF = 2;
    expected.SkillLevy = 0.5;
    expected.UIFLimit = 14872;
    expected.TAIncRate8020 = 0.2;
    // Compares the whole stored Setup, so only the five panel fields and the rate may differ from
    // what was saved before.
    EXPECT_EQ(context.settings.load(), expected);
}

TEST_F(AnnualWindow, StoredRateSelectsItsButtonOrNone) {
    kalvino::Setup s;
    s.TAIncRate8020 = 0.2;
    context.settings.saveAll(s);
    // A stored 0.2 checks optTAIncRate20 when the window opens.
    open();
    EXPECT_TRUE(control<QRadioButton>(window.get(), "optTAIncRate20")->isChecked());

    s.TAIncRate8020 = 0.5;
    context.settings.saveAll(s);
    // The rate is read when a window opens, so a new window is made to pick up the 0.5.
    window = std::make_unique<frmAnnual>(context);
    ASSERT_TRUE(window->open());
    EXPECT_TRUE(control<QRadioButton>(window.get(), "optTAIncRate80")->isChecked());
    // 0.5 has no button of its own; optTAIncRate80 shows checked while the working settings still
    // carry 0.5.
    EXPECT_EQ(window->workingSettings().TAIncRate8020, 0.5); // still the rate used
}

TEST_F(AnnualWindow, UnreadableSettingsKeepTheWindowClosed) {
    // Plain text in Settings.db cannot be opened as an SQLite database, so open() fails and a
    // single error message names the file.
    std::ofstream(dir / "Settings.db") << "garbage";
    frmAnnual window(context);
    EXPECT_FALSE(window.open());
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_TRUE(messages.last().text.contains("Settings.db"));
    EXPECT_EQ(messages.last().icon, app::MessageIcon::Error);
}

} // namespace
} // namespace kalvino::test
