#pragma once

namespace kalvino {

// The one row of the Setup table: the rates and limits a user may change. Field names are
// those of the stored table. Percentages are percent figures (1 means 1 %).
struct Setup {
    double PensionCont = 7.5;
    double EmployerPenCont = 10.0;
    double EmployeeUIF = 1.0;
    double EmployerUIF = 1.0;
    double SkillLevy = 1.0;
    double ProvCont = 0.0;
    double EmployerProvCont = 0.0;
    double UIFLimit = 12478.0;
    double TAIncRate8020 = 0.8;
    double CompCarFBRate8020 = 0.8;
    bool CompCarMPYesNo = false;

    bool operator==(const Setup&) const = default;
};

} // namespace kalvino
