#pragma once

#include "engine/report/feed_tables.hpp"
#include "engine/report/report_record.hpp"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace kalvino {

// One field of a calculator's report record, declared once: the record the report prints and
// the column of its report-feed table both come from it.
template <typename Source> struct ReportColumn {
    const char* field;
    FieldType type;
    // A column made from a declared input holds that input in its reader.
    std::function<FieldValue(const Source&, std::size_t row)> value;
    // Whether this record writes the field at all; empty: always. A field left out keeps in the
    // stored row what the last print that wrote it put there.
    std::function<bool(const Source&)> writes = nullptr;
};

// Fields printed once, or (rows above 0) once per row of a list, each numbered by its row
// ("ODedNum0", "ODedNum1").
template <typename Source> struct ReportGroup {
    std::size_t rows;
    std::vector<ReportColumn<Source>> columns;
};

template <typename Source> using ReportDeclaration = std::vector<ReportGroup<Source>>;

template <typename Source>
ReportRecord declaredReport(const ReportDeclaration<Source>& groups, const Source& source) {
    ReportRecord record;
    for (const ReportGroup<Source>& g : groups)
        for (std::size_t row = 0; row < (g.rows ? g.rows : 1); ++row)
            for (const ReportColumn<Source>& c : g.columns)
                if (!c.writes || c.writes(source))
                    record.fields.push_back(
                        {g.rows ? c.field + std::to_string(row) : c.field, c.value(source, row)});
    return record;
}

// A field name made for a numbered row, kept for the life of the program (the tables hold
// their names as plain text).
const char* keptFieldName(const std::string& name);

template <typename Source>
std::vector<FeedColumn> declaredFeedColumns(const ReportDeclaration<Source>& groups) {
    std::vector<FeedColumn> columns;
    for (const ReportGroup<Source>& g : groups)
        for (std::size_t row = 0; row < (g.rows ? g.rows : 1); ++row)
            for (const ReportColumn<Source>& c : g.columns)
                columns.push_back({g.rows ? keptFieldName(c.field + std::to_string(row)) : c.field, c.type});
    return columns;
}

} // namespace kalvino
