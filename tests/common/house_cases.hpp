#pragma once

#include "engine/house/company_house_model.hpp"

#include <stdexcept>
#include <string>
#include <vector>

namespace kalvino::test {

// One company house calculation as a clerk enters it and the figures it must give, the same
// through the engine, the window and kalvino-calc. A choice is the word of the box ticked, ""
// for neither (after "&Initialise All"). The figures are compared exactly.
struct HouseCase {
    const char* name;
    double salary;
    const char* accommodation; // "unfurnished", "furnished" or ""
    const char* power;         // "self", "employer" or ""
    double rooms;
    double rent;
    double months;
    double rate;
    double taxable; // as stored and printed
    double shown;   // as the window shows it: never below 0
};

inline const std::vector<HouseCase>& houseCases() {
    static const std::vector<HouseCase> cases{
        {"unfurnished, self, 4 rooms", 200000, "unfurnished", "self", 4, 0, 12, 0.15, 27000, 27000},
        {"furnished, self, 4 rooms", 200000, "furnished", "self", 4, 0, 12, 0.17, 30600.000000000004,
         30600.000000000004},
        {"furnished, self, 3 rooms", 200000, "furnished", "self", 3, 0, 12, 0.15, 27000, 27000},
        {"unfurnished, employer, 4 rooms", 200000, "unfurnished", "employer", 4, 0, 12, 0.17,
         30600.000000000004, 30600.000000000004},
        {"furnished and employer, 2 rooms", 200000, "furnished", "employer", 2, 0, 12, 0.18, 32400, 32400},
        {"rent above the value", 200000, "furnished", "employer", 2, 40000, 12, 0.18, -7600, 0},
        {"six months", 200000, "unfurnished", "self", 4, 0, 6, 0.15, 13500, 13500},
        {"neither box of either pair", 200000, "", "", 5, 0, 12, 0.15, 27000, 27000},
        {"power only, 4 rooms", 200000, "", "employer", 4, 0, 12, 0.17, 30600.000000000004,
         30600.000000000004},
        {"salary below R 20 000", 15000, "unfurnished", "self", 1, 0, 12, 0.15, -750, 0},
        {"seven months with rent", 123457, "furnished", "employer", 7, 1234, 7, 0.18, 9628.985, 9628.985},
    };
    return cases;
}

// The flag a choice's word sets: 1 the first box, 2 the second, 0 neither.
inline double houseFlag(const InputField<CompanyHouseState>& f, const std::string& word) {
    return word == f.pair->firstWord ? 1 : word == f.pair->secondWord ? 2 : 0;
}

// Calls set(field, value) for each input of the case, in the declaration's order.
template <typename Set> void enterHouseCase(const HouseCase& c, Set set) {
    for (const InputField<CompanyHouseState>& f : companyHouseModel().inputs) {
        const std::string key = f.key;
        if (key == "salary")
            set(f, c.salary);
        else if (key == "accommodation")
            set(f, houseFlag(f, c.accommodation));
        else if (key == "power")
            set(f, houseFlag(f, c.power));
        else if (key == "rooms")
            set(f, c.rooms);
        else if (key == "rent")
            set(f, c.rent);
        else if (key == "months")
            set(f, c.months);
        else
            throw std::logic_error("the house cases give no " + key);
    }
}

} // namespace kalvino::test
