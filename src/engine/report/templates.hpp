#pragma once

#include "engine/report/feed_tables.hpp"
#include "engine/report/report_record.hpp"

#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace kalvino {

// A report template that cannot be found, read or used; the message names the file looked for.
class TemplateError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An amount as a report prints it: two decimals, digit groups separated by a space
// ("12 478.00", "-1 234.50").
std::string formatAmount(double value);

// Where report templates are looked for, in order: the data directory's templates/ (a user's
// own edited copies), then the templates that came with the program.
std::vector<std::filesystem::path> templateDirectories(const std::filesystem::path& dataDir);

// The template for a report file: "Monthly.rpt" is read from Monthly.html, the name matched
// without regard to letter case, from the first directory that has it. Templates and parts are
// read only as regular files standing in their folder: a link, pipe, device or /proc file under
// the name is refused by name.
std::filesystem::path findTemplate(std::string_view reportFile,
                                   const std::vector<std::filesystem::path>& dirs);

// Lays out the rows of a table with a template (HTML with Mustache tags). A single-row table's
// fields are top-level names; a multi-row table's rows are the section `rows`. Each field gives
// its formatted value under its own name (amounts as formatAmount, 16-bit fields as whole
// numbers), its unformatted value as NAME_raw and, for a number, NAME_whole: a whole number in
// digit groups ("30 000", as kilometres print), any other as NAME_raw; NAME_set is true for a text that is
// not empty or a number that is not 0 (a section that prints only then); `printed` is the date printed. Every
// value is HTML-escaped, whatever tag the template uses, so a name never turns into markup. `partials` holds
// the text of the parts the template includes ({{> name}}) by name. A page laid out larger than `maxBytes` is
// refused: a template repeats its table's rows, and a large one over the company car's longest list would lay
// out gigabytes. The default leaves room for the longest list on the program's own templates.
inline constexpr std::size_t kMaxReportBytes = std::size_t{256} << 20;
std::string renderTemplate(const std::string& templateText, std::string_view reportFile,
                           const FeedTable& table, const std::vector<ReportRecord>& rows,
                           const std::string& printedDate,
                           const std::map<std::string, std::string>& partials = {},
                           std::size_t maxBytes = kMaxReportBytes);

// The names of the parts a template includes ({{> name}}), in order, each a plain name of
// letters, digits, "_" and "-".
std::vector<std::string> includedParts(std::string_view templateText);

// The image a report may show under `name`: a plain file name (no folder, scheme or query)
// found in the first of `dirs` that holds it as a regular file (not a link, device or pipe) of
// at most kMaxReportImageBytes. None otherwise: a template can neither read the user's other
// files into a report nor hang or swamp the program.
inline constexpr std::uintmax_t kMaxReportImageBytes = std::uintmax_t{2} << 20;
std::optional<std::filesystem::path> findReportImage(std::string_view name,
                                                     const std::vector<std::filesystem::path>& dirs);
// The bytes of that image, read as findReportImage finds it, without following a link.
std::optional<std::string> readReportImage(std::string_view name,
                                           const std::vector<std::filesystem::path>& dirs);

// The images a template's <img> tags name in their src, as written; those a tag fills in are
// left out.
std::vector<std::string> imagesShown(std::string_view templateText);

// Finds, reads and renders the template of a report file over rows of the table it lays out.
// A part it includes ({{> name}}) is read from name.html, looked for as the template is. A
// template or part that shows an image findReportImage does not find is refused by name.
std::string renderReport(std::string_view reportFile, const std::vector<std::filesystem::path>& dirs,
                         const std::vector<ReportRecord>& rows, const std::string& printedDate);

// As renderReport, over the rows read back from the report-feed file of the data directory.
std::string renderStoredReport(const std::filesystem::path& dataDir, std::string_view reportFile,
                               const std::string& printedDate);

} // namespace kalvino
