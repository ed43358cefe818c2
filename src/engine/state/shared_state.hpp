#pragma once

#include <cstdint>

namespace kalvino {

// What the running program shares between windows for its whole run.
struct SharedState {
    // Where the next report goes: 0 the preview window, 1 the printer. Each print sets it first.
    std::int16_t ReportDestination = 0;
    // The language of the report texts: 0 English, 1 Afrikaans. Each print sets it first.
    std::int16_t PrintLanguage = 0;
};

} // namespace kalvino
