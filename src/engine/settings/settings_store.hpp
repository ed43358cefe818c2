#pragma once

#include "engine/settings/setup.hpp"

#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace kalvino {

struct SettingField;

// A store file that exists but cannot be used; the message names the file and the reason.
class StoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Settings.db in the data directory. Opened per operation, never held open. A missing file is
// created whole with the factory row, and so is a file of 0 bytes (its making was cut off); any
// other file that cannot be read is reported, never replaced.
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

    // What the clerk should be told of the last operation though it succeeded (a file that held
    // nothing was made anew), once; empty when there is nothing to tell.
    std::string takeNotice() const { return std::exchange(notice_, std::string()); }

    // The running program has one set of settings: whatever computes with them hears of every
    // save made through this store (or a copy of it), with the whole row as it now stands, so
    // no window goes on computing with rates another window has replaced. Returns the id that
    // stopListening takes.
    using Listener = std::function<void(const Setup& saved)>;
    int listen(Listener listener) const;
    void stopListening(int id) const;

private:
    struct Listeners {
        int next = 0;
        std::vector<std::pair<int, Listener>> all;
    };
    std::filesystem::path file_;
    mutable std::string notice_;
    std::shared_ptr<Listeners> listeners_ = std::make_shared<Listeners>();
};

} // namespace kalvino
