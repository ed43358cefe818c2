#pragma once

#include "engine/report/report_record.hpp"

#include <string_view>
#include <vector>

namespace kalvino {

struct FeedColumn {
    const char* name;
    FieldType type;
};

// One table of the report-feed file Rivuvire.db. A single-row table holds the one record of
// the last print; the company car table holds one row per vehicle.
struct FeedTable {
    const char* name;
    bool singleRow;
    // A file made before lacks the columns declared since: the store adds them when it opens
    // the table.
    std::vector<FeedColumn> columns;

    const FeedColumn* column(std::string_view name) const;
};

// The nine tables, each with its stored field names and types.
const std::vector<FeedTable>& reportFeedTables();
const FeedTable* findFeedTable(std::string_view name);

} // namespace kalvino
