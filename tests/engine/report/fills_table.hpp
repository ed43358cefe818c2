#pragma once

#include "engine/report/feed_tables.hpp"

#include <gtest/gtest.h>

namespace kalvino::test {

// A record that fills its whole report-feed table: every field by its stored name, in the
// table's order, with the stored type.
inline void expectFillsTable(const ReportRecord& record, const char* tableName) {
    const FeedTable* table = findFeedTable(tableName);
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(record.fields.size(), table->columns.size());
    for (std::size_t i = 0; i < record.fields.size(); ++i) {
        EXPECT_EQ(record.fields[i].name, table->columns[i].name);
        EXPECT_EQ(typeOf(record.fields[i].value), table->columns[i].type);
    }
}

} // namespace kalvino::test
