#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace kalvino {

// The three kinds of value a report-feed field holds. The order matches FieldValue's.
enum class FieldType { Text, Int16, Double };

using FieldValue = std::variant<std::string, std::int16_t, double>;

inline FieldType typeOf(const FieldValue& value) {
    return static_cast<FieldType>(value.index());
}

struct ReportField {
    std::string name;
    FieldValue value;
    bool operator==(const ReportField&) const = default;
};

// One record of a report: its fields in the order the calculator writes them.
struct ReportRecord {
    std::vector<ReportField> fields;

    void text(std::string name, std::string value) { fields.push_back({std::move(name), std::move(value)}); }
    void int16(std::string name, std::int16_t value) { fields.push_back({std::move(name), value}); }
    void number(std::string name, double value) { fields.push_back({std::move(name), value}); }

    const FieldValue* find(std::string_view name) const {
        for (const ReportField& f : fields)
            if (f.name == name)
                return &f.value;
        return nullptr;
    }
    bool operator==(const ReportRecord&) const = default;
};

// The language of a report's captions: the print language 0 English, 1 Afrikaans.
enum class ReportLanguage : std::int16_t { English = 0, Afrikaans = 1 };

inline ReportLanguage reportLanguage(std::int16_t printLanguage) {
    return printLanguage == 1 ? ReportLanguage::Afrikaans : ReportLanguage::English;
}

} // namespace kalvino
