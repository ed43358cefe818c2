#include "engine/report/templates.hpp"

#include "engine/report/feed_store.hpp"
#include "engine/report/report_index.hpp"
#include "engine/settings/data_dir.hpp"
#include "engine/settings/program_files.hpp"
#include "engine/tax/entry.hpp"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <kainjow/mustache.hpp>
#include <linux/magic.h>
#include <set>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace kalvino {

namespace {

namespace mustache = kainjow::mustache;

std::string lowered(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

std::string escapeHtml(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&#39;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string shortest(double value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

struct Shown {
    std::string formatted;
    std::string raw;
    bool set;          // a text that is not empty, a number that is not 0
    std::string whole; // a whole number in digit groups ("30 000"), as kilometres print
};

Shown shown(const FieldValue& value) {
    return std::visit(
        [](const auto& v) -> Shown {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::string>)
                return {v, v, !v.empty(), v};
            else if constexpr (std::is_same_v<V, std::int16_t>)
                return {std::to_string(v), std::to_string(v), v != 0, formatEntry(v, 0)};
            else
                return {formatAmount(v), shortest(v), v != 0,
                        v == std::floor(v) ? formatEntry(v, 0) : shortest(v)};
        },
        value);
}

mustache::data fieldsOf(const ReportRecord& record) {
    mustache::data object{mustache::data::type::object};
    for (const ReportField& f : record.fields) {
        const Shown s = shown(f.value);
        object.set(f.name, escapeHtml(s.formatted));
        object.set(f.name + "_raw", escapeHtml(s.raw));
        object.set(f.name + "_whole", escapeHtml(s.whole));
        object.set(f.name + "_set", s.set);
    }
    return object;
}

// The fields of a table a record does not carry still exist in the template, empty.
ReportRecord completed(const FeedTable& table, const ReportRecord& record) {
    ReportRecord full;
    for (const FeedColumn& c : table.columns) {
        if (const FieldValue* v = record.find(c.name)) {
            full.fields.push_back({c.name, *v});
            continue;
        }
        switch (c.type) {
        case FieldType::Text:
            full.text(c.name, "");
            break;
        case FieldType::Int16:
            full.int16(c.name, 0);
            break;
        case FieldType::Double:
            full.number(c.name, 0);
            break;
        }
    }
    return full;
}

// What a template and the parts it includes may ask of the renderer, which works through
// sections and parts by recursion: a part that includes itself, sections nested thousands
// deep or a template of many megabytes would exhaust the stack or the memory.
// The bounds also keep the layout of a report within a second or two: the program's own
// templates are a few kilobytes.
constexpr std::size_t kMaxTemplateBytes = 256u << 10;
constexpr std::size_t kMaxExpandedBytes = 1u << 20;
constexpr int kMaxSectionDepth = 32;
// The tags a report may lay out, each row's counted once for every row of each section over the
// rows it stands in: a section over the rows nested in another repeats the list for every row
// (time to the power of the depth) while it prints nothing the output bound would notice. The
// company car's longest list on the program's own template lays out a few million.
constexpr std::size_t kMaxTemplateWork = std::size_t{16} << 20;
constexpr std::size_t kMaxPartName = 64;

// Calls visit(kind, name) for each tag of a template, in order, until it returns false: the
// kind is the tag's first character ('#', '^', '/', '>', '=', or another for a value), the name
// what follows it, blanks trimmed. Tags are found by hand: a regular expression recurses per
// character of a long tag, and a long enough one overflows the stack.
template <typename Visit> void forEachTag(std::string_view text, Visit visit) {
    const auto trimmed = [](std::string_view s) {
        while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())))
            s.remove_prefix(1);
        while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
            s.remove_suffix(1);
        return s;
    };
    for (std::size_t at = text.find("{{"); at != std::string_view::npos; at = text.find("{{", at)) {
        const std::size_t close = text.find("}}", at + 2);
        if (close == std::string_view::npos)
            return;
        const std::string_view inside = trimmed(text.substr(at + 2, close - at - 2));
        at = close + 2;
        const char kind = inside.empty() ? ' ' : inside.front();
        if (!visit(kind, kind == ' ' ? inside : trimmed(inside.substr(1))))
            return;
    }
}

