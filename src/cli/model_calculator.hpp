#pragma once

#include "cli/calculators.hpp"
#include "engine/model/calculator_model.hpp"

#include <cmath>
#include <memory>

namespace kalvino::cli {

// Reads one input by its declared kind; a missing key keeps the opening default.
double readDeclared(RecordReader& r, const char* key, FieldKind kind, double opening);
// The settings a calculator owns, each overridable by its key.
Setup readSettings(RecordReader& r, Setup base, const std::vector<const SettingField*>& owned);

// How the batch path reads a declared input of this kind straight from a line.
DirectKind directKind(FieldKind kind);

// The declared calculation straight from the values of its keys: the settings the calculator
// owns, its inputs and the employee's name when it prints, in the order a record is read.
template <typename Inputs, typename Result>
std::shared_ptr<const DirectPlan> directPlan(const CalculatorModel<Inputs, Result>& model, bool prints) {
    auto plan = std::make_shared<DirectPlan>();
    const std::size_t settings = model.settings ? model.settings->size() : 0;
    if (model.settings)
        for (const SettingField* f : *model.settings)
            plan->keys.push_back(
                {f->key, f->kind == SettingKind::YesNo ? DirectKind::YesNo : DirectKind::Number});
    for (const InputField<Inputs>& f : model.inputs)
        plan->keys.push_back({f.key, directKind(f.kind)});
    if (prints)
        plan->keys.push_back({"employee", DirectKind::Text, 50});
    if (plan->keys.size() > kMaxDirectKeys)
        return nullptr;
    plan->index();
    plan->resultCount = model.results.size();
    plan->compute = [&model, settings](const DirectValues& v, const Setup& base, double* results) {
        Setup setup = base;
        for (std::size_t k = 0; k < settings; ++k) {
            const SettingField* f = (*model.settings)[k];
            double value = f->get(setup);
            if (v.has(k))
                value = v.value[k];
            else if (f->kind == SettingKind::YesNo)
                value = value != 0.0 ? 1.0 : 0.0;
            if (!f->accepts(value))
                return false;
            f->set(setup, value);
        }
        Inputs in = model.openingInputs();
        for (std::size_t j = 0; j < model.inputs.size(); ++j) {
            const InputField<Inputs>& f = model.inputs[j];
            const DirectKind kind = directKind(f.kind);
            double value = f.get(in);
            if (v.has(settings + j))
                value = v.value[settings + j];
            else if (kind == DirectKind::Count || kind == DirectKind::Flag || kind == DirectKind::Date)
                value = static_cast<int>(value); // as an opening whole number
            if (!settleDirect(kind, value))
                return false;
            f.set(in, value);
        }
        if (model.check && model.check(in))
            return false;
        const Result result = model.compute(in, setup);
        for (std::size_t r = 0; r < model.results.size(); ++r) {
            const double figure = model.results[r].get(result);
            if (!std::isfinite(figure))
                return false;
            results[r] = figure == 0.0 ? 0.0 : figure; // never a negative zero
        }
        return true;
    };
    return plan;
}

// A batch calculator built from a calculator's declaration: the same keys, defaults, checks,
// calculation and report as its window.
template <typename Inputs, typename Result>
Calculator modelCalculator(const CalculatorEntry& entry, const CalculatorModel<Inputs, Result>& model) {
    Calculator c;
    c.name = entry.cliName;
    for (const ResultField<Result>& f : model.results)
        c.resultKeys.emplace_back(f.key);
    c.report = entry.report.table ? &entry.report : nullptr;
    c.direct = directPlan(model, c.report != nullptr);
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
