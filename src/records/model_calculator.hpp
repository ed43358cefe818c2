#pragma once

#include "engine/model/calculator_model.hpp"
#include "records/calculators.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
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
template <typename Inputs> void readList(RecordReader& r, const ListField<Inputs>& list, Inputs& in);
template <typename Inputs, typename Result>
Inputs readOpeningInputs(RecordReader& r, const CalculatorModel<Inputs, Result>& model) {
    Inputs in = model.openingInputs();
    readInputs(r, model.inputs, in);
    if (model.list.key)
        readList(r, model.list, in);
    return in;
}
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

// One element of a list of records, or the one a record gives by its own keys: its inputs,
// refused with the calculator's own message where its check refuses them, and a warning for an
// input the calculation takes otherwise than given.
template <typename Inputs, typename Result>
Inputs readElement(RecordReader& r, const CalculatorModel<Inputs, Result>& model,
                   std::vector<std::string>* warnings) {
    Inputs in = readOpeningInputs(r, model);
    r.finish();
    if (model.check)
        if (const Check refused = model.check(in))
            throw RecordError(r.name(refused->key) + ": " + refused->message);
    if (model.adjust && warnings)
        if (const std::optional<InputNote> note = model.adjust(in))
            warnings->push_back(r.name(note->key) + ": " + note->message);
    return in;
}

// The elements a record gives (each of the declared list of records, or the one its own keys
// give; `listed` tells which), with a warning for each input taken otherwise than given where
// `warnings` is not null (a saved list opens as it was saved).
template <typename Inputs, typename Result>
std::vector<Inputs> readElements(RecordReader& r, const CalculatorModel<Inputs, Result>& model, bool& listed,
                                 std::vector<std::string>* warnings) {
    return readRecordList(r, *model.records, listed,
                          [&model, warnings](RecordReader& e) { return readElement(e, model, warnings); });
}

// The same, refused with the calculator's own message where its check refuses them (a saved
// calculation opened in a window that keeps its inputs beyond itself).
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
                throw RecordError(r.elementName(f.key, row) + ": " + refused);
        const ListItemField<Inputs>* followed = f.follows ? list.field(f.follows) : nullptr;
        for (std::size_t row = 0; row < list.rows; ++row)
            f.set(in, row, row < values.size() ? values[row] : followed ? followed->get(in, row) : 0.0);
    }
}

// The value of each key that picks a window, in order; each is required.
std::vector<std::string> readChoices(RecordReader& r, const std::vector<ChoiceKey>& keys);

// How the batch path reads a declared input of this kind straight from a line.
DirectKind directKind(FieldKind kind);

// The settings a calculator owns, its declared inputs and its list's fields as the batch path
// reads them straight from a line, their keys from `first` on in the plan: each record starts
// from the settings and opening inputs settled once a run, and changes only the keys it gives.
// Every row of the list is set as the full reader sets it: given, else the field it follows,
// else 0.
template <typename Inputs> class DirectInputs {
public:
    DirectInputs(const std::vector<const SettingField*>* settings,
                 const std::vector<InputField<Inputs>>& inputs, const ListField<Inputs>& list,
                 const Setup& base, Inputs opening, std::size_t first = 0)
        : settings_(settings), inputs_(inputs), rows_(list.rows), first_(first),
          count_(settings ? settings->size() : 0), setup_(base), opening_(std::move(opening)) {
        std::size_t at = first_ + count_ + inputs.size();
        for (const ListItemField<Inputs>& f : list.fields) {
            if (!list.key || !f.key || !f.set)
                continue;
            lists_.push_back({&f, f.follows ? list.field(f.follows) : nullptr,
                              entryFormat(f.kind, f.minimum, f.maximum), at});
            at += 1 + list.rows;
        }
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
        for (const ListSlots& l : lists_) {
            const std::size_t given = v.has(l.key) ? static_cast<std::size_t>(v.value[l.key]) : 0;
            for (std::size_t row = 0; row < rows_; ++row) {
                const double value = row < given  ? v.value[l.key + 1 + row]
                                     : l.followed ? l.followed->get(in, row)
                                                  : 0.0;
                if (row < given && l.format && !takesValue(*l.format, value))
                    return false;
                l.field->set(in, row, value);
            }
        }
        return true;
    }

private:
    // A list field's key in the plan, its rows' values in the places after it.
    struct ListSlots {
        const ListItemField<Inputs>* field;
        const ListItemField<Inputs>* followed;
        std::optional<EntryFormat> format;
        std::size_t key;
    };

    // Whether the declared input takes the value, by the rule the full reader applies.
    bool takes(std::size_t j, double value) const { return !formats_[j] || takesValue(*formats_[j], value); }

    const std::vector<const SettingField*>* settings_;
    const std::vector<InputField<Inputs>>& inputs_;
    std::vector<ListSlots> lists_;
    std::size_t rows_;
    std::vector<std::optional<EntryFormat>> formats_;
    std::size_t first_;
    std::size_t count_;
    Setup setup_;
    Inputs opening_;
    std::vector<DirectKind> kinds_;
    std::uint64_t refusedUnlessGiven_ = 0; // keys whose opening value the calculator refuses
};

