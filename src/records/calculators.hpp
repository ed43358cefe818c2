#pragma once

#include "engine/model/registry.hpp"
#include "engine/payroll/employer_return.hpp"
#include "engine/report/report_record.hpp"
#include "records/direct.hpp"
#include "records/record.hpp"

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace kalvino::records {

using Json = nlohmann::ordered_json;

// What a good record prints: the same record, in either language, as its window's report.
// A report whose table holds a row per item (the company car's vehicles) gives `rows` instead.
struct PrintedReport {
    std::string employee;
    std::function<ReportRecord(ReportLanguage)> record;
    std::function<std::vector<ReportRecord>(ReportLanguage)> rows = nullptr;

    std::vector<ReportRecord> rowsIn(ReportLanguage language) const {
        return rows ? rows(language) : std::vector<ReportRecord>{record(language)};
    }
    // The report of this record where the calculator's windows print different ones (forward
    // and back packages); null: the calculator's own.
    const ReportIndexEntry* report = nullptr;
    // The report file where the window chooses it by the inputs (the car allowance, by whether
    // accurate records were kept); null for the calculator's own in the language asked for.
    const char* reportFile = nullptr;
};

struct Outcome {
    Json results = Json::object(); // result keys in the calculator's order
    std::vector<std::string> warnings;
    std::optional<PrintedReport> report;  // for a calculator whose window prints
    std::optional<ReturnFigures> figures; // what the record adds to the employer's return
};

// One calculator of the batch program: reads its keys from a record, computes through the same
// engine function as its window, and names its result keys (the CSV columns).
struct Calculator {
    std::string name;
    std::vector<std::string> resultKeys;
    std::function<Outcome(RecordReader&, const Setup&)> compute;
    // The report a good record prints, as its window prints it; null when it prints none.
    const ReportIndexEntry* report = nullptr;
    // The calculator is also run straight from the values of its keys, without a record per
    // line; null where its keys are too many for the direct path.
    std::shared_ptr<const DirectPlan> direct;
    // The lines of the employer's return its records fill; empty for a calculator outside it.
    std::optional<ReturnColumns> employerReturn;
};

// Every batch calculator, in the registry's order (each built once, on first use).
const std::vector<Calculator>& calculators();
// Their names, without building any.
std::vector<std::string> calculatorNames();
const Calculator* findCalculator(const std::string& name);

} // namespace kalvino::records
