/*
 * Turns the calculator registry's entries into batch calculators and builds each one only when it
 * is first needed. builders() ties a command-line name to a function that wraps an engine model
 * with modelCalculator. lazyCalculators() walks calculatorRegistry() once and keeps a
 * LazyCalculator for each usable entry, pointing at that entry and at its builder.
 * calculatorNames() reads only those names, findCalculator() builds just the calculator it finds,
 * and calculators() builds them all. The read helpers take a record's keys in the declared kind of
 * field and throw RecordError where a value is refused.
 */
#include "records/calculators.hpp"

#include "engine/car/car_allowance_model.hpp"
#include "engine/car/car_comparison_model.hpp"
#include "engine/car/company_car_fields.hpp"
#include "engine/house/company_house_model.hpp"
#include "engine/package/package_model.hpp"
#include "engine/period/period_model.hpp"
#include "engine/tax/rules.hpp"
#include "records/batch.hpp"
#include "records/model_calculator.hpp"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string_view>

namespace kalvino::records {

namespace {

// How each batch calculator is built from its declaration; its name and report come from the
// calculator registry.
const std::map<std::string_view, std::function<Calculator(const CalculatorEntry&)>>& builders() {
    // A function-local static is built once, on the first call, and lives to the program's end, so
    // LazyCalculator can keep pointers to these std::function values.
    static const std::map<std::string_view, std::function<Calculator(const CalculatorEntry&)>> all{
        {"annual", [](const CalculatorEntry& e) { return modelCalculator(e, annualModel()); }},
        {"monthly", [](const CalculatorEntry& e) { return modelCalculator(e, monthlyModel()); }},
        {"weekly", [](const CalculatorEntry& e) { return modelCalculator(e, weeklyModel()); }},
        {"daily", [](const CalculatorEntry& e) { return modelCalculator(e, dailyModel()); }},
        // One vehicle by its keys, or the list of them.
        {"company-car",
         [](const CalculatorEntry& e) { return modelCalculator(e, companyCarVehicleModel()); }},
        // The first package window; its choice keys pick the others.
        {"package",
         [](const CalculatorEntry& e) {
             // Only the forward, monthly package model is built for this name.
             return modelCalculator(e, packageModel(PackageDirection::Forward, PackagePeriod::Monthly));
         }},
        {"car-comparison", [](const CalculatorEntry& e) { return modelCalculator(e, carComparisonModel()); }},
        {"company-house", [](const CalculatorEntry& e) { return modelCalculator(e, companyHouseModel()); }},
        {"travel", [](const CalculatorEntry& e) { return modelCalculator(e, carAllowanceModel()); }},
    };
    return all;
}

} // namespace

// Each kind uses its own reader call, with the opening value as the default in that call's type: a
// Date's opening is cast to DayDate, a YesNo's is yes when nonzero and comes back as 1.0 or 0.0,
// and any other kind is read as a number.
double readDeclared(RecordReader& r, const char* key, FieldKind kind, double opening) {
    switch (kind) {
    case FieldKind::Date:
        return r.date(key, static_cast<DayDate>(opening));
    case FieldKind::YesNo:
        return r.boolean(key, opening != 0.0) ? 1.0 : 0.0;
    default:
        return r.number(key, opening);
    }
}

double acceptedValue(RecordReader& r, const char* key, FieldKind kind, const std::string& refused,
                     double value) {
    // A refusal always throws, led by the key's name as r.name gives it; a value is returned only
    // when nothing was refused.
    if (!refused.empty())
        throw RecordError(r.name(key) + ": " + refused);
    // Within its range an age rounds to whole years (ties to even), as the window counts it.
    return kind == FieldKind::Age ? *ageFromValue(value) : value;
}

// A pair is held as 1 for the first word, 2 for the second and 0 for neither. An opening of 2 with
// the key absent gives the fallback secondWord, which maps back to 2; an opening of 0 gives an
// empty fallback, which maps to 0.
double readPair(RecordReader& r, const char* key, const PairChoice& pair, double opening) {
    // Neither box ticked (the state after "&Initialise All") is a missing key.
    const std::string fallback = opening == 1 ? pair.firstWord : opening == 2 ? pair.secondWord : "";
    const std::string chosen = r.choice(key, {pair.firstWord, pair.secondWord}, fallback);
    return chosen == pair.firstWord ? 1 : chosen == pair.secondWord ? 2 : 0;
}

// Every choice key is required. With values a, b and c the message lists "a", "b" or "c"; with two
// values it lists "a" or "b"; with one it lists "a". The results come back in the keys' order.
std::vector<std::string> readChoices(RecordReader& r, const std::vector<ChoiceKey>& keys) {
    std::vector<std::string> chosen;
    for (const ChoiceKey& k : keys) {
        const std::vector<std::string> values(k.values.begin(), k.values.end());
        if (!r.has(k.key)) {
            std::string allowed;
            for (std::size_t v = 0; v < values.size(); ++v)
                allowed += (v == 0 ? "\"" : v + 1 == values.size() ? " or \"" : ", \"") + values[v] + "\"";
            throw RecordError(r.name(k.key) + ": required, " + allowed);
        }
        chosen.push_back(r.choice(k.key, values, values.front()));
    }
    return chosen;
}

// A Pair is read on the direct path as a Choice, and any kind not listed here falls to Number.
DirectKind directKind(FieldKind kind) {
    switch (kind) {
    case FieldKind::Age:
        return DirectKind::Age;
    case FieldKind::Count:
        return DirectKind::Count;
    case FieldKind::Date:
        return DirectKind::Date;
    case FieldKind::Flag:
        return DirectKind::Flag;
    case FieldKind::YesNo:
        return DirectKind::YesNo;
    case FieldKind::Pair:
        return DirectKind::Choice;
    case FieldKind::Text:
        return DirectKind::Text;
    case FieldKind::Whole32:
        return DirectKind::Whole32;
    default:
        return DirectKind::Number;
    }
}

// The Setup is taken by value and changed only in this copy, so a throw leaves the caller's Setup
// as it was. Each owned setting is read with its current value as the default, a YesNo as 1 or 0
// and any other setting to its entry places, and is then checked against its minimum and maximum.
Setup readSettings(RecordReader& r, Setup s, const std::vector<const SettingField*>& owned) {
    for (const SettingField* f : owned) {
        const double value = f->kind == SettingKind::YesNo ? (r.boolean(f->key, f->get(s) != 0.0) ? 1.0 : 0.0)
                                                           : r.number(f->key, f->get(s), f->entryPlaces());
        if (!f->accepts(value))
            throw RecordError(std::string(f->key) + ": " +
                              refusedValue(EntryFormat{true, f->minimum, f->maximum}, value));
        f->set(s, value);
    }
    return s;
}

namespace {

// One batch calculator, built from its declaration on first use: a run of kalvino-calc computes
// one calculator and builds no other.
struct LazyCalculator {
    // The entry and its builder point into the registry and into the static builders map, which
    // both outlive this object.
    const CalculatorEntry* entry;
    const std::function<Calculator(const CalculatorEntry&)>* build;
    // With call_once, threads that ask at the same moment still build the calculator only once; if
    // the builder throws, the flag stays unset and the next get() tries again.
    std::once_flag once;
    std::unique_ptr<const Calculator> made;

