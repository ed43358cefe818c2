#pragma once

#include "engine/settings/setup.hpp"

#include <string_view>
#include <vector>

namespace kalvino {

// How a setting is entered: a percentage, a rand amount, a choice of 80 % or 20 %, or yes/no.
enum class SettingKind { Percent, Amount, Rate8020, YesNo };

// One field of the Setup row, declared once: the store reads and writes it by its stored name,
// kalvino-calc overrides it by its key, and the setup panels show it under its control's name.
struct SettingField {
    const char* stored;      // field of the Setup table, "EmployeeUIF"
    const char* key;         // kalvino-calc's key, "employee_uif"
    const char* objectName;  // the setup panel's control ("numEmpEUIF"), or the first option button
    const char* otherOption; // the second option button of a Rate8020 or YesNo setting, else null
    const char* label;
    SettingKind kind;
    double minimum;
    double maximum;
    // A few are saved from the field's text at the moment of saving rather than from the working
    // copy (the panels rewrite the others' text on leaving them).
    bool savedFromText;
    double (*get)(const Setup&);
    void (*set)(Setup&, double);

    double factoryValue() const { return get(Setup{}); }
    // A value the field can hold: finite and within its range (a negative rate or a limit of
    // 1e308 would only make figures nobody can use).
    bool accepts(double value) const { return value >= minimum && value <= maximum; }
    // The decimals a typed figure may carry: the stored rates keep a third (7.125 %).
    int entryPlaces() const { return kind == SettingKind::Percent ? 3 : 2; }
};

// The eleven fields in the order of the Setup table.
const std::vector<SettingField>& setupFields();
const SettingField* findSetupField(std::string_view stored);

// The five a period calculator reads and saves; the package calculators own all eleven.
const std::vector<const SettingField*>& periodSetupFields();
const std::vector<const SettingField*>& packageSetupFields();

} // namespace kalvino
