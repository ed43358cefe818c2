#pragma once

#include "engine/model/calculator_model.hpp"
#include "records/calculators.hpp"

#include <bit>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kalvino::records {

// Reads one input by its declared kind, as it stands (an age not yet rounded to whole years); a
// missing key keeps the opening default.
double readDeclared(RecordReader& r, const char* key, FieldKind kind, double opening);
// A Pair input by the word of the box it names; a missing key keeps the opening choice.
double readPair(RecordReader& r, const char* key, const PairChoice& pair, double opening);
// An input held to its declared range and kind, as the window holds what is typed: a value
// outside is refused with the window's words. An age is then taken in whole years.
double acceptedValue(RecordReader& r, const char* key, FieldKind kind, const std::string& refused,
                     double value);
template <typename Inputs> double readInput(RecordReader& r, const InputField<Inputs>& f, double opening) {
    if (f.pair)
        return readPair(r, f.key, *f.pair, opening);
    const double value = readDeclared(r, f.key, f.kind, opening);
    return acceptedValue(r, f.key, f.kind, refusedInput(f, value), value);
}
// Reads every declared input a record gives over `in`; a missing key keeps its value there.
template <typename Inputs>
void readInputs(RecordReader& r, const std::vector<InputField<Inputs>>& inputs, Inputs& in) {
    for (const InputField<Inputs>& f : inputs)
        if (f.setText)
            f.setText(in, r.text(f.key, f.getText(in), f.maxLength));
        else
            f.set(in, readInput(r, f, f.get(in)));
}
// A record's inputs over the opening ones.
template <typename Inputs, typename Result>
Inputs readOpeningInputs(RecordReader& r, const CalculatorModel<Inputs, Result>& model) {
    Inputs in = model.openingInputs();
    readInputs(r, model.inputs, in);
    return in;
}
// The same, refused with the calculator's own message where its check refuses them (a saved
// calculation opened in a window that keeps its inputs beyond itself).
// The elements of a declared list: each of `list.key`, which leaves no element keys beside it,
// or, without that key, the one element the record's own keys give; `listed` tells which. Each
// element is read by `readOne` under its own names.
template <typename Inputs, typename Result, typename ReadOne>
std::vector<Inputs> readRecordList(RecordReader& r, const RecordListField<Inputs, Result>& list, bool& listed,
                                   ReadOne readOne) {
    std::vector<Inputs> elements;
    std::optional<std::vector<RecordReader>> given = r.records(list.key);
    listed = given.has_value();
    if (!given) {
        elements.push_back(readOne(r));
        return elements;
    }
    r.finish();
    if (given->size() > list.maximum)
        throw RecordError(std::string(list.key) + ": at most " + std::to_string(list.maximum) + " " +
                          list.key + ", got " + std::to_string(given->size()));
    for (RecordReader& element : *given)
        elements.push_back(readOne(element));
    return elements;
}

template <typename Inputs, typename Result>
Inputs readDeclaredInputs(RecordReader& r, const CalculatorModel<Inputs, Result>& model) {
    const Inputs in = readOpeningInputs(r, model);
    if (model.check)
        if (const Check refused = model.check(in))
            throw RecordError(r.name(refused->key) + ": " + refused->message);
    return in;
}
// The settings a calculator owns, each overridable by its key.
Setup readSettings(RecordReader& r, Setup base, const std::vector<const SettingField*>& owned);

// The rows of a declared list, each of its fields given as one array of up to the list's rows;
// a row a field's array leaves out takes the field it follows, else 0.
template <typename Inputs> void readList(RecordReader& r, const ListField<Inputs>& list, Inputs& in) {
    for (const ListItemField<Inputs>& f : list.fields) {
        if (!f.key || !f.set)
            continue;
        const std::vector<double> values = r.numbers(f.key, list.rows);
        const std::optional<EntryFormat> format = entryFormat(f.kind, f.minimum, f.maximum);
        for (std::size_t row = 0; format && row < values.size(); ++row)
            if (const std::string refused = refusedValue(*format, values[row]); !refused.empty())
                throw RecordError(r.name(f.key) + "[" + std::to_string(row) + "]: " + refused);
        const ListItemField<Inputs>* followed = f.follows ? list.field(f.follows) : nullptr;
        for (std::size_t row = 0; row < list.rows; ++row)
            f.set(in, row, row < values.size() ? values[row] : followed ? followed->get(in, row) : 0.0);
    }
}

// The value of each key that picks a window, in order; each is required.
std::vector<std::string> readChoices(RecordReader& r, const std::vector<ChoiceKey>& keys);

