#pragma once

#include "engine/model/calculator_model.hpp"
#include "engine/model/setup_fields.hpp"
#include "engine/tax/daydate.hpp"
#include "records/record.hpp"

#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace kalvino::app {

// A window's inputs as one kalvino-calc record: the keys in the order the window lists them.
using InputRecord = nlohmann::ordered_json;

// A declared input as a record holds it: a date as "dd/mm/yyyy", yes or no as true or false,
// every other kind as its number.
nlohmann::ordered_json declaredValue(FieldKind kind, double value);
// A declared input as a record holds it; a Pair as the word of its ticked box, or null (left
// out, as a missing key reads) while neither is ticked.
template <typename Inputs> nlohmann::ordered_json declaredValue(const InputField<Inputs>& f, double value) {
    if (f.pair)
        return value == 1   ? nlohmann::ordered_json(f.pair->firstWord)
               : value == 2 ? nlohmann::ordered_json(f.pair->secondWord)
                            : nlohmann::ordered_json(nullptr);
    return declaredValue(f.kind, value);
}

// The settings a window owns, under their keys, as the working copy holds them: a saved
// calculation gives the same figures whatever the settings are when it is opened.
void writeSettings(InputRecord& record, const std::vector<const SettingField*>& owned, const Setup& working);

// Every declared input of `in` under its key, in the declared order. An empty text and a choice
// not made yet are left out, as a missing key reads.
template <typename Inputs>
void writeDeclaredInputs(InputRecord& record, const std::vector<InputField<Inputs>>& inputs,
                         const Inputs& in) {
    for (const InputField<Inputs>& f : inputs) {
        nlohmann::ordered_json value = !f.getText              ? declaredValue(f, f.get(in))
                                       : f.getText(in).empty() ? nlohmann::ordered_json(nullptr)
                                                               : nlohmann::ordered_json(f.getText(in));
        if (!value.is_null())
            record[f.key] = std::move(value);
    }
}

} // namespace kalvino::app
