#include "pdfreports/pdf_reports.hpp"

#include "engine/report/report_index.hpp"
#include "engine/report/templates.hpp"
#include "render/ReportDocument.hpp"

#include <QDate>
#include <QGuiApplication>
#include <cstdio>
#include <stdexcept>

namespace kalvino::records {

struct PdfReports::Impl {
    std::unique_ptr<QGuiApplication> application;
    std::filesystem::path dir;
    std::vector<std::filesystem::path> templates;
    ReportLanguage language;
    const ReportIndexEntry* entry;
    std::string printed;
};

PdfReports::PdfReports(int& argc, char** argv, std::filesystem::path dir, std::filesystem::path dataDir,
                       ReportLanguage language, const ReportIndexEntry& report)
    : impl_(std::make_unique<Impl>()) {
    impl_->entry = &report;
    impl_->language = language;
    impl_->templates = templateDirectories(dataDir);
    findTemplate(impl_->entry->reportFile(language), impl_->templates);

    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (!std::filesystem::is_directory(dir))
        throw std::runtime_error("cannot make the report folder " + dir.string() +
                                 (ec ? ": " + ec.message() : std::string()));
    impl_->dir = std::move(dir);

    // Pages are laid out without a display. Qt's own notes about the session (no runtime
    // folder and the like) are no concern of a batch run; its errors still reach stderr. The
    // desktop program's batch window prints within the program's own application.
    if (!QGuiApplication::instance()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
            if (type == QtCriticalMsg || type == QtFatalMsg)
                std::fprintf(stderr, "kalvino-calc: %s\n", qPrintable(message));
        });
        impl_->application = std::make_unique<QGuiApplication>(argc, argv);
    }
    impl_->printed = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")).toStdString();
}

PdfReports::~PdfReports() = default;

void PdfReports::write(int line, const PrintedReport& report) {
    const ReportIndexEntry* printed = report.report ? report.report : impl_->entry;
    const char* reportFile = report.reportFile ? report.reportFile : printed->reportFile(impl_->language);
    const std::string html =
        renderReport(reportFile, impl_->templates, report.rowsIn(impl_->language), impl_->printed);
    const std::filesystem::path file = impl_->dir / reportFileName(line, report.employee);
    QString reason;
    if (!render::writePdf(QString::fromStdString(html), QString::fromStdString(file.string()),
                          QString::fromUtf8(printed->previewTitle).section(QLatin1Char(' '), 0, 0), &reason))
        throw std::runtime_error(file.string() + ": " + reason.toStdString());
}

} // namespace kalvino::records
