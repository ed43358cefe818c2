#include "render/ReportDocument.hpp"

#include "engine/files/replace_file.hpp"
#include "engine/report/templates.hpp"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>
#include <QUrl>
#include <mutex>

namespace kalvino::render {

namespace {

std::mutex foldersGuard;
std::vector<std::filesystem::path>& imageFolders() {
    static std::vector<std::filesystem::path> folders;
    return folders;
}

} // namespace

void setImageFolders(std::vector<std::filesystem::path> folders) {
    const std::lock_guard<std::mutex> lock(foldersGuard);
    imageFolders() = std::move(folders);
}

QVariant ReportTextDocument::loadResource(int type, const QUrl& name) {
    if (type != QTextDocument::ImageResource || !name.scheme().isEmpty() || name.hasQuery() ||
        name.hasFragment())
        return {};
    std::vector<std::filesystem::path> folders;
    {
        const std::lock_guard<std::mutex> lock(foldersGuard);
        folders = imageFolders();
    }
    const std::optional<std::string> image = readReportImage(name.path().toStdString(), folders);
    if (!image)
        return {};
    return QByteArray(image->data(), static_cast<qsizetype>(image->size()));
}

QPageLayout reportPageLayout() {
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(15, 15, 15, 15),
                       QPageLayout::Millimeter);
}

namespace {

// Lays a report out on the device's pages; the number of pages it takes.
int layOut(ReportTextDocument& document, const QString& html, QPagedPaintDevice& device) {
    // Laid out in the device's own pixels, so print() neither rescales the text nor adds the
    // page numbers and margins it gives a document without a page size.
    document.documentLayout()->setPaintDevice(&device);
    document.setHtml(html);
    document.setPageSize(QSizeF(device.width(), device.height()));
    return document.pageCount();
}

[[noreturn]] void tooManyPages(int maxPages, const QString& why) {
    throw ReportLayoutError("too many pages for one report (at most " + std::to_string(maxPages) +
                            "): " + why.toStdString() + "; it was not written");
}

// The pages a PDF of Qt's writer holds: one page object each.
int pdfPages(const QByteArray& pdf) {
    int pages = 0;
    for (qsizetype at = pdf.indexOf("/Type /Page\n"); at >= 0; at = pdf.indexOf("/Type /Page\n", at + 1))
        ++pages;
    return pages;
}

// A report's layout takes memory as its text does: one larger than any the page limit allows is
// refused before it is laid out.
void refuseTooLongText(const QString& html, int maxPages) {
    if (html.size() > kMaxReportHtmlChars)
        tooManyPages(maxPages, QStringLiteral("its text of %1 characters would take more").arg(html.size()));
}

} // namespace

void printHtml(const QString& html, QPagedPaintDevice& device) {
    ReportTextDocument document;
    layOut(document, html, device);
    document.print(&device);
}

void checkReportFits(const QString& html, int maxPages) {
    refuseTooLongText(html, maxPages);
    QBuffer sink;
    sink.open(QIODevice::WriteOnly);
    QPdfWriter writer(&sink);
    writer.setPageLayout(reportPageLayout());
    ReportTextDocument document;
    if (const int pages = layOut(document, html, writer); pages > maxPages)
        tooManyPages(maxPages, QStringLiteral("it takes %1 pages").arg(pages));
}

QByteArray pdfBytes(const QString& html, const QString& title, int maxPages) {
    refuseTooLongText(html, maxPages);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    int pages = 0;
    bool text = false;
    {
        QPdfWriter writer(&buffer);
        writer.setPageLayout(reportPageLayout());
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("Kalvino 2012"));
        ReportTextDocument document;
        pages = layOut(document, html, writer);
        if (pages > maxPages)
            tooManyPages(maxPages, QStringLiteral("it takes %1 pages").arg(pages));
        text = !document.toPlainText().trimmed().isEmpty();
        document.print(&writer);
    }
    // Past what the layout can place, Qt prints a blank page and says nothing: the PDF must hold
    // every page laid out, and the text on them.
    if (pdfPages(bytes) != pages || (text && !bytes.contains("/Font")))
        tooManyPages(maxPages, QStringLiteral("it came out as %1 of its %2 pages, without its text")
                                   .arg(pdfPages(bytes))
                                   .arg(pages));
    return bytes;
}

bool writePdf(const QString& html, const QString& file, const QString& title, QString* reason) {
    try {
        const QByteArray bytes = pdfBytes(html, title);
        replaceFile(file.toStdString(),
                    std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    } catch (const std::runtime_error& e) {
        if (reason)
            *reason = QString::fromStdString(e.what());
        return false;
    }
    return true;
}

} // namespace kalvino::render
