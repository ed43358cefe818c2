#include "engine/settings/settings_store.hpp"

#include "engine/model/setup_fields.hpp"
#include "engine/settings/staged_store.hpp"

#include <SQLiteCpp/SQLiteCpp.h>
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>
#include <sqlite3.h>

namespace kalvino {

namespace {

// The stored Yes of the maintenance plan flag.
constexpr int kStoredTrue = -1;

void bindField(SQLite::Statement& statement, int index, const SettingField& f, const Setup& s) {
    if (f.kind == SettingKind::YesNo)
        statement.bind(index, f.get(s) != 0.0 ? kStoredTrue : 0);
    else
        statement.bind(index, f.get(s));
}

std::string createTable() {
    std::string sql = "CREATE TABLE Setup (";
    for (const SettingField& f : setupFields())
        sql += std::string(f.stored) + (f.kind == SettingKind::YesNo ? " INTEGER" : " REAL") +
               (&f == &setupFields().back() ? ")" : ", ");
    return sql;
}

constexpr const char* kFirstRow = "(SELECT rowid FROM Setup ORDER BY rowid LIMIT 1)";

void insertRow(SQLite::Database& db, const Setup& s) {
    std::string names;
    std::string places;
    for (const SettingField& f : setupFields()) {
        names += (names.empty() ? "" : ", ") + std::string(f.stored);
        places += places.empty() ? "?" : ",?";
    }
    SQLite::Statement insert(db, "INSERT INTO Setup (" + names + ") VALUES (" + places + ")");
    int i = 1;
    for (const SettingField& f : setupFields())
        bindField(insert, i++, f, s);
    insert.exec();
}

// Opens the file for one operation. Creates it, with the factory row, only when it does not
// exist, and makes anew one that holds nothing: no half-made file is ever left in its place.
template <typename Work>
auto withDatabase(const std::filesystem::path& file, std::string* notice, Work work) {
    try {
        // The factory row, whole, before any program can see the file.
        const bool madeAnew = makeStoreIfMissing(file, "the settings file", [](SQLite::Database& db) {
            db.exec(createTable());
            insertRow(db, Setup{});
        });
        if (madeAnew && notice)
            *notice = "The settings file " + file.string() +
                      " held nothing; it was made anew with the factory settings.";
        SQLite::Database db(file.string(), SQLite::OPEN_READWRITE);
        // Another program saving its settings holds the file briefly: wait for it.
        db.setBusyTimeout(5000);
        if (!db.tableExists("Setup"))
            throw StoreError("Cannot use the settings file " + file.string() + ": it has no Setup table");
        return work(db);
    } catch (const StoreError&) {
        throw;
    } catch (const std::exception& e) {
        throw StoreError("Cannot use the settings file " + file.string() + ": " + e.what());
    }
}

bool hasRow(SQLite::Database& db) {
    SQLite::Statement count(db, "SELECT COUNT(*) FROM Setup");
    count.executeStep();
    return count.getColumn(0).getInt64() > 0;
}

std::string shownValue(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

// An empty field (NULL or blank text) reads as its factory value. Anything else must be a
// number the field can hold, read as stored: text is never read as its leading digits nor a
// BLOB as 0.
std::optional<double> numberOf(const SQLite::Column& column, const SettingField& f, const std::string& file) {
    const auto refuse = [&](const std::string& what) {
        return StoreError("Cannot use the settings file " + file + ": its field " + f.stored + " " + what);
    };
    if (column.isNull() ||
        (column.isText() && column.getString().find_first_not_of(" \t") == std::string::npos))
        return std::nullopt;
    if (column.isText())
        throw refuse("holds text, not a number");
    if (column.isBlob())
        throw refuse("holds binary data, not a number");
    const double value = column.getDouble();
    // The maintenance plan's Yes is stored as -1.
    const bool fits = f.kind == SettingKind::YesNo ? (value == 0 || value == 1 || value == kStoredTrue)
                                                   : std::isfinite(value) && f.accepts(value);
    if (!fits)
        throw refuse("holds " + shownValue(value) + ", outside its range of " + shownValue(f.minimum) +
                     " to " + shownValue(f.maximum));
    return value;
}

void update(SQLite::Database& db, const Setup& s, const std::vector<const SettingField*>& owned) {
    // Taken for writing at once, so that two programs saving together wait for each other
    // instead of one failing as both turn from reading to writing.
    SQLite::Transaction tx(db, SQLite::TransactionBehavior::IMMEDIATE);
    if (!hasRow(db))
        insertRow(db, Setup{});
    std::string sql = "UPDATE Setup SET ";
    for (std::size_t k = 0; k < owned.size(); ++k)
        sql += (k ? ", " : "") + std::string(owned[k]->stored) + " = ?";
    sql += std::string(" WHERE rowid = ") + kFirstRow;
    SQLite::Statement statement(db, sql);
    int i = 1;
    for (const SettingField* f : owned)
        bindField(statement, i++, *f, s);
    statement.exec();
    tx.commit();
}

} // namespace

SettingsStore::SettingsStore(std::filesystem::path file) : file_(std::move(file)) {}

Setup SettingsStore::load() const {
    return withDatabase(file_, &notice_, [this](SQLite::Database& db) -> Setup {
        // An empty table gets the factory row; a file this run may not write is read as the
        // factory row and left as it is.
        if (!hasRow(db)) {
            if (sqlite3_db_readonly(db.getHandle(), "main") == 1)
                return Setup{};
            insertRow(db, Setup{});
        }
        std::string names;
        for (const SettingField& f : setupFields())
            names += (names.empty() ? "" : ", ") + std::string(f.stored);
        SQLite::Statement select(db, "SELECT " + names + " FROM Setup WHERE rowid = " + kFirstRow);
        select.executeStep();
        Setup s;
        int i = 0;
        for (const SettingField& f : setupFields())
            if (auto value = numberOf(select.getColumn(i++), f, file_.string()))
                f.set(s, *value);
        return s;
    });
}

void SettingsStore::save(const Setup& setup, const std::vector<const SettingField*>& owned) const {
    withDatabase(file_, &notice_, [&](SQLite::Database& db) {
        update(db, setup, owned);
        return 0;
    });
    if (listeners_->all.empty())
        return;
    const Setup saved = load();
    // A listener may stop listening (its window closes) while it hears.
    const auto all = listeners_->all;
    for (const auto& [id, listener] : all)
        listener(saved);
}

int SettingsStore::listen(Listener listener) const {
    const int id = ++listeners_->next;
    listeners_->all.emplace_back(id, std::move(listener));
    return id;
}

void SettingsStore::stopListening(int id) const {
    std::erase_if(listeners_->all, [id](const auto& entry) { return entry.first == id; });
}

void SettingsStore::savePeriod(const Setup& setup) const {
    save(setup, periodSetupFields());
}

void SettingsStore::saveAll(const Setup& setup) const {
    save(setup, packageSetupFields());
}

} // namespace kalvino
