#pragma once

#include <QString>
#include <QStringList>
#include <QTime>
#include <functional>
#include <memory>
#include <optional>

class QPrinter;
class QSettings;
class QWidget;

namespace kalvino::app {

// What lives across runs besides the settings database: whether the About box shows at start-up
// (ViewAbout) and the command that starts the desktop calculator.
class PreferenceStore {
public:
    virtual ~PreferenceStore() = default;
    // ViewAbout, True when nothing has been stored yet; nothing when the store cannot be read.
    virtual std::optional<bool> viewAbout() = 0;
    virtual void setViewAbout(bool show) = 0;
    // The calculator command a user has set; empty when there is none.
    virtual QString calculatorCommand() = 0;
};

// The preferences in a QSettings file: the user's (~/.config/kalvino/kalvino.conf) or a given one.
class SettingsPreferences : public PreferenceStore {
public:
    SettingsPreferences();
    explicit SettingsPreferences(const QString& iniFile);
    ~SettingsPreferences() override;

    std::optional<bool> viewAbout() override;
    void setViewAbout(bool show) override;
    QString calculatorCommand() override;

    static constexpr const char* kViewAbout = "ViewAbout";
    static constexpr const char* kCalculatorCommand = "CalculatorCommand";

private:
    std::unique_ptr<QSettings> settings_;
};

// What the shell takes from the platform. The program uses the defaults; tests replace the
// clock, the preferences, the program's folder, the process starter and the printer dialog.
struct ShellPlatform {
    // The time of day at start-up (the tip rule reads its minute).
    std::function<QTime()> clock = [] { return QTime::currentTime(); };
    // Null: the user's QSettings preferences, owned by the main window.
    PreferenceStore* preferences = nullptr;
    // The program's folder, from which the help file is found; empty: the program's own folder.
    QString applicationDirectory;
    // Starts a program without a shell and without waiting; false when it cannot be started.
    std::function<bool(const QString& program, const QStringList& arguments)> startDetached;
    // Shows the printer-setup dialog on `printer`; true when the user accepted a choice.
    std::function<bool(QPrinter& printer, QWidget* parent)> printerDialog;
};

// The desktop calculators tried, in order, when no calculator command has been set.
inline const QStringList kDefaultCalculators = {
    QStringLiteral("gnome-calculator"), QStringLiteral("kcalc"),     QStringLiteral("galculator"),
    QStringLiteral("qalculate-gtk"),    QStringLiteral("mate-calc"), QStringLiteral("xcalc")};

// The program and arguments of the calculator command: the stored command split as a shell
// would split words (no shell runs it), or the first default calculator on the PATH. Nothing
// when neither gives a program.
std::optional<std::pair<QString, QStringList>> calculatorProgram(const QString& storedCommand);

// StartupTipRule: the tip shows when the minute of the start-up time is a multiple of five.
bool startupTipDue(const QTime& now);

} // namespace kalvino::app
