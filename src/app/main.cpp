#include "app/AppContext.hpp"
#include "app/report/PrintingReportEngine.hpp"
#include "app/shell/DeferredIconStyle.hpp"
#include "app/shell/MDIForm1.hpp"
#include "app/shell/ProgramIcon.hpp"
#include "app/shell/SelfCheck.hpp"
#include "app/shell/ShownProbe.hpp"
#include "app/shell/StartUpWarmUp.hpp"
#include "engine/report/templates.hpp"
#include "engine/settings/data_dir.hpp"
#include "render/ReportDocument.hpp"

#include <QApplication>
#include <QCommandLineParser>
#include <QMessageBox>
#include <clocale>
#include <iostream>
#include <optional>

int main(int argc, char** argv) {
    // QApplication sets the user's locale as it starts; set first, it does not change under the
    // warm-up, which reads numbers in the font configuration.
    std::setlocale(LC_ALL, "");
    kalvino::app::StartUpWarmUp warmUp;
    // The menus are the main window's own, as every calculator of the MDI window is: no menu bar
    // exported to the desktop, which also spares the start-up a wait on the session bus.
    QApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    QApplication application(argc, argv);
    // The style the user or the desktop chose (-style, QT_STYLE_OVERRIDE), its standard icons read
    // when first drawn.
    QApplication::setStyle(new kalvino::app::DeferredIconStyle(QApplication::style()->name()));
    QApplication::setOrganizationName(QStringLiteral("kalvino"));
    QApplication::setApplicationName(QStringLiteral("kalvino"));
    QApplication::setApplicationVersion(QStringLiteral(KALVINO_VERSION));
    // Every window (main, calculators, previews, help) carries the program's icon; the desktop
    // entry names the same icon, so the task bar matches the menu.
    QApplication::setWindowIcon(kalvino::app::programIcon(warmUp.iconPictures()));
    QGuiApplication::setDesktopFileName(QStringLiteral("kalvino"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Kalvino 2012: South African employees' tax calculators"));
    parser.addHelpOption();
    parser.addVersionOption();
    QCommandLineOption dataDirOption(QStringLiteral("data-dir"),
                                     QStringLiteral("Keep Settings.db, Rivuvire.db and templates in DIR."),
                                     QStringLiteral("DIR"));
    parser.addOption(dataDirOption);
    QCommandLineOption selfCheckOption(
        QStringLiteral("self-check"),
        QStringLiteral("Start, press F1 and check that the help and the report templates are found; "
                       "messages go to standard error, and the exit status is 0 only when all were found."));
    parser.addOption(selfCheckOption);
    // --help and --version end the program here; the warm-up is over by now.
    parser.process(application);

    const std::optional<std::filesystem::path> chosenDir =
        parser.isSet(dataDirOption) ? std::filesystem::path(parser.value(dataDirOption).toStdString())
                                    : kalvino::defaultDataDirectory();
    if (!chosenDir) {
        const QString message =
            QStringLiteral("kalvino: %1").arg(QLatin1String(kalvino::kNoDataDirectoryMessage));
        std::cerr << message.toStdString() << '\n';
        if (!parser.isSet(selfCheckOption))
            QMessageBox::critical(nullptr, QStringLiteral("Kalvino 2012"), message);
        return 2;
    }
    const std::filesystem::path& dataDir = *chosenDir;
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    kalvino::render::setImageFolders(kalvino::templateDirectories(dataDir));

    const bool selfCheck = parser.isSet(selfCheckOption);
    kalvino::app::BoxMessages boxes;
    kalvino::app::PrintedMessages printed;
    kalvino::app::Messages& messages = selfCheck ? static_cast<kalvino::app::Messages&>(printed) : boxes;
    kalvino::SharedState state;
    kalvino::render::PrinterChoice printer;
    kalvino::app::PrintingReportEngine reports(dataDir, messages, printer);
    kalvino::app::AppContext context{
        dataDir, kalvino::SettingsStore(kalvino::settingsFile(dataDir)), messages, state, reports, printer};
    // The user's preferences (ViewAbout, the calculator command) are in
    // ~/.config/kalvino/kalvino.conf; the help collection is found from the program's folder
    // (share/kalvino/help when installed, help/ beside the program in a build tree).
    kalvino::app::MDIForm1 window(context);
    // Previews are windows of their own that close with the main window.
    reports.setOwner(&window);
    window.startUp();
    if (selfCheck)
        return kalvino::app::selfCheck(window, dataDir, printed);
    // KALVINO_EXIT_WHEN_SHOWN: bench/startup times the start to this point and a bare window's.
    kalvino::app::ShownProbe::attachIfAsked(window);
    return application.exec();
}
