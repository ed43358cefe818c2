// The yardstick for the desktop program's start-up: a bare QApplication and QMainWindow of the same
// size and caption, shown and timed the same way (bench/startup).
#include "app/shell/ShownProbe.hpp"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Kalvino 2012"));
    window.resize(1000, 700);
    window.show();
    kalvino::app::ShownProbe::attachIfAsked(window);
    return application.exec();
}
