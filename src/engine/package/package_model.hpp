#pragma once

#include "engine/model/calculator_model.hpp"
#include "engine/package/salary_package.hpp"

#include <vector>

namespace kalvino {

// The four package windows and kalvino-calc's package calculator, declared once: every number the
// clerk types, every figure a calculation gives, the settings the windows own. The four other
// expense rows (a description, an amount and its cost to company each) are rows of their own.
struct PackageModel {
    std::vector<InputField<SalaryPackage>> inputs;
    std::vector<ResultField<PackageResult>> results;
    const std::vector<const SettingField*>* settings;
};

// The window of that direction and period: the main amount is the total package forward and the
// net salary required back, and the salary figure is the take-home forward and the gross back.
const PackageModel& packageModel(PackageDirection direction, PackagePeriod period);

// The declared input or figure of that key, or null.
const InputField<SalaryPackage>* findPackageInput(const PackageModel& model, std::string_view key);
const ResultField<PackageResult>* findPackageResult(const PackageModel& model, std::string_view key);

} // namespace kalvino
