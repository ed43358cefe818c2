#include "cli/calculators.hpp"

namespace kalvino::cli {

const std::vector<Calculator>& calculators() {
    static const std::vector<Calculator> all{annualCalculator(), monthlyCalculator(), weeklyCalculator(),
                                             dailyCalculator()};
    return all;
}

const Calculator* findCalculator(const std::string& name) {
    for (const Calculator& c : calculators())
        if (c.name == name)
            return &c;
    return nullptr;
}

} // namespace kalvino::cli
