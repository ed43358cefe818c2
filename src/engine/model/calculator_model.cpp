/*
 * Decides how each field kind takes a typed figure, and writes captions, figures and the
 * employee's name into report records in the chosen language for the header's record builders.
 */
#include "engine/model/calculator_model.hpp"

#include "engine/tax/daydate.hpp"

#include <cstdint>

namespace kalvino {

// Decimal and Age take fractions, the whole-number kinds do not; Date, Text, YesNo and Pair get no
// format, so nothing is refused for them.
std::optional<EntryFormat> entryFormat(FieldKind kind, double minimum, double maximum) {
    switch (kind) {
    case FieldKind::Decimal:
    case FieldKind::Age:
        return EntryFormat{true, minimum, maximum};
    case FieldKind::Whole:
    case FieldKind::Count:
    case FieldKind::Flag:
    case FieldKind::Distance:
    case FieldKind::Whole32:
        return EntryFormat{false, minimum, maximum};
    default:
        return std::nullopt;
    }
}

} // namespace kalvino

namespace kalvino::detail {

void writeCaption(ReportRecord& record, const ReportCaption& caption, ReportLanguage language) {
    if (caption.field)
        record.text(caption.field,
                    language == ReportLanguage::Afrikaans ? caption.afrikaans : caption.english);
}

void writeFigure(ReportRecord& record, const char* field, FieldKind kind, double value) {
    // An age is cut toward zero (41.9 writes 41), a count is written as text, and any other kind
    // falls through to a plain number.
    switch (kind) {
    case FieldKind::Age:
        record.int16(field, static_cast<std::int16_t>(value));
        break;
    case FieldKind::Count:
        record.text(field, std::to_string(static_cast<int>(value)));
        break;
    case FieldKind::Date:
        record.text(field, formatDayDate(static_cast<DayDate>(value)));
        break;
    default:
        record.number(field, value);
    }
}

void writeEmployee(ReportRecord& record, const ReportCaption& field, const std::string& employee,
                   ReportLanguage language) {
    if (field.field)
        record.text(field.field,
                    (language == ReportLanguage::Afrikaans ? field.afrikaans : field.english) + employee);
}

} // namespace kalvino::detail
