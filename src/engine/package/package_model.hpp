#pragma once

#include "engine/model/calculator_model.hpp"
#include "engine/model/report_columns.hpp"
#include "engine/package/package_split.hpp"
#include "engine/package/salary_package.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace kalvino {

// A row of a package window's form: a declared input or figure in the employee's column and,
// beside it, one in the cost-to-company column, each by its key.
struct PackageRow {
    const char* employee;                // null: the row has only a cost-to-company amount
    const char* costToCompany = nullptr; // the key of a declared input or figure
    // A copy of the employee's input in the cost-to-company column, as it is typed: its control.
    const char* mirror = nullptr;
    bool rand = true;              // an "R" before the employee's amount
    const char* caption = nullptr; // where the row's caption is not the declared label
    const char* note = nullptr;    // beside the employee's field
    const char* beside = nullptr;  // the key of a choice shown beside the employee's field
};

// The form's rows with a row of its own for every declared input no row names, placed after
// the row of the input declared before it: a field added to the package needs no row written.
std::vector<PackageRow> completeRows(std::vector<PackageRow> rows,
                                     const std::vector<InputField<SalaryPackage>>& inputs);

// What a package's report record is written from: the package as the calculation left it,
// its figures and the taxpayer's name typed in the print panel.
struct PackageReportSource {
    PackageDirection direction;
    PackagePeriod period;
    const SalaryPackage& record;
    const PackageResult& result;
    const std::string& taxpayer;
    PackageSplit split; // the bars
};

// The four package windows and kalvino-calc's package calculator, declared once: every number the
// clerk types, the four other-expense rows (the declaration's list), every figure a calculation
// gives, the settings the windows own, the choice keys that pick a window in a record, the
// calculation of the window's direction and period, the printed record and the form's rows.
struct PackageModel : CalculatorModel<SalaryPackage, PackageResult> {
    PackageDirection direction;
    PackagePeriod period;
    std::vector<PackageRow> rows;
    // The rows after the other expenses (the salary figure, the total cost), and the figure the
    // once-off note below them shows.
    std::vector<PackageRow> closingRows;
    const char* onceOff = nullptr;

    // The calculation of the window's direction and period.
    PackageOutcome calculate(const SalaryPackage& in, const Setup& setup) const {
        return CalculatePackage(direction, in, period, setup);
    }
};

// The keys that pick a package window in a record, in the order they are read.
const std::vector<ChoiceKey>& packageChoiceKeys();

// The window of that direction and period: the main amount is the total package forward and the
// net salary required back, and the salary figure is the take-home forward and the gross back.
const PackageModel& packageModel(PackageDirection direction, PackagePeriod period);

// The declared input or figure of that key, or null.
const InputField<SalaryPackage>* findPackageInput(const PackageModel& model, std::string_view key);
const ResultField<PackageResult>* findPackageResult(const PackageModel& model, std::string_view key);

// The SalPackage record and its report-feed table's columns.
const ReportDeclaration<PackageReportSource>& packageReport();

} // namespace kalvino
