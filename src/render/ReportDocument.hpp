#pragma once

#include <QByteArray>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QString>

namespace kalvino::render {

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
