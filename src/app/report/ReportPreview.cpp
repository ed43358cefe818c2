/*
 * Shows rendered report HTML in a print-preview window and lets the user print, zoom or export it.
 * The preview widget repaints by rendering the stored HTML onto the device it passes, so the same
 * HTML feeds the preview, printing and every export. Export takes PDF, HTML or OpenDocument from
 * the file's extension or the chosen filter. It adds a missing extension and asks before
 * overwriting, and any failure is shown through the messages service. File choice and the replace
 * question go through callables stored in the constructor.
 */
#include "app/report/ReportPreview.hpp"

#include "engine/files/replace_file.hpp"
#include "render/PrinterChoice.hpp"
#include "render/ReportDocument.hpp"

#include <QBuffer>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPainter>
#include <QPainterPath>
#include <QPrintDialog>
#include <QStandardPaths>
#include <QTextDocument>
#include <QTextDocumentWriter>
#include <QTextFrame>
#include <QTextTable>
#include <QToolBar>
#include <algorithm>

namespace kalvino::app {

namespace {

// The export button is the suitcase the preview's title tells the user to look for.
QIcon suitcaseIcon() {
    // Drawn on a transparent 32 by 32 pixmap: a handle outline above a rounded body, crossed by a
    // band with a clasp at its middle.
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x5a, 0x36, 0x1c), 2));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(11, 4, 10, 7), 2, 2);
    p.setBrush(QColor(0x9c, 0x5f, 0x2e));
    p.drawRoundedRect(QRectF(3, 10, 26, 18), 3, 3);
    p.setPen(QPen(QColor(0xe0, 0xc0, 0x60), 2));
    p.drawLine(QPointF(3, 17), QPointF(29, 17));
    p.fillRect(QRectF(14, 15, 4, 5), QColor(0xe0, 0xc0, 0x60));
    return QIcon(pixmap);
}

// Every export goes through a temporary file renamed into place, never through a link.
bool writeFile(const QString& file, const QByteArray& bytes, QString* reason) {
    // A FileError becomes the reason text and a false return; any other exception passes on to the
    // caller.
    try {
        replaceFile(file.toStdString(),
                    std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    } catch (const FileError& e) {
        *reason = QString::fromStdString(e.what());
        return false;
    }
    return true;
}

// An OpenDocument table keeps only fixed widths, in points: a table as wide as the page
// ("100%") would be written 100 points wide, and its columns in per cent that office programs
// ignore.
void fixTableWidths(QTextFrame* frame, qreal pageWidth) {
    // Recurses into every child frame, tables included, so tables nested inside other frames are
    // fixed as well.
    for (QTextFrame* child : frame->childFrames()) {
        if (auto* table = qobject_cast<QTextTable*>(child)) {
            QTextTableFormat format = table->format();
            const QTextLength width = format.width();
            // The table's total width in points: a percentage of the page, a fixed width as it
            // stands, or the full page width for any other kind. Example: 50% of a 500-point page
            // gives 250.
            const qreal total = width.type() == QTextLength::PercentageLength
                                    ? width.rawValue() * pageWidth / 100
                                : width.type() == QTextLength::FixedLength ? width.rawValue()
                                                                           : pageWidth;
            QList<QTextLength> columns = format.columnWidthConstraints();
            // Padded or cut to the table's column count, so every column has an entry; added
            // entries are default, non-fixed lengths and so count as free.
            columns.resize(table->columns());
            qreal taken = 0;
            int free = 0;
            for (QTextLength& c : columns) {
                // Percentage columns become points of the table's total; fixed columns add to what
                // is taken, and every other column is counted as free to share the rest.
                if (c.type() == QTextLength::PercentageLength)
                    c = QTextLength(QTextLength::FixedLength, c.rawValue() * total / 100);
                if (c.type() == QTextLength::FixedLength)
                    taken += c.rawValue();
                else
                    ++free;
            }
            // Each free column gets an equal share of what is left, never less than zero. This
            // division only runs when some column is free, so free is never zero here. Example: a
            // total of 400, one fixed 100 and one 50% (200) leave 100 for a single free column.
            for (QTextLength& c : columns)
                if (c.type() != QTextLength::FixedLength)
                    c = QTextLength(QTextLength::FixedLength, std::max<qreal>(0, total - taken) / free);
            format.setWidth(QTextLength(QTextLength::FixedLength, total));
            format.setColumnWidthConstraints(columns);
            table->setFormat(format);
        }
        fixTableWidths(child, pageWidth);
    }
}

} // namespace

// Removes the print-to-file choice, so the dialog lists only printers.
void offerPrintersOnly(QPrintDialog& dialog) {
    dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
}

