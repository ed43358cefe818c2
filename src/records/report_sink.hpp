#pragma once

#include "records/calculators.hpp"

#include <string>

namespace kalvino::records {

// Where the reports of good records go (--report-dir). A report that cannot be written throws
// std::exception with the reason; the batch then rejects that record with it.
class ReportSink {
public:
    virtual ~ReportSink() = default;
    virtual void write(int line, const PrintedReport& report) = 0;
};

// A report's file name: the record's line number and the employee's name, keeping the clerk's
// letters in any script ("0007-élève_Zoë.pdf") but nothing that could reach outside the report
// folder or hide the file: path separators, dots, spaces, control and format characters and
// bytes that are not UTF-8 become "_" between the words ("0003-Jan_van_der_Merwe.pdf", "0004.pdf"
// without a name). The number in front means no name is ever "..", a device name or hidden.
std::string reportFileName(int line, const std::string& employee);

} // namespace kalvino::records
