#include "render/ReportDocument.hpp"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>

namespace kalvino::render {

QPageLayout reportPageLayout() {
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(15, 15, 15, 15),
                       QPageLayout::Millimeter);
}

void printHtml(const QString& html, QPagedPaintDevice& device) {
    QTextDocument document;
    // Laid out in the device's own pixels, so print() neither rescales the text nor adds the
    // page numbers and margins it gives a document without a page size.
    document.documentLayout()->setPaintDevice(&device);
    document.setHtml(html);
    document.setPageSize(QSizeF(device.width(), device.height()));
    document.print(&device);
}

bool writePdf(const QString& html, const QString& file, const QString& title, QString* reason) {
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        if (reason)
            *reason = out.errorString();
        return false;
    }
    {
        QPdfWriter writer(&out);
        writer.setPageLayout(reportPageLayout());
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("Kalvino 2012"));
        printHtml(html, writer);
    }
    out.close();
    if (out.error() != QFileDevice::NoError) {
        if (reason)
            *reason = out.errorString();
        return false;
    }
    return true;
}

} // namespace kalvino::render
