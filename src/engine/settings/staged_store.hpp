#pragma once

#include <filesystem>
#include <functional>

namespace SQLite {
class Database;
}

namespace kalvino {

// Makes a store file whole before any program can see it: when `file` is missing, or holds
// nothing at all (its making was cut off by a full disk or a killed program), a new database is
// filled by `fill` in one transaction under a temporary name beside it and only then put in
// place. Of several programs starting together on one folder, the first one's file is the one
// all of them use; a file another program put there is never replaced, nor written through a
// link. `kind` names the file in messages ("settings file"). True when a file that held nothing
// was made anew. Throws StoreError.
bool makeStoreIfMissing(const std::filesystem::path& file, const char* kind,
                        const std::function<void(SQLite::Database&)>& fill);

} // namespace kalvino
