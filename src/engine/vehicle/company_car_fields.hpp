#pragma once

#include "engine/state/shared_state.hpp"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kalvino {

// The inputs of one company car, declared once: the window binds its controls to the record
// through these, kalvino-calc reads and writes its keys through them, and "&Add" starts a vehicle
// from the template with those each row says it takes.

// Amounts in whole rand and distances in whole kilometres (32-bit whole numbers).
struct CompanyCarWholeField {
    const char* key;        // kalvino-calc's key
    const char* objectName; // the window's control
    double CompanyCarRecord::*member;
    bool takenByAdd; // a vehicle started by Add takes what was typed into the template
};

// The three boxes: 1 ticked, 0 cleared.
struct CompanyCarFlagField {
    const char* key;
    const char* objectName;
    std::int16_t CompanyCarRecord::*member;
    bool takenByAdd; // a vehicle started by Add takes what was typed into the template
};

struct CompanyCarTextField {
    const char* key;
    const char* objectName;
    std::string CompanyCarRecord::*member;
    std::size_t maxLength;
    bool takenByAdd; // a vehicle started by Add takes what was typed into the template
};

const std::vector<CompanyCarWholeField>& companyCarWholeFields();
const std::vector<CompanyCarFlagField>& companyCarFlagFields();
const std::vector<CompanyCarTextField>& companyCarTextFields();

} // namespace kalvino