// The plan's keys of the settings a calculator owns, of its declared inputs and of its list's
// fields (each followed by the places of its rows).
template <typename Inputs>
void addDirectKeys(DirectPlan& plan, const std::vector<const SettingField*>* settings,
                   const std::vector<InputField<Inputs>>& inputs, const ListField<Inputs>& list) {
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
    for (const ListItemField<Inputs>& f : list.fields) {
        if (!list.key || !f.key || !f.set)
            continue;
        plan.keys.push_back({f.key, DirectKind::Numbers});
        plan.keys.back().rows = list.rows;
        for (std::size_t row = 0; row < list.rows; ++row)
            plan.keys.push_back({"", DirectKind::Row});
    }
}

// Whether kalvino-calc writes the figure (the window alone shows some).
template <typename Result> bool writes(const ResultField<Result>& f) {
    return f.written != ResultField<Result>::Written::Unwritten;
}

// The windows a declaration stands for in a batch: itself, or each one its choice keys pick. A
// record is read by the settings, inputs and list of the declaration the calculator is built
// from, whichever window it picks, on the direct path and in full alike; the window picked gives
// the check, the calculation, the figures and the report, which prints those inputs.
template <typename Inputs, typename Result>
std::vector<CalculatorModel<Inputs, Result>> windowsOf(const CalculatorModel<Inputs, Result>& model) {
    std::size_t count = 1;
    for (const ChoiceKey& k : model.choices)
        count *= k.values.size();
    std::vector<CalculatorModel<Inputs, Result>> windows;
    for (std::size_t w = 0; w < count; ++w) {
        CalculatorModel<Inputs, Result>& window =
            windows.emplace_back(model.chosen ? model.chosen(w) : model);
        window.settings = model.settings;
        window.inputs = model.inputs;
        window.list = model.list;
        window.opening = model.opening;
    }
    return windows;
}

// The result columns of a batch calculator: the figures of every window it stands for, each
// window's own beside the others' (the package's take_home and gross_salary), then the totals
// of a list of records.
template <typename Inputs, typename Result>
std::vector<std::string> resultKeysOf(const CalculatorModel<Inputs, Result>& model) {
    std::vector<std::string> keys;
    for (const CalculatorModel<Inputs, Result>& window : windowsOf(model)) {
        const auto inWindow = [&window](const std::string& key) {
            for (const ResultField<Result>& f : window.results)
                if (writes(f) && key == f.key)
                    return true;
            return false;
        };
        std::size_t at = 0;
        for (const ResultField<Result>& f : window.results) {
            if (!writes(f))
                continue;
            auto found = std::find(keys.begin(), keys.end(), f.key);
            if (found == keys.end()) {
                while (at < keys.size() && !inWindow(keys[at]))
                    ++at;
                found = keys.insert(keys.begin() + static_cast<std::ptrdiff_t>(at), f.key);
            }
            at = static_cast<std::size_t>(found - keys.begin()) + 1;
        }
    }
    if (model.records)
        keys.insert(keys.end(), model.records->totalKeys.begin(), model.records->totalKeys.end());
    return keys;
}

