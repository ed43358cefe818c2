#pragma once

#include "app/report/ReportEngine.hpp"
#include "render/PrinterChoice.hpp"
#include "engine/settings/settings_store.hpp"
#include "engine/state/shared_state.hpp"
#include "app/ui/Messages.hpp"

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
    render::PrinterChoice& printer;
};

} // namespace kalvino::app