ReportPreview::ReportPreview(QString html, const QString& title, Messages& messages,
                             render::PrinterChoice& printer, QWidget* owner)
    : QMainWindow(owner, Qt::Window), html_(std::move(html)), messages_(messages), printerChoice_(printer),
      pageSetup_(QPrinter::HighResolution) {
    setObjectName(QStringLiteral("ReportPreview"));
    // The window deletes itself when it is closed; the engine's QPointer list then sees it as
    // null.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(title);
    // The page setup is a PDF-format printer, so the preview works with no printer installed. Its
    // layout copies the chosen printer's when one is installed, and the report's default layout
    // otherwise.
    pageSetup_.setOutputFormat(QPrinter::PdfFormat);
    pageSetup_.setPageLayout(render::PrinterChoice::printerInstalled() ? printer.printer().pageLayout()
                                                                       : render::reportPageLayout());

    pages = new QPrintPreviewWidget(&pageSetup_, this);
    pages->setObjectName(QStringLiteral("pages"));
    // Each repaint renders the stored HTML onto the device the preview hands over, so zooming or
    // refitting lays out the same text again.
    connect(pages, &QPrintPreviewWidget::paintRequested, this,
            [this](QPrinter* device) { render::printHtml(html_, *device); });
    setCentralWidget(pages);

    auto* tools = addToolBar(tr("Report"));
    tools->setObjectName(QStringLiteral("tools"));
    tools->setMovable(false);
    actPrint = tools->addAction(QIcon::fromTheme(QStringLiteral("document-print")), tr("&Print..."));
    actPrint->setObjectName(QStringLiteral("actPrint"));
    actPrint->setShortcut(QKeySequence::Print);
    actExport = tools->addAction(suitcaseIcon(), tr("&Export..."));
    actExport->setObjectName(QStringLiteral("actExport"));
    actExport->setToolTip(tr("Export the report as a PDF, an HTML page or an OpenDocument text"));
    actExport->setShortcut(QKeySequence::Save);
    tools->addSeparator();
    actZoomIn = tools->addAction(tr("Zoom &in"));
    actZoomIn->setObjectName(QStringLiteral("actZoomIn"));
    actZoomIn->setShortcut(QKeySequence::ZoomIn);
    actZoomOut = tools->addAction(tr("Zoom &out"));
    actZoomOut->setObjectName(QStringLiteral("actZoomOut"));
    actZoomOut->setShortcut(QKeySequence::ZoomOut);
    actFitWidth = tools->addAction(tr("Fit &width"));
    actFitWidth->setObjectName(QStringLiteral("actFitWidth"));
    actFitPage = tools->addAction(tr("Whole &page"));
    actFitPage->setObjectName(QStringLiteral("actFitPage"));
    tools->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);

    actClose = new QAction(tr("&Close"), this);
    actClose->setObjectName(QStringLiteral("actClose"));
    // Escape and Ctrl+W both close. The action is added to the window itself, so its shortcuts
    // work although no toolbar or menu shows it.
    actClose->setShortcuts({QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)});
    addAction(actClose);
    connect(actClose, &QAction::triggered, this, &QWidget::close);

    connect(actPrint, &QAction::triggered, this, &ReportPreview::printReport);
    connect(actExport, &QAction::triggered, this, &ReportPreview::exportWithDialog);
    // The lambdas call the zoom slots with no argument, so their default factor is used.
    connect(actZoomIn, &QAction::triggered, pages, [this] { pages->zoomIn(); });
    connect(actZoomOut, &QAction::triggered, pages, [this] { pages->zoomOut(); });
    connect(actFitWidth, &QAction::triggered, pages, &QPrintPreviewWidget::fitToWidth);
    connect(actFitPage, &QAction::triggered, pages, &QPrintPreviewWidget::fitInView);

    // Proposes a PDF in the user's documents folder, named after the first word of the title, so
    // "Monthly tax" gives "Monthly.pdf". The title is captured by value, so the callable outlives
    // the constructor's argument.
    chooseFile_ = [title](QWidget* parent, QString* selectedFilter) {
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        const QString name = title.section(QLatin1Char(' '), 0, 0);
        return QFileDialog::getSaveFileName(
            parent, tr("Export report"), folder + QLatin1Char('/') + name + ".pdf",
            pdfFilter() + ";;" + htmlFilter() + ";;" + odtFilter(), selectedFilter);
    };
    // No is the default answer, so Enter in the question keeps the existing file.
    askReplace_ = [](QWidget* parent, const QString& file) {
        return QMessageBox::question(
                   parent, tr("Export report"),
                   tr("%1 already exists.\nDo you want to replace it?").arg(QFileInfo(file).fileName()),
                   QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
    };
    // Fit to width after the resize, so the first view fills the window's width.
    resize(820, 940);
    pages->fitToWidth();
}