// The declared calculation straight from the values of a record's keys.
template <typename Inputs, typename Result> class DeclaredRun final : public DirectRun {
public:
    DeclaredRun(const CalculatorModel<Inputs, Result>& model, const Setup& base, int numberKey, int listKey,
                std::uint64_t elementKeys, std::size_t elementResults)
        : model_(model), windows_(windowsOf(model)), inputs_(model.settings, model.inputs, model.list, base,
                                                             model.openingInputs(), model.choices.size()),
          numberKey_(numberKey), listKey_(listKey), elementKeys_(elementKeys),
          elementResults_(elementResults) {
        // Where each window's figures go among the columns: a result's place, a total's after
        // them, or none (written as NaN, which the line leaves out).
        const std::vector<std::string> keys = resultKeysOf(model);
        for (const CalculatorModel<Inputs, Result>& window : windows_) {
            std::vector<int> columns;
            for (const std::string& key : keys) {
                int source = -1;
                for (std::size_t r = 0; r < window.results.size() && source < 0; ++r)
                    if (writes(window.results[r]) && key == window.results[r].key)
                        source = static_cast<int>(r);
                for (std::size_t t = 0; window.records && t < window.records->totalKeys.size() && source < 0;
                     ++t)
                    if (key == window.records->totalKeys[t])
                        source = static_cast<int>(window.results.size() + t);
                columns.push_back(source);
            }
            columns_.push_back(std::move(columns));
        }
    }

    bool compute(const DirectValues& v, double* results) override {
        warnings.clear();
        // The values hold no text: a return that keeps the employee's number reads the record
        // in full.
        if (figures && numberKey_ >= 0 && v.has(static_cast<std::size_t>(numberKey_)))
            return false;
        // The choices, first in the plan, pick the window.
        std::size_t w = 0;
        for (std::size_t k = 0; k < model_.choices.size(); ++k) {
            if (!v.has(k))
                return false;
            w = w * model_.choices[k].values.size() + static_cast<std::size_t>(v.value[k]);
        }
        const CalculatorModel<Inputs, Result>& model = windows_[w];
        Setup setup;
        Inputs in;
        if (!inputs_.read(v, setup, in))
            return false;
        if (model.records) {
            if (listKey_ >= 0 && v.has(static_cast<std::size_t>(listKey_)))
                return listed(w, v, results);
            // One element given by its keys: its figures as a list of one computes them.
            if (!element(model, in, -1))
                return false;
            const typename RecordListField<Inputs, Result>::Figures list =
                model.records->compute(model, {in});
            return written(w, list.each.front(), list.totals, results);
        }
        if (model.check && model.check(in))
            return false;
        const Calculation<Inputs, Result> c = calculation(model, in, setup);
        if (c.refusal || !c.warnings.empty() || !written(w, c.result, {}, results))
            return false;
        if (figures && model.returnFigures)
            *figures = model.returnFigures(in, setup, c.result);
        return true;
    }

private:
    // An element as the full reader takes it: one its check refuses is left to that reader; an
    // input the calculation takes otherwise than given (actual fuel beside the SARS table) is
    // taken so, with its warning. `e`: the element's place in the list, -1 for the record's own.
    bool element(const CalculatorModel<Inputs, Result>& model, Inputs& in, int e) {
        if (model.check && model.check(in))
            return false;
        if (model.adjust)
            if (const std::optional<InputNote> note = model.adjust(in))
                warnings.push_back({e, note->key, note->message});
        return true;
    }

    // A record that gives its list of records (the vehicles): nothing beside it but the
    // settings and the employee's name, each element from the opening inputs, each element's
    // figures in turn and then the list's totals.
    bool listed(std::size_t w, const DirectValues& v, double* results) {
        const CalculatorModel<Inputs, Result>& model = windows_[w];
        if ((v.given & elementKeys_) || v.count > model.records->maximum)
            return false;
        elements_.resize(v.count);
        Setup unused;
        for (std::size_t e = 0; e < v.count; ++e)
            if (!inputs_.read(v.elements[e], unused, elements_[e]) ||
                !element(model, elements_[e], static_cast<int>(e)))
                return false;
        const typename RecordListField<Inputs, Result>::Figures list =
            model.records->compute(model, elements_);
        for (std::size_t e = 0; e < v.count; ++e)
            if (!written(w, list.each[e], {}, results + e * elementResults_, elementResults_))
                return false;
        return written(w, Result{}, list.totals, results + v.count * elementResults_, columns_[w].size(),
                       elementResults_);
    }

    // Every figure finite and no zero negative; false for a figure that overflows, which the
    // full reader refuses. The columns from `from` to `to` are written from `out` on.
    bool written(std::size_t w, const Result& result, const std::vector<double>& totals, double* out,
                 std::size_t to = std::numeric_limits<std::size_t>::max(), std::size_t from = 0) const {
        const CalculatorModel<Inputs, Result>& model = windows_[w];
        const std::vector<int>& columns = columns_[w];
        for (std::size_t c = from; c < std::min(to, columns.size()); ++c) {
            if (columns[c] < 0) {
                out[c - from] = std::numeric_limits<double>::quiet_NaN();
                continue;
            }
            const auto source = static_cast<std::size_t>(columns[c]);
            const double figure = source < model.results.size() ? model.results[source].get(result)
                                                                : totals[source - model.results.size()];
            if (!std::isfinite(figure))
                return false;
            out[c - from] = figure == 0.0 ? 0.0 : figure;
        }
        return true;
    }

    const CalculatorModel<Inputs, Result>& model_;
    std::vector<CalculatorModel<Inputs, Result>> windows_;
    std::vector<std::vector<int>> columns_;
    DirectInputs<Inputs> inputs_;
    int numberKey_; // the employee number's key; -1 where the calculator reads none
    int listKey_;   // the list of records' key; -1 where the calculator reads none
    std::uint64_t elementKeys_;
    std::size_t elementResults_;
    std::vector<Inputs> elements_; // a record's list of records, kept from record to record
};

