#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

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

// A store file that exists but cannot be used; the message names the file and the reason.
class StoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Settings.db in the data directory. Opened per operation, never held open. A missing file is
// created with the factory row; an existing file that cannot be read is reported, never replaced.
class SettingsStore {
public:
    explicit SettingsStore(std::filesystem::path file);

    const std::filesystem::path& file() const { return file_; }

    Setup load() const;
    // The period calculators own five fields: EmployeeUIF, EmployerUIF, SkillLevy, UIFLimit and
    // TAIncRate8020. The other six keep what the row holds.
    void savePeriod(const Setup& setup) const;
    // The package calculators own all eleven.
    void saveAll(const Setup& setup) const;

private:
    std::filesystem::path file_;
};

} // namespace kalvino
