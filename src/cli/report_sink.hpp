#pragma once

#include "cli/calculators.hpp"

#include <string>

namespace kalvino::cli {

// Where the reports of good records go (--report-dir). A report that cannot be written throws
// std::exception with the reason; the batch then rejects that record with it.
class ReportSink {
public:
    virtual ~ReportSink() = default;
    virtual void write(int line, const PrintedReport& report) = 0;
};

// A report's file name: the record's line number and the employee's name, reduced to letters,
// digits and dashes (anything else becomes "_"), so no name can reach outside the report
// folder or hide its file: "0003-Jan_van_der_Merwe.pdf", "0004.pdf" without a name.
std::string reportFileName(int line, const std::string& employee);

} // namespace kalvino::cli
