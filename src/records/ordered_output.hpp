#pragma once

#include "records/batch_chunk.hpp"

#include <functional>
#include <iosfwd>

namespace kalvino::records::batch {

// Hands out the input chunk by chunk, computes up to two chunks a thread ahead and writes them
// in input order. `fill` cuts the next chunk at a record's end (false: none left). Returns the
// number of rejected records.
int runChunks(const RunContext& context, std::ostream& out, ReportSink* reports, const BatchControl& control,
              const std::function<bool(Chunk&)>& fill);

} // namespace kalvino::records::batch
