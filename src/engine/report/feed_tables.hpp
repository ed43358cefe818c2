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
    std::vector<FeedColumn> columns;
    // How many columns the first version of the table had; those after were added since, and a
    // file made before lacks them (0: none were added).
    std::size_t firstVersionColumns = 0;

    const FeedColumn* column(std::string_view name) const;
};

// The nine tables, each with its stored field names and types.
const std::vector<FeedTable>& reportFeedTables();
const FeedTable* findFeedTable(std::string_view name);

} // namespace kalvino