// A file of a templates folder held open: read only as a regular file that stands in the
// folder itself, opened without following a link (a template linked to /proc/self/environ or a
// part linked to a colleague's files on a shared data folder would print them), its size read
// from the open file. A pipe or device is never opened for reading (it could hang the print).
class FolderFile {
public:
    // Empty reason: open. Otherwise why the file cannot be read, for a message naming it.
    FolderFile(const std::filesystem::path& file, std::uintmax_t maxBytes) {
        const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
        const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir < 0) {
            reason_ = std::strerror(errno);
            return;
        }
        fd_ = ::openat(dir, file.filename().c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        const int error = errno;
        ::close(dir);
        struct stat st {};
        struct statfs fs {};
        if (fd_ < 0)
            reason_ = error == ELOOP ? "it is a symbolic link, which is never read" : std::strerror(error);
        else if (::fstat(fd_, &st) != 0 || ::fstatfs(fd_, &fs) != 0)
            reason_ = std::strerror(errno);
        else if (!S_ISREG(st.st_mode))
            reason_ = "it is not a regular file (a device, pipe or folder)";
        else if (fs.f_type == PROC_SUPER_MAGIC || fs.f_type == SYSFS_MAGIC)
            reason_ = "it is a file of the system (/proc or /sys), not a template";
        else if (static_cast<std::uintmax_t>(st.st_size) > maxBytes)
            reason_ = "it is larger than " + std::to_string(maxBytes >> 10) + " KB";
        else
            size_ = static_cast<std::size_t>(st.st_size);
        if (!reason_.empty() && fd_ >= 0) {
            ::close(fd_);
            fd_ = -1;
        }
    }
    ~FolderFile() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    FolderFile(const FolderFile&) = delete;
    FolderFile& operator=(const FolderFile&) = delete;

    const std::string& reason() const { return reason_; }

    // The whole file, which may not have grown past its size meanwhile.
    std::string read() {
        std::string text(size_ + 1, '\0');
        std::size_t got = 0;
        while (got < text.size()) {
            const ssize_t n = ::read(fd_, text.data() + got, text.size() - got);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                reason_ = std::strerror(errno);
                return {};
            }
            if (n == 0)
                break;
            got += static_cast<std::size_t>(n);
        }
        if (got > size_) {
            reason_ = "it grew while it was read";
            return {};
        }
        text.resize(got);
        return text;
    }

private:
    int fd_ = -1;
    std::size_t size_ = 0;
    std::string reason_;
};

std::string readFile(const std::filesystem::path& file) {
    FolderFile in(file, kMaxTemplateBytes);
    std::string text = in.reason().empty() ? in.read() : std::string();
    if (!in.reason().empty())
        throw TemplateError("The report template " + file.string() + " cannot be used: " + in.reason());
    return text;
}

struct Shape {
    int depth = 0;            // sections nested, with those of the parts included
    std::size_t expanded = 0; // bytes once every part is written in
    std::size_t work = 0;     // tags laid out, each as often as the sections around it repeat
};

// A product or sum of counts, held just past the bound rather than overflowing.
std::size_t boundedProduct(std::size_t a, std::size_t b) {
    return b != 0 && a > kMaxTemplateWork / b ? kMaxTemplateWork + 1 : a * b;
}
std::size_t boundedSum(std::size_t a, std::size_t b) {
    return std::min(a + b, kMaxTemplateWork + 1);
}

class TemplateCheck {
public:
    // `rows`: how often a section over the rows repeats.
    TemplateCheck(std::string_view reportFile, const std::map<std::string, std::string>& partials,
                  std::size_t rows)
        : reportFile_(reportFile), partials_(partials), rows_(std::max<std::size_t>(rows, 1)) {}

