#pragma once

#include "engine/model/calculator_model.hpp"
#include "records/calculators.hpp"

#include <bit>
#include <cmath>
#include <cstdint>
#include <memory>

namespace kalvino::records {

// Reads one input by its declared kind; a missing key keeps the opening default.
double readDeclared(RecordReader& r, const char* key, FieldKind kind, double opening);
// A Pair input by the word of the box it names; a missing key keeps the opening choice.
double readPair(RecordReader& r, const char* key, const PairChoice& pair, double opening);
template <typename Inputs> double readInput(RecordReader& r, const InputField<Inputs>& f, double opening) {
    return f.pair ? readPair(r, f.key, *f.pair, opening) : readDeclared(r, f.key, f.kind, opening);
}
// The settings a calculator owns, each overridable by its key.
Setup readSettings(RecordReader& r, Setup base, const std::vector<const SettingField*>& owned);

// How the batch path reads a declared input of this kind straight from a line.
DirectKind directKind(FieldKind kind);

// The declared calculation straight from the values of a record's keys. The settings and the
// opening inputs are settled once a run: a record changes only the keys it gives.
template <typename Inputs, typename Result> class DeclaredRun final : public DirectRun {
public:
    DeclaredRun(const CalculatorModel<Inputs, Result>& model, const Setup& base)
        : model_(model), settings_(model.settings ? model.settings->size() : 0), setup_(base),
          opening_(model.openingInputs()) {
        for (std::size_t k = 0; k < settings_; ++k) {
            const SettingField* f = (*model.settings)[k];
            double value = f->get(setup_);
            if (f->kind == SettingKind::YesNo)
                value = value != 0.0 ? 1.0 : 0.0;
            if (f->accepts(value))
                f->set(setup_, value);
            else
                refusedUnlessGiven_ |= std::uint64_t{1} << k;
        }
        for (std::size_t j = 0; j < model.inputs.size(); ++j) {
            const InputField<Inputs>& f = model.inputs[j];
            kinds_.push_back(directKind(f.kind));
            double value = f.get(opening_);
            if (kinds_[j] == DirectKind::Count || kinds_[j] == DirectKind::Flag ||
                kinds_[j] == DirectKind::Date)
                value = static_cast<int>(value); // as an opening whole number
            if (settleDirect(kinds_[j], value))
                f.set(opening_, value);
            else
                refusedUnlessGiven_ |= std::uint64_t{1} << (settings_ + j);
        }
    }

    bool compute(const DirectValues& v, double* results) override {
        if (refusedUnlessGiven_ & ~v.given)
            return false;
        Setup setup = setup_;
        Inputs in = opening_;
        for (std::uint64_t given = v.given; given; given &= given - 1) {
            const auto k = static_cast<std::size_t>(std::countr_zero(given));
            double value = v.value[k];
            if (k < settings_) {
                const SettingField* f = (*model_.settings)[k];
                if (!f->accepts(value))
                    return false;
                f->set(setup, value);
            } else if (const std::size_t j = k - settings_; j < model_.inputs.size()) {
                if (!settleDirect(kinds_[j], value))
                    return false;
                model_.inputs[j].set(in, value);
            }
        }
        if (model_.check && model_.check(in))
            return false;
        const Result result = model_.compute(in, setup);
        for (std::size_t r = 0; r < model_.results.size(); ++r) {
            const double figure = model_.results[r].get(result);
            if (!std::isfinite(figure))
                return false;
            results[r] = figure == 0.0 ? 0.0 : figure; // never a negative zero
        }
        return true;
    }

private:
    const CalculatorModel<Inputs, Result>& model_;
    std::size_t settings_;
    Setup setup_;
    Inputs opening_;
    std::vector<DirectKind> kinds_;
    std::uint64_t refusedUnlessGiven_ = 0; // keys whose opening value the calculator refuses
};

// The batch path's plan of a declared calculator: the settings it owns, its inputs and the
// employee's name when it prints, in the order a record is read.
template <typename Inputs, typename Result>
std::shared_ptr<const DirectPlan> directPlan(const CalculatorModel<Inputs, Result>& model, bool prints) {
    auto plan = std::make_shared<DirectPlan>();
    if (model.settings)
        for (const SettingField* f : *model.settings)
            plan->keys.push_back(
                {f->key, f->kind == SettingKind::YesNo ? DirectKind::YesNo : DirectKind::Number});
    for (const InputField<Inputs>& f : model.inputs) {
        plan->keys.push_back({f.key, directKind(f.kind)});
        if (f.pair)
            plan->keys.back().words = {f.pair->firstWord, f.pair->secondWord};
    }
    if (prints)
        plan->keys.push_back({"employee", DirectKind::Text, 50});
    if (plan->keys.size() > kMaxDirectKeys)
        return nullptr;
    plan->index();
    plan->resultCount = model.results.size();
    plan->start = [&model](const Setup& settings) -> std::unique_ptr<DirectRun> {
        return std::make_unique<DeclaredRun<Inputs, Result>>(model, settings);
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
            f.set(in, readInput(r, f, f.get(in)));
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
                                           return declaredReportRecord(
                                               model, in, result, employee,
                                               model.englishOnly ? ReportLanguage::English : language);
                                       }};
        return out;
    };
    return c;
}

} // namespace kalvino::records