    const Calculator& get() {
        std::call_once(once, [this] { made = std::make_unique<const Calculator>((*build)(*entry)); });
        return *made;
    }
};

std::vector<std::unique_ptr<LazyCalculator>>& lazyCalculators() {
    // Each LazyCalculator is held through a unique_ptr because a std::once_flag can be neither
    // moved nor copied, and the vector may move its elements as it grows.
    static std::vector<std::unique_ptr<LazyCalculator>> all = [] {
        std::vector<std::unique_ptr<LazyCalculator>> list;
        for (const CalculatorEntry& e : calculatorRegistry()) {
            const auto listed = [&](const auto& l) {
                return std::string_view(l->entry->cliName) == e.cliName;
            };
            // Entries are skipped when they are not built, have no command-line name, or repeat a
            // name already listed, so the first entry with a given name wins. A name with no
            // builder is left out.
            if (!e.built || !e.cliName ||
                std::any_of(list.begin(), list.end(), listed)) // windows may share one
                continue;
            if (const auto b = builders().find(e.cliName); b != builders().end()) {
                list.push_back(std::make_unique<LazyCalculator>());
                list.back()->entry = &e;
                list.back()->build = &b->second;
            }
        }
        return list;
    }();
    return all;
}

} // namespace

// The names come in registry order, and no calculator is built to list them.
std::vector<std::string> calculatorNames() {
    std::vector<std::string> names;
    for (const auto& l : lazyCalculators())
        names.emplace_back(l->entry->cliName);
    return names;
}

const std::vector<Calculator>& calculators() {
    // Every calculator is built here and copied into this static list, which is separate from each
    // LazyCalculator's own copy.
    static const std::vector<Calculator> all = [] {
        std::vector<Calculator> list;
        for (const auto& l : lazyCalculators())
            list.push_back(l->get());
        return list;
    }();
    return all;
}

// This is a linear search by name that builds only the calculator it matches, and it returns null
// for an unknown name.
const Calculator* findCalculator(const std::string& name) {
    for (const auto& l : lazyCalculators())
        if (name == l->entry->cliName)
            return &l->get();
    return nullptr;
}

} // namespace kalvino::records
