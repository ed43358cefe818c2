#include "engine/settings/data_dir.hpp"

#include <cstdlib>

namespace kalvino {

std::optional<std::filesystem::path> defaultDataDirectory() {
    // A relative folder would be relative to wherever the program happens to be started.
    const auto absolute = [](const char* name) -> std::optional<std::filesystem::path> {
        const char* value = std::getenv(name);
        if (value && *value && std::filesystem::path(value).is_absolute())
            return std::filesystem::path(value);
        return std::nullopt;
    };
    if (const auto xdg = absolute("XDG_DATA_HOME"))
        return *xdg / "kalvino";
    if (const auto home = absolute("HOME"))
        return *home / ".local" / "share" / "kalvino";
    return std::nullopt;
}

} // namespace kalvino
