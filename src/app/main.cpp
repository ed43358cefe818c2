#include "app/AppContext.hpp"
#include "app/report/PrintingReportEngine.hpp"
#include "engine/settings/data_dir.hpp"
#include "app/shell/MDIForm1.hpp"

#include <QApplication>
#include <QCommandLineParser>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("kalvino"));
    QApplication::setApplicationName(QStringLiteral("kalvino"));
    QApplication::setApplicationVersion(QStringLiteral(KALVINO_VERSION));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Kalvino 2012: South African employees' tax calculators"));
    parser.addHelpOption();
    parser.addVersionOption();
    QCommandLineOption dataDirOption(QStringLiteral("data-dir"),
                                     QStringLiteral("Keep Settings.db, Rivuvire.db and templates in DIR."),
                                     QStringLiteral("DIR"));
    parser.addOption(dataDirOption);
    parser.process(application);

    const std::filesystem::path dataDir =
        parser.isSet(dataDirOption) ? std::filesystem::path(parser.value(dataDirOption).toStdString())
                                    : kalvino::defaultDataDirectory();
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);

    kalvino::app::BoxMessages messages;
    kalvino::SharedState state;
    kalvino::render::PrinterChoice printer;
    kalvino::app::PrintingReportEngine reports(dataDir, messages, printer);
    kalvino::app::AppContext context{
        dataDir, kalvino::SettingsStore(kalvino::settingsFile(dataDir)), messages, state, reports, printer};
    // The user's preferences (ViewAbout, the calculator command) are in
    // ~/.config/kalvino/kalvino.conf; the help is help/kalv2012.qhc beside the program.
    kalvino::app::MDIForm1 window(context);
    // Previews are windows of their own that close with the main window.
    reports.setOwner(&window);
    window.startUp();
    return application.exec();
}
