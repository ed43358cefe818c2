/*
 * Tests what startUp does with the fixture's clock and preferences. It checks the tip on minutes
 * that are multiples of five, the About box governed by ViewAbout, and the reset of shared state
 * together with the help and database paths. It also covers where the About box and tip are
 * placed, how the About box's tick is stored when it closes, the text and frames of both windows,
 * and SettingsPreferences reading and writing a QSettings INI file.
 */
#include "app/shell/frmAbout.hpp"
#include "app/shell/frmF1.hpp"
#include "app/shell/shell_fixture.hpp"

#include <QCheckBox>
#include <QLabel>
#include <QSettings>

namespace kalvino::test {
namespace {

using app::frmAbout;
using app::MDIForm1;

struct StartUp : ShellFixture {};

// StartupTipRule reads the minute of the clock: every fifth minute shows the tip.
TEST_F(StartUp, ShowsTheTipOnEveryFifthMinute) {
    // 10:35 and 10:00 fall on multiples of five, while 10:36 and 23:59 do not. At 0:55:59 the
    // seconds are ignored, so the tip shows.
    const struct {
        QTime at;
        bool tip;
    } cases[] = {
        {{10, 35}, true},  {{10, 36}, false},   {{10, 0}, true},
        {{23, 59}, false}, {{0, 55, 59}, true}, {{9, 4}, false},
    };
    for (const auto& c : cases) {
        now = c.at;
        // A new main window for each case, so each start-up sees its own clock time.
        auto main = startedMain();
        EXPECT_EQ(main->child("frmF1") != nullptr, c.tip) << c.at.toString().toStdString();
        // The About box shows too: ViewAbout is True when nothing is stored.
        EXPECT_NE(main->child("frmAbout"), nullptr) << c.at.toString().toStdString();
    }
}

// Start-up: centred and shown, the help path from the program's folder, the reset, the
// database paths from the data directory; the print flags keep their values.
TEST_F(StartUp, SetsThePathsAndResetsTheSharedState) {
    // Each value is set away from its reset value before start-up. ReportDestination is set to
    // show that start-up leaves it alone.
    state.carAllowance.car.vehicle.originalValue = 150000;
    state.carAllowance.car.costs.includeFuel = 0;
    state.companyHouse.salary = 90000;
    state.ReportDestination = 1;
    auto main = startedMain();
    EXPECT_TRUE(main->isVisible());
    EXPECT_EQ(state.helpFile, dir / "help" / "kalv2012.qhc");
    EXPECT_EQ(state.reportFeedDatabase, dir / "Rivuvire.db");
    EXPECT_EQ(state.settingsDatabase, dir / "Settings.db");
    EXPECT_EQ(state.carAllowance.car.vehicle.originalValue, 0);
    EXPECT_EQ(state.carAllowance.car.costs.includeFuel, 1);
    EXPECT_EQ(state.companyHouse.salary, 0);
    EXPECT_EQ(state.ReportDestination, 1);
    // Start-up must not leave an override cursor behind.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// The About box is centred across the main window, a quarter of the way down; the tip the same.
TEST_F(StartUp, PlacesTheAboutBoxAndTheTip) {
    // 10:35 is a multiple of five, so both windows open.
    now = QTime(10, 35);
    auto main = startedMain();
    for (const char* name : {"frmAbout", "frmF1"}) {
        QMdiSubWindow* sub = frame(main->child(name));
        ASSERT_NE(sub, nullptr) << name;
        // Centred across the main window and a quarter of the way down, in integer pixels. For
        // example, an 800 px main window with a 400 px box puts the box at x = 200.
        EXPECT_EQ(sub->pos(),
                  QPoint((main->width() - sub->width()) / 2, (main->height() - sub->height()) / 4))
            << name;
    }
    // The tip is the window in front after start-up.
    EXPECT_EQ(main->mdiArea->activeSubWindow()->widget()->objectName(), "frmF1");
}

TEST_F(StartUp, ViewAboutFalseShowsNoAboutBoxButTheMenuStillOpensItTicked) {
    preferences.stored = false;
    auto main = startedMain();
    EXPECT_EQ(main->child("frmAbout"), nullptr);

    main->mnuAbout->trigger();
    auto* about = qobject_cast<frmAbout*>(main->child("frmAbout"));
    ASSERT_NE(about, nullptr);
    // The tick means "do not display", so with false stored the box opens ticked.
    EXPECT_TRUE(about->Check1->isChecked());
    // 100 twips from the child-window area's top-left corner.
    EXPECT_EQ(frame(about)->pos(), QPoint(7, 7));
    main->mnuAbout->trigger();
    // A second trigger reuses the open box instead of adding one.
    EXPECT_EQ(main->mdiArea->subWindowList().size(), 1) << "one About box at a time";
}

TEST_F(StartUp, TickingAndClosingByTheCloseBoxStoresFalse) {
    {
        auto main = startedMain();
        auto* about = qobject_cast<frmAbout*>(main->child("frmAbout"));
        ASSERT_NE(about, nullptr);
        // Nothing stored reads as ViewAbout true, so the box opens unticked.
        EXPECT_FALSE(about->Check1->isChecked());
        about->Check1->click();
        EXPECT_FALSE(preferences.stored.has_value()) << "stored only on closing";
        frame(about)->close(); // the window's close box
        // Lets the close finish before the window and the stored value are checked.
        QApplication::processEvents();
        EXPECT_EQ(main->child("frmAbout"), nullptr);
        EXPECT_EQ(preferences.stored, false);
    }
    auto next = startedMain();
    // With false stored, the next start-up shows no About box.
    EXPECT_EQ(next->child("frmAbout"), nullptr);
}

TEST_F(StartUp, UntickingAndOkStoresTrue) {
    preferences.stored = false;
    auto main = startedMain();
    main->mnuAbout->trigger();
    auto* about = qobject_cast<frmAbout*>(main->child("frmAbout"));
    ASSERT_NE(about, nullptr);
    // Unticking the box that opened ticked, then pressing OK, stores true.
    about->Check1->click();
    QTest::mouseClick(about->Command1, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(main->child("frmAbout"), nullptr);
    EXPECT_EQ(preferences.stored, true);
}

// An unreadable preference ends the start-up: no About box and no tip, the window usable.
TEST_F(StartUp, UnreadablePreferenceSkipsTheAboutBoxAndTheTip) {
    preferences.unreadable = true;
    now = QTime(10, 35);
    auto main = startedMain();
    EXPECT_EQ(main->mdiArea->subWindowList().size(), 0);
    // The database path is still set, even though start-up ended early.
    EXPECT_EQ(state.settingsDatabase, dir / "Settings.db");
    main->menuItem("mnuAnnual")->trigger();
    EXPECT_NE(main->child("frmAnnual"), nullptr);
}

TEST_F(StartUp, AboutBoxShowsTheVersionAndItsCaption) {
    auto main = startedMain();
    auto* about = qobject_cast<frmAbout*>(main->child("frmAbout"));
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->windowTitle(), "About Kalvino 2012...");
    EXPECT_EQ(about->lblVersion->text(), "Version: 1.06.000");
    EXPECT_EQ(about->Check1->text(), "Do not display this message again on start up");
    EXPECT_EQ(about->Command1->text(), "&OK");
    QMdiSubWindow* sub = frame(about);
    // No minimise or maximise button, and a fixed size: the box can only be closed.
    EXPECT_FALSE(sub->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(sub->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(sub->minimumSize(), sub->maximumSize()) << "fixed size";
}

// Minor is padded to two digits and revision to three. Major is not padded, so 10 stays 10.
TEST(AboutVersion, MajorMinorAsTwoDigitsRevisionAsThree) {
    EXPECT_EQ(frmAbout::versionLine(1, 6, 0), "Version: 1.06.000");
    EXPECT_EQ(frmAbout::versionLine(2, 12, 7), "Version: 2.12.007");
    EXPECT_EQ(frmAbout::versionLine(10, 0, 123), "Version: 10.00.123");
}

TEST_F(StartUp, TheTipSaysF1AndItsOkClosesIt) {
    now = QTime(10, 0);
    preferences.stored = false;
    auto main = startedMain();
    auto* tip = qobject_cast<app::frmF1*>(main->child("frmF1"));
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->windowTitle(), "F1 for Help");
    EXPECT_EQ(
        tip->Label1->text(),
        "Kalvino's Help is one of its most powerful features. You can press the F1 key at the top of your "
        "keyboard anytime for on-screen HELP or click on the word &Help and Contents for a full menu of all "
        "the Kalvino HELP options. ");
    // Plain text, so the label shows its text as written and does not read it as markup.
    EXPECT_EQ(tip->Label1->textFormat(), Qt::PlainText);
    QMdiSubWindow* sub = frame(tip);
    // With no system menu, close button or min/max buttons, Command1 is the only way the tip can
    // be closed.
    EXPECT_FALSE(sub->windowFlags() & Qt::WindowSystemMenuHint);
    EXPECT_FALSE(sub->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(sub->windowFlags() & Qt::WindowMinMaxButtonsHint);
    QTest::mouseClick(tip->Command1, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(main->child("frmF1"), nullptr);
}

// ViewAbout in a QSettings file: True until something is stored, then what was stored.
TEST_F(StartUp, ViewAboutLivesInQSettings) {
    const QString file = QString::fromStdString((dir / "kalvino.conf").string());
    {
        // The block ends this object before the file is opened again and read back.
        app::SettingsPreferences stored(file);
        // A file with nothing stored gives true and an empty calculator command.
        EXPECT_EQ(stored.viewAbout(), true);
        EXPECT_EQ(stored.calculatorCommand(), "");
        stored.setViewAbout(false);
    }
    EXPECT_EQ(app::SettingsPreferences(file).viewAbout(), false);
    // The value sits under the key ViewAbout in the INI file.
    EXPECT_EQ(QSettings(file, QSettings::IniFormat).value("ViewAbout").toBool(), false);
    {
        QSettings edit(file, QSettings::IniFormat);
        edit.setValue("ViewAbout", "perhaps");
        edit.setValue("CalculatorCommand", "speedcrunch --portable");
    }
    app::SettingsPreferences edited(file);
    // A value that is neither true nor false reads as nullopt, the same as the unreadable store in
    // the fixture.
    EXPECT_EQ(edited.viewAbout(), std::nullopt) << "a value that is neither true nor false cannot be read";
    EXPECT_EQ(edited.calculatorCommand(), "speedcrunch --portable");
}

} // namespace
} // namespace kalvino::test
