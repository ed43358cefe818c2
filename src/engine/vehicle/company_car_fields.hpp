#pragma once

#include "engine/state/shared_state.hpp"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kalvino {

// The inputs of one company car, declared once: the window binds its controls to the record
// through these, and kalvino-calc reads its keys through them.

// Amounts in whole rand and distances in whole kilometres (32-bit whole numbers).
struct CompanyCarWholeField {
    const char* key;        // kalvino-calc's key
    const char* objectName; // the window's control
    double CompanyCarRecord::*member;
};

// The three boxes: 1 ticked, 0 cleared.
struct CompanyCarFlagField {
    const char* key;
    const char* objectName;
    std::int16_t CompanyCarRecord::*member;
};

struct CompanyCarTextField {
    const char* key;
    const char* objectName;
    std::string CompanyCarRecord::*member;
    std::size_t maxLength;
};

const std::vector<CompanyCarWholeField>& companyCarWholeFields();
const std::vector<CompanyCarFlagField>& companyCarFlagFields();
const std::vector<CompanyCarTextField>& companyCarTextFields();

} // namespace kalvino
