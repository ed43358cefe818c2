#include "engine/settings/staged_store.hpp"

#include "engine/settings/settings_store.hpp"

#include <SQLiteCpp/SQLiteCpp.h>
#include <cerrno>
#include <cstring>
#include <sqlite3.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace kalvino {

namespace {

// A regular file of 0 bytes.
bool holdsNothing(const std::filesystem::path& file) {
    struct stat st {};
    return ::lstat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size == 0;
}

// A temporary name, removed with this object: also when what is made under it fails half-way
// (a full disk), so that no run leaves a half-made store behind.
class TemporaryName {
public:
    explicit TemporaryName(std::string path) : path_(std::move(path)) {}
    ~TemporaryName() {
        if (!path_.empty()) {
            ::unlink(path_.c_str());
            // SQLite's journal of a transaction cut off beside it.
            ::unlink((path_ + "-journal").c_str());
        }
    }
    TemporaryName(const TemporaryName&) = delete;
    TemporaryName& operator=(const TemporaryName&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// A store made under a temporary name beside its place, removed unless it was published.
class StagedStore {
public:
    StagedStore(const std::filesystem::path& file, const char* kind,
                const std::function<void(SQLite::Database&)>& fill)
        : kind_(kind), name_(makeTemporary(file)) {
        try {
            SQLite::Database db(name_.path(), SQLite::OPEN_READWRITE);
            SQLite::Transaction tx(db);
            fill(db);
            tx.commit();
        } catch (const SQLite::Exception& e) {
            // A full disk is told as the system tells it elsewhere.
            throw StoreError(std::string("Cannot create ") + kind_ + " " + file.string() + ": " +
                             ((e.getErrorCode() & 0xff) == SQLITE_FULL ? std::strerror(ENOSPC) : e.what()));
        }
    }
    StagedStore(const StagedStore&) = delete;
    StagedStore& operator=(const StagedStore&) = delete;

    // Puts the store in place when no file stands there, never over one.
    void publishIfMissing(const std::filesystem::path& file) const {
        if (::link(name_.path().c_str(), file.c_str()) != 0 && errno != EEXIST)
            throw failure("create", file);
    }
    // Replaces a file that holds nothing at all, if it still holds nothing.
    bool replaceEmpty(const std::filesystem::path& file) const {
        if (!holdsNothing(file))
            return false;
        if (::rename(name_.path().c_str(), file.c_str()) != 0)
            throw failure("replace the empty", file);
        return true;
    }

private:
    StoreError failure(const char* doing, const std::filesystem::path& file) const {
        return StoreError(std::string("Cannot ") + doing + " " + kind_ + " " + file.string() + ": " +
                          std::strerror(errno));
    }
    std::string makeTemporary(const std::filesystem::path& file) const {
        std::string pattern = (file.parent_path() / (file.filename().string() + ".new-XXXXXX")).string();
        const int fd = ::mkstemp(pattern.data());
        if (fd < 0)
            throw failure("create", file);
        // The permissions a file the program makes takes anyway, not the temporary file's own
        // (owner only): a clerk's colleagues on a shared folder keep reading it as before.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(fd, 0666 & ~mask);
        ::close(fd);
        return pattern;
    }

    const char* kind_;
    TemporaryName name_;
};

} // namespace

bool makeStoreIfMissing(const std::filesystem::path& file, const char* kind,
                        const std::function<void(SQLite::Database&)>& fill) {
    // What stands under the name is told with its reason: SQLite would say only "unable to open
    // database file" of a link to nowhere and "disk I/O error" of a pipe.
    const auto refuse = [&](const std::string& why) {
        return StoreError(std::string("Cannot use ") + kind + " " + file.string() + ": " + why);
    };
    struct stat st {};
    const bool exists = ::stat(file.c_str(), &st) == 0;
    if (!exists && errno != ENOENT)
        throw refuse(std::strerror(errno));
    if (!exists && ::lstat(file.c_str(), &st) == 0)
        throw refuse("it is a symbolic link to a file that does not exist");
    if (exists && !S_ISREG(st.st_mode))
        throw refuse("it is not a regular file (a folder, pipe or device)");
    if (exists && !holdsNothing(file))
        return false;
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    const StagedStore staged(file, kind, fill);
    if (!exists) {
        staged.publishIfMissing(file);
        return false;
    }
    return staged.replaceEmpty(file);
}

} // namespace kalvino
