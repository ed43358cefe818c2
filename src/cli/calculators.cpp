#include "cli/calculators.hpp"

#include "cli/company_house_calculator.hpp"
#include "cli/model_calculator.hpp"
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
    static const std::map<std::string_view, std::function<Calculator(const CalculatorEntry&)>> all{
        {"annual", [](const CalculatorEntry& e) { return modelCalculator(e, annualModel()); }},
        {"monthly", [](const CalculatorEntry& e) { return modelCalculator(e, monthlyModel()); }},
        {"weekly", [](const CalculatorEntry& e) { return modelCalculator(e, weeklyModel()); }},
        {"daily", [](const CalculatorEntry& e) { return modelCalculator(e, dailyModel()); }},
        {"company-house", companyHouseCalculator},
        {"travel", travelCalculator},
    };
    return all;
}

} // namespace

double readDeclared(RecordReader& r, const char* key, FieldKind kind, double opening) {
    switch (kind) {
    case FieldKind::Age:
        return r.has(key) ? r.age(key) : (r.age(key), opening);
    case FieldKind::Count:
        return r.wholeNumber(key, static_cast<int>(opening));
    case FieldKind::Date:
        return r.date(key, static_cast<DayDate>(opening));
    case FieldKind::Flag:
        return r.flag(key, static_cast<int>(opening));
    default:
        return r.number(key, opening);
    }
}

Setup readSettings(RecordReader& r, Setup s, const std::vector<const SettingField*>& owned) {
    for (const SettingField* f : owned)
        f->set(s, f->kind == SettingKind::YesNo ? (r.boolean(f->key, f->get(s) != 0.0) ? 1.0 : 0.0)
                                                : r.number(f->key, f->get(s)));
    return s;
}

const std::vector<Calculator>& calculators() {
    static const std::vector<Calculator> all = [] {
        std::vector<Calculator> list;
        for (const CalculatorEntry& e : calculatorRegistry())
            if (e.built && e.cliName)
                if (const auto b = builders().find(e.cliName); b != builders().end())
                    list.push_back(b->second(e));
        return list;
    }();
    return all;
}

const Calculator* findCalculator(const std::string& name) {
    for (const Calculator& c : calculators())
        if (c.name == name)
            return &c;
    return nullptr;
}

} // namespace kalvino::cli
