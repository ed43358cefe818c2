#pragma once

#include <QByteArray>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QString>
#include <QTextDocument>
#include <filesystem>
#include <stdexcept>
#include <vector>

namespace kalvino::render {

// The folders a report may show images from (the templates folders); none until set.
void setImageFolders(std::vector<std::filesystem::path> folders);

// A rendered report as a document. It loads nothing a template names but an image given by its
// plain file name, found in the image folders as a regular file of at most 2 MB: no other path,
// no device or pipe, no style sheet, so a template can neither read the user's files into a
// report nor hang or swamp the program.
class ReportTextDocument : public QTextDocument {
public:
    using QTextDocument::QTextDocument;

protected:
    QVariant loadResource(int type, const QUrl& name) override;
};

// A report's page: A4 portrait with 15 mm margins, unless the printer chosen says otherwise.
QPageLayout reportPageLayout();

// Lays a rendered report out on the pages of a device (a PDF, a printer, the preview) exactly
// as it prints: the device's own page and margins, no page numbers added.
void printHtml(const QString& html, QPagedPaintDevice& device);

// The most pages one report is laid out on: far more than any payroll report takes (the company
// car's list takes three pages for four vehicles), and well within what the layout can place
// (past about 2 300 A4 pages its coordinates overflow and Qt prints one blank page).
inline constexpr int kMaxReportPages = 500;
// The longest report text laid out, in characters: the layout's memory grows with the text (a
// few hundred kilobytes a page), so a text past this is refused before it is laid out. The
// company car's list takes about 5 000 characters a page.
inline constexpr qsizetype kMaxReportHtmlChars = qsizetype{4} << 20;

// A report that cannot be laid out whole; the message says why.
class ReportLayoutError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Writes a rendered report as a PDF file, whole or not at all and never through a link
// (kalvino::replaceFile). False, with the reason, when the file cannot be written or the
// report cannot be laid out whole.
bool writePdf(const QString& html, const QString& file, const QString& title, QString* reason);
// The PDF of a rendered report, laid out as writePdf lays it out. Throws ReportLayoutError when
// the report takes more than `maxPages` pages or its PDF does not hold every page laid
// out: a report is never written blank. `maxPages`: kMaxReportPages, or fewer in a test.
QByteArray pdfBytes(const QString& html, const QString& title, int maxPages = kMaxReportPages);
// Throws ReportLayoutError when a report would take more than `maxPages` A4 pages: the desktop
// program asks before it previews or prints, so a list too long for one report is refused with
// its reason instead of coming out blank on the printer.
void checkReportFits(const QString& html, int maxPages = kMaxReportPages);

} // namespace kalvino::render
