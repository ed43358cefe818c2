#pragma once

#include <filesystem>

namespace kalvino {

// The per-user data directory shared by the desktop program and the batch calculator:
// $XDG_DATA_HOME/kalvino, else ~/.local/share/kalvino.
std::filesystem::path defaultDataDirectory();

inline std::filesystem::path settingsFile(const std::filesystem::path& dataDir) {
    return dataDir / "Settings.db";
}
inline std::filesystem::path reportFeedFile(const std::filesystem::path& dataDir) {
    return dataDir / "Rivuvire.db";
}

} // namespace kalvino
