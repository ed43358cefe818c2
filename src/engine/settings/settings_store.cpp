#include "engine/settings/settings_store.hpp"

#include <SQLiteCpp/SQLiteCpp.h>
#include <array>
#include <functional>
#include <optional>

namespace kalvino {

namespace {

struct Field {
    const char* name;
    double Setup::*number; // null for the Boolean field
};

constexpr std::array<Field, 10> kNumberFields{{
    {"PensionCont", &Setup::PensionCont},
    {"EmployerPenCont", &Setup::EmployerPenCont},
    {"EmployeeUIF", &Setup::EmployeeUIF},
    {"EmployerUIF", &Setup::EmployerUIF},
    {"SkillLevy", &Setup::SkillLevy},
    {"ProvCont", &Setup::ProvCont},
    {"EmployerProvCont", &Setup::EmployerProvCont},
    {"UIFLimit", &Setup::UIFLimit},
    {"TAIncRate8020", &Setup::TAIncRate8020},
    {"CompCarFBRate8020", &Setup::CompCarFBRate8020},
}};

constexpr const char* kCreateTable =
    "CREATE TABLE Setup (PensionCont REAL, EmployerPenCont REAL, EmployeeUIF REAL, "
    "EmployerUIF REAL, SkillLevy REAL, ProvCont REAL, EmployerProvCont REAL, "
    "UIFLimit REAL, TAIncRate8020 REAL, CompCarFBRate8020 REAL, "
    "CompCarMPYesNo INTEGER)";

constexpr const char* kFirstRow = "(SELECT rowid FROM Setup ORDER BY rowid LIMIT 1)";

void insertRow(SQLite::Database& db, const Setup& s) {
    SQLite::Statement insert(db, "INSERT INTO Setup (PensionCont, EmployerPenCont, EmployeeUIF, EmployerUIF, "
                                 "SkillLevy, ProvCont, EmployerProvCont, UIFLimit, TAIncRate8020, "
                                 "CompCarFBRate8020, CompCarMPYesNo) VALUES (?,?,?,?,?,?,?,?,?,?,?)");
    int i = 1;
    for (const Field& f : kNumberFields)
        insert.bind(i++, s.*(f.number));
    insert.bind(i, s.CompCarMPYesNo ? -1 : 0);
    insert.exec();
}

// Opens the file for one operation. Creates it, with the factory row, only when it does not exist.
template <typename Work> auto withDatabase(const std::filesystem::path& file, Work work) {
    try {
        std::error_code ec;
        const bool exists = std::filesystem::exists(file, ec);
        if (!exists) {
            std::filesystem::create_directories(file.parent_path(), ec);
            SQLite::Database db(file.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
            SQLite::Transaction tx(db);
            db.exec(kCreateTable);
            insertRow(db, Setup{});
            tx.commit();
        }
        SQLite::Database db(file.string(), SQLite::OPEN_READWRITE);
        db.setBusyTimeout(500);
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

// An empty field (NULL or blank text) reads as its factory value.
std::optional<double> numberOf(const SQLite::Column& column) {
    if (column.isNull() ||
        (column.isText() && column.getString().find_first_not_of(" \t") == std::string::npos))
        return std::nullopt;
    return column.getDouble();
}

void update(SQLite::Database& db, const Setup& s, const std::vector<std::string>& owned) {
    SQLite::Transaction tx(db);
    if (!hasRow(db))
        insertRow(db, Setup{});
    std::string sql = "UPDATE Setup SET ";
    for (std::size_t k = 0; k < owned.size(); ++k)
        sql += (k ? ", " : "") + owned[k] + " = ?";
    sql += std::string(" WHERE rowid = ") + kFirstRow;
    SQLite::Statement statement(db, sql);
    int i = 1;
    for (const std::string& name : owned) {
        if (name == "CompCarMPYesNo") {
            statement.bind(i++, s.CompCarMPYesNo ? -1 : 0);
            continue;
        }
        for (const Field& f : kNumberFields)
            if (name == f.name)
                statement.bind(i++, s.*(f.number));
    }
    statement.exec();
    tx.commit();
}

} // namespace

SettingsStore::SettingsStore(std::filesystem::path file) : file_(std::move(file)) {}

Setup SettingsStore::load() const {
    return withDatabase(file_, [](SQLite::Database& db) {
        if (!hasRow(db))
            insertRow(db, Setup{});
        std::string sql = "SELECT ";
        for (const Field& f : kNumberFields)
            sql += std::string(f.name) + ", ";
        sql += std::string("CompCarMPYesNo FROM Setup WHERE rowid = ") + kFirstRow;
        SQLite::Statement select(db, sql);
        select.executeStep();
        Setup s;
        int i = 0;
        for (const Field& f : kNumberFields) {
            if (auto value = numberOf(select.getColumn(i)))
                s.*(f.number) = *value;
            ++i;
        }
        if (auto flag = numberOf(select.getColumn(i)))
            s.CompCarMPYesNo = *flag != 0.0;
        return s;
    });
}

void SettingsStore::savePeriod(const Setup& setup) const {
    withDatabase(file_, [&](SQLite::Database& db) {
        update(db, setup, {"EmployeeUIF", "EmployerUIF", "SkillLevy", "UIFLimit", "TAIncRate8020"});
        return 0;
    });
}

void SettingsStore::saveAll(const Setup& setup) const {
    std::vector<std::string> all;
    for (const Field& f : kNumberFields)
        all.emplace_back(f.name);
    all.emplace_back("CompCarMPYesNo");
    withDatabase(file_, [&](SQLite::Database& db) {
        update(db, setup, all);
        return 0;
    });
}

} // namespace kalvino
