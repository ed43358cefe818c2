#pragma once

#include "engine/settings/setup.hpp"

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace kalvino {

struct SettingField;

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
    // Writes the fields a calculator owns; the others keep what the row holds.
    void save(const Setup& setup, const std::vector<const SettingField*>& owned) const;
    // The period calculators own five fields: EmployeeUIF, EmployerUIF, SkillLevy, UIFLimit and
    // TAIncRate8020. The other six keep what the row holds.
    void savePeriod(const Setup& setup) const;
    // The package calculators own all eleven.
    void saveAll(const Setup& setup) const;

private:
    std::filesystem::path file_;
};

} // namespace kalvino
