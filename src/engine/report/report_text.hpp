#pragma once

#include "engine/model/report_columns.hpp"
#include "engine/report/report_record.hpp"

#include <string>

namespace kalvino {

// A text of a vehicle report record in the print language.
inline const char* inLanguage(ReportLanguage language, const char* english, const char* afrikaans) {
    return language == ReportLanguage::Afrikaans ? afrikaans : english;
}

// A text in both print languages.
struct ReportWords {
    const char* english;
    const char* afrikaans;
};

// A column that words a yes-or-no of the car (records kept, fuel costs included) in the print
// language of the source.
template <typename Source>
ReportColumn<Source> wordedColumn(const char* field, bool (*yes)(const Source&), ReportWords whenYes,
                                  ReportWords whenNo) {
    return {field, FieldType::Text, [yes, whenYes, whenNo](const Source& s, std::size_t) {
                const ReportWords& w = yes(s) ? whenYes : whenNo;
                return FieldValue{std::string(inLanguage(s.language, w.english, w.afrikaans))};
            }};
}

} // namespace kalvino