// exportTo compares these texts with the filter the dialog returns, so the dialog and exportTo
// must use the same strings.
QString ReportPreview::pdfFilter() {
    return tr("PDF document (*.pdf)");
}
QString ReportPreview::htmlFilter() {
    return tr("HTML page (*.html *.htm)");
}
QString ReportPreview::odtFilter() {
    return tr("OpenDocument text (*.odt)");
}

// A cancelled dialog returns an empty name, and nothing is exported. The chosen filter goes along
// to decide the format when the name has no known extension.
void ReportPreview::exportWithDialog() {
    QString filter;
    const QString file = chooseFile_(this, &filter);
    if (!file.isEmpty())
        exportTo(file, filter);
}

// Parses the HTML again for its title metadata and appends the employee after an en dash. With
// only one of the two set, that one is used; with neither, the result is empty. Example: "Monthly"
// and "Employee" give "Monthly – Employee".
QString ReportPreview::documentTitle() const {
    render::ReportTextDocument document;
    document.setHtml(html_);
    const QString title = document.metaInformation(QTextDocument::DocumentTitle).simplified();
    const QString employee = employee_.simplified();
    if (employee.isEmpty())
        return title;
    return title.isEmpty() ? employee : title + QStringLiteral(" \u2013 ") + employee;
}

bool ReportPreview::exportTo(QString file, const QString& filter) {
    const QString suffix = QFileInfo(file).suffix().toLower();
    // The extension the clerk typed says the format; the type list only when none was typed.
    enum class Kind { Pdf, Html, Odt } kind = Kind::Pdf;
    // Example: "pay.htm" is HTML whatever the filter; "pay" with the ODT filter is ODT; "pay.pdf"
    // with the HTML filter stays PDF; "pay.txt" with the PDF filter is PDF and becomes
    // "pay.txt.pdf".
    if (suffix == "html" || suffix == "htm")
        kind = Kind::Html;
    else if (suffix == "odt")
        kind = Kind::Odt;
    else if (suffix != "pdf" && filter == htmlFilter())
        kind = Kind::Html;
    else if (suffix != "pdf" && filter == odtFilter())
        kind = Kind::Odt;
    // The dialog may hand back a name without the extension of the format chosen.
    const QString wanted = kind == Kind::Pdf ? "pdf" : kind == Kind::Html ? "html" : "odt";
    // Only a name that gets an extension added is checked here, because that name is not the one
    // the dialog returned. Declining the replace exports nothing and returns false without a
    // message.
    if (suffix != wanted && !(kind == Kind::Html && suffix == "htm")) {
        file += QLatin1Char('.') + wanted;
        if (QFileInfo::exists(file) && !askReplace_(this, file))
            return false;
    }

    QString reason;
    bool written = false;
    switch (kind) {
    case Kind::Pdf:
        // The PDF's document title is the report title joined with the employee.
        written = render::writePdf(html_, file, documentTitle(), &reason);
        break;
    case Kind::Html:
        // HTML is saved as the UTF-8 bytes of the stored markup, through the temporary-file
        // rename.
        written = writeFile(file, html_.toUtf8(), &reason);
        break;
    case Kind::Odt: {
        render::ReportTextDocument document;
        document.setHtml(html_);
        const QPageLayout page = render::reportPageLayout();
        // The writer writes fixed widths as points.
        fixTableWidths(document.rootFrame(), page.paintRect(QPageLayout::Millimeter).width() * 72 / 25.4);
        // The ODF writer fills a memory buffer first, so the file on disk is replaced only after
        // the whole document was produced.
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QTextDocumentWriter writer(&buffer, "odf");
        written = writer.write(&document);
        if (!written)
            reason = tr("the file cannot be written");
        else
            written = writeFile(file, bytes, &reason);
        break;
    }
    }
    // A failure names the file and the reason. The returned flag tells a written export from a
    // declined or failed one.
    if (!written)
        messages_.show(this, {tr("Cannot export the report to %1: %2").arg(file, reason), tr("Kalvino 2012"),
                              MessageIcon::Error});
    return written;
}

void ReportPreview::printReport() {
    // With no printer installed, the user is told so and no dialog opens.
    if (!render::PrinterChoice::printerInstalled()) {
        messages_.show(this, {render::noPrinterMessage(), tr("Kalvino 2012"), MessageIcon::Information});
        return;
    }
    // The dialog edits the shared printer object, so the settings chosen in it remain for later
    // prints through the same choice.
    QPrinter& printer = printerChoice_.printer();
    QPrintDialog dialog(&printer, this);
    offerPrintersOnly(dialog);
    if (dialog.exec() != QDialog::Accepted)
        return;
    render::printHtml(html_, printer);
}

} // namespace kalvino::app
