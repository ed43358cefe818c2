#include "render/ReportDocument.hpp"

#include "engine/files/replace_file.hpp"
#include "engine/report/templates.hpp"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QFile>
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
    const std::optional<std::filesystem::path> path = findReportImage(name.path().toStdString(), folders);
    if (!path)
        return {};
    QFile image(QString::fromStdString(path->string()));
    if (!image.open(QIODevice::ReadOnly))
        return {};
    return image.read(static_cast<qint64>(kMaxReportImageBytes));
}

QPageLayout reportPageLayout() {
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(15, 15, 15, 15),
                       QPageLayout::Millimeter);
}

void printHtml(const QString& html, QPagedPaintDevice& device) {
    ReportTextDocument document;
    // Laid out in the device's own pixels, so print() neither rescales the text nor adds the
    // page numbers and margins it gives a document without a page size.
    document.documentLayout()->setPaintDevice(&device);
    document.setHtml(html);
    document.setPageSize(QSizeF(device.width(), device.height()));
    document.print(&device);
}

QByteArray pdfBytes(const QString& html, const QString& title) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setPageLayout(reportPageLayout());
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("Kalvino 2012"));
        printHtml(html, writer);
    }
    return bytes;
}

bool writePdf(const QString& html, const QString& file, const QString& title, QString* reason) {
    const QByteArray bytes = pdfBytes(html, title);
    try {
        replaceFile(file.toStdString(),
                    std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    } catch (const FileError& e) {
        if (reason)
            *reason = QString::fromStdString(e.what());
        return false;
    }
    return true;
}

} // namespace kalvino::render
