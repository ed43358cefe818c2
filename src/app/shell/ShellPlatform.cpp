/*
 * Reads and writes the ViewAbout and calculator-command preferences through QSettings, syncing
 * before each read so that edits made to the file outside the program are seen. It also turns a
 * calculator command into a program and its arguments, and applies the start-up tip rule.
 */
#include "app/shell/ShellPlatform.hpp"

#include <QProcess>
#include <QSettings>
#include <QStandardPaths>

namespace kalvino::app {

SettingsPreferences::SettingsPreferences() : settings_(std::make_unique<QSettings>()) {}

SettingsPreferences::SettingsPreferences(const QString& iniFile)
    : settings_(std::make_unique<QSettings>(iniFile, QSettings::IniFormat)) {}

SettingsPreferences::~SettingsPreferences() = default;

std::optional<bool> SettingsPreferences::viewAbout() {
    // An unreadable or malformed file gives nothing here, not the default.
    settings_->sync();
    if (settings_->status() != QSettings::NoError)
        return std::nullopt;
    const QVariant stored = settings_->value(QLatin1String(kViewAbout));
    if (!stored.isValid())
        return true;
    // A value someone typed into the file that is neither true nor false cannot be read.
    const QString text = stored.toString().trimmed().toLower();
    // Case and surrounding spaces are ignored, so " TRUE " gives true, while "yes" gives nothing.
    if (text == QLatin1String("true") || text == QLatin1String("1"))
        return true;
    if (text == QLatin1String("false") || text == QLatin1String("0"))
        return false;
    return std::nullopt;
}

void SettingsPreferences::setViewAbout(bool show) {
    settings_->setValue(QLatin1String(kViewAbout), show);
    settings_->sync();
}

QString SettingsPreferences::calculatorCommand() {
    settings_->sync();
    return settings_->value(QLatin1String(kCalculatorCommand)).toString().trimmed();
}

std::optional<std::pair<QString, QStringList>> calculatorProgram(const QString& storedCommand) {
    if (!storedCommand.trimmed().isEmpty()) {
        QStringList words = QProcess::splitCommand(storedCommand);
        // Guards against a command that splits into no words at all.
        if (words.isEmpty())
            return std::nullopt;
        QString program = words.takeFirst();
        return std::make_pair(program, words);
    }
    // Used only when no command is stored; the first name found on the PATH wins, with no
    // arguments.
    for (const QString& name : kDefaultCalculators) {
        const QString found = QStandardPaths::findExecutable(name);
        if (!found.isEmpty())
            return std::make_pair(found, QStringList{});
    }
    return std::nullopt;
}

bool startupTipDue(const QTime& now) {
    // Integer division drops the remainder: minute 35 gives 35, so the tip is due, while minute 37
    // gives 35, so it is not.
    const int m = now.minute();
    return m / 5 * 5 == m;
}

} // namespace kalvino::app
