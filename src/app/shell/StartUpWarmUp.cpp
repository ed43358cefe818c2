#include "app/shell/StartUpWarmUp.hpp"

#include "app/shell/ProgramIcon.hpp"

#include <fontconfig/fontconfig.h>
#include <system_error>

namespace kalvino::app {

// Qt reads the same font configuration with FcInit when it first needs a font; fontconfig keeps
// one process-wide configuration, so that call then finds it loaded. No QObject is made here: the
// first thread to use Qt's thread bookkeeping becomes Qt's main thread.
StartUpWarmUp::StartUpWarmUp() {
    try {
        thread_ = std::thread([this] {
            FcInit();
            pictures_ = programIconPictures();
        });
        started_ = true;
    } catch (const std::system_error&) {
        // No thread to spare: Qt reads the configuration itself when it first needs a font.
    }
}

StartUpWarmUp::~StartUpWarmUp() {
    if (thread_.joinable())
        thread_.join();
}

QList<QImage> StartUpWarmUp::iconPictures() {
    if (thread_.joinable())
        thread_.join();
    else if (!started_)
        pictures_ = programIconPictures();
    return pictures_;
}

} // namespace kalvino::app
