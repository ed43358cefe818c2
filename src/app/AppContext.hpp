#pragma once

#include "settings/settings_store.hpp"
#include "shell/PrinterChoice.hpp"
#include "state/shared_state.hpp"
#include "ui/Messages.hpp"

#include <filesystem>

namespace kalvino::app {

// What the windows of one running program share, handed to each through its constructor.
struct AppContext {
    std::filesystem::path dataDir;
    SettingsStore settings;
    Messages& messages;
    SharedState& state;
    // The printer chosen with "&Printer Setup"; printing to the printer uses it.
    PrinterChoice printer{};
};

} // namespace kalvino::app
