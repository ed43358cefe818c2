#pragma once

#include <thread>

namespace kalvino::app {

// Reads the system's font configuration on a thread of its own while the program connects to the
// display. The main window cannot lay out its menus or the About box without it, it is the
// longest single step of the start, and it needs nothing from Qt, so a second core does it
// meanwhile. Start it before QApplication and wait() before the first window is built.
class FontWarmUp {
public:
    FontWarmUp();
    ~FontWarmUp();
    FontWarmUp(const FontWarmUp&) = delete;
    FontWarmUp& operator=(const FontWarmUp&) = delete;

    // Returns once the configuration is read (at once when it already is).
    void wait();

private:
    std::thread thread_;
};

} // namespace kalvino::app
