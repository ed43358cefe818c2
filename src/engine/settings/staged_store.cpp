#include "engine/settings/staged_store.hpp"

#include "engine/settings/settings_store.hpp"

#include <SQLiteCpp/SQLiteCpp.h>
#include <cerrno>
#include <cstring>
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

// A store made under a temporary name beside its place, removed unless it was published.
class StagedStore {
public:
    StagedStore(const std::filesystem::path& file, const char* kind,
                const std::function<void(SQLite::Database&)>& fill)
        : kind_(kind) {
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
        path_ = pattern;
        SQLite::Database db(path_, SQLite::OPEN_READWRITE);
        SQLite::Transaction tx(db);
        fill(db);
        tx.commit();
    }
    ~StagedStore() { ::unlink(path_.c_str()); }
    StagedStore(const StagedStore&) = delete;
    StagedStore& operator=(const StagedStore&) = delete;

    // Puts the store in place when no file stands there, never over one.
    void publishIfMissing(const std::filesystem::path& file) const {
        if (::link(path_.c_str(), file.c_str()) != 0 && errno != EEXIST)
            throw failure("create", file);
    }
    // Replaces a file that holds nothing at all, if it still holds nothing.
    bool replaceEmpty(const std::filesystem::path& file) const {
        if (!holdsNothing(file))
            return false;
        if (::rename(path_.c_str(), file.c_str()) != 0)
            throw failure("replace the empty", file);
        return true;
    }

private:
    StoreError failure(const char* doing, const std::filesystem::path& file) const {
        return StoreError(std::string("Cannot ") + doing + " " + kind_ + " " + file.string() + ": " +
                          std::strerror(errno));
    }

    const char* kind_;
    std::string path_;
};

} // namespace

bool makeStoreIfMissing(const std::filesystem::path& file, const char* kind,
                        const std::function<void(SQLite::Database&)>& fill) {
    std::error_code ec;
    const bool exists = std::filesystem::exists(file, ec);
    if (exists && !holdsNothing(file))
        return false;
    std::filesystem::create_directories(file.parent_path(), ec);
    const StagedStore staged(file, kind, fill);
    if (!exists) {
        staged.publishIfMissing(file);
        return false;
    }
    return staged.replaceEmpty(file);
}

} // namespace kalvino