// How the batch path reads a declared input of this kind straight from a line.
DirectKind directKind(FieldKind kind);

// The settings a calculator owns and its declared inputs as the batch path reads them straight
// from a line, their keys from `first` on in the plan: each record starts from the settings and
// opening inputs settled once a run, and changes only the keys it gives.
template <typename Inputs> class DirectInputs {
public:
    DirectInputs(const std::vector<const SettingField*>* settings,
                 const std::vector<InputField<Inputs>>& inputs, const Setup& base, Inputs opening,
                 std::size_t first = 0)
        : settings_(settings), inputs_(inputs), first_(first), count_(settings ? settings->size() : 0),
          setup_(base), opening_(std::move(opening)) {
        for (std::size_t k = 0; k < count_; ++k) {
            const SettingField* f = (*settings)[k];
            double value = f->get(setup_);
            if (f->kind == SettingKind::YesNo)
                value = value != 0.0 ? 1.0 : 0.0;
            if (f->accepts(value))
                f->set(setup_, value);
            else
                refusedUnlessGiven_ |= std::uint64_t{1} << (first_ + k);
        }
        for (std::size_t j = 0; j < inputs.size(); ++j) {
            const InputField<Inputs>& f = inputs[j];
            kinds_.push_back(directKind(f.kind));
            formats_.push_back(entryFormat(f.kind, f.minimum, f.maximum));
            if (!f.get)
                continue; // a text, which no figure depends on
            double value = f.get(opening_);
            if (kinds_[j] == DirectKind::Count || kinds_[j] == DirectKind::Flag ||
                kinds_[j] == DirectKind::Date)
                value = static_cast<int>(value); // as an opening whole number
            if (takes(j, value) && settleDirect(kinds_[j], value))
                f.set(opening_, value);
            else
                refusedUnlessGiven_ |= std::uint64_t{1} << (first_ + count_ + j);
        }
    }

    // The settings and inputs of a record; false for one the full reader refuses.
    bool read(const DirectValues& v, Setup& setup, Inputs& in) const {
        if (refusedUnlessGiven_ & ~v.given)
            return false;
        setup = setup_;
        in = opening_;
        for (std::uint64_t given = v.given >> first_; given; given &= given - 1) {
            const auto k = static_cast<std::size_t>(std::countr_zero(given));
            double value = v.value[first_ + k];
            if (k < count_) {
                const SettingField* f = (*settings_)[k];
                if (!f->accepts(value))
                    return false;
                f->set(setup, value);
            } else if (const std::size_t j = k - count_; j < inputs_.size()) {
                if (!inputs_[j].set)
                    continue;
                if (!takes(j, value) || !settleDirect(kinds_[j], value))
                    return false;
                inputs_[j].set(in, value);
            }
        }
        return true;
    }

private:
    // Whether the declared input takes the value, by the rule the full reader applies.
    bool takes(std::size_t j, double value) const { return !formats_[j] || takesValue(*formats_[j], value); }

    const std::vector<const SettingField*>* settings_;
    const std::vector<InputField<Inputs>>& inputs_;
    std::vector<std::optional<EntryFormat>> formats_;
    std::size_t first_;
    std::size_t count_;
    Setup setup_;
    Inputs opening_;
    std::vector<DirectKind> kinds_;
    std::uint64_t refusedUnlessGiven_ = 0; // keys whose opening value the calculator refuses
};

// The plan's keys of the settings a calculator owns and of its declared inputs.
template <typename Inputs>
void addDirectKeys(DirectPlan& plan, const std::vector<const SettingField*>* settings,
                   const std::vector<InputField<Inputs>>& inputs) {
    if (settings)
        for (const SettingField* f : *settings)
            plan.keys.push_back(
                {f->key, f->kind == SettingKind::YesNo ? DirectKind::YesNo : DirectKind::Number});
    for (const InputField<Inputs>& f : inputs) {
        plan.keys.push_back({f.key, directKind(f.kind), f.maxLength});
        // A pair of check boxes reads its first word as 1 and its second as 2.
        if (f.pair)
            plan.keys.back().choices = {f.pair->firstWord, f.pair->secondWord};
        plan.keys.back().firstChoice = f.pair ? 1 : 0;
    }
}

