#pragma once

#include <optional>
#include <string>
#include <utility>

namespace kalvino {

// Why a calculator will not compute on what was entered: the key of the field to correct (the
// batch calculator's key, which the window maps to its control), the message and its title.
struct Refusal {
    std::string key;
    std::string message;
    std::string title;

    bool operator==(const Refusal&) const = default;
};

// A check's answer: nothing when the inputs can be used.
using Check = std::optional<Refusal>;

// The one refusal of figures too large to compute (amounts or settings so large that the
// arithmetic overflows), under the key of the first such figure.
inline Refusal tooLarge(std::string key) {
    return {std::move(key), "The figures are too large to compute. Make the amounts or settings smaller.",
            "Figures too large"};
}

} // namespace kalvino
