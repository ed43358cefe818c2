#pragma once

#include <filesystem>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string_view>

namespace kalvino {

// A file that cannot be written; the message names the file and the reason.
class FileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Writes a file whole or not at all: into a new temporary file beside it, renamed over it by
// commit(). Nothing is ever written through a symbolic link or over anything but a regular
// file, so a link planted under a report's name cannot aim the write elsewhere, and a run that
// stops half-way leaves the old file (or none) under the name, never half a file.
class ReplacingFile {
public:
    // Throws FileError when the name is taken by a link or something other than a regular file,
    // or when no temporary file can be made beside it.
    explicit ReplacingFile(std::filesystem::path target);
    ~ReplacingFile(); // an uncommitted temporary file is removed
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    std::ostream& stream();
    // Writes out what the stream holds. Throws FileError with the system's reason (a full disk)
    // when it cannot; commit() does this first.
    void finish();
    // Puts the written file in place under its name. Throws FileError when it cannot.
    void commit();
    // Puts the written file under its name only if no file stands there, in one step, so that
    // of two runs writing the same name neither replaces the other's; false when the name is
    // taken (the written file is then removed with this object). Throws FileError otherwise.
    bool commitAsNew();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// The whole content of a file, written as ReplacingFile writes it.
void replaceFile(const std::filesystem::path& target, std::string_view bytes);

// The whole content of a new file under a name no file has; false when the name is taken.
bool createNewFile(const std::filesystem::path& target, std::string_view bytes);

// Throws FileError when a file may not be written under this name: a link or not a regular file.
void checkWritableName(const std::filesystem::path& target);

} // namespace kalvino
