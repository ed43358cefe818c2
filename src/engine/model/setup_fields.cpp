/*
 * Declares every Setup setting once, as a table row holding its names, its kind, its range and a
 * getter and setter. Lookups by stored name and the two panel lists of pointers into that table
 * are built from it. Each list is filled on its first call through findSetupField, which builds
 * the table on its own first call.
 */
#include "engine/model/setup_fields.hpp"

#include "engine/tax/entry.hpp"

namespace kalvino {

namespace {

// Each member pointer makes its own plain function with no captures, so read and write convert to
// the get and set function pointers of SettingField.
template <double Setup::*M> double read(const Setup& s) {
    return s.*M;
}
template <double Setup::*M> void write(Setup& s, double v) {
    s.*M = v;
}

} // namespace

const std::vector<SettingField>& setupFields() {
    using K = SettingKind;
    // Function-local static: built once, on the first call. It is never changed afterwards, so the
    // addresses handed out by findSetupField stay valid.
    static const std::vector<SettingField> fields{
        {"PensionCont", "pension", "numPenContPerc", nullptr, "Employee pension contribution", K::Percent, 0,
         100, false, read<&Setup::PensionCont>, write<&Setup::PensionCont>},
        {"EmployerPenCont", "employer_pension", "numPenPercentage", nullptr,
         "Employer's pension contribution", K::Percent, 0, 100, false, read<&Setup::EmployerPenCont>,
         write<&Setup::EmployerPenCont>},
        {"EmployeeUIF", "employee_uif", "numEmpEUIF", nullptr, "Employee UIF portion", K::Percent, 0, 100,
         false, read<&Setup::EmployeeUIF>, write<&Setup::EmployeeUIF>},
        {"EmployerUIF", "employer_uif", "numEmpRUIF", nullptr, "Employer UIF portion", K::Percent, 0, 100,
         false, read<&Setup::EmployerUIF>, write<&Setup::EmployerUIF>},
        {"SkillLevy", "skills_levy", "numSkillPercent", nullptr, "Skills levy", K::Percent, 0, 100, false,
         read<&Setup::SkillLevy>, write<&Setup::SkillLevy>},
        {"ProvCont", "provident", "numProvContPerc", nullptr, "Employee provident contribution", K::Percent,
         0, 100, true, read<&Setup::ProvCont>, write<&Setup::ProvCont>},
        {"EmployerProvCont", "employer_provident", "numCCProvContPerc", nullptr,
         "Employer's provident contribution", K::Percent, 0, 100, true, read<&Setup::EmployerProvCont>,
         write<&Setup::EmployerProvCont>},
        {"UIFLimit", "uif_limit", "numUIFLimit", nullptr, "UIF monthly limit", K::Amount, 0, kLargestAmount,
         true, read<&Setup::UIFLimit>, write<&Setup::UIFLimit>},
        {"TAIncRate8020", "ta_rate", "optTAIncRate80", "optTAIncRate20", "Travel allowance inclusion rate :",
         K::Rate8020, 0, 1, false, read<&Setup::TAIncRate8020>, write<&Setup::TAIncRate8020>},
        {"CompCarFBRate8020", "car_rate", "optCompCarFBRate80", "optCompCarFBRate20",
         "Company car fringe benefit rate ", K::Rate8020, 0, 1, false, read<&Setup::CompCarFBRate8020>,
         write<&Setup::CompCarFBRate8020>},
        {"CompCarMPYesNo", "maintenance_plan", "optCompCarMPYes", "optCompCarMPNo",
         "Company car has maintenance plan ", K::YesNo, 0, 1, false,
         [](const Setup& s) { return s.CompCarMPYesNo ? 1.0 : 0.0; },
         [](Setup& s, double v) { s.CompCarMPYesNo = v != 0.0; }},
    };
    return fields;
}

// Linear scan over the eleven rows that returns the first row whose stored name equals `stored`
// exactly. It returns nullptr when no row matches, and the panel lists below would then keep that
// null.
const SettingField* findSetupField(std::string_view stored) {
    for (const SettingField& f : setupFields())
        if (stored == f.stored)
            return &f;
    return nullptr;
}

const std::vector<const SettingField*>& periodSetupFields() {
    // The panel's order: the three percentages, the limit, then the rate.
    static const std::vector<const SettingField*> fields{
        findSetupField("EmployeeUIF"), findSetupField("EmployerUIF"), findSetupField("SkillLevy"),
        findSetupField("UIFLimit"), findSetupField("TAIncRate8020")};
    return fields;
}

// All eleven rows, each appearing once, in the panel's order rather than the table's. For example,
// UIFLimit comes before SkillLevy here.
const std::vector<const SettingField*>& packageSetupFields() {
    // The package panel's order.
    static const std::vector<const SettingField*> fields{
        findSetupField("PensionCont"),   findSetupField("EmployerPenCont"),
        findSetupField("EmployeeUIF"),   findSetupField("EmployerUIF"),
        findSetupField("UIFLimit"),      findSetupField("SkillLevy"),
        findSetupField("ProvCont"),      findSetupField("EmployerProvCont"),
        findSetupField("TAIncRate8020"), findSetupField("CompCarFBRate8020"),
        findSetupField("CompCarMPYesNo")};
    return fields;
}

} // namespace kalvino
