#pragma once

#include "engine/files/replace_file.hpp"

#include <filesystem>
#include <string>
#include <sys/types.h>
#include <vector>

namespace kalvino {

// What a name stands for once a run writes it: the folder the file lands in, known by device
// and inode with every link on the way resolved (a link under the name itself followed to where
// it leads), and the name in that folder; and the file under it now, if any. Two spellings of
// one place ("r.csv", "./r.csv", "sub/../r.csv", the full path, a link) give the same identity
// whether or not the file exists yet.
struct FileIdentity {
    bool folderKnown = false;
    dev_t folderDevice = 0;
    ino_t folderInode = 0;
    std::string name;
    std::string place;   // the full name, links resolved as far as the folders exist: for a folder
                         // not made yet
    bool exists = false; // a file stands under the name now: its device and inode
    dev_t device = 0;
    ino_t inode = 0;
};

FileIdentity identifyFile(const std::filesystem::path& file);
// A stream already open (standard input or output redirected to a file); none for a pipe or a
// terminal, which no other file of the run can be.
FileIdentity identifyDescriptor(int fd);

// The same file now or once written: one folder and name, or one file under two names.
bool sameFile(const FileIdentity& a, const FileIdentity& b);

// The files one run reads and writes, each under what names it ("--in", "--summary"). Every
// output is compared with every other file of the run before anything is written, so that no
// output ever replaces the records, the settings or another output: a payroll's results lost
// to its return are lost for good.
class RunFiles {
public:
    void input(std::string what, const std::filesystem::path& file);
    void input(std::string what, FileIdentity identity);
    // Throws FileError naming both when `file` is a file already listed.
    void output(std::string what, const std::filesystem::path& file);
    // Throws FileError when an output listed stands in `folder` under a name a report may take
    // (a PDF): the reports a run prints there must not be replaced by its results.
    void reportFolder(std::string what, const std::filesystem::path& folder) const;

private:
    struct Entry {
        std::string what;
        std::filesystem::path file;
        FileIdentity identity;
        bool output;
    };
    void add(Entry entry);
    std::vector<Entry> files_;
};

} // namespace kalvino
