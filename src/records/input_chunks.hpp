#pragma once

#include "records/batch_chunk.hpp"

#include <iosfwd>

namespace kalvino::records::batch {

// Cut the input into chunks, each ending where a record does, and run them. A JSONL chunk keeps
// room after its text for the JSON reader; a CSV input's header is read first and written with
// the result columns, and fills the run's `header` and `columnKeys`.
int runJsonl(const RunContext& context, std::istream& in, std::ostream& out, ReportSink* reports,
             const BatchControl& control);
int runCsv(RunContext& context, std::istream& in, std::ostream& out, ReportSink* reports,
           const BatchControl& control);

} // namespace kalvino::records::batch