    void check(const std::string& text) {
        const Shape shape = shapeOf(text);
        if (shape.depth > kMaxSectionDepth)
            refuse("its sections nest more than " + std::to_string(kMaxSectionDepth) + " deep");
        if (shape.expanded > kMaxExpandedBytes)
            refuse("it is larger than " + std::to_string(kMaxExpandedBytes >> 20) + " MB with its parts");
        if (shape.work > kMaxTemplateWork)
            refuse("over " + std::to_string(rows_) + " rows it would lay out more than " +
                   std::to_string(kMaxTemplateWork) +
                   " fields (a section over the rows nested in another repeats every row for each row)");
    }

private:
    [[noreturn]] void refuse(const std::string& why) const {
        throw TemplateError("The report template " + reportFile_ + " cannot be used: " + why);
    }

    Shape shapeOf(const std::string& text) {
        if (text.size() > kMaxTemplateBytes)
            refuse("it or a part of it is larger than " + std::to_string(kMaxTemplateBytes >> 10) + " KB");
        Shape shape;
        shape.expanded = text.size();
        int depth = 0;
        // How often each open section repeats, and the product of them all.
        std::vector<std::size_t> repeats;
        std::size_t times = 1;
        forEachTag(text, [&](char kind, std::string_view name) {
            shape.work = boundedSum(shape.work, times);
            if (kind == '#' || kind == '^') {
                shape.depth = std::max(shape.depth, ++depth);
                // Within a row "rows" still names the whole list: nested, it repeats it again.
                repeats.push_back(kind == '#' && name == "rows" ? rows_ : 1);
                times = boundedProduct(times, repeats.back());
            } else if (kind == '/') {
                depth = std::max(0, depth - 1);
                if (!repeats.empty()) {
                    repeats.pop_back();
                    times = 1;
                    for (const std::size_t r : repeats)
                        times = boundedProduct(times, r);
                }
            } else if (kind == '=') {
                refuse("it changes the tag delimiters, which reports do not use");
            } else if (kind == '>') {
                const Shape part = partShape(std::string(name));
                shape.depth = std::max(shape.depth, depth + part.depth);
                shape.expanded = std::min(shape.expanded + part.expanded, kMaxExpandedBytes + 1);
                shape.work = boundedSum(shape.work, boundedProduct(times, part.work));
            }
            return shape.depth <= kMaxSectionDepth && shape.work <= kMaxTemplateWork;
        });
        return shape;
    }

    Shape partShape(const std::string& name) {
        if (const auto done = shapes_.find(name); done != shapes_.end())
            return done->second;
        const auto part = partials_.find(name);
        if (part == partials_.end())
            return {};
        if (!open_.insert(name).second)
            refuse("its part " + name + " includes itself");
        const Shape shape = shapeOf(part->second);
        open_.erase(name);
        shapes_[name] = shape;
        return shape;
    }

    std::string reportFile_;
    const std::map<std::string, std::string>& partials_;
    std::size_t rows_;
    std::map<std::string, Shape> shapes_;
    std::set<std::string> open_;
};

} // namespace

std::vector<std::string> includedParts(std::string_view templateText) {
    std::vector<std::string> names;
    forEachTag(templateText, [&names](char kind, std::string_view name) {
        // Only a name of letters, digits, "_" and "-" is a part a report can include.
        const bool plain = !name.empty() && std::all_of(name.begin(), name.end(), [](unsigned char c) {
            return std::isalnum(c) || c == '_' || c == '-';
        });
        if (kind == '>' && plain)
            names.emplace_back(name);
        return true;
    });
    return names;
}

std::string formatAmount(double value) {
    return formatEntry(value, 2);
}

std::vector<std::filesystem::path> templateDirectories(const std::filesystem::path& dataDir) {
    std::vector<std::filesystem::path> dirs{dataDir / "templates"};
    if (std::filesystem::path own = programTemplateDirectory(programDirectory()); !own.empty())
        dirs.push_back(std::move(own));
    return dirs;
}

