#include "app/report/PrintingReportEngine.hpp"

#include "app/report/ReportPreview.hpp"
#include "app/ui/BusyCursor.hpp"
#include "app/ui/Placement.hpp"
#include "engine/report/templates.hpp"
#include "render/PrinterChoice.hpp"
#include "render/ReportDocument.hpp"

#include <QDate>
#include <utility>

namespace kalvino::app {

PrintingReportEngine::PrintingReportEngine(std::filesystem::path dataDir, Messages& messages,
                                           render::PrinterChoice& printer)
    : dataDir_(std::move(dataDir)), messages_(messages), printer_(printer) {}

PrintingReportEngine::~PrintingReportEngine() {
    for (const QPointer<ReportPreview>& p : previews_)
        if (p && !p->parentWidget())
            delete p.data();
}

void PrintingReportEngine::run() {
    BusyCursor busy;
    const std::optional<std::vector<ReportRecord>> rows = std::exchange(rows_, std::nullopt);
    const QString title = QObject::tr("Kalvino 2012");
    QString html;
    try {
        const std::string today = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")).toStdString();
        const std::string report = templatePath_.toStdString();
        html = QString::fromStdString(rows ? renderReport(report, templateDirectories(dataDir_), *rows, today)
                                           : renderStoredReport(dataDir_, report, today));
        // A list too long for one report is refused here with its reason: past the layout's
        // reach the printer would put out one blank page and say nothing.
        render::checkReportFits(html);
    } catch (const std::exception& e) {
        messages_.show(owner_, {QString::fromStdString(e.what()), title, MessageIcon::Error});
        return;
    }
    if (destination_ != 0) {
        QString reason;
        if (!render::printOnChosenPrinter(html, printer_, &reason))
            messages_.show(owner_, {reason, title, MessageIcon::Information});
        return;
    }
    auto* preview = new ReportPreview(html, previewTitle_, messages_, printer_, owner_);
    preview->setEmployee(employee_);
    std::erase_if(previews_, [](const QPointer<ReportPreview>& p) { return p.isNull(); });
    previews_.emplace_back(preview);
    // Over the window that asked for it, and wholly on that screen however tall the page.
    if (owner_)
        centreOn(preview, owner_->window());
    fitOnScreen(preview);
    preview->show();
    fitOnScreen(preview); // again with its frame, now that it has one
    preview->raise();
    preview->activateWindow();
}

std::unique_ptr<ReportEngine> PrintingReportEngine::newEngine() const {
    auto engine = std::make_unique<PrintingReportEngine>(dataDir_, messages_, printer_);
    engine->setOwner(owner_);
    return engine;
}

std::vector<ReportPreview*> PrintingReportEngine::openPreviews() const {
    std::vector<ReportPreview*> open;
    for (const QPointer<ReportPreview>& p : previews_)
        if (p)
            open.push_back(p);
    return open;
}

} // namespace kalvino::app
