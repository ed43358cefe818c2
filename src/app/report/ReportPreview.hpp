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

class QPrintDialog;

namespace kalvino::app {

// Prepares a print dialog of the program: the chosen printer only, with no "print to file" that
// the program would not honour (exports are made from the preview).
void offerPrintersOnly(QPrintDialog& dialog);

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

    // Asks whether a file already there may be replaced; the save dialog asked only of the name
    // as typed, not of the one the format's extension makes of it. Tests answer through this.
    using ReplaceQuestion = std::function<bool(QWidget* parent, const QString& file)>;
    void setReplaceQuestion(ReplaceQuestion ask) { askReplace_ = std::move(ask); }

    // The employee the report is for, named in an exported PDF's title.
    void setEmployee(const QString& employee) { employee_ = employee; }
    // An exported PDF's title: the report's own title, and the employee when one was named.
    QString documentTitle() const;

    // Writes the report to a file, in the format of the extension typed (.pdf, .html, .htm,
    // .odt), else of the filter chosen, else as a PDF. A name that takes the extension here and
    // then names a file already there is replaced only when the user says so. False when it is
    // not written: the user has been told, or said no.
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
    QAction* actClose; // Escape or Ctrl+W

private:
    void exportWithDialog();
    void printReport();

    QString html_;
    QString employee_;
    Messages& messages_;
    render::PrinterChoice& printerChoice_;
    QPrinter pageSetup_; // the pages the preview lays out: those of the chosen printer
    FileChooser chooseFile_;
    ReplaceQuestion askReplace_;
};

} // namespace kalvino::app
