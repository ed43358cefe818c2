#pragma once

#include "app/ui/Messages.hpp"

#include <QAction>
#include <QMainWindow>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <functional>

namespace kalvino::render {
class PrinterChoice;
}

namespace kalvino::app {

// A report shown page by page as it prints, in a window of its own that stays open when the
// calculator that made it closes. From it the user prints, zooms, and exports the report as
// a PDF, an HTML page or an OpenDocument text (the suitcase button).
class ReportPreview : public QMainWindow {
    Q_OBJECT
public:
    ReportPreview(QString html, const QString& title, Messages& messages, render::PrinterChoice& printer,
                  QWidget* owner = nullptr);

    // Asks where to export: the file and the chosen filter, or an empty name when cancelled.
    using FileChooser = std::function<QString(QWidget* parent, QString* selectedFilter)>;
    // Tests answer the save dialog through this.
    void setFileChooser(FileChooser chooser) { chooseFile_ = std::move(chooser); }

    // Writes the report to a file, in the format of the filter (or, failing that, of the file's
    // extension; PDF when neither says). False when it cannot be written: the user has been told.
    bool exportTo(QString file, const QString& filter);

    static QString pdfFilter();
    static QString htmlFilter();
    static QString odtFilter();

    QPrintPreviewWidget* pages;
    QAction* actPrint;
    QAction* actExport;
    QAction* actZoomIn;
    QAction* actZoomOut;
    QAction* actFitWidth;
    QAction* actFitPage;

private:
    void exportWithDialog();
    void printReport();

    QString html_;
    Messages& messages_;
    render::PrinterChoice& printerChoice_;
    QPrinter pageSetup_; // the pages the preview lays out: those of the chosen printer
    FileChooser chooseFile_;
};

} // namespace kalvino::app
