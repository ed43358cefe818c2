/*
 * Resolves a name to a folder identity, a name and any existing file, and uses that to keep one
 * run's outputs from landing on its inputs or on each other. identifyFile follows a link under the
 * name, records the folder's device and inode, a canonical full path and the current file.
 * sameFile compares two identities. RunFiles collects each entry through add, which refuses an
 * output that matches any earlier entry. reportFolder is called after the outputs are listed and
 * looks at them afresh against a report folder.
 */
#include "engine/files/run_files.hpp"

#include <algorithm>
#include <cctype>
#include <climits>
#include <sys/stat.h>
#include <unistd.h>

namespace kalvino {

namespace {

// As many links as the system itself follows before it gives up (ELOOP).
constexpr int kMaxLinks = 40;

// Follows a chain of links under the name itself, at most kMaxLinks hops, and stops at a non-link
// or at a name that cannot be read.
std::filesystem::path followedLinks(std::filesystem::path file) {
    for (int hops = 0; hops < kMaxLinks; ++hops) {
        struct stat st {};
        if (::lstat(file.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return file;
        char target[PATH_MAX];
        const ssize_t n = ::readlink(file.c_str(), target, sizeof target - 1);
        if (n < 0)
            return file;
        const std::filesystem::path to(std::string(target, static_cast<std::size_t>(n)));
        // A relative link target counts from the link's own folder: "out/r.csv" pointing to
        // "../x.csv" becomes "out/../x.csv".
        file = to.is_absolute() ? to : file.parent_path() / to;
    }
    return file;
}

} // namespace

FileIdentity identifyFile(const std::filesystem::path& file) {
    FileIdentity id;
    const std::filesystem::path resolved = followedLinks(file);
    std::filesystem::path folder = resolved.parent_path();
    std::string name = resolved.filename().string();
    if (name.empty() || name == "." || name == "..") {
        // A folder named itself: it is the place, under no name of its own.
        folder = resolved;
        name.clear();
    }
    // A bare name such as "r.csv" has an empty parent, which stat cannot take.
    if (folder.empty())
        folder = ".";
    struct stat st {};
    if (::stat(folder.c_str(), &st) == 0) {
        id.folderKnown = true;
        id.folderDevice = st.st_dev;
        id.folderInode = st.st_ino;
    }
    std::error_code ec;
    // weakly_canonical resolves the folders that exist, so "./r.csv" and "sub/../r.csv" give the
    // same place.
    id.place = (std::filesystem::weakly_canonical(std::filesystem::absolute(folder, ec), ec) / name).string();
    id.name = std::move(name);
    if (::stat(file.c_str(), &st) == 0) {
        id.exists = true;
        id.device = st.st_dev;
        id.inode = st.st_ino;
    }
    return id;
}

FileIdentity identifyDescriptor(int fd) {
    FileIdentity id;
    struct stat st {};
    // Only a regular file gets an identity. A pipe's identity has no folder and an empty place, so
    // sameFile never matches it.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        id.exists = true;
        id.device = st.st_dev;
        id.inode = st.st_ino;
    }
    return id;
}

// Checks in order: the same existing file, which catches hard links; then the same known folder
// and name; and only when either folder is unknown, equal non-empty places.
bool sameFile(const FileIdentity& a, const FileIdentity& b) {
    if (a.exists && b.exists && a.device == b.device && a.inode == b.inode)
        return true;
    if (a.folderKnown && b.folderKnown)
        return a.folderDevice == b.folderDevice && a.folderInode == b.folderInode && a.name == b.name;
    return !a.place.empty() && a.place == b.place;
}

// Two inputs may be one file; only pairs with an output are compared. A refused entry is never
// added.
void RunFiles::add(Entry entry) {
    for (const Entry& other : files_)
        if ((entry.output || other.output) && sameFile(entry.identity, other.identity))
            throw FileError(entry.what + " names the same file as " + other.what + ": " +
                            entry.file.string());
    files_.push_back(std::move(entry));
}

void RunFiles::input(std::string what, const std::filesystem::path& file) {
    add({std::move(what), file, identifyFile(file), false});
}

void RunFiles::input(std::string what, FileIdentity identity) {
    // With no path of its own, the entry shows `what` as its file in messages.
    std::filesystem::path shown = what;
    add({std::move(what), std::move(shown), std::move(identity), false});
}

void RunFiles::output(std::string what, const std::filesystem::path& file) {
    add({std::move(what), file, identifyFile(file), true});
}

void RunFiles::reportFolder(std::string what, const std::filesystem::path& folder) const {
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0)
        return; // made by the run: nothing of the run's stands in it yet
    for (const Entry& e : files_) {
        if (!e.output)
            continue;
        // Looked at anew: the folder may have been made since.
        const FileIdentity now = identifyFile(e.file);
        // Lowered so that ".PDF" matches as well.
        std::string lower = now.name;
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (now.folderKnown && now.folderDevice == st.st_dev && now.folderInode == st.st_ino &&
            lower.ends_with(".pdf"))
            throw FileError(e.what + " names a PDF in the " + what +
                            " folder, where the run's reports go: " + e.file.string());
    }
}

} // namespace kalvino
