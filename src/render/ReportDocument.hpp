#pragma once

#include <QByteArray>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QString>
#include <QTextDocument>
#include <filesystem>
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

// Writes a rendered report as a PDF file, whole or not at all and never through a link
// (kalvino::replaceFile). False, with the reason, when the file cannot be written.
bool writePdf(const QString& html, const QString& file, const QString& title, QString* reason);
// The PDF of a rendered report, laid out as writePdf lays it out.
QByteArray pdfBytes(const QString& html, const QString& title);

} // namespace kalvino::render
