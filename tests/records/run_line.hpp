#pragma once

#include "records/batch.hpp"

#include <sstream>
#include <string>

namespace kalvino::test {

// The output of one JSONL line through a kalvino-calc calculator with the default settings,
// read directly where the direct plan settles it, or always in full.
inline std::string runLine(const char* calculator, const std::string& line, bool direct) {
    std::istringstream in(line + "\n");
    std::ostringstream out;
    records::BatchControl control;
    control.directReading = direct;
    records::runBatch(*records::findCalculator(calculator), in, out, records::Format::Jsonl, kalvino::Setup{},
                      nullptr, control);
    return out.str();
}

} // namespace kalvino::test
