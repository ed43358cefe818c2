#pragma once

#include "cli/calculators.hpp"
#include "engine/model/calculator_model.hpp"

namespace kalvino::cli {

// Reads one input by its declared kind; a missing key keeps the opening default.
double readDeclared(RecordReader& r, const char* key, FieldKind kind, double opening);
// The settings a calculator owns, each overridable by its key.
Setup readSettings(RecordReader& r, Setup base, const std::vector<const SettingField*>& owned);

// A batch calculator built from a calculator's declaration: the same keys, defaults, checks,
// calculation and report as its window.
template <typename Inputs, typename Result>
Calculator modelCalculator(const CalculatorEntry& entry, const CalculatorModel<Inputs, Result>& model) {
    Calculator c;
    c.name = entry.cliName;
    for (const ResultField<Result>& f : model.results)
        c.resultKeys.emplace_back(f.key);
    c.report = entry.report.table ? &entry.report : nullptr;
    c.compute = [&model, prints = c.report != nullptr](RecordReader& r, const Setup& base) {
        const Setup setup = model.settings ? readSettings(r, base, *model.settings) : base;
        Inputs in = model.openingInputs();
        for (const InputField<Inputs>& f : model.inputs)
            f.set(in, readDeclared(r, f.key, f.kind, f.get(in)));
        const std::string employee = prints ? r.text("employee", "", 50) : std::string();
        r.finish();
        if (model.check)
            if (const Check refused = model.check(in))
                throw RecordError(refused->key + ": " + refused->message);
        const Result result = model.compute(in, setup);
        if (model.settle)
            model.settle(in, result);
        Outcome out;
        for (const ResultField<Result>& f : model.results)
            out.results[f.key] = f.get(result);
        if (prints)
            out.report = PrintedReport{employee, [&model, in, result, employee](ReportLanguage language) {
                                           return declaredReportRecord(model, in, result, employee, language);
                                       }};
        return out;
    };
    return c;
}

} // namespace kalvino::cli
