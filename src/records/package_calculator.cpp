#include "records/package_calculator.hpp"

#include "engine/package/package_model.hpp"
#include "engine/package/package_report.hpp"
#include "records/model_calculator.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kalvino::records {

namespace {

// The package window a record's choices stand for: its registry entry and its declaration.
struct PackageWindowOf {
    const CalculatorEntry* entry;
    const PackageModel* model;
};

PackageWindowOf windowOf(const std::vector<std::string>& chosen) {
    const std::vector<ChoiceKey>& keys = packageChoiceKeys();
    for (const CalculatorEntry& e : calculatorRegistry()) {
        if (!e.cliName || std::string_view(e.cliName) != "package" || e.cliChoice.size() != keys.size())
            continue;
        bool same = true;
        for (std::size_t k = 0; k < keys.size(); ++k)
            same = same && e.cliChoice[k].first == keys[k].key && e.cliChoice[k].second == chosen[k];
        if (!same)
            continue;
        // The first value of each choice is the forward direction and the monthly period.
        const PackageDirection d =
            chosen[0] == keys[0].values[0] ? PackageDirection::Forward : PackageDirection::Back;
        const PackagePeriod p =
            chosen[1] == keys[1].values[0] ? PackagePeriod::Monthly : PackagePeriod::Annual;
        return {&e, &packageModel(d, p)};
    }
    throw RecordError("no package window for " + std::string(keys[0].key) + " " + chosen[0] + " and " +
                      keys[1].key + " " + chosen[1]);
}

Outcome computePackage(RecordReader& r, const Setup& base) {
    const PackageWindowOf window = windowOf(readChoices(r, packageChoiceKeys()));
    const PackageModel& model = *window.model;
    SalaryPackage in;
    const Setup setup = readPackageInputs(r, model, base, in);
    const std::string employee = r.text("employee", "", 50);
    r.finish();

    const PackageOutcome outcome = model.calculate(in, setup);
    if (outcome.refusal)
        throw RecordError(outcome.refusal->key + ": " + outcome.refusal->message);
    Outcome out;
    for (const ResultField<PackageResult>& f : model.results) {
        const double value = f.get(outcome.result);
        if (!std::isfinite(value))
            throw RecordError(f.key + (": " + tooLarge(f.key).message));
        // A negative zero is written as 0.
        out.results[f.key] = value == 0 ? 0.0 : value;
    }
    out.results["no_result"] = outcome.result.noResult;
    out.warnings = outcome.warnings;
    // The report shows the package as the calculation leaves it, as the window prints it.
    out.report = PrintedReport{
        employee,
        [d = model.direction, p = model.period, record = outcome.next, result = outcome.result,
         employee](ReportLanguage) { return salPackageReportRecord(d, p, record, result, employee); },
        nullptr, &window.entry->report};
    return out;
}

// The package straight from the values of a record's keys: the choices first, then the
// settings, the declared inputs and the employee's name. A record with other expenses, a
// warning, a refusal or a figure too large goes to the full reader.
class PackageRun final : public DirectRun {
public:
    PackageRun(const std::vector<std::string>& resultKeys, const Setup& base)
        : inputs_(packageModel(PackageDirection::Forward, PackagePeriod::Monthly).settings,
                  packageModel(PackageDirection::Forward, PackagePeriod::Monthly).inputs, base,
                  SalaryPackage{}, packageChoiceKeys().size()) {
        // Where each window's figures go among the columns of both directions.
        for (std::size_t m = 0; m < 4; ++m) {
            const PackageModel& model = modelOf(m);
            for (const std::string& key : resultKeys) {
                const ResultField<PackageResult>* f = findPackageResult(model, key);
                columns_[m].push_back(f ? static_cast<int>(f - model.results.data()) : -1);
            }
        }
    }

    bool compute(const DirectValues& v, double* results) override {
        if (!v.has(0) || !v.has(1))
            return false;
        const PackageModel& model = modelOf(static_cast<std::size_t>(v.value[0] * 2 + v.value[1]));
        Setup setup;
        SalaryPackage in;
        if (!inputs_.read(v, setup, in) || (model.check && model.check(in)))
            return false;
        const PackageOutcome outcome = model.calculate(in, setup);
        if (outcome.refusal || !outcome.warnings.empty())
            return false;
        const std::vector<int>& columns = columns_[static_cast<std::size_t>(v.value[0] * 2 + v.value[1])];
        for (std::size_t c = 0; c < columns.size(); ++c) {
            if (columns[c] < 0) {
                results[c] = c + 1 == columns.size() ? (outcome.result.noResult ? 1.0 : 0.0)
                                                     : std::numeric_limits<double>::quiet_NaN();
                continue;
            }
            const double figure = model.results[static_cast<std::size_t>(columns[c])].get(outcome.result);
            if (!std::isfinite(figure))
                return false;
            results[c] = figure == 0.0 ? 0.0 : figure; // never a negative zero
        }
        return true;
    }

private:
    // The window of the choices' places: direction, then period.
    static const PackageModel& modelOf(std::size_t m) {
        return packageModel(m < 2 ? PackageDirection::Forward : PackageDirection::Back,
                            m % 2 == 0 ? PackagePeriod::Monthly : PackagePeriod::Annual);
    }

    DirectInputs<SalaryPackage> inputs_;
    std::array<std::vector<int>, 4> columns_;
};

std::shared_ptr<const DirectPlan> packagePlan(const std::vector<std::string>& resultKeys) {
    auto plan = std::make_shared<DirectPlan>();
    for (const ChoiceKey& k : packageChoiceKeys())
        plan->keys.push_back({k.key, DirectKind::Choice, 0, {k.values.begin(), k.values.end()}});
    // The four windows read the same keys.
    const PackageModel& model = packageModel(PackageDirection::Forward, PackagePeriod::Monthly);
    addDirectKeys(*plan, model.settings, model.inputs);
    plan->keys.push_back({"employee", DirectKind::Text, 50});
    plan->index();
    plan->resultCount = resultKeys.size();
    plan->booleanResults = std::uint64_t{1} << (resultKeys.size() - 1); // no_result
    plan->start = [resultKeys](const Setup& settings) -> std::unique_ptr<DirectRun> {
        return std::make_unique<PackageRun>(resultKeys, settings);
    };
    return plan;
}

} // namespace

Setup readPackageInputs(RecordReader& r, const PackageModel& model, const Setup& base, SalaryPackage& in) {
    const Setup setup = readSettings(r, base, *model.settings);
    for (const InputField<SalaryPackage>& f : model.inputs)
        f.set(in, readInput(r, f, f.get(in)));
    readList(r, model.otherExpenses, in);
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
    c.direct = packagePlan(keys);
    c.compute = computePackage;
    return c;
}

} // namespace kalvino::records
