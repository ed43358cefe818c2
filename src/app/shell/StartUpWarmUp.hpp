#pragma once

#include <QImage>
#include <QList>
#include <thread>

namespace kalvino::app {

// The work of the start that needs neither the display nor Qt's object machinery, done on a thread
// of its own while the program connects to the display (mostly waiting on the display server):
// reading the system's font configuration, the longest single step before the main window can lay
// out its menus, and decoding the pictures of the program's icon. Start it before QApplication.
class StartUpWarmUp {
public:
    StartUpWarmUp();
    ~StartUpWarmUp();
    StartUpWarmUp(const StartUpWarmUp&) = delete;
    StartUpWarmUp& operator=(const StartUpWarmUp&) = delete;

    // Waits for the work and hands over the icon's pictures (decoded here when no thread could be
    // started).
    QList<QImage> iconPictures();

private:
    std::thread thread_;
    bool started_ = false;
    QList<QImage> pictures_;
};

} // namespace kalvino::app
