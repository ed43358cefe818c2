/*
 * Builds the list of calculators the batch program offers, plus the helpers they use to read
 * fields and settings from a record. calculators() walks the calculator registry once, keeps
 * entries that are built and carry a CLI name, and looks up in builders() the function that turns
 * each entry into a Calculator; the list is kept for the program's life. readDeclared and
 * directKind map a declared field kind to a reader call or direct kind, readSettings lays record
 * values over a setup, and entryCalculator wraps an engine function that needs only the record and
 * its entry.
 */
#include "cli/calculators.hpp"

#include "cli/batch.hpp"
#include "cli/car_comparison_calculator.hpp"
#include "cli/company_car_calculator.hpp"
#include "cli/company_house_calculator.hpp"
#include "cli/model_calculator.hpp"
#include "cli/package_calculator.hpp"
#include "cli/travel_calculator.hpp"
#include "engine/period/period_model.hpp"

#include <functional>
#include <map>
#include <string_view>

namespace kalvino::cli {

namespace {

// How each batch calculator is built from its declaration; its name and report come from the
// calculator registry.
const std::map<std::string_view, std::function<Calculator(const CalculatorEntry&)>>& builders() {
    // Built once on first use. The keys are string literals, so the string_view keys stay valid,
    // and a registry name missing here gets no calculator.
    static const std::map<std::string_view, std::function<Calculator(const CalculatorEntry&)>> all{
        {"annual", [](const CalculatorEntry& e) { return modelCalculator(e, annualModel()); }},
        {"monthly", [](const CalculatorEntry& e) { return modelCalculator(e, monthlyModel()); }},
        {"weekly", [](const CalculatorEntry& e) { return modelCalculator(e, weeklyModel()); }},
        {"daily", [](const CalculatorEntry& e) { return modelCalculator(e, dailyModel()); }},
        {"company-car", companyCarCalculator},
        {"package", packageCalculator},
        {"car-comparison", carComparisonCalculator},
        {"company-house", companyHouseCalculator},
        {"travel", travelCalculator},
    };
    return all;
}

// Linear search: the first match wins, and nullptr means none.
const Calculator* findIn(const std::vector<Calculator>& list, std::string_view name) {
    for (const Calculator& c : list)
        if (c.name == name)
            return &c;
    return nullptr;
}

} // namespace

// The opening value goes to each reader call converted to the type it takes, and a yes/no comes
// back as 1.0 or 0.0. Any kind not listed is read as a plain number.
double readDeclared(RecordReader& r, const char* key, FieldKind kind, double opening) {
    switch (kind) {
    case FieldKind::Age:
        return r.age(key, opening);
    case FieldKind::Count:
        return r.wholeNumber(key, static_cast<int>(opening));
    case FieldKind::Date:
        return r.date(key, static_cast<DayDate>(opening));
    case FieldKind::Flag:
        return r.flag(key, static_cast<int>(opening));
    case FieldKind::YesNo:
        // Any nonzero opening value counts as yes.
        return r.boolean(key, opening != 0.0) ? 1.0 : 0.0;
    default:
        return r.number(key, opening);
    }
}

// Uses the same fallback as readDeclared, so unlisted kinds become Number; the two switches must
// list the same kinds.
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
    default:
        return DirectKind::Number;
    }
}

// s is taken by value, so the caller's setup is untouched and the returned copy holds the record's
// values. A value that accepts refuses rejects the whole record, and the message quotes the
// field's minimum and maximum.
Setup readSettings(RecordReader& r, Setup s, const std::vector<const SettingField*>& owned) {
    for (const SettingField* f : owned) {
        const double value = f->kind == SettingKind::YesNo ? (r.boolean(f->key, f->get(s) != 0.0) ? 1.0 : 0.0)
                                                           : r.number(f->key, f->get(s));
        if (!f->accepts(value))
            throw RecordError(std::string(f->key) + ": expected a value from " + formatNumber(f->minimum) +
                              " to " + formatNumber(f->maximum) + ", got " + formatNumber(value));
        f->set(s, value);
    }
    return s;
}

Calculator entryCalculator(const CalculatorEntry& entry, std::vector<std::string> resultKeys,
                           Outcome (*compute)(RecordReader&, const CalculatorEntry&)) {
    Calculator c;
    c.name = entry.cliName;
    c.resultKeys = std::move(resultKeys);
    // The report is kept only when the entry's report has a table.
    c.report = entry.report.table ? &entry.report : nullptr;
    // The entry is captured by reference, so the registry entry must outlive the calculator, and
    // the setup is ignored.
    c.compute = [&entry, compute](RecordReader& r, const Setup&) { return compute(r, entry); };
    return c;
}

const std::vector<Calculator>& calculators() {
    static const std::vector<Calculator> all = [] {
        std::vector<Calculator> list;
        // cliName is checked before findIn uses it, and registry entries sharing a CLI name yield
        // one calculator, from the first one that is built.
        for (const CalculatorEntry& e : calculatorRegistry())
            if (e.built && e.cliName && !findIn(list, e.cliName)) // windows may share one
                if (const auto b = builders().find(e.cliName); b != builders().end())
                    list.push_back(b->second(e));
        return list;
    }();
    return all;
}

// Returns nullptr for an unknown name.
const Calculator* findCalculator(const std::string& name) {
    return findIn(calculators(), name);
}

} // namespace kalvino::cli