// A result as kalvino-calc writes it.
template <typename Result> Json writtenResult(const ResultField<Result>& f, const Result& result) {
    using Written = typename ResultField<Result>::Written;
    const double figure = f.get(result);
    return f.written == Written::YesNo   ? Json(figure != 0.0)
           : f.written == Written::Whole ? Json(static_cast<long long>(figure))
                                         : Json(figure);
}

// The batch path's plan of a declared calculator: the choices, the settings it owns, its inputs
// and the employee's name when it prints, in the order a record is read.
template <typename Inputs, typename Result>
std::shared_ptr<const DirectPlan> directPlan(const CalculatorModel<Inputs, Result>& model, bool prints) {
    auto plan = std::make_shared<DirectPlan>();
    for (const ChoiceKey& k : model.choices)
        plan->keys.push_back({k.key, DirectKind::Choice, 0, {k.values.begin(), k.values.end()}});
    addDirectKeys(*plan, model.settings, model.inputs, model.list);
    // An element of the list of records reads the inputs and the list's fields.
    for (std::size_t k = model.choices.size() + (model.settings ? model.settings->size() : 0);
         k < std::min(plan->keys.size(), kMaxDirectKeys); ++k)
        plan->elementKeys |= std::uint64_t{1} << k;
    if (model.records) {
        plan->keys.push_back({model.records->key, DirectKind::Records});
        plan->keys.back().rows = model.records->maximum;
    }
    if (prints)
        plan->keys.push_back({"employee", DirectKind::Text, 50});
    if (model.returnFigures)
        plan->keys.push_back({"employee_number", DirectKind::Text, kEmployeeNumberLength});
    if (plan->keys.size() > kMaxDirectKeys)
        return nullptr;
    plan->index();
    // Which columns are written as true or false and as whole numbers, as any window declares them.
    using Written = typename ResultField<Result>::Written;
    const std::vector<std::string> keys = resultKeysOf(model);
    plan->resultCount = keys.size();
    plan->elementResults = keys.size() - (model.records ? model.records->totalKeys.size() : 0);
    const std::vector<CalculatorModel<Inputs, Result>> windows = windowsOf(model);
    for (std::size_t c = 0; c < keys.size(); ++c)
        for (const CalculatorModel<Inputs, Result>& window : windows)
            for (const ResultField<Result>& f : window.results)
                if (writes(f) && keys[c] == f.key) {
                    if (f.written == Written::YesNo)
                        plan->booleanResults |= std::uint64_t{1} << c;
                    if (f.written == Written::Whole)
                        plan->wholeResults |= std::uint64_t{1} << c;
                }
    plan->start =
        [&model, numberKey = plan->find("employee_number"),
         listKey = model.records ? plan->find(model.records->key) : -1, elementKeys = plan->elementKeys,
         elementResults = plan->elementResults](const Setup& settings) -> std::unique_ptr<DirectRun> {
        return std::make_unique<DeclaredRun<Inputs, Result>>(model, settings, numberKey, listKey, elementKeys,
                                                             elementResults);
    };
    return plan;
}

