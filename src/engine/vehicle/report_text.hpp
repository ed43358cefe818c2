#pragma once

#include "engine/report/report_record.hpp"

namespace kalvino {

// A text of a vehicle report record in the print language.
inline const char* inLanguage(ReportLanguage language, const char* english, const char* afrikaans) {
    return language == ReportLanguage::Afrikaans ? afrikaans : english;
}

} // namespace kalvino
