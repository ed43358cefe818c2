#pragma once

#include "engine/model/calculator_model.hpp"
#include "engine/tax/daydate.hpp"

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace kalvino::test {

// The declared field of a calculator by its kalvino-calc key, for the shared case tables.
template <typename Field>
const Field& declaredField(const std::vector<Field>& fields, const std::string& key) {
    for (const Field& f : fields)
        if (key == f.key)
            return f;
    throw std::invalid_argument("nothing declared under " + key);
}

// A value as a clerk types it, as the inputs hold it: a date as its day number.
template <typename Inputs> double typedValue(const InputField<Inputs>& f, const std::string& typed) {
    return f.kind == FieldKind::Date ? static_cast<double>(parseDayDate(typed).value()) : std::stod(typed);
}

// A case's figure under its key, 0 where the case names none.
inline double caseFigure(const std::vector<std::pair<const char*, double>>& figures, const std::string& key) {
    for (const auto& [named, figure] : figures)
        if (key == named)
            return figure;
    return 0;
}

} // namespace kalvino::test