std::filesystem::path findTemplate(std::string_view reportFile,
                                   const std::vector<std::filesystem::path>& dirs) {
    std::string_view name = reportFile;
    if (const auto slash = name.find_last_of("/\\"); slash != std::string_view::npos)
        name.remove_prefix(slash + 1);
    std::string stem(name);
    if (stem.size() > 4 && lowered(stem.substr(stem.size() - 4)) == ".rpt")
        stem.resize(stem.size() - 4);
    const std::string wanted = stem + ".html";
    const std::string wantedLower = lowered(wanted);

    // The first file of the name found is the template, whatever it is: a link or a pipe under
    // it is refused by name when read, never passed over for another folder's.
    for (const std::filesystem::path& dir : dirs) {
        std::error_code ec;
        if (std::filesystem::exists(std::filesystem::symlink_status(dir / wanted, ec)))
            return dir / wanted;
        for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
            if (lowered(it->path().filename().string()) == wantedLower)
                return it->path();
    }
    std::string where;
    for (const std::filesystem::path& dir : dirs)
        where += (where.empty() ? "" : ", ") + dir.string();
    throw TemplateError("Cannot find the report template " + std::string(reportFile) + " (" + wanted +
                        ") in " + where);
}

std::string renderTemplate(const std::string& templateText, std::string_view reportFile,
                           const FeedTable& table, const std::vector<ReportRecord>& rows,
                           const std::string& printedDate, const std::map<std::string, std::string>& partials,
                           std::size_t maxBytes) {
    TemplateCheck(reportFile, partials, table.singleRow ? 1 : rows.size()).check(templateText);
    mustache::mustache layout(templateText);
    if (!layout.is_valid())
        throw TemplateError("The report template " + std::string(reportFile) +
                            " cannot be used: " + layout.error_message());
    // The values are escaped once, here; the template's own tags pass them through as they are.
    layout.set_custom_escape([](const std::string& text) { return text; });

    mustache::data top{mustache::data::type::object};
    if (table.singleRow) {
        top = fieldsOf(completed(table, rows.empty() ? ReportRecord{} : rows.front()));
    } else {
        mustache::data list{mustache::data::type::list};
        for (const ReportRecord& r : rows)
            list.push_back(fieldsOf(completed(table, r)));
        top.set("rows", list);
    }
    top.set("printed", escapeHtml(printedDate));
    for (const auto& [name, text] : partials)
        top.set(name, mustache::partial([text = text] { return text; }));
    std::string html;
    layout.render(top, [&](const std::string& part) {
        if (html.size() + part.size() > maxBytes)
            throw TemplateError("The report template " + std::string(reportFile) +
                                " cannot be used: the report it lays out is larger than " +
                                (maxBytes % (1u << 20) ? std::to_string(maxBytes) + " bytes"
                                                       : std::to_string(maxBytes >> 20) + " MB"));
        html += part;
    });
    if (!layout.is_valid())
        throw TemplateError("The report template " + std::string(reportFile) +
                            " cannot be used: " + layout.error_message());
    return html;
}

std::optional<std::filesystem::path> findReportImage(std::string_view name,
                                                     const std::vector<std::filesystem::path>& dirs) {
    if (name.empty() || name == "." || name == ".." || name.find_first_of("/\\:?#") != std::string_view::npos)
        return std::nullopt;
    for (const std::filesystem::path& dir : dirs) {
        const std::filesystem::path path = dir / name;
        std::error_code ec;
        if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec)))
            continue;
        // The name itself, not what a link under it points at, must be a regular file.
        if (!FolderFile(path, kMaxReportImageBytes).reason().empty())
            return std::nullopt;
        return path;
    }
    return std::nullopt;
}

std::optional<std::string> readReportImage(std::string_view name,
                                           const std::vector<std::filesystem::path>& dirs) {
    const std::optional<std::filesystem::path> path = findReportImage(name, dirs);
    if (!path)
        return std::nullopt;
    FolderFile in(*path, kMaxReportImageBytes);
    std::string bytes = in.reason().empty() ? in.read() : std::string();
    if (!in.reason().empty())
        return std::nullopt;
    return bytes;
}

