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

// One key of the record of a window that keeps its inputs in a struct: how the value is written,
// and how a record's value is read into the struct through the batch calculator's reader. A
// missing key keeps what the struct holds, which starts as the window's opening default.
template <typename State> struct RecordKey {
    std::string key;
    std::function<nlohmann::ordered_json(const State&)> write;
    std::function<void(records::RecordReader&, State&)> read;
};

template <typename State>
void writeKeys(InputRecord& record, const std::vector<RecordKey<State>>& keys, const State& state) {
    for (const RecordKey<State>& k : keys)
        // A choice not made yet is left out, as a missing key reads.
        if (nlohmann::ordered_json value = k.write(state); !value.is_null())
            record[k.key] = std::move(value);
}

template <typename State>
void readKeys(records::RecordReader& reader, const std::vector<RecordKey<State>>& keys, State& state) {
    for (const RecordKey<State>& k : keys)
        k.read(reader, state);
}

// The kinds of key, each reached through `ref`, a generic lambda that gives the member of a
// state (const or not): [](auto& s) -> auto& { return s.salary; }.
template <typename State, typename Ref> RecordKey<State> amountKey(const char* key, Ref ref) {
    return {key, [ref](const State& s) { return nlohmann::ordered_json(ref(s)); },
            [ref, key](records::RecordReader& r, State& s) { ref(s) = r.number(key, ref(s)); }};
}

template <typename State, typename Ref> RecordKey<State> flagKey(const char* key, Ref ref) {
    return {key, [ref](const State& s) { return nlohmann::ordered_json(static_cast<int>(ref(s))); },
            [ref, key](records::RecordReader& r, State& s) {
                ref(s) = static_cast<std::int16_t>(r.flag(key, ref(s)));
            }};
}

template <typename State, typename Ref> RecordKey<State> dateKey(const char* key, Ref ref) {
    return {key, [ref](const State& s) { return nlohmann::ordered_json(formatDayDate(ref(s))); },
            [ref, key](records::RecordReader& r, State& s) { ref(s) = r.date(key, ref(s)); }};
}

template <typename State, typename Ref>
RecordKey<State> textKey(const char* key, Ref ref, std::size_t maxLength) {
    return {key, [ref](const State& s) { return nlohmann::ordered_json(ref(s)); },
            [ref, key, maxLength](records::RecordReader& r, State& s) {
                ref(s) = r.text(key, ref(s), maxLength);
            }};
}

} // namespace kalvino::app
