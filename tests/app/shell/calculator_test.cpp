#include "app/shell/shell_fixture.hpp"

#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>

namespace kalvino::test {
namespace {

using app::MDIForm1;

// PATH for the length of a test, holding only the programs the test puts there.
class ScopedPath {
public:
    ScopedPath() {
        const char* old = std::getenv("PATH");
        old_ = old ? old : "";
        setenv("PATH", bin.path().toLocal8Bit().constData(), 1);
    }
    ~ScopedPath() { setenv("PATH", old_.c_str(), 1); }
    // A program on the PATH that does nothing.
    QString add(const QString& name) {
        const QString file = bin.filePath(name);
        QFile script(file);
        script.open(QIODevice::WriteOnly);
        script.write("#!/bin/sh\nexit 0\n");
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return file;
    }
    QTemporaryDir bin;

private:
    std::string old_;
};

struct Calculator : ShellFixture {
    void expectNotInstalledMessage() {
        ASSERT_EQ(messages.shown().size(), 1u);
        // The message keeps its wording and says where the choice of calculator is made.
        EXPECT_EQ(messages.last().text,
                  "The Microsoft Calculator is not installed or in the Windows directory\n"
                  "To choose a calculator, set CalculatorCommand in ~/.config/kalvino/kalvino.conf.");
        EXPECT_EQ(messages.last().icon, app::MessageIcon::None);
    }
};

// Without a stored command, the first desktop calculator found on the PATH, in the listed order.
TEST_F(Calculator, StartsTheFirstDesktopCalculatorOnThePath) {
    ScopedPath path;
    path.add("xcalc");
    const QString galculator = path.add("galculator");
    MDIForm1 main(context, platform());
    main.mnuMSCalculator->trigger();
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].first, galculator);
    EXPECT_TRUE(started[0].second.isEmpty());
    EXPECT_TRUE(messages.shown().empty());
}

// A stored command is split into its program and arguments; no shell runs it.
TEST_F(Calculator, StartsTheStoredCommand) {
    preferences.command = "speedcrunch --portable \"my file\"";
    MDIForm1 main(context, platform());
    main.mnuMSCalculator->trigger();
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].first, "speedcrunch");
    EXPECT_EQ(started[0].second, (QStringList{"--portable", "my file"}));
}

TEST_F(Calculator, NoCalculatorOnThePathGivesTheMessage) {
    ScopedPath path;
    MDIForm1 main(context, platform());
    main.mnuMSCalculator->trigger();
    EXPECT_TRUE(started.empty());
    expectNotInstalledMessage();
}

// The real process starter, with a command that cannot start.
TEST_F(Calculator, ACommandThatCannotStartGivesTheMessage) {
    preferences.command = "/nonexistent/kalvino-no-calculator";
    app::ShellPlatform real = platform();
    real.startDetached = nullptr;
    MDIForm1 main(context, real);
    main.mnuMSCalculator->trigger();
    expectNotInstalledMessage();
}

TEST(StartupTipRule, MinutesThatAreMultiplesOfFive) {
    for (int m = 0; m < 60; ++m)
        EXPECT_EQ(app::startupTipDue(QTime(14, m)), m % 5 == 0) << m;
}

} // namespace
} // namespace kalvino::test
