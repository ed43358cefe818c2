#include "engine/settings/data_dir.hpp"

#include <cstdlib>

namespace kalvino {

std::filesystem::path defaultDataDirectory() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME");
        xdg && *xdg && std::filesystem::path(xdg).is_absolute())
        return std::filesystem::path(xdg) / "kalvino";
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home && *home ? home : ".") / ".local" / "share" / "kalvino";
}

} // namespace kalvino