// The place among windowsOf(model) of the window a record's choices pick, and its registry entry,
// whose report it prints.
template <typename Inputs, typename Result>
std::pair<std::size_t, const CalculatorEntry*>
chosenWindow(RecordReader& r, const CalculatorModel<Inputs, Result>& model, const CalculatorEntry& entry) {
    const std::vector<std::string> chosen = readChoices(r, model.choices);
    std::size_t w = 0;
    for (std::size_t k = 0; k < chosen.size(); ++k) {
        const std::vector<const char*>& values = model.choices[k].values;
        std::size_t place = 0;
        while (place < values.size() && chosen[k] != values[place])
            ++place;
        w = w * values.size() + place;
    }
    for (const CalculatorEntry& e : calculatorRegistry()) {
        if (!e.cliName || std::string_view(e.cliName) != entry.cliName || e.cliChoice.size() != chosen.size())
            continue;
        bool same = true;
        for (std::size_t k = 0; k < chosen.size(); ++k)
            same = same && e.cliChoice[k].first == model.choices[k].key && e.cliChoice[k].second == chosen[k];
        if (same)
            return {w, &e};
    }
    std::string named;
    for (std::size_t k = 0; k < chosen.size(); ++k)
        named += (k ? " and " : "") + std::string(model.choices[k].key) + " " + chosen[k];
    throw RecordError("no " + std::string(entry.cliName) + " window for " + named);
}

// A batch calculator built from a calculator's declaration: the same keys, defaults, checks,
// calculation and report as its window.
template <typename Inputs, typename Result>
Calculator modelCalculator(const CalculatorEntry& entry, const CalculatorModel<Inputs, Result>& model) {
    Calculator c;
    c.name = entry.cliName;
    c.resultKeys = resultKeysOf(model);
    c.report = entry.report.table ? &entry.report : nullptr;
    c.direct = directPlan(model, c.report != nullptr);
    if (model.returnFigures)
        c.employerReturn = model.returnColumns;
    c.compute = [&model, &entry, prints = c.report != nullptr,
                 windows = std::make_shared<const std::vector<CalculatorModel<Inputs, Result>>>(
                     windowsOf(model))](RecordReader& r, const Setup& base) {
        const auto [window, shown] =
            model.choices.empty() ? std::pair{std::size_t{0}, &entry} : chosenWindow(r, model, entry);
        const CalculatorModel<Inputs, Result>& m = (*windows)[window];
        const Setup setup = m.settings ? readSettings(r, base, *m.settings) : base;
        Outcome out;
        if (m.records) {
            // The employee the list is for is read before the list, which finishes the record.
            const std::string employee = prints ? r.text("employee", "", 50) : std::string();
            bool listed = false;
            const std::vector<Inputs> elements = readElements(r, m, listed, &out.warnings);
            r.finish();
            const typename RecordListField<Inputs, Result>::Figures list = m.records->compute(m, elements);
            const auto figuresOf = [&m](const Result& result) {
                Json figures = Json::object();
                for (const ResultField<Result>& f : m.results)
                    if (writes(f))
                        figures[f.key] = writtenResult(f, result);
                return figures;
            };
            if (listed) {
                Json each = Json::array();
                for (const Result& result : list.each)
                    each.push_back(figuresOf(result));
                out.results[m.records->key] = std::move(each);
            } else {
                out.results = figuresOf(list.each.front());
            }
            for (std::size_t t = 0; t < list.totals.size(); ++t)
                out.results[m.records->totalKeys[t]] = list.totals[t];
            if (prints)
                out.report = PrintedReport{employee, nullptr, list.rows};
            return out;
        }
        const Inputs in = readOpeningInputs(r, m);
        const std::string employee = prints ? r.text("employee", "", 50) : std::string();
        // A payroll record names its employee for the year's tax certificate.
        const std::string employeeNumber =
            m.returnFigures ? r.text("employee_number", "", kEmployeeNumberLength) : std::string();
        r.finish();
        const Calculation<Inputs, Result> done = calculation(m, in, setup);
        if (done.refusal)
            throw RecordError(done.refusal->key + ": " + done.refusal->message);
        // Taken before the calculation settles the inputs: the certificate shows the amounts
        // as entered (medical contributions below 65 too), as the direct path does.
        if (m.returnFigures) {
            out.figures = m.returnFigures(in, setup, done.result);
            out.figures->paid.employeeNumber = employeeNumber;
        }
        for (const ResultField<Result>& f : m.results)
            if (writes(f))
                out.results[f.key] = writtenResult(f, done.result);
        out.warnings = done.warnings;
        if (prints)
            out.report = PrintedReport{
                employee,
                [&m, in = done.settled, result = done.result, employee](ReportLanguage language) {
                    return declaredReportRecord(m, in, result, employee,
                                                m.englishOnly ? ReportLanguage::English : language);
                },
                nullptr, model.choices.empty() ? nullptr : &shown->report,
                m.reportFile ? m.reportFile(done.settled) : nullptr};
        return out;
    };
    return c;
}

} // namespace kalvino::records
