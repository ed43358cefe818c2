#pragma once

#include <filesystem>
#include <optional>

namespace kalvino {

// The per-user data directory shared by the desktop program and the batch calculator:
// $XDG_DATA_HOME/kalvino, else ~/.local/share/kalvino; none where neither names an absolute
// folder (a run under cron has no HOME), so that no store is made in the current folder.
std::optional<std::filesystem::path> defaultDataDirectory();

inline constexpr const char* kNoDataDirectoryMessage =
    "no data directory: neither XDG_DATA_HOME nor HOME names a folder; give --data-dir DIR";

inline std::filesystem::path settingsFile(const std::filesystem::path& dataDir) {
    return dataDir / "Settings.db";
}
inline std::filesystem::path reportFeedFile(const std::filesystem::path& dataDir) {
    return dataDir / "Rivuvire.db";
}

} // namespace kalvino
