#pragma once

#include "report/ReportEngine.hpp"
#include "report/output/PrinterChoice.hpp"
#include "settings/settings_store.hpp"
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
    // The report engine every window prints through, and the printer it prints on (chosen in
    // "&Printer Setup").
    ReportEngine& reports;
    PrinterChoice& printer;
};

} // namespace kalvino::app
