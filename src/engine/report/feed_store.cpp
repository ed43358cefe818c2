#include "engine/report/feed_store.hpp"

#include "engine/settings/staged_store.hpp"

#include <SQLiteCpp/SQLiteCpp.h>
#include <limits>
#include <set>
#include <stdexcept>

namespace kalvino {

namespace {

std::string quoted(const char* identifier) {
    return std::string("\"") + identifier + "\"";
}

std::string columnDefinition(const FeedColumn& c) {
    switch (c.type) {
    case FieldType::Text:
        return quoted(c.name) + " TEXT DEFAULT ''";
    case FieldType::Int16:
        return quoted(c.name) + " INTEGER DEFAULT 0";
    case FieldType::Double:
        break;
    }
    return quoted(c.name) + " REAL DEFAULT 0";
}

std::string createStatement(const FeedTable& table) {
    std::string sql = "CREATE TABLE " + quoted(table.name) + " (";
    for (std::size_t i = 0; i < table.columns.size(); ++i)
        sql += (i ? ", " : "") + columnDefinition(table.columns[i]);
    return sql + ")";
}

// The table's columns the file lacks.
std::vector<const FeedColumn*> missingColumns(SQLite::Database& db, const FeedTable& table) {
    std::set<std::string> present;
    SQLite::Statement info(db, "PRAGMA table_info(" + quoted(table.name) + ")");
    while (info.executeStep())
        present.insert(info.getColumn(1).getString());
    std::vector<const FeedColumn*> missing;
    for (const FeedColumn& c : table.columns)
        if (!present.count(c.name))
            missing.push_back(&c);
    return missing;
}

// A file made by an earlier version lacks the fields declared since (an amount added to a
// payslip, the package report's bars): they are added, empty, and the rows the file holds are
// kept, so the print of a clerk who upgraded goes on. Added under the write lock and looked for
// again there, as another program may be adding them at the same moment.
void addMissingColumns(SQLite::Database& db, const FeedTable& table) {
    if (missingColumns(db, table).empty())
        return;
    SQLite::Transaction tx(db, SQLite::TransactionBehavior::IMMEDIATE);
    for (const FeedColumn* c : missingColumns(db, table))
        db.exec("ALTER TABLE " + quoted(table.name) + " ADD COLUMN " + columnDefinition(*c));
    tx.commit();
}

// Every table, the single-row ones holding their row.
void fillFile(SQLite::Database& db) {
    for (const FeedTable& table : reportFeedTables()) {
        db.exec(createStatement(table));
        if (table.singleRow)
            db.exec("INSERT INTO " + quoted(table.name) + " DEFAULT VALUES");
    }
}

std::string problem(const std::filesystem::path& file, const std::string& reason) {
    return "Cannot use the report file " + file.string() + ": " + reason;
}

const FeedTable& definition(std::string_view name) {
    const FeedTable* table = findFeedTable(name);
    if (!table)
        throw std::invalid_argument("no report-feed table " + std::string(name));
    return *table;
}

// The defined columns a record assigns, in the record's order, checked against the definition.
std::vector<const FeedColumn*> columnsOf(const FeedTable& table, const ReportRecord& record) {
    std::vector<const FeedColumn*> columns;
    for (const ReportField& f : record.fields) {
        const FeedColumn* c = table.column(f.name);
        if (!c)
            throw std::invalid_argument(std::string("table ") + table.name + " has no field " + f.name);
        if (c->type != typeOf(f.value))
            throw std::invalid_argument(std::string("field ") + table.name + "." + f.name +
                                        " is given a value of the wrong type");
        columns.push_back(c);
    }
    return columns;
}

void bindValues(SQLite::Statement& statement, const ReportRecord& record) {
    int i = 1;
    for (const ReportField& f : record.fields) {
        std::visit(
            [&](const auto& value) {
                using V = std::decay_t<decltype(value)>;
                if constexpr (std::is_same_v<V, std::int16_t>)
                    statement.bind(i, static_cast<int>(value));
                else
                    statement.bind(i, value);
            },
            f.value);
        ++i;
    }
}

FieldValue readValue(const SQLite::Column& column, FieldType type) {
    switch (type) {
    case FieldType::Text:
        return column.isNull() ? std::string() : column.getString();
    case FieldType::Int16: {
        const long long v = column.getInt64();
        constexpr long long lo = std::numeric_limits<std::int16_t>::min();
        constexpr long long hi = std::numeric_limits<std::int16_t>::max();
        return static_cast<std::int16_t>(v < lo ? lo : v > hi ? hi : v);
    }
    case FieldType::Double:
        return column.getDouble();
    }
    return std::string();
}

// The table's rows in the order written (a single-row table: its one row), every field of its
// definition with its defined type.
std::vector<ReportRecord> selectRows(SQLite::Database& db, const FeedTable& table) {
    std::string sql = "SELECT ";
    for (std::size_t i = 0; i < table.columns.size(); ++i)
        sql += (i ? ", " : "") + quoted(table.columns[i].name);
    sql += " FROM " + quoted(table.name) + " ORDER BY rowid";
    if (table.singleRow)
        sql += " LIMIT 1";
    SQLite::Statement select(db, sql);
    std::vector<ReportRecord> rows;
    while (select.executeStep()) {
        ReportRecord record;
        for (std::size_t i = 0; i < table.columns.size(); ++i)
            record.fields.push_back({table.columns[i].name, readValue(select.getColumn(static_cast<int>(i)),
                                                                      table.columns[i].type)});
        rows.push_back(std::move(record));
    }
    return rows;
}

// Opens the file for one operation, creating it only when it does not exist, and checks the
// table the operation needs. Every failure names the file.
template <typename Work>
auto withTable(const std::filesystem::path& file, const FeedTable* table, Work work) {
    try {
        // Two programs on one folder may make the file at the same moment: it is made whole
        // before either can see it.
        std::error_code ec;
        const auto status = std::filesystem::status(file, ec);
        if (ec && status.type() != std::filesystem::file_type::not_found)
            throw StoreError(problem(file, ec.message()));
        makeStoreIfMissing(file, "the report file", fillFile);
        SQLite::Database db(file.string(), SQLite::OPEN_READWRITE);
        // Another program printing holds the file for its write and read back: wait for it.
        db.setBusyTimeout(5000);
        for (const FeedTable& t : reportFeedTables()) {
            if (table && table != &t)
                continue;
            if (!db.tableExists(t.name))
                throw StoreError(problem(file, std::string("it has no table ") + t.name +
                                                   " (move the file aside to have a new one made)"));
            addMissingColumns(db, t);
        }
        return work(db);
    } catch (const StoreError&) {
        throw;
    } catch (const std::invalid_argument&) {
        throw;
    } catch (const std::exception& e) {
        throw StoreError(problem(file, e.what()));
    }
}

} // namespace

ReportFeedStore::ReportFeedStore(std::filesystem::path file) : file_(std::move(file)) {}

void ReportFeedStore::ensure() const {
    withTable(file_, nullptr, [](SQLite::Database&) { return 0; });
}

std::vector<ReportRecord> ReportFeedStore::editSingleRow(std::string_view tableName,
                                                         const ReportRecord& fields) const {
    const FeedTable& table = definition(tableName);
    if (!table.singleRow)
        throw std::invalid_argument(std::string("table ") + table.name + " holds one row per item");
    const std::vector<const FeedColumn*> columns = columnsOf(table, fields);
    return withTable(file_, &table, [&](SQLite::Database& db) {
        // Taken for writing at once: two programs that both read first and then write would
        // otherwise each wait for the other, and one would fail at once.
        SQLite::Transaction tx(db, SQLite::TransactionBehavior::IMMEDIATE);
        const std::string name = quoted(table.name);
        long long row = 0;
        {
            SQLite::Statement first(db, "SELECT rowid FROM " + name + " ORDER BY rowid LIMIT 1");
            if (first.executeStep()) {
                row = first.getColumn(0).getInt64();
            } else {
                // A table emptied by hand gets its row back; the fields not given stay empty.
                db.exec("INSERT INTO " + name + " DEFAULT VALUES");
                row = db.getLastInsertRowid();
            }
        }
        if (!columns.empty()) {
            std::string sql = "UPDATE " + name + " SET ";
            for (std::size_t i = 0; i < columns.size(); ++i)
                sql += (i ? ", " : "") + quoted(columns[i]->name) + " = ?";
            sql += " WHERE rowid = ?";
            SQLite::Statement update(db, sql);
            bindValues(update, fields);
            update.bind(static_cast<int>(columns.size()) + 1, static_cast<int64_t>(row));
            update.exec();
        }
        // Read in the same transaction: what this write left, whatever another program writes next.
        std::vector<ReportRecord> written = selectRows(db, table);
        tx.commit();
        return written;
    });
}

std::vector<ReportRecord> ReportFeedStore::replaceAllRows(std::string_view tableName,
                                                          const std::vector<ReportRecord>& rows) const {
    const FeedTable& table = definition(tableName);
    std::vector<std::vector<const FeedColumn*>> columns;
    for (const ReportRecord& r : rows)
        columns.push_back(columnsOf(table, r));
    return withTable(file_, &table, [&](SQLite::Database& db) {
        // Taken for writing at once, as above.
        SQLite::Transaction tx(db, SQLite::TransactionBehavior::IMMEDIATE);
        const std::string name = quoted(table.name);
        db.exec("DELETE FROM " + name);
        for (std::size_t k = 0; k < rows.size(); ++k) {
            if (columns[k].empty()) {
                db.exec("INSERT INTO " + name + " DEFAULT VALUES");
                continue;
            }
            std::string names, marks;
            for (std::size_t i = 0; i < columns[k].size(); ++i) {
                names += (i ? ", " : "") + quoted(columns[k][i]->name);
                marks += i ? ", ?" : "?";
            }
            SQLite::Statement insert(db, "INSERT INTO " + name + " (" + names + ") VALUES (" + marks + ")");
            bindValues(insert, rows[k]);
            insert.exec();
        }
        // Read in the same transaction: what this write left, whatever another program writes next.
        std::vector<ReportRecord> written = selectRows(db, table);
        tx.commit();
        return written;
    });
}

std::vector<ReportRecord> ReportFeedStore::readRows(std::string_view tableName) const {
    const FeedTable& table = definition(tableName);
    return withTable(file_, &table, [&](SQLite::Database& db) { return selectRows(db, table); });
}

} // namespace kalvino
