#include "records/package_calculator.hpp"

#include "engine/package/package_model.hpp"
#include "engine/package/package_report.hpp"
#include "records/model_calculator.hpp"

#include <algorithm>
#include <cmath>

namespace kalvino::records {

namespace {

std::string required(RecordReader& r, const std::string& key, const std::string& first,
                     const std::string& second) {
    if (!r.has(key))
        throw RecordError(key + ": required, \"" + first + "\" or \"" + second + "\"");
    return r.choice(key, {first, second}, first);
}

// The package window a record stands for, by the keys that pick it.
const CalculatorEntry& windowOf(const std::string& direction, const std::string& period) {
    for (const CalculatorEntry& e : calculatorRegistry())
        if (e.cliName && std::string_view(e.cliName) == "package" &&
            e.cliChoice == std::vector<std::pair<std::string_view, std::string_view>>{
                               {"direction", direction}, {"period", period}})
            return e;
    throw RecordError("no package window for direction " + direction + " and period " + period);
}

Outcome computePackage(RecordReader& r, const Setup& base) {
    const std::string direction = required(r, "direction", "forward", "back");
    const std::string period = required(r, "period", "monthly", "annual");
    const PackageDirection d = direction == "forward" ? PackageDirection::Forward : PackageDirection::Back;
    const PackagePeriod p = period == "monthly" ? PackagePeriod::Monthly : PackagePeriod::Annual;
    const PackageModel& model = packageModel(d, p);
    const CalculatorEntry& window = windowOf(direction, period);

    SalaryPackage in;
    const Setup setup = readPackageInputs(r, model, base, in);
    const std::string employee = r.text("employee", "", 50);
    r.finish();

    const PackageOutcome outcome = CalculatePackage(d, in, p, setup);
    if (outcome.refusal)
        throw RecordError(outcome.refusal->key + ": " + outcome.refusal->message);
    Outcome out;
    for (const ResultField<PackageResult>& f : model.results) {
        const double value = f.get(outcome.result);
        if (!std::isfinite(value))
            throw RecordError(std::string(f.key) + ": the amounts are too large to compute it");
        // A negative zero is written as 0.
        out.results[f.key] = value == 0 ? 0.0 : value;
    }
    out.results["no_result"] = outcome.result.noResult;
    out.warnings = outcome.warnings;
    // The report shows the package as the calculation leaves it, as the window prints it.
    out.report =
        PrintedReport{employee,
                      [d, p, record = outcome.next, result = outcome.result, employee](ReportLanguage) {
                          return salPackageReportRecord(d, p, record, result, employee);
                      },
                      nullptr, &window.report};
    return out;
}

} // namespace

Setup readPackageInputs(RecordReader& r, const PackageModel& model, const Setup& base, SalaryPackage& in) {
    const Setup setup = readSettings(r, base, *model.settings);
    for (const InputField<SalaryPackage>& f : model.inputs)
        f.set(in, readDeclared(r, f.key, f.kind, f.get(in)));
    // The four other-expense rows. Each row's cost-to-company amount is its amount, as the window
    // copies it while the amount is typed, unless the record gives its own.
    const std::vector<double> amounts = r.numbers("other_expenses", in.otherExpenses.size());
    const std::vector<double> costs = r.numbers("other_expenses_cc", in.otherExpenses.size());
    for (std::size_t i = 0; i < in.otherExpenses.size(); ++i) {
        OtherExpense& row = in.otherExpenses[i];
        row.amount = i < amounts.size() ? amounts[i] : 0.0;
        row.costToCompany = i < costs.size() ? costs[i] : row.amount;
    }
    return setup;
}

Calculator packageCalculator(const CalculatorEntry& entry) {
    Calculator c;
    c.name = entry.cliName;
    // The columns of both directions, each direction's own beside the other's (take_home,
    // gross_salary): a record leaves those of the other direction empty.
    std::vector<std::string>& keys = c.resultKeys;
    for (const ResultField<PackageResult>& f :
         packageModel(PackageDirection::Forward, PackagePeriod::Monthly).results)
        keys.emplace_back(f.key);
    const PackageModel& back = packageModel(PackageDirection::Back, PackagePeriod::Monthly);
    std::size_t at = 0;
    for (const ResultField<PackageResult>& f : back.results) {
        auto found = std::find(keys.begin(), keys.end(), f.key);
        if (found == keys.end()) {
            while (at < keys.size() && !findPackageResult(back, keys[at]))
                ++at;
            found = keys.insert(keys.begin() + static_cast<std::ptrdiff_t>(at), f.key);
        }
        at = static_cast<std::size_t>(found - keys.begin()) + 1;
    }
    keys.emplace_back("no_result");
    c.report = &entry.report;
    c.compute = computePackage;
    return c;
}

} // namespace kalvino::records