// The declared calculation straight from the values of a record's keys.
template <typename Inputs, typename Result> class DeclaredRun final : public DirectRun {
public:
    DeclaredRun(const CalculatorModel<Inputs, Result>& model, const Setup& base, int numberKey)
        : model_(model), inputs_(model.settings, model.inputs, base, model.openingInputs()),
          numberKey_(numberKey) {}

    bool compute(const DirectValues& v, double* results) override {
        // The values hold no text: a return that keeps the employee's number reads the record
        // in full.
        if (figures && numberKey_ >= 0 && v.has(static_cast<std::size_t>(numberKey_)))
            return false;
        Setup setup;
        Inputs in;
        if (!inputs_.read(v, setup, in))
            return false;
        if (model_.check && model_.check(in))
            return false;
        const Result result = model_.compute(in, setup);
        for (std::size_t r = 0; r < model_.results.size(); ++r) {
            const double figure = model_.results[r].get(result);
            if (!std::isfinite(figure))
                return false;
            results[r] = figure == 0.0 ? 0.0 : figure; // never a negative zero
        }
        if (figures && model_.returnFigures)
            *figures = model_.returnFigures(in, setup, result);
        return true;
    }

private:
    const CalculatorModel<Inputs, Result>& model_;
    DirectInputs<Inputs> inputs_;
    int numberKey_; // the employee number's key; -1 where the calculator reads none
};

// The plan's count of results, and which it writes as true or false and as whole numbers.
template <typename Result>
void markResults(DirectPlan& plan, const std::vector<ResultField<Result>>& results) {
    using Written = typename ResultField<Result>::Written;
    plan.resultCount = results.size();
    for (std::size_t r = 0; r < results.size(); ++r) {
        if (results[r].written == Written::YesNo)
            plan.booleanResults |= std::uint64_t{1} << r;
        if (results[r].written == Written::Whole)
            plan.wholeResults |= std::uint64_t{1} << r;
    }
}

// A result as kalvino-calc writes it.
template <typename Result> Json writtenResult(const ResultField<Result>& f, const Result& result) {
    using Written = typename ResultField<Result>::Written;
    const double figure = f.get(result);
    return f.written == Written::YesNo   ? Json(figure != 0.0)
           : f.written == Written::Whole ? Json(static_cast<long long>(figure))
                                         : Json(figure);
}

// The batch path's plan of a declared calculator: the settings it owns, its inputs and the
// employee's name when it prints, in the order a record is read.
template <typename Inputs, typename Result>
std::shared_ptr<const DirectPlan> directPlan(const CalculatorModel<Inputs, Result>& model, bool prints) {
    auto plan = std::make_shared<DirectPlan>();
    addDirectKeys(*plan, model.settings, model.inputs);
    if (prints)
        plan->keys.push_back({"employee", DirectKind::Text, 50});
    if (model.returnFigures)
        plan->keys.push_back({"employee_number", DirectKind::Text, kEmployeeNumberLength});
    if (plan->keys.size() > kMaxDirectKeys)
        return nullptr;
    plan->index();
    markResults(*plan, model.results);
    plan->start = [&model, numberKey = plan->find("employee_number")](
                      const Setup& settings) -> std::unique_ptr<DirectRun> {
        return std::make_unique<DeclaredRun<Inputs, Result>>(model, settings, numberKey);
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
    if (model.returnFigures)
        c.employerReturn = model.returnColumns;
    c.compute = [&model, prints = c.report != nullptr](RecordReader& r, const Setup& base) {
        const Setup setup = model.settings ? readSettings(r, base, *model.settings) : base;
        Inputs in = readOpeningInputs(r, model);
        const std::string employee = prints ? r.text("employee", "", 50) : std::string();
        // A payroll record names its employee for the year's tax certificate.
        const std::string employeeNumber =
            model.returnFigures ? r.text("employee_number", "", kEmployeeNumberLength) : std::string();
        r.finish();
        if (model.check)
            if (const Check refused = model.check(in))
                throw RecordError(refused->key + ": " + refused->message);
        const Result result = model.compute(in, setup);
        Outcome out;
        // Taken before the calculation settles the inputs: the certificate shows the amounts
        // as entered (medical contributions below 65 too), as the direct path does.
        if (model.returnFigures) {
            out.figures = model.returnFigures(in, setup, result);
            out.figures->paid.employeeNumber = employeeNumber;
        }
        if (model.settle)
            model.settle(in, result);
        for (const ResultField<Result>& f : model.results)
            out.results[f.key] = writtenResult(f, result);
        if (prints)
            out.report = PrintedReport{employee,
                                       [&model, in, result, employee](ReportLanguage language) {
                                           return declaredReportRecord(
                                               model, in, result, employee,
                                               model.englishOnly ? ReportLanguage::English : language);
                                       },
                                       nullptr, nullptr, model.reportFile ? model.reportFile(in) : nullptr};
        return out;
    };
    return c;
}

} // namespace kalvino::records