std::vector<std::string> imagesShown(std::string_view text) {
    const auto lower = [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); };
    const auto startsWith = [&](std::size_t at, std::string_view word) {
        if (at + word.size() > text.size())
            return false;
        for (std::size_t k = 0; k < word.size(); ++k)
            if (lower(text[at + k]) != word[k])
                return false;
        return true;
    };
    std::vector<std::string> images;
    for (std::size_t at = text.find('<'); at != std::string_view::npos; at = text.find('<', at + 1)) {
        if (!startsWith(at + 1, "img") || at + 4 >= text.size() ||
            std::isalnum(static_cast<unsigned char>(text[at + 4])))
            continue;
        const std::size_t end = std::min(text.find('>', at), text.size());
        // The src attribute: a word boundary before it, "=" after it, the value quoted or not.
        for (std::size_t k = at + 4; k + 3 <= end; ++k) {
            if (!startsWith(k, "src") || !std::isspace(static_cast<unsigned char>(text[k - 1])))
                continue;
            std::size_t v = k + 3;
            while (v < end && std::isspace(static_cast<unsigned char>(text[v])))
                ++v;
            if (v >= end || text[v] != '=')
                continue;
            ++v;
            while (v < end && std::isspace(static_cast<unsigned char>(text[v])))
                ++v;
            std::size_t stop = end;
            if (v < end && (text[v] == '"' || text[v] == '\'')) {
                const char quote = text[v++];
                stop = std::min(text.find(quote, v), end);
            } else {
                stop = v;
                while (stop < end && !std::isspace(static_cast<unsigned char>(text[stop])))
                    ++stop;
            }
            const std::string_view value = text.substr(v, stop - v);
            if (value.find("{{") == std::string_view::npos)
                images.emplace_back(value);
            break;
        }
    }
    return images;
}

std::string renderReport(std::string_view reportFile, const std::vector<std::filesystem::path>& dirs,
                         const std::vector<ReportRecord>& rows, const std::string& printedDate) {
    const FeedTable* table = tableForReportFile(reportFile);
    if (!table)
        throw TemplateError("No report-feed table is laid out by the report " + std::string(reportFile));
    const std::string text = readFile(findTemplate(reportFile, dirs));
    // The parts a template includes, and the parts they include in turn, each read once.
    std::map<std::string, std::string> partials;
    std::vector<const std::string*> unread{&text};
    while (!unread.empty()) {
        const std::string* source = unread.back();
        unread.pop_back();
        for (const std::string& name : includedParts(*source)) {
            if (partials.count(name))
                continue;
            if (name.size() > kMaxPartName)
                throw TemplateError("The report template " + std::string(reportFile) +
                                    " cannot be used: it includes a part whose name is longer than " +
                                    std::to_string(kMaxPartName) + " characters");
            std::string& part = partials[name];
            part = readFile(findTemplate(name, dirs));
            unread.push_back(&part);
        }
        for (const std::string& image : imagesShown(*source))
            if (!findReportImage(image, dirs))
                throw TemplateError("The report template " + std::string(reportFile) +
                                    " cannot be used: it shows \"" + image +
                                    "\", which is not an image file of at most " +
                                    std::to_string(kMaxReportImageBytes >> 20) +
                                    " MB named plainly in the templates folders");
    }
    return renderTemplate(text, reportFile, *table, rows, printedDate, partials);
}

std::string renderStoredReport(const std::filesystem::path& dataDir, std::string_view reportFile,
                               const std::string& printedDate) {
    const FeedTable* table = tableForReportFile(reportFile);
    if (!table)
        throw TemplateError("No report-feed table is laid out by the report " + std::string(reportFile));
    const std::vector<ReportRecord> rows = ReportFeedStore(reportFeedFile(dataDir)).readRows(table->name);
    return renderReport(reportFile, templateDirectories(dataDir), rows, printedDate);
}

} // namespace kalvino
