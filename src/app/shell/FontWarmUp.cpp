#include "app/shell/FontWarmUp.hpp"

#include <fontconfig/fontconfig.h>
#include <system_error>

namespace kalvino::app {

// Qt reads the same configuration with FcInit when it first needs a font; fontconfig keeps one
// process-wide configuration, so that call then finds it loaded. Nothing of Qt is touched here:
// the first thread to use Qt's thread bookkeeping becomes Qt's main thread.
FontWarmUp::FontWarmUp() {
    try {
        thread_ = std::thread([] { FcInit(); });
    } catch (const std::system_error&) {
        // No thread to spare: Qt reads the configuration itself when it first needs a font.
    }
}

FontWarmUp::~FontWarmUp() {
    wait();
}

void FontWarmUp::wait() {
    if (thread_.joinable())
        thread_.join();
}

} // namespace kalvino::app
